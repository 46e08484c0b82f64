#pragma once
// The popup's animated on/off switches. Switching() starts the animation: every frame the
// background colour moves from the current state's colour towards the other one and the
// handle from the current state's x towards the other one, both by one progress value `t`
// shared by every switch, which each step adds speed x frame time to, twice a frame (colour,
// then position). When t has passed 1 at the end of a frame's updates the switch is done:
// isOn is inverted and StateChanged runs. t goes back to 0 at the first step of a later
// frame, so switches animated together share one progress and finish in the same frame.
//
//   AgeToggle          reports every completed change to the main panel ("OnToggleAge"
//                      up its parent chain)
//   ToggleController   ValidateToggle applies the switch to the module of its consent type
#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "game/toolkit/ConsentType.h"

class GameObject;
class Image;
class RectTransform;

namespace QuorvelGames::CMP::UI {
class AbstractToggle : public Component {
public:
    bool isOn = false;
    Color onColorBg = Color::Hex(0x2DBE60);
    Color offColorBg = Color::Hex(0xB8C0CC);
    Image* toggleBgImage = nullptr;
    GameObject* handle = nullptr;
    RectTransform* handleTransform = nullptr;
    float onPosX = 0.0f;
    float offPosX = 0.0f;
    float slideAmplitude = 19.0f;
    float speed = 4.0f;
    bool switching = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    virtual void StateChanged() {}
    virtual void ValidateToggle() {}

    void SetState(bool value);
    void Switching() { switching = true; }

    static float Progress() { return t; }

private:
    void Toggle(bool state);
    void Apply(bool state);

    static inline float t = 0.0f;
    static inline int s_finishedFrame = -1;
};

class AgeToggle : public AbstractToggle {
public:
    void StateChanged() override;
};

class ToggleController : public AbstractToggle {
public:
    ConsentType consentType = ConsentType::ANALYTICS;
    void ValidateToggle() override;
};
} // namespace QuorvelGames::CMP::UI
