/*
 * Waits for a set time and then leads into the next level's intro state, asking for an
 * interstitial at each end when allowed.
 */
#include "game/meta/InBetweenPhasesView.h"

#include "game/core/SaveManager.h"
#include "game/core/StateManager.h"
#include "game/meta/ContractView.h"
#include "game/meta/ScreenServices.h"
#include "game/meta/UIFadeTransition.h"

bool InBetweenPhasesView::InterstitialAllowed()
{
    // Day 1 shows none; day 2 is the first that can.
    return ScreenServices::Current().IsRewardedReady() && SaveManager::GetLevel() > 1;
}

void InBetweenPhasesView::Open(std::any parameters)
{
    AbstractView::Open(std::move(parameters));
    if (InterstitialAllowed())
        ScreenServices::Current().ShowInterstitial(kBeginningPlacement);
    StartCoroutine(Transition(), "Transition");
}

Routine InBetweenPhasesView::Transition()
{
    co_await WaitForSeconds{m_transitionDuration};
    GameState intro{};
    // The value in intro is used only when the call succeeds; otherwise this routine changes no
    // state.
    if (ContractView::IntroStateOfActiveLevel(intro)) {
        // Copies intro, because the crossfade may call this after the routine's own variables are
        // gone.
        auto change = [intro] {
            if (StateManager* states = StateManager::Instance())
                states->ChangeState(intro);
        };
        if (UIFadeTransition* fade = UIFadeTransition::Instance())
            fade->PlayCrossfade(change);
        else
            change();
    }
    // Asked afresh, since readiness can change during the wait.
    if (InterstitialAllowed())
        ScreenServices::Current().ShowInterstitial(kEndPlacement);
}
