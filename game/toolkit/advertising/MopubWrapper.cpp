/*
 * Runs full-screen ads through one shared flow driven by a constant AdUnitFormat: Preload or Show
 * calls Request, the SDK's answer reaches OnLoaded, and Clear releases the ad. Banners have their
 * own request path in ShowBanner and share only Clear. Init must come first; it copies the
 * configuration, finds the SDK and connects the handlers, and operations open up once
 * OnSdkInitialized sets m_isInitialized. The handlers then keep m_loadingAds and m_loadedAds in
 * step with the SDK. Outside start-up, the raw m_sdk pointer is used only behind Ready(), which
 * asks m_sdkWatch whether the SDK still exists.
 */
#include "game/toolkit/advertising/MopubWrapper.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/toolkit/AdTracking.h"
#include "game/toolkit/QuorvelDebug.h"
#include "game/toolkit/QuorvelToolkit.h"
#include "sdk/ads/AdMediation.h"

namespace QuorvelGames::Wrappers::Advertising {
namespace {
// The value is cast straight across, so both enums must number their positions alike from 0 to 6.
// Anything outside that range, such as 7, becomes BottomCenter.
Ads::AdPosition ToSdkPosition(BannerPosition position)
{
    const int value = static_cast<int>(position);
    if (value < 0 || value > 6)
        return Ads::AdPosition::BottomCenter;
    return static_cast<Ads::AdPosition>(value);
}

bool Contains(const std::vector<std::string>& list, const std::string& adUnit)
{
    return std::find(list.begin(), list.end(), adUnit) != list.end();
}
} // namespace

// One row of the format table. The calls are plain function pointers, filled from lambdas without
// captures, which lets the rows be constexpr; whatever a call needs must come in through its two
// parameters.
struct AdUnitFormat {
    using SdkCall = void (*)(Ads::AdMediation& sdk, const std::string& adUnit);
    AdvertisingType type;
    // A pointer to the configuration member rather than a string, so AdUnitOf reads the value from
    // whichever configuration the last Init copied.
    std::string QuorvelAdConfig::*adUnit;
    const char* noAdUnitWarning;
    SdkCall request; // loads a full-screen ad (banners are requested with their position)
    SdkCall show;
    SdkCall release; // when the ad is cleared
};

namespace {
// The request entry is null, so this format must not be passed to Preload or Show, whose Request
// step would call it. ShowBanner makes the request itself.
constexpr AdUnitFormat kBanner{AdvertisingType::Banner,
                               &QuorvelAdConfig::bannerAdUnitAndroid,
                               "No banner adUnit specified",
                               nullptr,
                               [](Ads::AdMediation& sdk, const std::string& unit) { sdk.ShowBanner(unit, true); },
                               [](Ads::AdMediation& sdk, const std::string& unit) {
                                   sdk.ShowBanner(unit, false);
                                   sdk.DestroyBanner(unit);
                               }};
constexpr AdUnitFormat kInterstitial{
    AdvertisingType::Interstitial,
    &QuorvelAdConfig::interstitialAdUnitAndroid,
    "No Interstitial adUnit specified",
    [](Ads::AdMediation& sdk, const std::string& unit) { sdk.RequestInterstitialAd(unit, "", ""); },
    [](Ads::AdMediation& sdk, const std::string& unit) { sdk.ShowInterstitialAd(unit); },
    [](Ads::AdMediation& sdk, const std::string& unit) { sdk.DestroyInterstitialAd(unit); }};
// Releasing does nothing in the SDK here, so Clear on a rewarded video only drops the unit from
// the wrapper's own lists.
constexpr AdUnitFormat kRewarded{
    AdvertisingType::Rewarded,
    &QuorvelAdConfig::rewardedAdUnitAndroid,
    "No rewarded adUnit specified",
    [](Ads::AdMediation& sdk, const std::string& unit) {
        Ads::RewardedVideoRequest request;
        request.adUnitId = unit;
        sdk.RequestRewardedVideo(request);
    },
    [](Ads::AdMediation& sdk, const std::string& unit) { sdk.ShowRewardedVideo(unit, ""); },
    [](Ads::AdMediation&, const std::string&) {}};
// In the order the SDK is given its first ad unit.
constexpr const AdUnitFormat* kFormats[] = {&kBanner, &kInterstitial, &kRewarded};
} // namespace

MopubWrapper::MopubWrapper() = default;
// The connected handlers capture this, so they must be gone before the wrapper is.
MopubWrapper::~MopubWrapper() { Unsubscribe(); }

// Each stored function refers to an event inside the SDK object, so it may run only while that
// object lives. Once the SDK is gone, the functions are dropped without being called.
void MopubWrapper::Unsubscribe()
{
    if (!m_sdkWatch.expired())
        for (auto& disconnect : m_disconnect)
            disconnect();
    m_disconnect.clear();
}

// --- ad units ------------------------------------------------------------------------

std::string MopubWrapper::AdUnitOf(const AdUnitFormat& format) const
{
    return m_config ? (*m_config).*format.adUnit : std::string();
}
std::string MopubWrapper::GetBannerAdUnit() const { return AdUnitOf(kBanner); }
std::string MopubWrapper::GetInterstitialAdUnit() const { return AdUnitOf(kInterstitial); }
std::string MopubWrapper::GetRewardedAdUnit() const { return AdUnitOf(kRewarded); }

// Goes through the formats in table order and skips empty units: with no banner unit and an
// interstitial unit "b", the result is "b". An empty result tells Init that no unit is configured.
std::string MopubWrapper::GetFirstAdUnit() const
{
    for (const AdUnitFormat* format : kFormats)
        if (std::string unit = AdUnitOf(*format); !unit.empty())
            return unit;
    return std::string();
}

// The first match in table order wins, so a unit configured for both banner and interstitial
// counts as Banner. A unit that matches no format gives Unknown, which click and failure events
// then carry.
AdvertisingType MopubWrapper::AdUnitToType(const std::string& adUnit) const
{
    for (const AdUnitFormat* format : kFormats)
        if (adUnit == AdUnitOf(*format))
            return format->type;
    return AdvertisingType::Unknown;
}

// The lists may still hold units after the SDK has gone; the Ready() check makes the answer false
// in that case.
bool MopubWrapper::IsAdLoaded(const std::string& adUnit) const { return Ready() && Contains(m_loadedAds, adUnit); }
bool MopubWrapper::IsAdLoading(const std::string& adUnit) const { return Ready() && Contains(m_loadingAds, adUnit); }

void MopubWrapper::AddLoadedAd(const std::string& adUnit)
{
    if (m_isInitialized && !Contains(m_loadedAds, adUnit))
        m_loadedAds.push_back(adUnit);
}
void MopubWrapper::RemoveLoadedAd(const std::string& adUnit)
{
    if (m_isInitialized)
        std::erase(m_loadedAds, adUnit);
}
void MopubWrapper::AddLoadingAd(const std::string& adUnit)
{
    if (m_isInitialized && !Contains(m_loadingAds, adUnit))
        m_loadingAds.push_back(adUnit);
}
void MopubWrapper::RemoveLoadingAd(const std::string& adUnit)
{
    if (m_isInitialized)
        std::erase(m_loadingAds, adUnit);
}
// Drops the unit from both lists, so the next preload or show has to request it again.
void MopubWrapper::Forget(const std::string& adUnit)
{
    RemoveLoadedAd(adUnit);
    RemoveLoadingAd(adUnit);
}

// --- start-up ------------------------------------------------------------------------

void MopubWrapper::Init()
{
    QuorvelToolkit* toolkit = QuorvelToolkit::Instance();
    const QuorvelAdConfig* config = toolkit ? toolkit->GetConfig() : nullptr;
    // A copy, so later changes to the toolkit's configuration take effect only at the next Init.
    m_config = config ? std::optional<QuorvelAdConfig>(*config) : std::nullopt;
    m_loadedAds.clear();
    m_loadingAds.clear();

    // Must come before m_sdkWatch is replaced: the stored functions belong to the previous SDK
    // object, and only the old watch can tell whether that one is still alive.
    Unsubscribe();
    m_sdk = Ads::AdMediation::Current();
    m_sdkWatch = m_sdk ? m_sdk->LifeWatch() : std::weak_ptr<void>();
    if (!m_sdk) {
        QuorvelDebug::LogError("No ad-mediation SDK in this scene");
        // Ready is reported even without an SDK, so nothing that waits for this wrapper is held
        // up. On the normal path at the end of Init, the report comes from OnSdkInitialized
        // instead.
        NotifyReady();
        return;
    }
    if (m_sdk->IsSdkInitialized()) {
        NotifyReady();
        return;
    }
    Ads::SdkConfiguration sdkConfig;
    sdkConfig.logLevel = m_config && m_config->verbose ? Ads::SdkLogLevel::Info : Ads::SdkLogLevel::None;
    sdkConfig.adUnitId = GetFirstAdUnit();
    if (sdkConfig.adUnitId.empty()) {
        QuorvelDebug::LogWarning("No AdUnit specified for current target");
        NotifyReady();
        return;
    }
    // Subscribing comes before InitializeSdk so that the initialisation answer cannot be missed,
    // even if it is raised during the call.
    SubscribeToSdk();
    m_sdk->InitializeSdk(sdkConfig);
    for (const std::string& unit : {AdUnitOf(kBanner), AdUnitOf(kInterstitial), AdUnitOf(kRewarded)})
        if (!unit.empty())
            m_sdk->LoadPluginsForAdUnits({unit});
}

void MopubWrapper::SubscribeToSdk()
{
    Unsubscribe();
    Ads::AdMediation& sdk = *m_sdk;
    // Subscribes a handler and stores the matching unsubscribe step, so each connection made here
    // is undone by Unsubscribe. The event is captured by reference and therefore must be a member
    // of the SDK object, not a temporary.
    const auto connect = [this](auto& event, auto handler) {
        const EventHandle handle = event.Subscribe(handler);
        m_disconnect.push_back([&event, handle] { event.Unsubscribe(handle); });
    };
    using Unit = const std::string&;
    connect(sdk.OnSdkInitialized, [this](Unit unit) { OnSdkInitialized(unit); });
    connect(sdk.OnInterstitialLoaded, [this](Unit unit) { OnLoaded(kInterstitial, unit); });
    connect(sdk.OnInterstitialDismissed, [this](Unit unit) { OnInterstitialDismissed(unit); });
    connect(sdk.OnInterstitialExpired, [this](Unit unit) { OnSdkAdExpired(unit); });
    connect(sdk.OnRewardedVideoLoaded, [this](Unit unit) { OnLoaded(kRewarded, unit); });
    connect(sdk.OnRewardedVideoShown, [this](Unit unit) { OnRewardedVideoShown(unit); });
    connect(sdk.OnRewardedVideoReceivedReward, [this](Unit unit, const std::string& label, float amount) {
        OnRewardedVideoReceivedReward(unit, label, amount);
    });
    connect(sdk.OnRewardedVideoClosed, [this](Unit unit) { OnRewardedVideoClosed(unit); });
    connect(sdk.OnRewardedVideoExpired, [this](Unit unit) { OnSdkAdExpired(unit); });
    connect(sdk.OnRewardedVideoLeavingApplication, [](Unit) {});
    connect(sdk.OnAdClicked, [this](Unit unit) { OnSdkAdClicked(unit); });
    const auto failed = [this](Unit unit, const std::string& error) { OnSdkAdFailed(unit, error); };
    connect(sdk.OnBannerFailed, failed);
    connect(sdk.OnInterstitialFailed, failed);
    connect(sdk.OnRewardedVideoFailed, failed);
    connect(sdk.OnRewardedVideoFailedToPlay, failed);
    connect(sdk.OnImpressionTracked,
            [this](Unit unit, const Ads::ImpressionData& impression) { OnImpressionTracked(unit, impression); });
}

void MopubWrapper::OnSdkInitialized(const std::string& /*adUnit*/)
{
    // A repeated answer is ignored, so ready is reported from here only once.
    if (m_isInitialized)
        return;
    m_isInitialized = true;
    NotifyReady();
}

// --- one flow for every format ------------------------------------------------------

void MopubWrapper::Request(const AdUnitFormat& format, const std::string& adUnit)
{
    // The unit is recorded before the SDK is called. If the SDK answered within the call, the
    // opposite order would add the unit after OnLoaded had removed it, and it would stay marked as
    // loading.
    AddLoadingAd(adUnit);
    format.request(*m_sdk, adUnit);
}

void MopubWrapper::Preload(const AdUnitFormat& format)
{
    if (!Ready())
        return;
    // Cancels the waiting show of whichever format, even if this preload then finds no unit or an
    // ad that is already loaded.
    m_pendingShow = nullptr;
    const std::string unit = AdUnitOf(format);
    if (unit.empty()) {
        QuorvelDebug::LogWarning(format.noAdUnitWarning);
        return;
    }
    // A loaded ad is announced again without a new request, so the caller still gets its event. A
    // unit that is loading stays silent here, because OnLoaded will announce it.
    if (IsAdLoaded(unit)) {
        NotifyPreloaded(format.type);
        return;
    }
    if (IsAdLoading(unit))
        return;
    Request(format, unit);
    TrackAdRequest(format.type, unit);
}

// A full-screen ad not loaded yet is requested and shown once it loads.
void MopubWrapper::Show(const AdUnitFormat& format)
{
    const std::string unit = AdUnitOf(format);
    if (unit.empty()) {
        QuorvelDebug::LogWarning(format.noAdUnitWarning);
        return;
    }
    if (!IsAdLoaded(unit)) {
        // Only one show can wait; a later one for another format replaces it. Success is not
        // raised until OnLoaded comes back here and the ad is really shown.
        m_pendingShow = &format;
        Request(format, unit);
        return;
    }
    format.show(*m_sdk, unit);
    NotifySuccess(format.type);
}

void MopubWrapper::Clear(const AdUnitFormat& format)
{
    const std::string unit = AdUnitOf(format);
    // Covers Ready() as well, so the SDK call below is reached only while the SDK exists. Clearing
    // a second time does nothing.
    if (!IsAdLoaded(unit))
        return;
    format.release(*m_sdk, unit);
    Forget(unit);
}

void MopubWrapper::OnLoaded(const AdUnitFormat& format, const std::string& adUnit)
{
    RemoveLoadingAd(adUnit);
    AddLoadedAd(adUnit);
    NotifyPreloaded(format.type);
    // Compared by address, which works because each format is a single constant in this file and
    // is passed on by reference.
    if (m_pendingShow == &format) {
        // Reset before Show, which sets it again if the configured unit turns out not to be
        // loaded; resetting afterwards would lose that new wait.
        m_pendingShow = nullptr;
        if (Ready())
            Show(format);
    }
}

// --- banners -------------------------------------------------------------------------

void MopubWrapper::ShowBanner(BannerPosition position)
{
    if (!Ready())
        return;
    const std::string unit = GetBannerAdUnit();
    if (unit.empty()) {
        QuorvelDebug::LogWarning(kBanner.noAdUnitWarning);
        return;
    }
    if (!IsAdLoaded(unit)) {
        m_sdk->RequestBanner(unit, ToSdkPosition(position), Ads::AdSize{kBannerWidth, kBannerHeight});
        // No banner-loaded event is subscribed to, so a banner counts as loaded from its request
        // on, until it fails or is cleared. A second ShowBanner therefore only makes it visible
        // again, and a new position takes effect after HideBanner.
        AddLoadedAd(unit);
        NotifySuccess(AdvertisingType::Banner);
        TrackAdRequest(AdvertisingType::Banner, unit);
        return;
    }
    kBanner.show(*m_sdk, unit);
    NotifySuccess(AdvertisingType::Banner);
}

void MopubWrapper::HideBanner()
{
    if (Ready())
        Clear(kBanner);
}

// --- interstitials -------------------------------------------------------------------

void MopubWrapper::PreloadInterstitial() { Preload(kInterstitial); }

void MopubWrapper::ShowInterstitial(const std::string& placement)
{
    if (!Ready())
        return;
    m_placement = placement;
    Show(kInterstitial);
}

bool MopubWrapper::IsInterstitialReady() { return IsAdLoaded(GetInterstitialAdUnit()); }
bool MopubWrapper::IsInterstitialLoading() { return IsAdLoading(GetInterstitialAdUnit()); }

void MopubWrapper::OnInterstitialDismissed(const std::string& /*adUnit*/)
{
    // Cleared before the event is raised, so a listener that preloads the next interstitial gets a
    // new request rather than the ad just used.
    Clear(kInterstitial);
    NotifyAdDismissed(AdvertisingType::Interstitial);
}

// --- rewarded videos -----------------------------------------------------------------

void MopubWrapper::PreloadRewarded() { Preload(kRewarded); }

void MopubWrapper::ShowRewarded(const std::string& placement, const std::string& detail)
{
    if (!Ready())
        return;
    m_placement = placement;
    m_detail = detail;
    Show(kRewarded);
}

bool MopubWrapper::IsRewardedReady() { return IsAdLoaded(GetRewardedAdUnit()); }
bool MopubWrapper::IsRewardedLoading() { return IsAdLoading(GetRewardedAdUnit()); }

void MopubWrapper::OnRewardedVideoShown(const std::string& /*adUnit*/)
{
    // Starts a new round: the reward can be given once more, and watch time counts from now.
    m_rewarded = false;
    m_rewardedShowTime = Time::unscaledTime();
}

void MopubWrapper::OnRewardedVideoReceivedReward(const std::string& /*adUnit*/, const std::string& /*label*/,
                                                 float /*amount*/)
{
    m_rewardedShowTime = Time::unscaledTime();
    // The flag lets one reward through per shown video, whether it comes from the SDK or from the
    // watch time.
    if (!m_rewarded) {
        QuorvelDebug::Log("Reward received event received. " + m_placement + " " + m_detail);
        NotifyRewardReceived(AdvertisingType::Rewarded);
        m_rewarded = true;
    }
    Clear(kRewarded);
}

void MopubWrapper::OnRewardedVideoClosed(const std::string& /*adUnit*/)
{
    // Runs before the dismissal is raised, so listeners hear of a watch-time reward first.
    CheckRewardedWatchTime();
    NotifyAdDismissed(AdvertisingType::Rewarded);
    Clear(kRewarded);
}

void MopubWrapper::CheckRewardedWatchTime()
{
    const float watched = Time::unscaledTime() - m_rewardedShowTime;
    QuorvelDebug::Log("WATCH TIME : " + std::to_string(watched));
    if (m_rewarded)
        return;
    // With a threshold of 20 seconds, a video shown at 100 and closed at 125 was watched for 25
    // and earns the reward; closed at 115 it does not. Exactly 20 is enough.
    if (m_consideredWatchedTime <= watched) {
        m_rewarded = true;
        QuorvelDebug::Log("Reward received by watch time.");
        NotifyRewardReceived(AdvertisingType::Rewarded);
    }
}

// --- other answers -------------------------------------------------------------------

void MopubWrapper::OnSdkAdExpired(const std::string& adUnit) { Forget(adUnit); }

void MopubWrapper::OnSdkAdClicked(const std::string& adUnit) { NotifyAdClicked(AdUnitToType(adUnit)); }

void MopubWrapper::OnSdkAdFailed(const std::string& adUnit, const std::string& error)
{
    QuorvelDebug::LogError("Advertising request failed : " + adUnit + " " + error);
    // Forgotten before the event is raised, so a listener that retries finds the unit neither
    // loaded nor loading, and the new request goes out.
    Forget(adUnit);
    NotifyFailed(AdUnitToType(adUnit));
}

void MopubWrapper::OnImpressionTracked(const std::string& /*adUnit*/, const Ads::ImpressionData& impression)
{
    const std::string json = impression.ToJson();
    QuorvelDebug::Log("json : " + json);
    // Banners carry neither text and only rewarded videos carry the detail, so an interstitial is
    // reported with its placement alone. Both texts come from the latest show call.
    const std::string placement = impression.adunit_format == "Banner" ? std::string() : m_placement;
    const std::string detail = impression.adunit_format == "Rewarded Video" ? m_detail : std::string();
    QuorvelToolkit* toolkit = QuorvelToolkit::Instance();
    if (AdTracking* reports = toolkit ? toolkit->AdReports() : nullptr)
        reports->TrackAdImpression(json, placement, detail);
}

void MopubWrapper::TrackAdRequest(AdvertisingType type, const std::string& adUnit) const
{
    QuorvelToolkit* toolkit = QuorvelToolkit::Instance();
    if (AdTracking* reports = toolkit ? toolkit->AdReports() : nullptr)
        reports->TrackAdRequest(type, adUnit);
}

// --- consent and hiding --------------------------------------------------------------

void MopubWrapper::GrantCMPConsent()
{
    if (Ready())
        m_sdk->GrantConsent();
}

void MopubWrapper::RevokeCMPConsent()
{
    if (Ready())
        m_sdk->RevokeConsent();
}

void MopubWrapper::HideAds(bool hideBanner)
{
    if (!Ready())
        return;
    if (hideBanner)
        Clear(kBanner);
    Clear(kInterstitial);
    Clear(kRewarded);
}
} // namespace QuorvelGames::Wrappers::Advertising
