/*
 * Imitates an ad network locally: calls change state at once and their answers arrive later as
 * events. Ad units live in m_units, the single full-screen ad in m_showing, and Schedule puts
 * answers in m_queue. PreUpdate has to run every frame: it delivers what is due, then advances the
 * countdown and expiry. A unit goes from no entry to Loading, Loaded and, for full-screen ads,
 * Showing; closing, expiry, destruction or a failed load removes the entry. Requests and shows
 * succeed only after initialisation has completed.
 */
#include "sdk/ads/SimulatedAdNetwork.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"

namespace Ads {
namespace {
constexpr const char* kPrefix = "[AdNetwork] ";

float Now() { return Time::unscaledTime(); }

// Shortest text that reads back as the same double, with a point whatever the locale: 0.015 gives
// "0.015". to_chars writes no terminator, so the string is built from the end pointer.
std::string FormatRevenue(double value)
{
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

// Besides log lines, these names go into the placement and ad group ids of Impression, so changing
// one changes the reported data.
const char* ShortName(AdFormat format)
{
    switch (format) {
    case AdFormat::Banner: return "banner";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::RewardedVideo: return "rewarded";
    }
    return "unknown";
}
} // namespace

SimulatedAdNetwork::SimulatedAdNetwork()
    : SimulatedAdNetwork(AdNetworkSettings::LoadFrom(Application::persistentDataPath()))
{}

SimulatedAdNetwork::SimulatedAdNetwork(AdNetworkSettings settings) : m_settings(std::move(settings)) {}

// The log level silences only these progress lines; the direct Log::Warning and Log::Error calls
// ignore it.
void SimulatedAdNetwork::Trace(const std::string& text) const
{
    if (m_logLevel != SdkLogLevel::None)
        Log::Info(kPrefix + text);
}

// A delay of 0.5 asked at time 10 is due at 10.5 and runs in the first PreUpdate at or after that.
// Negative delays count as zero. m_nextSeq records the order of calls, which settles ties.
void SimulatedAdNetwork::Schedule(float delay, std::function<void()> action)
{
    m_queue.push_back(Delivery{static_cast<double>(Now()) + std::max(0.0f, delay), m_nextSeq++, std::move(action)});
}

// --- the frame loop ------------------------------------------------------------------

void SimulatedAdNetwork::PreUpdate()
{
    // Only what was queued before this step: answers to calls made while delivering wait
    // for the next frame, so nothing is ever answered inside the call that asked.
    const double now = Now();
    const std::uint64_t last = m_nextSeq;
    // Due deliveries leave m_queue before the first one runs, because an action may call Schedule
    // and the growing vector would invalidate the iterators.
    std::vector<Delivery> due;
    for (auto it = m_queue.begin(); it != m_queue.end();) {
        if (it->seq < last && it->due <= now) {
            due.push_back(std::move(*it));
            it = m_queue.erase(it);
        } else {
            ++it;
        }
    }
    // The queue is in call order, not due order. Entries due at 3.0 and 2.5 run as 2.5, 3.0; with
    // equal times the lower seq runs first, so "shown" precedes "closed" even if both calls came
    // in one frame.
    std::stable_sort(due.begin(), due.end(), [](const Delivery& a, const Delivery& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    for (Delivery& d : due)
        d.action();
    // Runs after the deliveries, so an ad announced in this step can already end a zero countdown,
    // with its reward following its "shown" event.
    CheckCountdown();
    CheckExpiry();
}

void SimulatedAdNetwork::CheckCountdown()
{
    // The countdown is measured from the show call but has no effect until the "shown" event is
    // out, so a reward granted here cannot precede it.
    if (!m_showing || !m_showing->announced)
        return;
    const float now = Now();
    if (!m_showing->canClose && now >= m_showing->shownAt + m_showing->countdown) {
        m_showing->canClose = true;
        Trace(std::string(ShortName(m_showing->format)) + " " + m_showing->adUnit + " can be closed");
        if (m_showing->format == AdFormat::RewardedVideo && m_showing->outcome == RewardedOutcome::Reward &&
            !m_showing->rewarded) {
            // Set before the event goes out: a handler may close the ad, and CloseNow would
            // otherwise see an unrewarded video and grant a second time.
            m_showing->rewarded = true;
            GrantReward(m_showing->adUnit);
        }
    }
    // m_showing is tested again because a reward handler may have closed the ad. Shown at 10 with
    // a countdown of 5 and autoCloseSeconds of 2, the ad can be closed at 15 and closes itself at
    // 17. A negative setting turns this off; zero closes it as soon as the countdown ends.
    if (m_showing && m_showing->canClose && m_settings.autoCloseSeconds >= 0.0f &&
        now >= m_showing->shownAt + m_showing->countdown + m_settings.autoCloseSeconds)
        CloseNow();
}

void SimulatedAdNetwork::CheckExpiry()
{
    // Zero or less means loaded ads do not expire by age.
    if (m_settings.expirySeconds <= 0.0f)
        return;
    const float now = Now();
    // Expired units are collected first and reported after the loop, since a handler may request
    // or destroy units and so change m_units during the iteration.
    std::vector<std::pair<AdFormat, std::string>> expired;
    for (auto it = m_units.begin(); it != m_units.end();) {
        const UnitState& u = it->second;
        if (u.format != AdFormat::Banner && u.stage == UnitStage::Loaded &&
            now - u.loadedAt >= m_settings.expirySeconds) {
            expired.emplace_back(u.format, it->first);
            it = m_units.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto& [format, unit] : expired) {
        Trace(std::string(ShortName(format)) + " " + unit + " expired");
        if (format == AdFormat::Interstitial)
            OnInterstitialExpired.Raise(unit);
        else
            OnRewardedVideoExpired.Raise(unit);
    }
}

// --- SDK -----------------------------------------------------------------------------

void SimulatedAdNetwork::InitializeSdk(const SdkConfiguration& configuration)
{
    // m_initializing covers the wait for initLatency, when a second call would otherwise queue a
    // second completion.
    if (m_initialized || m_initializing) {
        Log::Warning(std::string(kPrefix) + "InitializeSdk called again, ignored");
        return;
    }
    // Refused with a log line and no event; the flags stay untouched, so a later call with a unit
    // can still succeed.
    if (configuration.adUnitId.empty()) {
        Log::Error(std::string(kPrefix) + "InitializeSdk needs one of the app's ad units");
        return;
    }
    m_initializing = true;
    m_logLevel = configuration.logLevel;
    Trace("initialising with ad unit " + configuration.adUnitId);
    const std::string unit = configuration.adUnitId;
    // The flags change before the event, so a handler can request ads straight away. The queue is
    // a member, so its pending actions are destroyed along with the object they capture.
    Schedule(m_settings.initLatency, [this, unit] {
        m_initialized = true;
        m_initializing = false;
        Trace("initialised");
        OnSdkInitialized.Raise(unit);
    });
}

void SimulatedAdNetwork::LoadPluginsForAdUnits(const std::vector<std::string>& adUnits)
{
    for (const std::string& unit : adUnits)
        if (std::find(m_pluginUnits.begin(), m_pluginUnits.end(), unit) == m_pluginUnits.end()) {
            m_pluginUnits.push_back(unit);
            Trace("plugins loaded for " + unit);
        }
}

void SimulatedAdNetwork::RaiseFailure(AdFormat format, const std::string& adUnit, const std::string& error)
{
    Trace(std::string(ShortName(format)) + " " + adUnit + " failed: " + error);
    switch (format) {
    case AdFormat::Banner: OnBannerFailed.Raise(adUnit, error); break;
    case AdFormat::Interstitial: OnInterstitialFailed.Raise(adUnit, error); break;
    case AdFormat::RewardedVideo: OnRewardedVideoFailed.Raise(adUnit, error); break;
    }
}

void SimulatedAdNetwork::RaiseLoaded(AdFormat format, const std::string& adUnit)
{
    Trace(std::string(ShortName(format)) + " " + adUnit + " loaded");
    switch (format) {
    case AdFormat::Banner:
        // A handler may destroy or hide the banner during this event, so the unit is looked up
        // afresh afterwards; if it is gone or hidden, no impression is reported.
        OnBannerLoaded.Raise(adUnit);
        // A banner is on screen as soon as it is loaded: that is its impression.
        if (auto it = m_units.find(adUnit); it != m_units.end() && it->second.bannerVisible)
            OnImpressionTracked.Raise(adUnit, Impression(AdFormat::Banner, adUnit));
        break;
    case AdFormat::Interstitial: OnInterstitialLoaded.Raise(adUnit); break;
    case AdFormat::RewardedVideo: OnRewardedVideoLoaded.Raise(adUnit); break;
    }
}

// Common path of the three request calls. It starts a load only for a unit without an entry;
// otherwise it fails, defers or ignores the request according to the unit's stage.
void SimulatedAdNetwork::Request(AdFormat format, const std::string& adUnit)
{
    if (!m_initialized) {
        Log::Warning(std::string(kPrefix) + "request for " + adUnit + " before the SDK is initialised");
        // No entry is created and nothing is counted, so the same unit can be requested normally
        // once initialisation is done.
        Schedule(0.0f, [this, format, adUnit] { RaiseFailure(format, adUnit, "SDK_NOT_INITIALIZED"); });
        return;
    }
    // Creates an entry with stage None when the unit is unknown, which the next test lets through
    // as new.
    UnitState& u = m_units[adUnit];
    if (u.stage != UnitStage::None) {
        if (u.format != format) {
            Log::Warning(std::string(kPrefix) + "ad unit " + adUnit + " is already used for " + ShortName(u.format));
            Schedule(0.0f, [this, format, adUnit] { RaiseFailure(format, adUnit, "AD_UNIT_FORMAT_MISMATCH"); });
        } else if (u.stage == UnitStage::Showing) {
            // Several requests during one showing are kept as one, so closing starts a single
            // load.
            if (std::find(m_requestsWhileShowing.begin(), m_requestsWhileShowing.end(), adUnit) ==
                m_requestsWhileShowing.end())
                m_requestsWhileShowing.push_back(adUnit);
            Trace(std::string(ShortName(format)) + " " + adUnit + " requested while on screen, loads once closed");
        } else {
            // Loading or Loaded: this request gets no event of its own.
            Trace(std::string(ShortName(format)) + " " + adUnit + " already requested, request ignored");
        }
        return;
    }
    u = UnitState{};
    u.format = format;
    u.stage = UnitStage::Loading;
    // Identifies this particular load. If the unit is destroyed and requested again, the first
    // delivery carries 1 while the entry holds 2, so it drops out and the new load keeps its full
    // latency.
    u.generation = ++m_generations;
    // Counts only requests that start a load. The format's numeric value is the index, so it must
    // stay within 0 to 2.
    ++m_requests[static_cast<std::size_t>(format)];
    Trace(std::string(ShortName(format)) + " " + adUnit + " requested");
    const std::uint64_t generation = u.generation;
    Schedule(m_settings.loadLatency, [this, format, adUnit, generation] {
        auto it = m_units.find(adUnit);
        if (it == m_units.end() || it->second.generation != generation || it->second.stage != UnitStage::Loading)
            return; // destroyed or expired meanwhile
        // Fill is asked when the load ends, so settings changed during the latency still apply.
        // The entry goes before the event so that a failure handler can request the unit again.
        if (!m_settings.Fill(format)) {
            m_units.erase(it);
            RaiseFailure(format, adUnit, "NO_FILL");
            return;
        }
        // The state is complete before RaiseLoaded, so a handler can show the ad from inside the
        // event.
        it->second.stage = UnitStage::Loaded;
        it->second.loadedAt = Now();
        it->second.bannerVisible = format == AdFormat::Banner;
        RaiseLoaded(format, adUnit);
    });
}

void SimulatedAdNetwork::RequestBanner(const std::string& adUnit, AdPosition position, AdSize maxSize)
{
    Request(AdFormat::Banner, adUnit);
    // Placement is stored after Request because a new load resets the entry. A repeated request
    // for a loaded banner loads nothing but still moves it; with no entry or another format,
    // nothing is stored.
    auto it = m_units.find(adUnit);
    if (it != m_units.end() && it->second.format == AdFormat::Banner) {
        it->second.position = position;
        it->second.size = maxSize;
    }
}

void SimulatedAdNetwork::ShowBanner(const std::string& adUnit, bool show)
{
    auto it = m_units.find(adUnit);
    if (it == m_units.end() || it->second.format != AdFormat::Banner) {
        Trace("no banner " + adUnit + " to " + (show ? "show" : "hide"));
        return;
    }
    // Only the flag changes: the banner stays loaded, and showing it again reports no further
    // impression.
    it->second.bannerVisible = show;
}

void SimulatedAdNetwork::DestroyBanner(const std::string& adUnit)
{
    auto it = m_units.find(adUnit);
    if (it != m_units.end() && it->second.format == AdFormat::Banner) {
        // Also cancels a banner that is still loading: its delivery finds no entry and ends
        // without an event.
        m_units.erase(it);
        Trace("banner " + adUnit + " destroyed");
    }
}

void SimulatedAdNetwork::RequestInterstitialAd(const std::string& adUnit, const std::string& /*keywords*/,
                                               const std::string& /*userDataKeywords*/)
{
    Request(AdFormat::Interstitial, adUnit);
}

void SimulatedAdNetwork::ShowInterstitialAd(const std::string& adUnit)
{
    ShowFullscreen(AdFormat::Interstitial, adUnit);
}

void SimulatedAdNetwork::DestroyInterstitialAd(const std::string& adUnit)
{
    auto it = m_units.find(adUnit);
    // An ad on screen is left alone; it leaves through CloseNow, which also sends its dismissed
    // event.
    if (it != m_units.end() && it->second.format == AdFormat::Interstitial && it->second.stage != UnitStage::Showing) {
        m_units.erase(it);
        Trace("interstitial " + adUnit + " destroyed");
    }
}

void SimulatedAdNetwork::RequestRewardedVideo(const RewardedVideoRequest& request)
{
    Request(AdFormat::RewardedVideo, request.adUnitId);
}

void SimulatedAdNetwork::ShowRewardedVideo(const std::string& adUnit, const std::string& /*customData*/)
{
    ShowFullscreen(AdFormat::RewardedVideo, adUnit);
}

// Checks, picks the outcome, then puts the ad on screen. m_showing is set at once, while the
// "shown" event and the impression wait for the next frame.
void SimulatedAdNetwork::ShowFullscreen(AdFormat format, const std::string& adUnit)
{
    // Refusals are answered through the queue. A video has its own failed-to-play event; an
    // interstitial shares the event used for failed loads.
    const auto refuse = [&](const char* error) {
        Trace(std::string(ShortName(format)) + " " + adUnit + " cannot be shown: " + error);
        const std::string message = error;
        Schedule(0.0f, [this, format, adUnit, message] {
            if (format == AdFormat::RewardedVideo)
                OnRewardedVideoFailedToPlay.Raise(adUnit, message);
            else
                OnInterstitialFailed.Raise(adUnit, message);
        });
    };
    auto it = m_units.find(adUnit);
    if (!m_initialized)
        return refuse("SDK_NOT_INITIALIZED");
    if (it == m_units.end() || it->second.format != format || it->second.stage != UnitStage::Loaded)
        return refuse("NO_AD_LOADED");
    // The loaded ad keeps its entry and can be shown once the screen is free.
    if (m_showing)
        return refuse("ANOTHER_AD_ON_SCREEN");

    // Interstitials keep this default, but the reward code tests the format first, so it has no
    // effect on them.
    RewardedOutcome outcome = RewardedOutcome::Reward;
    if (format == AdFormat::RewardedVideo) {
        // Taken only after the checks above, so a refused call does not use up the outcome set for
        // the next video.
        outcome = m_nextOutcome.value_or(m_settings.rewardedOutcome);
        m_nextOutcome.reset();
        if (outcome == RewardedOutcome::Fail) {
            m_units.erase(it); // the load is used up
            return refuse("VIDEO_PLAYBACK_ERROR");
        }
    }
    it->second.stage = UnitStage::Showing;
    FullscreenAd ad;
    ad.format = format;
    ad.adUnit = adUnit;
    ad.shownAt = Now();
    ad.countdown = format == AdFormat::RewardedVideo ? m_settings.rewardedSeconds : m_settings.interstitialSeconds;
    ad.outcome = outcome;
    ad.serial = ++m_showSerial;
    m_showing = ad;
    Trace(std::string(ShortName(format)) + " " + adUnit + " on screen" +
          (format == AdFormat::RewardedVideo ? std::string(", outcome ") + EnumName(outcome) : std::string()));

    // The ad may be force-closed and another shown before this delivery runs. The serial keeps the
    // old delivery from marking the newer ad as announced, while the old ad still gets its "shown"
    // event ahead of its close.
    const std::uint64_t serial = ad.serial;
    Schedule(0.0f, [this, format, adUnit, serial] {
        if (m_showing && m_showing->serial == serial)
            m_showing->announced = true;
        if (format == AdFormat::RewardedVideo)
            OnRewardedVideoShown.Raise(adUnit);
        else
            OnInterstitialShown.Raise(adUnit);
        OnImpressionTracked.Raise(adUnit, Impression(format, adUnit));
    });
}

// Reached when the countdown ends, on an early close, or after the late-reward delay. Label and
// amount are read at that moment, not when the video was shown.
void SimulatedAdNetwork::GrantReward(const std::string& adUnit)
{
    Trace("rewarded " + adUnit + " grants its reward");
    OnRewardedVideoReceivedReward.Raise(adUnit, m_settings.rewardLabel, m_settings.rewardAmount);
}

// Needs an ad in m_showing; both callers check for one.
void SimulatedAdNetwork::CloseNow()
{
    // A copy, because the reset below destroys the original and the queued close still needs its
    // fields.
    const FullscreenAd ad = *m_showing;
    m_showing.reset();
    if (auto it = m_units.find(ad.adUnit); it != m_units.end() && it->second.stage == UnitStage::Showing)
        m_units.erase(it); // a shown ad is used up
    Trace(std::string(ShortName(ad.format)) + " " + ad.adUnit + " closed");
    if (auto pending = std::find(m_requestsWhileShowing.begin(), m_requestsWhileShowing.end(), ad.adUnit);
        pending != m_requestsWhileShowing.end()) {
        m_requestsWhileShowing.erase(pending);
        // The used ad's entry is already gone, so Request sees a new unit and starts a fresh load.
        Request(ad.format, ad.adUnit);
    }
    Schedule(0.0f, [this, ad] {
        if (ad.format == AdFormat::RewardedVideo) {
            // Closed before its countdown ended: a video that rewards still does, first.
            if (ad.outcome == RewardedOutcome::Reward && !ad.rewarded)
                GrantReward(ad.adUnit);
            OnRewardedVideoClosed.Raise(ad.adUnit);
        } else {
            OnInterstitialDismissed.Raise(ad.adUnit);
        }
    });
    // Queued after the close event, so the reward follows it even with a delay of zero.
    if (ad.format == AdFormat::RewardedVideo && ad.outcome == RewardedOutcome::LateReward) {
        const std::string unit = ad.adUnit;
        Schedule(m_settings.lateRewardDelay, [this, unit] { GrantReward(unit); });
    }
}

// Force skips the countdown, not the bookkeeping: a rewarding video closed 2 seconds into 5 still
// grants its reward, just before its closed event.
bool SimulatedAdNetwork::Close(bool force)
{
    if (!m_showing)
        return false;
    if (!m_showing->canClose && !force)
        return false;
    CloseNow();
    return true;
}

// The full-screen ad takes the tap even when a banner is visible. Clicking closes nothing.
bool SimulatedAdNetwork::Click()
{
    std::string unit;
    if (m_showing)
        unit = m_showing->adUnit;
    else if (auto banner = VisibleBanner())
        unit = banner->adUnit;
    else
        return false;
    Trace(unit + " clicked");
    Schedule(0.0f, [this, unit] { OnAdClicked.Raise(unit); });
    return true;
}

// Entries are removed at once, so Stage answers None right after the call, but the events are
// queued because this runs outside the frame loop, unlike CheckExpiry.
int SimulatedAdNetwork::Expire(AdFormat format)
{
    if (format == AdFormat::Banner)
        return 0;
    std::vector<std::string> units;
    for (auto it = m_units.begin(); it != m_units.end();) {
        if (it->second.format == format && it->second.stage == UnitStage::Loaded) {
            units.push_back(it->first);
            it = m_units.erase(it);
        } else {
            ++it;
        }
    }
    for (const std::string& unit : units) {
        Trace(std::string(ShortName(format)) + " " + unit + " expired");
        Schedule(0.0f, [this, format, unit] {
            if (format == AdFormat::Interstitial)
                OnInterstitialExpired.Raise(unit);
            else
                OnRewardedVideoExpired.Raise(unit);
        });
    }
    return static_cast<int>(units.size());
}

// Consent is only recorded here; m_partnerConsent stays empty until the first grant or revoke,
// which tells "not asked" from "refused".
void SimulatedAdNetwork::GrantConsent()
{
    m_partnerConsent = true;
    Trace("partner consent granted");
}

void SimulatedAdNetwork::RevokeConsent()
{
    m_partnerConsent = false;
    Trace("partner consent revoked");
}

// Empty until initialisation completes, so callers must tell "unknown" from "no".
std::optional<bool> SimulatedAdNetwork::IsGdprApplicable() const
{
    if (!m_initialized)
        return std::nullopt;
    return m_settings.gdprApplies;
}

// --- inspection ----------------------------------------------------------------------

float SimulatedAdNetwork::SecondsUntilClosable() const
{
    if (!m_showing || m_showing->canClose)
        return 0.0f;
    // The clamp covers the time between the countdown running out and the PreUpdate that sets
    // canClose.
    return std::max(0.0f, m_showing->shownAt + m_showing->countdown - Now());
}

// The map is sorted by unit name, so with visible banners "a" and "b" the answer is "a".
std::optional<SimulatedAdNetwork::BannerView> SimulatedAdNetwork::VisibleBanner() const
{
    for (const auto& [unit, u] : m_units)
        if (u.format == AdFormat::Banner && u.stage == UnitStage::Loaded && u.bannerVisible)
            return BannerView{unit, u.position, u.size};
    return std::nullopt;
}

SimulatedAdNetwork::UnitStage SimulatedAdNetwork::Stage(const std::string& adUnit) const
{
    // Uses find rather than operator[], so asking about an unknown unit adds no entry.
    const auto it = m_units.find(adUnit);
    return it == m_units.end() ? UnitStage::None : it->second.stage;
}

std::vector<std::string> SimulatedAdNetwork::LoadedUnits(AdFormat format) const
{
    std::vector<std::string> out;
    for (const auto& [unit, u] : m_units)
        if (u.format == format && u.stage == UnitStage::Loaded)
            out.push_back(unit);
    return out;
}

// Each call takes a new number from one counter shared by all formats, so the first two ids are
// sim-impression-000001 and sim-impression-000002.
ImpressionData SimulatedAdNetwork::Impression(AdFormat format, const std::string& adUnit)
{
    char id[32];
    std::snprintf(id, sizeof id, "sim-impression-%06llu", static_cast<unsigned long long>(++m_impressions));
    ImpressionData data;
    data.adunit_id = adUnit;
    data.adunit_name = std::string("Simulated ") + ImpressionFormatName(format);
    data.adunit_format = ImpressionFormatName(format);
    data.id = id;
    data.currency = m_settings.currency;
    // Like m_requests, the revenue table is indexed by the format's numeric value, so both depend
    // on the enum's order.
    data.publisher_revenue = FormatRevenue(m_settings.revenue[static_cast<std::size_t>(format)]);
    data.network_name = m_settings.networkName;
    data.network_placement_id = std::string("sim-placement-") + ShortName(format);
    data.adgroup_id = std::string("sim-adgroup-") + ShortName(format);
    data.adgroup_name = std::string("Simulated ") + ShortName(format) + " line item";
    data.adgroup_type = "network";
    data.adgroup_priority = "1";
    data.country = m_settings.country;
    data.precision = "estimated";
    return data;
}
} // namespace Ads
