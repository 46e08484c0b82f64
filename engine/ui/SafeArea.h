#pragma once
// Fits its rect transform to the screen's safe area (the UISystem's SafeArea, in screen
// pixels), by anchoring to the safe rectangle's place inside the parent's rectangle.
// Applied when enabled and whenever the screen or the safe area changes.
#include "engine/scene/Component.h"

class SafeArea : public Component {
public:
    void Apply();

    void OnEnable() override;
    void OnDisable() override;
};
