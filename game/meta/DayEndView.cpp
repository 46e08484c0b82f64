/*
 * One coroutine, started by Open, moves the animation, waits, then requests the MENU state. Both
 * ad requests go through the same check, evaluated anew each time, so one may be made without the
 * other. A missing animation or fade does not keep the coroutine from its menu request.
 */
#include "game/meta/DayEndView.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "game/core/SaveManager.h"
#include "game/core/StateManager.h"
#include "game/meta/ScreenServices.h"
#include "game/meta/UIFadeTransition.h"

bool DayEndView::SetClipTime(Animator* animator, std::string_view clip, float seconds)
{
    if (!animator || !animator->HasController()) {
        Log::Warning("[DayEnd] no animation to play \"" + std::string(clip) + "\"");
        return false;
    }
    for (const AnimatorState& state : animator->runtimeAnimatorController()->layers().front().states()) {
        if (state.name() != clip)
            continue;
        // Play takes the start as a fraction of the clip: 3.2 s into a 6.4 s clip is 0.5. A length
        // of zero counts as 1 s, which avoids a division by zero.
        const float length = state.length() > 0.0f ? state.length() : 1.0f;
        animator->Play(clip, 0, seconds / length);
        return true;
    }
    Log::Warning("[DayEnd] the animation has no clip \"" + std::string(clip) + "\"");
    return false;
}

bool DayEndView::InterstitialAllowed()
{
    return ScreenServices::Current().IsRewardedReady() && SaveManager::GetLevel() > 2;
}

void DayEndView::Open(std::any parameters)
{
    AbstractView::Open(std::move(parameters));
    if (InterstitialAllowed())
        ScreenServices::Current().ShowInterstitial(kBeginningPlacement);
    StartCoroutine(TakeOff(), "TakeOff");
}

Routine DayEndView::TakeOff()
{
    SetClipTime(m_jetAnim.get(), kClip, kClipTime);
    co_await WaitForSeconds{kWait};
    if (InterstitialAllowed())
        ScreenServices::Current().ShowInterstitial(kEndPlacement);
    // Captures nothing, so it stays valid even if the fade calls it after this view is gone.
    auto toMenu = [] {
        if (StateManager* states = StateManager::Instance())
            states->ChangeState(GameState::MENU);
    };
    if (UIFadeTransition* fade = UIFadeTransition::Instance())
        fade->PlayCrossfade(toMenu);
    else
        toMenu();
}
