#pragma once
// The consent popup and its two panels.
//
//   PopUpCMP       the popup's root: a full-screen background and at most one panel made
//                  from its templates. DisplayPopUpPanel / DisplaySettingsPanel replace the
//                  panel on screen; QuitPanel closes the popup and raises OnUserConsentDefined
//                  (which ends the consent request). AgeConsent keeps the age switch's state
//                  while the process runs.
//   MainPanel      age switch, accept ("OK_Button") and settings ("Next_Button"); both
//                  buttons are usable only while the age switch is on; the child "Logo" shows
//                  the configuration's application logo, or is hidden without one
//   SettingsPanel  the two consent switches ("Toggle_Block/toggle_background",
//                  "Toggle_Block2/toggle_background", on by the configuration's
//                  consentCheckedByDefault), the engine-analytics privacy button
//                  ("DataPrivacyButton"), the vendors by purpose and their policy links; a
//                  tap on a link inside the scroll area opens the vendor's policy address
//
// Landscape (screen wider than high): every panel takes anchors (0.05, 0.11)..(0.95, 0.89),
// and the main panel moves its logo, text block, accept button and age switch beside each
// other; the settings panel moves its "OK_Button".
//
// Which buttons call which operation is set where the templates are built (the scene).
#include <string>

#include "engine/input/PointerHandlers.h"
#include "engine/scene/Component.h"
#include "game/toolkit/Events.h"
#include "game/toolkit/cmp/VendorsList.h"

class Button;
class Image;
class RectTransform;
class Template;
class Text;

namespace QuorvelGames::CMP::UI {
class AgeToggle;

class PopUpCMP : public Component {
public:
    Events::OnCMPEvent OnUserConsentDefined;
    const Template* PopUpPanel = nullptr;
    const Template* SettingsPanel = nullptr;
    Image* BackgroundPanel = nullptr;
    GameObject* currentPanel = nullptr;
    bool AgeConsent = false;

    void Awake() override;

    void DisplayPopUpPanel();
    void DisplaySettingsPanel();
    void QuitPanel();
    bool IsDisplayed() const;

private:
    void Display(const Template* panel);
};

class AbstractPanel : public Component {
public:
    void CallMainPopUp();
    void CallSettingsPopUp();
    void ValidateConsent();
    void QuitPopUp();

    virtual void SetupPanel() {}
    virtual void HandleLandscape();

protected:
    PopUpCMP* Popup() const;
    static bool IsLandscape();
};

class MainPanel : public AbstractPanel {
public:
    AgeToggle* m_ageToggle = nullptr;
    Button* m_accept = nullptr;
    Button* m_settings = nullptr;

    void SetupPanel() override;
    void HandleLandscape() override;
    void OnToggleAge();
};

class SettingsPanel : public AbstractPanel, public IPointerClickHandler {
public:
    static constexpr const char* kDefaultPolicyFile = "Quorvel/Locales/policy";

    Text* m_RichTextLabel = nullptr;
    Text* m_AdsContent = nullptr;
    Text* m_AnalyticsContent = nullptr;
    RectTransform* m_scrollRect = nullptr;
    std::string policyFileName = kDefaultPolicyFile;
    VendorsList allPolicyData;

    void Awake() override;
    void SetupPanel() override;
    void HandleLandscape() override;
    void OnPointerClick(const PointerEventData& eventData) override;
    void LoadPrivacyContents();
    void ShowEnginePolicy();
    // Every consent switch's ValidateToggle (the settings confirm button).
    void ValidateToggles();
};
} // namespace QuorvelGames::CMP::UI
