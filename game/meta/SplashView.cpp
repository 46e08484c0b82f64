/*
 * Stamps each opening with unscaled time, so pausing or slowing the game does not stretch the
 * minimum display time.
 */
#include "game/meta/SplashView.h"

#include "engine/core/Time.h"

SplashView::SplashView() { m_fadingTime = 0.0f; }

void SplashView::Open(std::any parameters)
{
    AbstractView::Open(std::move(parameters));
    m_openedAt = Time::unscaledTime();
}

bool SplashView::ShownLongEnough() const { return m_bOpened && Time::unscaledTime() - m_openedAt >= kMinimumSeconds; }
