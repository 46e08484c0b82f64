/*
 * Drives a list of ad wrappers as if they were one. Init starts them as a chain: InitNextWrapper
 * subscribes to a wrapper and starts it, and its ready event leads back through OnWrapperReady to
 * the next. Requests then loop over the list, while the relay methods carry events back to the
 * game and update the state kept here, namely the capping time stamp and the banner backdrop.
 */
#include "game/toolkit/advertising/AdvertisingHelper.h"

#include "engine/core/Time.h"
#include "game/toolkit/AbstractCMPManager.h"
#include "game/toolkit/QuorvelDebug.h"
#include "game/toolkit/WrapperFactory.h"

namespace QuorvelGames {
using Wrappers::AbstractWrapper;
using Wrappers::Advertising::AdvertisingWrapper;

AdvertisingHelper::AdvertisingHelper(const std::vector<Wrappers::AdvertisingWrapperId>& ids)
{
    // Ids that build nothing are skipped, so the list can be shorter than ids. List order is kept,
    // and an id given twice gets two wrappers.
    for (Wrappers::AdvertisingWrapperId id : ids)
        if (auto wrapper = Wrappers::WrapperFactory::BuildAdvertisingWrapper(id))
            m_wrappers.push_back(std::move(wrapper));
}

AdvertisingHelper::AdvertisingHelper(std::vector<std::unique_ptr<AdvertisingWrapper>> wrappers)
    : m_wrappers(std::move(wrappers))
{
    // The other methods use the list's entries without a null check, so nulls are removed here.
    std::erase(m_wrappers, nullptr);
}

AdvertisingHelper::~AdvertisingHelper() = default;

void AdvertisingHelper::Init(CMP::AbstractCMPManager* cmp, float cappingTime)
{
    AbstractHelper::Init(cmp);
    m_interstitialCappingTime = cappingTime;
    // Both the number of wrappers that are ready and the index of the one to start next.
    m_wrappersCount = 0;
    m_lastInterstitialDisplayTime = std::numeric_limits<float>::lowest();
    // Created before any wrapper starts, because a banner success shows it.
    m_backdrop.Create();
    InitNextWrapper();
}

void AdvertisingHelper::InitNextWrapper()
{
    // With two wrappers the count goes 0, 1, 2; at 2 it equals the list size and success is
    // reported. A wrapper that never reports ready holds up the ones after it and the success
    // event.
    if (m_wrappersCount >= m_wrappers.size()) {
        NotifyInitSuccess();
        return;
    }
    AdvertisingWrapper* wrapper = m_wrappers[m_wrappersCount].get();
    // Subscriptions are made before Init, as a wrapper may report ready inside it; the chain then
    // simply goes on from within that call.
    wrapper->OnWrapperReady.Subscribe(this, &AdvertisingHelper::OnWrapperReady);
    wrapper->OnAdClicked.Subscribe(this, &AdvertisingHelper::RelayAdClicked);
    wrapper->OnAdSuccess.Subscribe(this, &AdvertisingHelper::RelayAdSuccess);
    wrapper->OnAdFailed.Subscribe(this, &AdvertisingHelper::RelayAdFailed);
    wrapper->OnAdRewardReceived.Subscribe(this, &AdvertisingHelper::RelayAdRewardReceived);
    wrapper->OnAdDismissed.Subscribe(this, &AdvertisingHelper::RelayAdDismissed);
    wrapper->OnAdPreloaded.Subscribe(this, &AdvertisingHelper::RelayAdPreloaded);
    wrapper->Init();
}

void AdvertisingHelper::OnWrapperReady(AbstractWrapper* wrapper)
{
    // Only the ready subscription ends here. The ad event relays stay, so an early wrapper's
    // events reach the game while later ones are still starting.
    wrapper->OnWrapperReady.Unsubscribe(this, &AdvertisingHelper::OnWrapperReady);
    ++m_wrappersCount;
    InitNextWrapper();
}

// --- relays --------------------------------------------------------------------------

void AdvertisingHelper::RelayAdClicked(AbstractWrapper*, AdvertisingType type) { OnAdClicked.Raise(type); }

void AdvertisingHelper::RelayAdSuccess(AbstractWrapper*, AdvertisingType type)
{
    // The backdrop appears only once a banner has succeeded, so a pending or failed request does
    // not show an empty strip.
    if (type == AdvertisingType::Banner)
        m_backdrop.Show();
    OnAdSuccess.Raise(type);
}

void AdvertisingHelper::RelayAdFailed(AbstractWrapper*, AdvertisingType type) { OnAdFailed.Raise(type); }

void AdvertisingHelper::RelayAdRewardReceived(AbstractWrapper*, AdvertisingType type)
{
    OnAdRewardReceived.Raise(type);
}

void AdvertisingHelper::RelayAdDismissed(AbstractWrapper*, AdvertisingType type)
{
    // Stamped before the event is raised, so a listener that asks for an interstitial straight
    // away already meets the new window.
    if (type == AdvertisingType::Interstitial || type == AdvertisingType::Rewarded)
        m_lastInterstitialDisplayTime = Time::unscaledTime();
    OnAdDismissed.Raise(type);
}

void AdvertisingHelper::RelayAdPreloaded(AbstractWrapper*, AdvertisingType type) { OnAdPreloaded.Raise(type); }

// --- requests ------------------------------------------------------------------------

bool AdvertisingHelper::IsDisplayAllowedByCapping() const
{
    // In double: the starting value is the lowest float, and the difference must not
    // overflow to infinity in float arithmetic.
    const double elapsed =
        static_cast<double>(Time::unscaledTime()) - static_cast<double>(m_lastInterstitialDisplayTime);
    // With a capping time of 30 and an ad closed at 100, a request at 129 has 29 elapsed and is
    // refused; at 130 the 30 elapsed are enough, as the limit is inclusive.
    return static_cast<double>(m_interstitialCappingTime) <= elapsed;
}

void AdvertisingHelper::ShowInterstitial(const std::string& placement)
{
    // One check covers the whole list, and a refused request reaches no wrapper; the event is how
    // the caller learns of it. Showing does not restart the window, dismissal does.
    if (!IsDisplayAllowedByCapping()) {
        QuorvelDebug::Log("Advertising blocked by time capping");
        OnAdBlockedByCappingTime.Raise(AdvertisingType::Interstitial);
        return;
    }
    for (auto& wrapper : m_wrappers)
        wrapper->ShowInterstitial(placement);
}

void AdvertisingHelper::ShowBanner(BannerPosition position)
{
    // Placed before the wrappers are asked, so that a success reported inside ShowBanner shows the
    // backdrop at the new position.
    m_backdrop.Place(position, BannerBackdrop::kBannerHeight);
    for (auto& wrapper : m_wrappers)
        wrapper->ShowBanner(position);
}

void AdvertisingHelper::HideBanner()
{
    for (auto& wrapper : m_wrappers)
        wrapper->HideBanner();
    m_backdrop.Hide();
}

// No capping check here, yet closing the video restarts the window for interstitials.
void AdvertisingHelper::ShowRewarded(const std::string& placement, const std::string& detail)
{
    for (auto& wrapper : m_wrappers)
        wrapper->ShowRewarded(placement, detail);
}

// Not subject to capping, so the next ad can load while the window is still running.
void AdvertisingHelper::PreloadInterstitial()
{
    for (auto& wrapper : m_wrappers)
        wrapper->PreloadInterstitial();
}

void AdvertisingHelper::PreloadRewarded()
{
    for (auto& wrapper : m_wrappers)
        wrapper->PreloadRewarded();
}

void AdvertisingHelper::HideAds()
{
    for (auto& wrapper : m_wrappers)
        wrapper->HideAds(true);
}

// One ready wrapper is enough; an empty list answers false.
bool AdvertisingHelper::IsInterstitialReady() const
{
    for (const auto& wrapper : m_wrappers)
        if (wrapper->IsInterstitialReady())
            return true;
    return false;
}

bool AdvertisingHelper::IsRewardedReady() const
{
    for (const auto& wrapper : m_wrappers)
        if (wrapper->IsRewardedReady())
            return true;
    return false;
}

bool AdvertisingHelper::IsInterstitialLoading() const
{
    for (const auto& wrapper : m_wrappers)
        if (wrapper->IsInterstitialLoading())
            return true;
    return false;
}

bool AdvertisingHelper::IsRewardedLoading() const
{
    for (const auto& wrapper : m_wrappers)
        if (wrapper->IsRewardedLoading())
            return true;
    return false;
}

// Acts as if a full-screen ad had just closed: called at 50 with a capping time of 30, it holds
// interstitials back until 80.
void AdvertisingHelper::SetCappingTime() { m_lastInterstitialDisplayTime = Time::unscaledTime(); }

// --- consent -------------------------------------------------------------------------

bool AdvertisingHelper::GetUserConsent()
{
    // Advertising reads the PUBLISHING consent, separate from the ANALYTICS one used by the A/B
    // module. Without a consent manager the answer is false.
    return m_cmp && m_cmp->GetConsent(ConsentType::PUBLISHING) == static_cast<int>(ConsentState::GRANTED);
}

// Each wrapper is told first, then the choice goes to SetConsent once for the module, even when
// the list is empty. RevokeConsent follows the same order.
void AdvertisingHelper::GrantConsent()
{
    for (auto& wrapper : m_wrappers)
        wrapper->GrantCMPConsent();
    SetConsent(ConsentState::GRANTED, ConsentType::PUBLISHING);
}

void AdvertisingHelper::RevokeConsent()
{
    for (auto& wrapper : m_wrappers)
        wrapper->RevokeCMPConsent();
    SetConsent(ConsentState::REFUSED, ConsentType::PUBLISHING);
}
} // namespace QuorvelGames
