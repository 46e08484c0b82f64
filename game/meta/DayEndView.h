#pragma once
// The end of a contract (UIView::DAY_END): the plane takes off on the runway (its
// animation "JetPassenger" jumps to 3.2 s), and 2.5 s later a crossfade leads back to the
// menu.
//
// Interstitials: when a rewarded video is ready and the day number is above 2, one is
// asked for at the opening ("take_off_plane_beginning") and one before the crossfade
// ("take_off_plane_end").
#include <string_view>

#include "engine/core/Routine.h"
#include "engine/scene/Ref.h"
#include "game/meta/AbstractView.h"

class Animator;

class DayEndView : public AbstractView {
public:
    static constexpr const char* kClip = "JetPassenger";
    static constexpr float kClipTime = 3.2f;
    static constexpr float kWait = 2.5f;
    static constexpr const char* kBeginningPlacement = "take_off_plane_beginning";
    static constexpr const char* kEndPlacement = "take_off_plane_end";

    // The plane's animation: an animator with the state "JetPassenger" (scene value).
    Ref<Animator> m_jetAnim;

    void Open(std::any parameters) override;

    // Plays `clip` (a state of the animator's base layer) from `seconds` into it. False,
    // with a warning, when the animator or the state is missing.
    static bool SetClipTime(Animator* animator, std::string_view clip, float seconds);

private:
    Routine TakeOff();
    static bool InterstitialAllowed();
};
