/*
 * Drives rewarded videos through the toolkit's advertising module and turns the module's callbacks
 * into placement events and analytics calls. Start reaches OnInitReceived directly or through the
 * toolkit's event; there the module's callbacks are subscribed, the first preload is made and
 * consent is queued. ShowRewarded stores the placement and detail, then a coroutine waits for a
 * video, and the later callbacks read those same two fields. Follow-up steps are queued by name
 * through Invoke, which is how a reward can cancel a dismissal that is still pending.
 */
#include "game/services/AdManager.h"

#include <chrono>

#include "engine/core/WallClock.h"

#include <cmath>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/LevelData.h"
#include "game/core/SaveManager.h"
#include "game/levels/LevelManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/analytics/RoundHalfToEven.h"
#include "game/toolkit/QuorvelToolkit.h"
#include "game/toolkit/advertising/AdvertisingHelper.h"

using QuorvelGames::AdvertisingHelper;
using QuorvelGames::AdvertisingType;
using QuorvelGames::QuorvelToolkit;

namespace {
// ShowRewarded logs the asked status before a video is known to be ready, so a request that times
// out leaves an asked with no started.
constexpr int kStatusAsked = -1;
constexpr int kStatusStarted = 0;
constexpr int kStatusComplete = 1;

// Today's local date as "MM/dd/yyyy".
std::string LocalDate()
{
    const std::time_t now = std::chrono::system_clock::to_time_t(WallClock::Now());
    std::tm local{};
    localtime_r(&now, &local);
    // Ten characters plus the terminator need 11 bytes, so the text fits.
    char text[16];
    std::strftime(text, sizeof text, "%m/%d/%Y", &local);
    return text;
}

// Callers test the result for null, so the ad flow goes on when there is no analytics manager.
AnalyticsManager* Analytics() { return AnalyticsManager::Instance(); }
} // namespace

// Invoke and CancelInvoke find these methods by their text name, so each string here must match
// the one used at the call.
AdManager::AdManager()
{
    RegisterInvocable("AskForConsent", [this] { AskForConsent(); });
    RegisterInvocable("NotifyRewardedDismissed", [this] { NotifyRewardedDismissed(); });
    RegisterInvocable("FillPreloads", [this] { FillPreloads(); });
    RegisterInvocable("ShowBanner", [this] { ShowBanner(); });
}

AdManager::~AdManager() = default;

AdvertisingHelper* AdManager::Advertising() const
{
    // Falls back to the global toolkit while m_toolkit is empty, for example before Start. The
    // result is null when there is no toolkit, so callers check it.
    QuorvelToolkit* toolkit = m_toolkit ? m_toolkit.get() : QuorvelToolkit::Instance();
    return toolkit ? toolkit->Advertising() : nullptr;
}

// --- start-up -----------------------------------------------------------------------------

void AdManager::Start()
{
    if (!m_enableAds)
        return;
    QuorvelToolkit* toolkit = QuorvelToolkit::Instance();
    m_toolkit = toolkit;
    if (!toolkit) {
        Log::Warning("[AdManager] No QuorvelToolkit in the scene: no ads will be shown");
        return;
    }
    if (toolkit->IsInitialized()) {
        // Started earlier (by the analytics manager's toolkit back-end): its OnInitComplete
        // will not be raised again.
        OnInitReceived();
        return;
    }
    // Subscribed before Init, so a completion raised from inside Init is not missed.
    toolkit->OnInitComplete.Subscribe(this, &AdManager::OnInitReceived);
    toolkit->Init();
}

void AdManager::OnInitReceived()
{
    QuorvelToolkit* toolkit = m_toolkit.get();
    if (!toolkit)
        return;
    // One-shot: a later raise of the event must not run this set-up again.
    toolkit->OnInitComplete.Unsubscribe(this, &AdManager::OnInitReceived);
    toolkit->OnCMPRequestComplete.Subscribe(this, &AdManager::OnCMPRequestComplete);
    // The callbacks are connected before the first preload, so an outcome reported straight from
    // that preload already has a listener.
    SubscribeAdvertising(true);
    m_toolkitReady = true;
    FillPreloads();
    Invoke("AskForConsent", 1.0f);
}

