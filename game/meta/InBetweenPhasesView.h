#pragma once
// The screen between two levels of a contract (UIView::IN_BETWEEN_PHASES, days after the
// first), shown while the officer walks to his next post in the hall behind it. After
// m_transitionDuration seconds it leads into the next level's intro state (by the kind of
// the flow controller's active level) in the middle of a crossfade.
//
// Interstitials: when a rewarded video is ready and the day number is above 1, one is
// asked for at the opening ("between_games_beginning") and one as the crossfade starts
// ("between_games_end").
#include "engine/core/Routine.h"
#include "game/meta/AbstractView.h"

class InBetweenPhasesView : public AbstractView {
public:
    static constexpr const char* kBeginningPlacement = "between_games_beginning";
    static constexpr const char* kEndPlacement = "between_games_end";

    float m_transitionDuration = 2.5f; // scene value

    void Open(std::any parameters) override;

private:
    Routine Transition();
    static bool InterstitialAllowed();
};
