#pragma once
// A trigger between two belts: an entering object that rides belts (a check-in suitcase) is
// handed to the next belt, reparented under m_nextBelt (the next belt's parent of riding
// objects). Other objects pass through untouched.
//
// Which objects ride belts is told by m_isRider; the check-in scenery sets it to "has a
// LuggageToCheck component". Without it the trigger hands over nothing.
#include <functional>

#include "engine/physics/ITriggerHandler.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class ConveyorBeltChangeTrigger : public Component, public ITriggerHandler {
public:
    Ref<GameObject> m_nextBelt;
    std::function<bool(const GameObject&)> m_isRider;

    void OnTriggerEnter(Collider* other) override;
};
