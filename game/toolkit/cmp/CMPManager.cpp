/*
 * Runs a consent request from the question to the stored answer. Init must come first, since it
 * finds the popup and subscribes to its closing; RequestConsent then either finishes at once or
 * opens the popup, whose closing event leads back to ConsentFinished. The preference store is the
 * source of truth: GetConsent reads it again on each call, and tracking and NotifyWrappers both go
 * through GetConsent.
 */
#include "game/toolkit/cmp/CMPManager.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Scene.h"
#include "game/toolkit/QuorvelDebug.h"
#include "game/toolkit/QuorvelToolkit.h"
#include "game/toolkit/advertising/AdvertisingHelper.h"
#include "game/toolkit/analytics/AnalyticsHelper.h"
#include "game/toolkit/cmp/PopUpCMP.h"
#include "sdk/ads/AdMediation.h"

namespace QuorvelGames::CMP {
// The popup may outlive this manager, so the subscription made in Init is taken back here, naming
// the same overload.
CMPManager::~CMPManager()
{
    if (UI::PopUpCMP* popup = m_popupContainer.get())
        popup->OnUserConsentDefined.Unsubscribe(this,
                                                static_cast<void (CMPManager::*)()>(&CMPManager::ConsentFinished));
}

const char* CMPManager::Key(ConsentType type)
{
    return type == ConsentType::PUBLISHING ? m_publishingKey : m_analyticsKey;
}

void CMPManager::Init()
{
    Scene* scene = Scene::Current();
    UI::PopUpCMP* popup = scene ? scene->FindObjectOfType<UI::PopUpCMP>(true) : nullptr;
    if (!popup) {
        QuorvelDebug::LogWarning("[QuorvelToolkit] The consent popup (PopUpCMP) was not found in the scene");
        return;
    }
    // The game has one scene that is never unloaded, so the popup's parent already lives as
    // long as the process.
    m_popupContainer = Ref<UI::PopUpCMP>(popup);
    // The cast picks the overload without a parameter, which passes true. Closing the popup is
    // therefore tracked, while the shortcuts in RequestConsent pass false.
    popup->OnUserConsentDefined.Subscribe(this, static_cast<void (CMPManager::*)()>(&CMPManager::ConsentFinished));
}

bool CMPManager::IsApplicable() const
{
    const Ads::AdMediation* sdk = Ads::AdMediation::Current();
    if (!sdk || !sdk->IsSdkInitialized())
        return false;
    const std::optional<bool> applies = sdk->IsGdprApplicable();
    return applies.has_value() && *applies;
}

void CMPManager::RequestConsent()
{
    if (!IsApplicable()) {
        QuorvelDebug::Log("[QuorvelToolkit]  CMP not applicable in the current country");
        ConsentFinished(false);
        return;
    }
    // One stored key is not enough: with only "Publishing" present the player is asked again.
    // Listeners hear that the request finished before NotifyWrappers reaches the modules.
    if (PlayerPrefs::HasKey(m_publishingKey) && PlayerPrefs::HasKey(m_analyticsKey)) {
        QuorvelDebug::Log("[QuorvelToolkit]  Consent already set");
        ConsentFinished(false);
        NotifyWrappers();
        return;
    }
    if (UI::PopUpCMP* popup = m_popupContainer.get())
        popup->DisplayPopUpPanel();
}

bool CMPManager::IsConsentDisplayed() const
{
    const UI::PopUpCMP* popup = m_popupContainer.get();
    return popup && popup->IsDisplayed();
}

// Returns 0 while the player has not answered. The type's number indexes a two-element array, so
// ConsentType values must stay 0 and 1.
int CMPManager::GetConsent(ConsentType type)
{
    const int value = PlayerPrefs::GetInt(Key(type), 0);
    m_userConsent[static_cast<std::size_t>(type)] = value;
    return value;
}

// The number of the enum value is what gets saved, and NotifyWrappers compares it with 1 and -1,
// so changing ConsentState would change the meaning of stored choices.
void CMPManager::SetConsent(ConsentState value, ConsentType type)
{
    m_userConsent[static_cast<std::size_t>(type)] = static_cast<int>(value);
    PlayerPrefs::SetInt(Key(type), static_cast<int>(value));
    PlayerPrefs::Save();
}

void CMPManager::ConsentFinished(bool shoudlTrack)
{
    OnUserConsentDefined.Raise();
    if (!shoudlTrack)
        return;
    QuorvelToolkit* toolkit = QuorvelToolkit::Instance();
    // Only 1 is reported as consent; -1 and an unanswered 0 both become false.
    if (AnalyticsHelper* analytics = toolkit ? toolkit->Analytics() : nullptr)
        analytics->TrackConsent(GetConsent(ConsentType::ANALYTICS) == 1, GetConsent(ConsentType::PUBLISHING) == 1);
}

void CMPManager::NotifyWrappers()
{
    QuorvelToolkit* toolkit = QuorvelToolkit::Instance();
    if (!toolkit)
        return;
    // With 0 neither branch runs, so a module whose question is unanswered is left as it is.
    const int publishing = GetConsent(ConsentType::PUBLISHING);
    if (AdvertisingHelper* ads = toolkit->Advertising()) {
        if (publishing == -1)
            ads->RevokeConsent();
        else if (publishing == 1)
            ads->GrantConsent();
    }
    const int analytics = GetConsent(ConsentType::ANALYTICS);
    if (AbstractHelper* module = toolkit->AnalyticsModule()) {
        if (analytics == -1)
            module->RevokeConsent();
        else if (analytics == 1)
            module->GrantConsent();
    }
}

// With both keys gone, the next RequestConsent asks again where consent applies. No event is
// raised and no module is called here.
void CMPManager::CleanConsentUser()
{
    PlayerPrefs::DeleteKey(m_publishingKey);
    PlayerPrefs::DeleteKey(m_analyticsKey);
    PlayerPrefs::Save();
    m_userConsent = {0, 0};
}
} // namespace QuorvelGames::CMP
