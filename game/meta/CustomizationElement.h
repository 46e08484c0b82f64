#pragma once
// One wearable item of a customization list: its id and the scene objects that show it.
// The officer's lists use both object lists (female objects replace the others on the
// female officer when there are any); the equipment lists use `itemObjects` only.
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/core/CustomizationID.h"

struct CustomizationElement {
    CustomizationID custoID = CustomizationID::UNKNOWN;
    bool m_hasGenderDifference = false; // authoring flag; no code reads it
    std::vector<Ref<GameObject>> itemObjects;
    std::vector<Ref<GameObject>> femaleItemObjects;
};
