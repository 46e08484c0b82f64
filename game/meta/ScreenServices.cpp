// The screens' services in the running scene: the ad manager, the analytics manager and the
// rating prompt (RateboxManager, which decides itself whether its dialog may show), each
// reached through its singleton when it exists.
#include "game/meta/ScreenServices.h"

#include "engine/core/Log.h"
#include "engine/scene/Ref.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/RateboxManager.h"
#include "game/services/RateboxManager.h"

namespace {
// Not owned. Null means the scene's own services answer.
ScreenServices* g_installed = nullptr;

class SceneScreenServices final : public ScreenServices {
public:
    bool IsRewardedReady() override
    {
        // The manager is looked up on every call and not cached, so this object holds nothing that
        // could outlive a scene.
        AdManager* ads = AdManager::Instance();
        return ads && ads->IsRewardedReady();
    }

    void ShowRewarded(const std::string& placement, const std::string& detail) override
    {
        if (AdManager* ads = AdManager::Instance())
            ads->ShowRewarded(placement, detail);
    }

    bool IsInterstitialReady() override
    {
        AdManager* ads = AdManager::Instance();
        return ads && ads->IsInterstitialReady();
    }

    void ShowInterstitial(const std::string& placement) override
    {
        if (AdManager* ads = AdManager::Instance())
            ads->ShowInterstitial(placement);
    }

    RewardLink ListenToRewards(RewardHandlers handlers) override
    {
        AdManager* ads = AdManager::Instance();
        // The empty link reports Connected() as false, and ending it does nothing, so callers need
        // no special case for a missing manager.
        if (!ads)
            return {};
        // An outcome without a handler is not subscribed; 0 takes the place of its handle.
        const EventHandle received = handlers.received ? ads->OnRewardReceived.Subscribe(handlers.received) : 0;
        const EventHandle failed = handlers.failed ? ads->OnRewardFailed.Subscribe(handlers.failed) : 0;
        const EventHandle dismissed = handlers.dismissed ? ads->OnRewardDismissed.Subscribe(handlers.dismissed) : 0;
        // The link holds a Ref and not the raw pointer, because it may be ended after the manager
        // is destroyed; the closure can then see that and leave.
        return RewardLink([manager = Ref<AdManager>(ads), received, failed, dismissed] {
            AdManager* live = manager.get();
            if (!live)
                return; // gone with the scene, and its events with it
            live->OnRewardReceived.Unsubscribe(received);
            live->OnRewardFailed.Unsubscribe(failed);
            live->OnRewardDismissed.Unsubscribe(dismissed);
        });
    }

    void LogCustomEvent(const std::string& eventName, bool inGame, const Params& params) override
    {
        if (AnalyticsManager* analytics = AnalyticsManager::Instance())
            analytics->LogCustomEvent(eventName, inGame, params);
    }

    void ShowRateBox() override
    {
        // The other calls do nothing quietly when their manager is missing; this one leaves a
        // warning in the log.
        if (RateboxManager* rate = RateboxManager::Instance())
            rate->ShowRateBox();
        else
            Log::Warning("[Rate prompt] no rating prompt in the scene; nothing is shown");
    }
};
} // namespace

ScreenServices& ScreenServices::Current()
{
    // Built on the first call and kept for the whole run. It has no fields, so the same object
    // serves every scene.
    static SceneScreenServices scene;
    return g_installed ? *g_installed : scene;
}

void ScreenServices::Install(ScreenServices* services) { g_installed = services; }
