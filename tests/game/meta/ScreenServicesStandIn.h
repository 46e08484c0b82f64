#pragma once
// A recording stand-in for the screens' services: installed for its own lifetime, it
// answers "ready" as told, keeps every ad request and analytics event, and lets a test play
// the three outcomes of a rewarded video.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "game/meta/ScreenServices.h"

class ScreenServicesStandIn final : public ScreenServices {
public:
    struct LoggedEvent {
        std::string name;
        bool inGame = false;
        Params params;
    };

    ScreenServicesStandIn() { Install(this); }
    ~ScreenServicesStandIn() override { Install(nullptr); }

    bool rewardedReady = true;
    bool interstitialReady = false;
    std::vector<std::pair<std::string, std::string>> rewardedShown; // (placement, detail)
    std::vector<std::string> interstitials;
    std::vector<LoggedEvent> events;
    int rateBoxes = 0;

    bool IsRewardedReady() override { return rewardedReady; }
    void ShowRewarded(const std::string& placement, const std::string& detail) override
    {
        rewardedShown.emplace_back(placement, detail);
    }
    bool IsInterstitialReady() override { return interstitialReady; }
    void ShowInterstitial(const std::string& placement) override { interstitials.push_back(placement); }
    void LogCustomEvent(const std::string& eventName, bool inGame, const Params& params) override
    {
        events.push_back({eventName, inGame, params});
    }
    void ShowRateBox() override { ++rateBoxes; }

    RewardLink ListenToRewards(RewardHandlers handlers) override
    {
        const EventHandle r = m_received.Subscribe(handlers.received);
        const EventHandle f = m_failed.Subscribe(handlers.failed);
        const EventHandle d = m_dismissed.Subscribe(handlers.dismissed);
        return RewardLink([this, r, f, d] {
            m_received.Unsubscribe(r);
            m_failed.Unsubscribe(f);
            m_dismissed.Unsubscribe(d);
        });
    }

    // The outcomes of a rewarded video, as the ad manager reports them.
    void Reward(const std::string& placement) { m_received.Raise(placement); }
    void Fail(const std::string& placement) { m_failed.Raise(placement); }
    void Dismiss(const std::string& placement) { m_dismissed.Raise(placement); }
    std::size_t Listeners() const { return m_received.Count(); }

    const LoggedEvent* FindEvent(const std::string& name) const
    {
        for (const LoggedEvent& e : events)
            if (e.name == name)
                return &e;
        return nullptr;
    }

private:
    Event<const std::string&> m_received;
    Event<const std::string&> m_failed;
    Event<const std::string&> m_dismissed;
};
