#pragma once
// The full-screen colour transition through which almost every change of screen goes. It
// sits on its own canvas above the UI (a high sorting order) with one full-screen image on
// the same object; the canvas is enabled only while a transition plays, and while enabled
// its image takes every tap.
//
//   PlayCrossfade(onMiddle, onEnd, d)   covers the screen over d/2, calls onMiddle while
//                                       covered, uncovers over the rest, then calls onEnd;
//                                       a negative d means m_defaultCrossfadeDuration
//   PlayFadeIn()                        starts covered, uncovers over m_defaultFadeDuration
//
// Starting a transition kills the one in progress without completing it: none of its
// remaining steps or callbacks run. The fades run on game time with the tween library's
// default easing.
#include <functional>

#include "engine/core/Color.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Sequence.h"
#include "game/core/SingletonMB.h"

class Canvas;
class Image;

class UIFadeTransition : public SingletonMB<UIFadeTransition> {
public:
    // --- scene values --------------------------------------------------------------------
    Color m_color = Color::Black();
    float m_defaultFadeDuration = 0.5f;
    float m_defaultCrossfadeDuration = 1.0f;
    bool m_fadeInAtLaunch = false;

    // --- taken from the same object at creation --------------------------------------------
    Ref<Image> m_image;
    Ref<Canvas> m_canvas;
    Sequence m_currentSequence;

    float DefaultCrossfadeDuration() const { return m_defaultCrossfadeDuration; }
    float DefaultFadeDuration() const { return m_defaultFadeDuration; }
    const Color& GetColor() const { return m_color; }

    void PlayCrossfade(std::function<void()> onMiddleTransitionCallback,
                       std::function<void()> onEndTransitionCallback = nullptr, float duration = -1.0f);
    void PlayFadeIn();

    // True while a transition plays (its canvas is enabled).
    bool IsPlaying() const;
    // True while a transition has the screen fully covered (its middle).
    bool Covers() const;

    void Awake() override;

private:
    void SetCanvasEnabled(bool enabled);
    void KillCurrent();
};