void AdManager::OnCMPRequestComplete()
{
    // Dropped before raising OnInitComplete, so later consent requests do not announce start-up
    // again.
    if (QuorvelToolkit* toolkit = m_toolkit.get())
        toolkit->OnCMPRequestComplete.Unsubscribe(this, &AdManager::OnCMPRequestComplete);
    OnInitComplete.Raise();
    if (m_autoDisplayBanner)
        ShowBanner();
}

void AdManager::SubscribeAdvertising(bool subscribe)
{
    if (subscribe) {
        AdvertisingHelper* ads = Advertising();
        // Remembering the connected module keeps a repeated call from adding each handler twice,
        // which would log and raise every outcome twice.
        if (!ads || ads == m_subscribedAdvertising)
            return;
        ads->OnAdDismissed.Subscribe(this, &AdManager::OnAdDismissed);
        ads->OnAdRewardReceived.Subscribe(this, &AdManager::OnAdRewardReceived);
        ads->OnAdSuccess.Subscribe(this, &AdManager::OnAdSuccess);
        ads->OnAdFailed.Subscribe(this, &AdManager::OnAdFailed);
        ads->OnAdBlockedByCappingTime.Subscribe(this, &AdManager::OnCappingBlock);
        m_subscribedAdvertising = ads;
        return;
    }
    // The module belongs to the toolkit: only touch it while the toolkit exists.
    AdvertisingHelper* ads = m_subscribedAdvertising;
    m_subscribedAdvertising = nullptr;
    // The stored pointer is only compared here, not followed, until the toolkit confirms that it
    // still holds this same module.
    if (!ads || !m_toolkit || m_toolkit->Advertising() != ads)
        return;
    ads->OnAdDismissed.Unsubscribe(this, &AdManager::OnAdDismissed);
    ads->OnAdRewardReceived.Unsubscribe(this, &AdManager::OnAdRewardReceived);
    ads->OnAdSuccess.Unsubscribe(this, &AdManager::OnAdSuccess);
    ads->OnAdFailed.Unsubscribe(this, &AdManager::OnAdFailed);
    ads->OnAdBlockedByCappingTime.Unsubscribe(this, &AdManager::OnCappingBlock);
}

void AdManager::OnDestroy()
{
    // The handlers point at this object, so they must be gone before it is; otherwise a late ad
    // callback would call into a destroyed component.
    SubscribeAdvertising(false);
    if (QuorvelToolkit* toolkit = m_toolkit.get()) {
        toolkit->OnInitComplete.Unsubscribe(this, &AdManager::OnInitReceived);
        toolkit->OnCMPRequestComplete.Unsubscribe(this, &AdManager::OnCMPRequestComplete);
    }
}

void AdManager::AskForConsent()
{
    if (QuorvelToolkit* toolkit = m_toolkit.get())
        toolkit->AskForConsent();
}

// --- rewarded videos ----------------------------------------------------------------------

void AdManager::ShowRewarded(const std::string& placement, const std::string& detail)
{
    // With ads disabled no outcome event follows, so a caller cannot count on one.
    if (!m_enableAds)
        return;
    m_rewardedPlacement = placement;
    m_rewardedDetail = detail;
    // A failure that arrives while the new request is still waiting then raises no OnRewardFailed,
    // because OnAdFailed checks this flag.
    m_rewardedOnScreen = false;
    if (AnalyticsManager* analytics = Analytics())
        analytics->LogEventRewardedVideo(placement, detail, kStatusAsked);
    // Ends the wait of an earlier request, which raises no event of its own, so two waits never
    // run side by side.
    CancelAds();
    m_flowRoutine = StartCoroutine(RewardedRoutine(), kRewardedRoutine);
}

