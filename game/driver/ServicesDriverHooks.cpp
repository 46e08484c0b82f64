// Driver commands and state fields of the game services: the recorded analytics events
// (`events`), a rewarded video asked through the ad manager (`rewarded`) and the ad
// manager's state (`adManager` in `state`).
#include <nlohmann/json.hpp>

#include "game/driver/DriverHooks.h"
#include "game/services/AdManager.h"
#include "sdk/analytics/EventLog.h"

using nlohmann::json;

namespace DriverHooks {
namespace {
// Read position of `events`, for the whole session (it survives `restart`, as the log does).
std::size_t g_eventsCursor = 0;

// For commands that cannot work without the manager: the exception ends the command, so callers
// may use the reference without a test. The state field below asks for the instance itself,
// because there a missing manager is a normal answer.
AdManager& RequireAdManager()
{
    AdManager* ads = AdManager::Instance();
    if (!ads)
        throw DriverError("the scene has no AdManager");
    return *ads;
}
} // namespace

void InstallServicesHooks()
{
    AddCommand("events",
               "events: the analytics events recorded since the previous `events`, each {seq, service, name, "
               "params: [[key, value], ...], frame, time}",
               [](const Args& args, json& reply) {
                   if (!args.empty())
                       throw DriverError("events takes no arguments");
                   json events = json::array();
                   // The cursor is handed to TakeSince and no other line here changes it, so
                   // moving past the events already returned depends on that call. A second
                   // `events` with nothing recorded in between should give an empty array.
                   for (const AnalyticsSdk::RecordedEvent& e : AnalyticsSdk::EventLog::TakeSince(g_eventsCursor))
                       events.push_back(json::parse(AnalyticsSdk::EventLog::ToJsonLine(e)));
                   reply["events"] = std::move(events);
               });

    AddCommand("rewarded",
               "rewarded PLACEMENT [DETAIL]: asks the ad manager for a rewarded video, as a screen does; "
               "ready (whether one was ready at the call)",
               [](const Args& args, json& reply) {
                   const std::string& placement = Arg(args, 0, "placement (e.g. next_level)");
                   if (args.size() > 2)
                       throw DriverError("rewarded takes a placement and at most one detail");
                   // An omitted detail becomes an empty string, and the same value goes to the
                   // manager and into the reply.
                   const std::string detail = args.size() > 1 ? args[1] : std::string();
                   AdManager& ads = RequireAdManager();
                   if (!ads.m_enableAds)
                       throw DriverError("ads are disabled on the AdManager");
                   // Readiness is read before the request, since showing a video can change it.
                   // The request is made even when this is false, so "ready": false does not mean
                   // that ShowRewarded was skipped.
                   reply["ready"] = ads.IsRewardedReady();
                   ads.ShowRewarded(placement, detail);
                   reply["placement"] = placement;
                   reply["detail"] = detail;
               });

    // Gives null when the scene has no manager, so a reader can tell that apart from a manager
    // whose flags are all false.
    AddStateField([](json& state) {
        const AdManager* ads = AdManager::Instance();
        if (!ads) {
            state["adManager"] = nullptr;
            return;
        }
        state["adManager"] = {{"toolkitReady", ads->IsToolkitReady()},
                              {"rewardedReady", ads->IsRewardedReady()},
                              {"flowRunning", ads->IsRewardedFlowRunning()},
                              {"placement", ads->RewardedPlacement()},
                              {"detail", ads->RewardedDetail()},
                              {"offer", ads->RewardOffer()}};
    });
}
} // namespace DriverHooks
