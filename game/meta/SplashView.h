#pragma once
// The title screen of the SPLASH state (UIView::SPLASH_SCREEN): the game's title and logo on
// their own colours, shown while the service toolkit starts. The flow controller leaves it
// through a crossfade once the toolkit is ready and the screen has been up for
// kMinimumSeconds (real time), so even a quick start shows the title rather than a flash.
// It closes at once: the crossfade covers the change of screen.
#include <any>

#include "game/meta/AbstractView.h"

class SplashView : public AbstractView {
public:
    static constexpr float kMinimumSeconds = 1.2f;

    SplashView();
    void Open(std::any parameters) override;
    // Opened, and up for kMinimumSeconds.
    bool ShownLongEnough() const;

private:
    float m_openedAt = 0.0f;
};
