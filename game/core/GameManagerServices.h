#pragma once
// What the flow controller asks of the game's services, in one place: the rewarded video
// that skips a level and its payout, the in-level interstitial, the analytics of a level,
// and the passport's stamps.
//
// Default() reaches the scene's ad manager, analytics manager and passport view when they
// exist (see GameManagerServices.cpp, the only file that names them) and does nothing when
// they are absent, so the flow runs the same with or without the service layer. Tests
// give the flow controller a recording stand-in through GameManager::SetServices.
#include <string>
#include <utility>
#include <vector>

class GameManager;

// The extra parameters of an analytics event, as ordered (key, boxed int) pairs.
using FlowEventParams = std::vector<std::pair<std::string, int>>;

class GameManagerServices {
public:
    virtual ~GameManagerServices() = default;

    // --- ads -------------------------------------------------------------------------------
    virtual bool IsRewardedReady() = 0;
    virtual void ShowRewarded(const std::string& placement, const std::string& detail) = 0;
    virtual void ShowInterstitial(const std::string& placement) = 0;
    // Routes every paid-out rewarded video's placement to gm.OnRewardReceived; the link dies
    // with either side.
    virtual void SubscribeRewardReceived(GameManager& gm) = 0;
    virtual void UnsubscribeRewardReceived(GameManager& gm) = 0;

    // --- analytics -------------------------------------------------------------------------
    virtual void LogEventProgressionStart(const std::string& levelType, const FlowEventParams& extraParams) = 0;
    virtual void LogEventProgressionComplete(bool success, const FlowEventParams& extraParams) = 0;
    virtual void LogCustomEvent(const std::string& eventName, bool inGame, const FlowEventParams& extraParams) = 0;

    // --- passport --------------------------------------------------------------------------
    // Asks the passport view to show the stamps of the visited destinations.
    virtual void SetDestinationsVisited() = 0;

    // The scene's own services (a process-wide instance without state of its own).
    static GameManagerServices& Default();
};
