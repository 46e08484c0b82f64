#pragma once
// What the results, unlock and popup screens ask of the service layer, in one place: the
// rewarded videos and their three outcomes, the interstitial requests, the screens' custom
// analytics events and the rating prompt.
//
// Current() is the scene's own services (ScreenServices.cpp, the only file of the screens
// that names AdManager, AnalyticsManager and the rating prompt): each call reaches the
// scene's singleton when it exists and does nothing (answers "not ready") when it does not,
// so the screens run the same with or without the service layer. Tests install a recording
// stand-in with Install and put the scene's back with Install(nullptr).
#include <functional>
#include <string>

#include "sdk/analytics/EventParams.h"

class ScreenServices {
public:
    using Params = AnalyticsSdk::EventParams;
    using PlacementHandler = std::function<void(const std::string& placement)>;

    // The three outcomes of a rewarded video, each carrying the video's placement; every
    // screen gets every outcome and acts on its own placement only.
    struct RewardHandlers {
        PlacementHandler received;
        PlacementHandler failed;
        PlacementHandler dismissed;
    };

    // A live subscription to the reward outcomes; ends with Disconnect or its destruction,
    // and is safe to end after the ad manager is gone.
    class RewardLink {
    public:
        RewardLink() = default;
        explicit RewardLink(std::function<void()> disconnect) : m_disconnect(std::move(disconnect)) {}
        RewardLink(RewardLink&& other) noexcept : m_disconnect(std::move(other.m_disconnect))
        {
            other.m_disconnect = nullptr;
        }
        RewardLink& operator=(RewardLink&& other) noexcept
        {
            if (this != &other) {
                Disconnect();
                m_disconnect = std::move(other.m_disconnect);
                other.m_disconnect = nullptr;
            }
            return *this;
        }
        RewardLink(const RewardLink&) = delete;
        RewardLink& operator=(const RewardLink&) = delete;
        ~RewardLink() { Disconnect(); }
        void Disconnect()
        {
            if (m_disconnect) {
                auto disconnect = std::move(m_disconnect);
                m_disconnect = nullptr;
                disconnect();
            }
        }
        bool Connected() const { return static_cast<bool>(m_disconnect); }

    private:
        std::function<void()> m_disconnect;
    };

    virtual ~ScreenServices() = default;

    // --- ads -------------------------------------------------------------------------------
    virtual bool IsRewardedReady() = 0;
    virtual void ShowRewarded(const std::string& placement, const std::string& detail) = 0;
    virtual bool IsInterstitialReady() = 0;
    virtual void ShowInterstitial(const std::string& placement) = 0;
    virtual RewardLink ListenToRewards(RewardHandlers handlers) = 0;

    // --- analytics and rating ----------------------------------------------------------------
    virtual void LogCustomEvent(const std::string& eventName, bool inGame, const Params& params) = 0;
    virtual void ShowRateBox() = 0;

    // The installed stand-in, else the scene's own services.
    static ScreenServices& Current();
    // Tests: `services` answers from now on (not owned); null puts the scene's back.
    static void Install(ScreenServices* services);
};
