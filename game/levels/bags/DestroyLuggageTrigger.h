#pragma once
// A trigger at the end of a belt: whatever collider enters it, its object is destroyed (at
// the end of the frame).
#include "engine/physics/ITriggerHandler.h"
#include "engine/scene/Component.h"

class DestroyLuggageTrigger : public Component, public ITriggerHandler {
public:
    void OnTriggerEnter(Collider* other) override;
};
