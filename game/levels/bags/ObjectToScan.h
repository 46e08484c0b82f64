#pragma once
// Base of every scannable object (a bag here, a passenger in the passenger level): its
// visible model, the direct child "NormalModel", and its X-ray copy, the direct child
// "XrayModel", both found when the object is created. A template without both children
// cannot be scanned; creation logs an error naming it.
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class GameObject;

class ObjectToScan : public Component {
public:
    static constexpr const char* kXrayModelName = "XrayModel";
    static constexpr const char* kNormalModelName = "NormalModel";

    Ref<GameObject> XrayObject;
    Ref<GameObject> NormalModel;

    // Throws the whole object off its rows.
    virtual void ThrowObject() = 0;
    // Throws one scene object `g` off its row.
    virtual void ThrowSceneObject(GameObject* g) = 0;
    void Awake() override;

    // ThrowObject after the game data's showTimeBeforeThrow (a routine on this component).
    void DelayedThrowObject();

private:
    Routine DelayedThrow(float delay);
};
