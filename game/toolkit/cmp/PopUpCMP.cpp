/*
 * Shows the consent popup one panel at a time and turns its buttons into consent calls. Display
 * instantiates a template under the popup and calls SetupPanel, and the panel reaches back to the
 * popup through its parent. Panels are destroyed on each change, so what must survive a change,
 * such as the age answer, is kept in PopUpCMP. Choices go to the toolkit's modules, and QuitPanel
 * ends the request by raising the event that the consent manager listens to.
 */
#include "game/toolkit/cmp/PopUpCMP.h"

#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/resources/ContentError.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/toolkit/QuorvelDebug.h"
#include "game/toolkit/QuorvelToolkit.h"
#include "game/toolkit/advertising/AdvertisingHelper.h"
#include "game/toolkit/analytics/AnalyticsHelper.h"
#include "game/toolkit/cmp/AbstractToggle.h"

namespace QuorvelGames::CMP::UI {
namespace {
RectTransform* RectOf(GameObject* object) { return object ? object->GetComponent<RectTransform>() : nullptr; }

// A null object or one without a RectTransform is skipped, so callers can pass the result of Find
// directly.
void Anchors(GameObject* object, glm::vec2 min, glm::vec2 max)
{
    if (RectTransform* rect = RectOf(object))
        rect->SetAnchors(min, max);
}
} // namespace

// --- popup ------------------------------------------------------------------------------

void PopUpCMP::Awake()
{
    if (BackgroundPanel)
        BackgroundPanel->gameObject()->SetActive(false);
}

void PopUpCMP::DisplayPopUpPanel() { Display(PopUpPanel); }
void PopUpCMP::DisplaySettingsPanel() { Display(SettingsPanel); }

void PopUpCMP::Display(const Template* panel)
{
    if (BackgroundPanel)
        BackgroundPanel->gameObject()->SetActive(true);
    if (currentPanel)
        gameObject()->scene()->Destroy(currentPanel);
    // Cleared before the template check, so the early return does not leave a pointer to the
    // destroyed panel.
    currentPanel = nullptr;
    if (!panel) {
        QuorvelDebug::LogError("[QuorvelToolkit] The consent popup has no template for this panel");
        return;
    }
    // The new panel must be a direct child of this object, because SetupPanel finds the popup
    // through its parent.
    currentPanel = gameObject()->scene()->Instantiate(*panel, gameObject());
    if (AbstractPanel* component = currentPanel->GetComponent<AbstractPanel>())
        component->SetupPanel();
}

// currentPanel is cleared before the event is raised, so a listener that asks IsDisplayed already
// gets false. Through the manager's subscription, this also tracks the stored choices.
void PopUpCMP::QuitPanel()
{
    if (BackgroundPanel)
        BackgroundPanel->gameObject()->SetActive(false);
    if (currentPanel)
        gameObject()->scene()->Destroy(currentPanel);
    currentPanel = nullptr;
    OnUserConsentDefined.Raise();
}

// A panel that is marked for destruction counts as closed even while the pointer is still set.
bool PopUpCMP::IsDisplayed() const { return currentPanel != nullptr && !currentPanel->IsMarkedForDestroy(); }

// --- panels -----------------------------------------------------------------------------

PopUpCMP* AbstractPanel::Popup() const
{
    GameObject* parent = gameObject()->parent();
    return parent ? parent->GetComponent<PopUpCMP>() : nullptr;
}

// A square screen counts as portrait, which leaves the template's own layout unchanged.
bool AbstractPanel::IsLandscape() { return Screen::width() > Screen::height(); }

void AbstractPanel::CallMainPopUp()
{
    if (PopUpCMP* popup = Popup())
        popup->DisplayPopUpPanel();
}

void AbstractPanel::CallSettingsPopUp()
{
    if (PopUpCMP* popup = Popup())
        popup->DisplaySettingsPanel();
}

// Grants both consents without looking at any switch; ValidateToggles is the way that follows the
// switches. The popup stays open until QuitPopUp.
void AbstractPanel::ValidateConsent()
{
    QuorvelToolkit* toolkit = QuorvelToolkit::Instance();
    if (!toolkit)
        return;
    if (AdvertisingHelper* ads = toolkit->Advertising())
        ads->GrantConsent();
    if (AbstractHelper* analytics = toolkit->AnalyticsModule())
        analytics->GrantConsent();
}

void AbstractPanel::QuitPopUp()
{
    if (PopUpCMP* popup = Popup())
        popup->QuitPanel();
}

// In a parent of 1000 x 500 the panel's anchors span x 50 to 950 and y 55 to 445.
void AbstractPanel::HandleLandscape()
{
    if (IsLandscape())
        Anchors(gameObject(), {0.05f, 0.11f}, {0.95f, 0.89f});
}

// Looks up the switch and buttons first, since OnToggleAge and HandleLandscape use the stored
// pointers. These pointers belong to this panel instance and are found anew for each one.
void MainPanel::SetupPanel()
{
    m_ageToggle = gameObject()->GetComponentInChildren<AgeToggle>(true);
    GameObject* accept = gameObject()->Find("OK_Button");
    GameObject* settings = gameObject()->Find("Next_Button");
    m_accept = accept ? accept->GetComponent<Button>() : nullptr;
    m_settings = settings ? settings->GetComponent<Button>() : nullptr;

    PopUpCMP* popup = Popup();
    // Restores the answer kept in the popup, so going to the settings and back does not lose it.
    if (m_ageToggle)
        m_ageToggle->SetState(popup && popup->AgeConsent);

    if (GameObject* logo = gameObject()->Find("Logo")) {
        QuorvelToolkit* toolkit = QuorvelToolkit::Instance();
        const QuorvelAdConfig* config = toolkit ? toolkit->GetConfig() : nullptr;
        Image* image = logo->GetComponent<Image>();
        // The logo needs a configuration, a texture name and an Image component; if one is
        // missing, the object is hidden.
        if (config && !config->applicationLogo.empty() && image) {
            auto sprite = std::make_shared<Sprite>();
            sprite->name = "applicationLogo";
            sprite->texture = config->applicationLogo;
            image->SetSprite(sprite);
            image->SetColor(Color::White());
            image->SetPreserveAspect(true);
            logo->SetActive(true);
        } else {
            logo->SetActive(false);
        }
    }
    // Must follow SetState: it copies the switch into AgeConsent, so running it earlier would
    // overwrite the kept answer with the new switch's default.
    OnToggleAge();
    HandleLandscape();
}

// Runs at setup and after each completed slide of the age switch. A panel without the switch
// counts as off, which disables both buttons.
void MainPanel::OnToggleAge()
{
    const bool on = m_ageToggle && m_ageToggle->isOn;
    if (PopUpCMP* popup = Popup())
        popup->AgeConsent = on;
    if (m_accept)
        m_accept->SetInteractable(on);
    if (m_settings)
        m_settings->SetInteractable(on);
}

void MainPanel::HandleLandscape()
{
    if (!IsLandscape())
        return;
    AbstractPanel::HandleLandscape();
    if (RectTransform* logo = RectOf(gameObject()->Find("Logo"))) {
        // Both anchors are one point, the left edge at 65% of the panel's height. With the pivot
        // on the logo's left side, the 35 is the gap between the panel's edge and the logo.
        logo->SetAnchors({0.0f, 0.65f}, {0.0f, 0.65f});
        logo->SetAnchoredPosition({35.0f, 0.0f});
        logo->SetPivot({0.0f, 0.5f});
        logo->SetSizeDelta({150.0f, 150.0f});
    }
    Anchors(gameObject()->Find("Text_Block"), {0.12f, 0.42f}, {0.96f, 0.9f});
    if (m_accept)
        Anchors(m_accept->gameObject(), {0.5f, 0.22f}, {0.5f, 0.22f});
    // Moves the switch's parent, so everything in that block moves along with the switch.
    if (m_ageToggle && m_ageToggle->gameObject()->parent())
        Anchors(m_ageToggle->gameObject()->parent(), {0.5f, 0.4f}, {0.5f, 0.4f});
}

void SettingsPanel::Awake()
{
    // The canvas is a screen-space overlay: links are hit-tested in screen points directly.
    LoadPrivacyContents();
}

// A missing resource comes back as an empty optional and a malformed one as an exception. Both
// return before anything is assigned, so the labels keep the text they had.
void SettingsPanel::LoadPrivacyContents()
{
    std::optional<VendorsList> list;
    try {
        list = VendorsList::Load(policyFileName);
    } catch (const ContentError& e) {
        QuorvelDebug::LogError(std::string("Cannot load privacy data : ") + e.what());
        return;
    }
    if (!list) {
        QuorvelDebug::LogError("Cannot load privacy data : " + policyFileName);
        return;
    }
    allPolicyData = std::move(*list);
    if (m_RichTextLabel)
        m_RichTextLabel->SetText(allPolicyData.PolicyLinks());
    // A vendor that has both purposes is listed in both texts.
    if (m_AdsContent)
        m_AdsContent->SetText(allPolicyData.NamesWithPurpose(VendorsList::kAdvertisingPurpose));
    if (m_AnalyticsContent)
        m_AnalyticsContent->SetText(allPolicyData.NamesWithPurpose(VendorsList::kAnalyticsPurpose));
}

// Sets the switches to the configured default each time the panel is made; stored choices are not
// read here. Without a toolkit or configuration, a default-constructed QuorvelAdConfig supplies
// the values.
void SettingsPanel::SetupPanel()
{
    QuorvelToolkit* toolkit = QuorvelToolkit::Instance();
    const QuorvelAdConfig* config = toolkit ? toolkit->GetConfig() : nullptr;
    const QuorvelAdConfig defaults;
    const QuorvelAdConfig& c = config ? *config : defaults;
    for (const char* path : {"Toggle_Block/toggle_background", "Toggle_Block2/toggle_background"})
        if (GameObject* object = gameObject()->Find(path))
            if (ToggleController* toggle = object->GetComponent<ToggleController>())
                toggle->SetState(c.consentCheckedByDefault);
    if (GameObject* privacy = gameObject()->Find("DataPrivacyButton"))
        privacy->SetActive(c.showEngineAnalyticsDataPrivacyLink);
    HandleLandscape();
}

void SettingsPanel::HandleLandscape()
{
    if (!IsLandscape())
        return;
    AbstractPanel::HandleLandscape();
    Anchors(gameObject()->Find("OK_Button"), {0.5f, 0.22f}, {0.5f, 0.22f});
}

void SettingsPanel::OnPointerClick(const PointerEventData& eventData)
{
    if (!m_RichTextLabel)
        return;
    const std::optional<TextLink> link = m_RichTextLabel->FindIntersectingLink(eventData.position);
    // Link text scrolled out of view can still lie under the tap, so the point must also be inside
    // the scroll area. Without a scroll rectangle there is no such limit.
    const bool inside = !m_scrollRect || m_scrollRect->ContainsScreenPoint(eventData.position);
    // The link's text is itself the address, because PolicyLinks writes it between the tags.
    if (link && inside)
        Application::OpenURL(link->text);
}

void SettingsPanel::ShowEnginePolicy()
{
    QuorvelToolkit* toolkit = QuorvelToolkit::Instance();
    if (AnalyticsHelper* analytics = toolkit ? toolkit->Analytics() : nullptr)
        analytics->ShowEngineAnalyticsPolicy();
}

// Applies the choices but leaves the popup open. Call it before QuitPopUp, since closing reports
// the consent stored at that moment.
void SettingsPanel::ValidateToggles()
{
    for (ToggleController* toggle : gameObject()->GetComponentsInChildren<ToggleController>(true))
        toggle->ValidateToggle();
}
} // namespace QuorvelGames::CMP::UI