Routine AdManager::RewardedRoutine()
{
    // The current frame's step counts before the first wait. With a time-out of 5 and steps of 0.5
    // s, waited reaches 5.0 on the tenth pass, so the flow gives up after nine frame waits.
    float waited = 0.0f;
    FillPreloads();
    while (!IsRewardedReady()) {
        // Game time: a time scale of 0 holds the wait.
        waited += Time::deltaTime();
        if (waited >= m_loadingTimeout)
            break;
        co_await NextFrame{};
    }
    if (IsRewardedReady()) {
        // Set before the call, so a failure raised from inside ShowRewarded is already recognised
        // as that of a shown video.
        m_rewardedOnScreen = true;
        // No null check is needed: IsRewardedReady has just returned true, which requires a
        // module, and the coroutine does not suspend in between.
        Advertising()->ShowRewarded(m_rewardedPlacement, m_rewardedDetail);
    } else {
        const std::string placement = m_rewardedPlacement;
        OnRewardFailed.Raise(placement);
    }
}

std::string AdManager::CoinsText(int coins) { return std::to_string(coins) + (coins == 1 ? " coin" : " coins"); }

// Chooses the wording by placement name. Where an amount depends on game or level data that is not
// available, a text without a number is returned instead.
std::string AdManager::RewardOffer() const
{
    const std::string& p = m_rewardedPlacement;
    const GameManager* gm = GameManager::Instance();
    const GameData* data = gm ? gm->GetGameData() : nullptr;
    if (p == "extra_coins")
        return data ? CoinsText(data->homeWonCoins) : "coins";
    if (p == "passenger_vip")
        return data ? CoinsText(data->vipWonCoins) : "coins";
    if (p == "multiply_coins") {
        const LevelManager* level = gm ? gm->ActiveLevelManager() : nullptr;
        const LevelData* played = level ? level->CurrentLevelData() : nullptr;
        // Rounds before multiplying, so the offer is a multiple of whole coins: 33.4 with a
        // multiplier of 3 gives 33 * 3 = 99, not 100.
        if (data && played)
            return CoinsText(static_cast<int>(std::lround(played->resultMoney)) * data->successCoinsMultiplier) +
                   " (your coins x" + std::to_string(data->successCoinsMultiplier) + ")";
        return "more coins";
    }
    if (p == "next_level")
        return "a skip of the level";
    if (p == "vip_contract")
        return "the VIP flight";
    if (p == "lootbox" || p == "free_item")
        return "the new item";
    return p.empty() ? std::string() : "the reward";
}

bool AdManager::IsRewardedReady() const
{
    const AdvertisingHelper* ads = Advertising();
    return ads && ads->IsRewardedReady();
}

// The id stays set after the flow ends, so a non-zero value alone does not mean it is running; 0
// means no flow was ever started.
bool AdManager::IsRewardedFlowRunning() const { return m_flowRoutine != 0 && IsRunning(m_flowRoutine); }

void AdManager::CancelAds()
{
    if (!m_enableAds)
        return;
    // Stops only the wait for a video. One already handed to the module is not closed, and no
    // outcome event is raised here.
    StopCoroutine(kRewardedRoutine);
}

void AdManager::FillPreloads()
{
    if (!m_enableAds)
        return;
    if (AdvertisingHelper* ads = Advertising())
        ads->PreloadRewarded();
}

void AdManager::NotifyRewardedDismissed()
{
    // The refill is requested before the event, so a subscriber that asks for another video at
    // once finds a preload already requested.
    FillPreloads();
    const std::string placement = m_rewardedPlacement;
    OnRewardDismissed.Raise(placement);
}

// --- interstitials and banners ------------------------------------------------------------

void AdManager::ShowInterstitial(const std::string& /*placement*/) {}

void AdManager::ShowBanner() {}

