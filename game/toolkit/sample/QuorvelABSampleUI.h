#pragma once
// The A/B test screen: a new fetch of the remote values, the group value ("group_value"),
// and level events through the analytics module (start with one parameter of each kind and
// one of a kind analytics cannot send, won, lost), plus one custom event.
#include "game/toolkit/sample/QuorvelSampleScreen.h"

namespace QuorvelGames::Sample {
class QuorvelABSampleUI : public QuorvelSampleScreen {
public:
    int m_levelIndex = 1;

    void OnInitComplete() override;
    void OnUpdateVariablesClick();
    void OnCheckABGroupClick();
    void OnLevelStartClick();
    void OnLevelWonClick();
    void OnLevelLostClick();
    void OnCustomEventClick();
};
} // namespace QuorvelGames::Sample
