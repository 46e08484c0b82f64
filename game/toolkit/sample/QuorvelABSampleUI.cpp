/*
 * Sends the presses of a test screen to the A/B testing and analytics helpers. The helpers are
 * looked up again on every press and checked for null, so without a toolkit nothing is sent. The
 * level buttons share m_levelIndex, which starts at 1 and moves on only with a win.
 */
#include "game/toolkit/sample/QuorvelABSampleUI.h"

#include "game/toolkit/QuorvelToolkit.h"
#include "game/toolkit/abtesting/ABTestingHelper.h"
#include "game/toolkit/analytics/AnalyticsHelper.h"

namespace QuorvelGames::Sample {
namespace {
ABTestingHelper* AB()
{
    QuorvelToolkit* toolkit = QuorvelToolkit::Instance();
    return toolkit ? toolkit->ABTesting() : nullptr;
}
} // namespace

void QuorvelABSampleUI::OnInitComplete() { LogMessage("Init Complete"); }

void QuorvelABSampleUI::OnUpdateVariablesClick()
{
    if (ABTestingHelper* ab = AB())
        ab->UpdateRemoteParams();
}

void QuorvelABSampleUI::OnCheckABGroupClick()
{
    ABTestingHelper* ab = AB();
    // Without a helper the message is an empty string, so the press still adds a line to the log.
    LogMessage(ab ? ab->GetStringParam("group_value") : std::string());
}

void QuorvelABSampleUI::OnLevelStartClick()
{
    LogMessage("Starting Level : " + std::to_string(m_levelIndex));
    // "invalid" stands for a value of a kind analytics cannot send (an object).
    const AnalyticsSdk::EventParams params{{"integer", 12},
                                           {"float", 2.5f},
                                           {"boolean", true},
                                           {"string", "cool_stuff"},
                                           {"invalid", AnalyticsSdk::ParamValue()}};
    if (AnalyticsHelper* analytics = Analytics())
        analytics->TrackLevelStart(m_levelIndex, "standard", &params);
}

void QuorvelABSampleUI::OnLevelWonClick()
{
    LogMessage("Winning Level : " + std::to_string(m_levelIndex));
    if (AnalyticsHelper* analytics = Analytics())
        analytics->TrackLevelSuccess(nullptr);
    // Raised after the logging and the tracking, so both belong to the level just won: at index 1
    // the log says "Winning Level : 1" and the next start reports 2. A loss leaves the index
    // alone, so the same level starts again.
    ++m_levelIndex;
}

void QuorvelABSampleUI::OnLevelLostClick()
{
    LogMessage("Losing Level : " + std::to_string(m_levelIndex));
    if (AnalyticsHelper* analytics = Analytics())
        analytics->TrackLevelFailed(nullptr);
}

void QuorvelABSampleUI::OnCustomEventClick()
{
    LogMessage("Custom Event");
    const AnalyticsSdk::EventParams params{{"myparam", "cool_stuff"}};
    if (AnalyticsHelper* analytics = Analytics())
        analytics->TrackEvent("custom_event", &params);
}
} // namespace QuorvelGames::Sample