void AdManager::HideBanner()
{
    if (AdvertisingHelper* ads = Advertising())
        ads->HideBanner();
    m_shouldDisplayBanner = false;
}

void AdManager::SetInterstitialCappingTime(float seconds)
{
    if (AdvertisingHelper* ads = Advertising())
        ads->SetCappingTime(seconds);
}

// --- advertising events -------------------------------------------------------------------

void AdManager::OnAdSuccess(AdvertisingType type)
{
    AnalyticsManager* analytics = Analytics();
    if (type == AdvertisingType::Interstitial) {
        const std::string today = LocalDate();
        // The two day events go out on the first interstitial of a local calendar day. The date is
        // stored even without an analytics manager, so that day then counts as used.
        if (today != SaveManager::GetInterstitialDate()) {
            SaveManager::SetInterstitialDate(today);
            const int seconds =
                static_cast<int>(Quorvel::Internal::Analytics::RoundHalfToEven(Time::realtimeSinceStartup()));
            if (analytics) {
                analytics->LogCustomEvent("ad_interstitial_started_day", false, AnalyticsParams{{"time", seconds}});
                if (SaveManager::GetLevel() == 1)
                    analytics->LogCustomEvent("ad_interstitial_started_tuto", false,
                                              AnalyticsParams{{"time", seconds}});
            }
        }
        if (analytics)
            analytics->LogEventInterstitial(m_interstitialPlacement, kStatusStarted);
    } else if (type == AdvertisingType::Rewarded) {
        if (analytics)
            analytics->LogEventRewardedVideo(m_rewardedPlacement, m_rewardedDetail, kStatusStarted);
    }
}

void AdManager::OnAdRewardReceived(AdvertisingType /*type*/)
{
    m_rewardedOnScreen = false;
    // Logged before the event is raised, because a subscriber may replace the placement and detail
    // that this call reads.
    if (AnalyticsManager* analytics = Analytics())
        analytics->LogEventRewardedVideo(m_rewardedPlacement, m_rewardedDetail, kStatusComplete);
    // Matters when the reward comes after the close: the queued dismissal would otherwise follow
    // the reward. When the reward comes first nothing is pending yet, and the close queues its
    // dismissal later.
    CancelInvoke("NotifyRewardedDismissed");
    // A copy: a subscriber may start the next video, which replaces the stored placement.
    const std::string placement = m_rewardedPlacement;
    OnRewardReceived.Raise(placement);
    Invoke("FillPreloads", 0.5f);
}

void AdManager::OnAdDismissed(AdvertisingType type)
{
    if (type == AdvertisingType::Rewarded) {
        m_rewardedOnScreen = false;
        // Leaves time for a reward that the SDK reports after the close.
        Invoke("NotifyRewardedDismissed", 4.0f);
        return;
    }
    if (AnalyticsManager* analytics = Analytics())
        analytics->LogEventInterstitial(m_interstitialPlacement, kStatusComplete);
    FillPreloads();
}

void AdManager::OnAdFailed(AdvertisingType type)
{
    // Delayed rather than called directly, so a failure reported from inside PreloadRewarded
    // cannot recurse.
    Invoke("FillPreloads", 1.0f);
    // A video that was asked to show and failed to play: the screen that asked for it gets
    // its failure, as when no video was ready in time, and gives the player its buttons back.
    if (type == AdvertisingType::Rewarded && m_rewardedOnScreen) {
        // Cleared before the event: a subscriber may start another video at once, and clearing
        // afterwards could wipe the flag of that new video.
        m_rewardedOnScreen = false;
        Log::Warning("[Ad Manager] the rewarded video \"" + m_rewardedPlacement + "\" failed to play");
        const std::string placement = m_rewardedPlacement;
        OnRewardFailed.Raise(placement);
    }
    if (type == AdvertisingType::Banner)
        Invoke("ShowBanner", 10.0f);
}

void AdManager::OnCappingBlock(AdvertisingType /*type*/) {}
