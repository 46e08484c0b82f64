#pragma once
// The consent manager: decides whether the player must be asked, shows the popup, and keeps
// the two choices in the preference store (written directly, each write saved at once):
//
//   "Publishing"  advertising consent   1 granted, -1 refused, absent until answered
//   "Analytics"   analytics consent     1 granted, -1 refused, absent until answered
//
// RequestConsent, in order:
//   not applicable (the ad SDK is not initialised, or does not say the GDPR applies)
//       "[QuorvelToolkit]  CMP not applicable in the current country"; finished at once,
//       nothing stored, nothing tracked
//   both keys stored   "[QuorvelToolkit]  Consent already set"; finished at once, then the
//       stored choices are applied to the modules again; nothing tracked
//   a popup exists     it shows its main panel; finished when it closes, and the stored
//       choice is tracked ("data_collection_consent" through the analytics module)
//   no popup           nothing happens (warned at Init); the request never finishes
// OnUserConsentDefined is raised once per finished request.
#include <array>

#include "engine/scene/Ref.h"
#include "game/toolkit/AbstractCMPManager.h"

namespace QuorvelGames::CMP::UI {
class PopUpCMP;
}

namespace QuorvelGames::CMP {
class CMPManager : public AbstractCMPManager {
public:
    static constexpr const char* m_publishingKey = "Publishing";
    static constexpr const char* m_analyticsKey = "Analytics";

    ~CMPManager() override;

    void Init() override;
    void RequestConsent() override;
    void CleanConsentUser() override;
    bool IsConsentDisplayed() const override;
    int GetConsent(ConsentType type) override;
    void SetConsent(ConsentState value, ConsentType type) override;

    bool IsApplicable() const;
    void ConsentFinished(bool shoudlTrack);
    void ConsentFinished() { ConsentFinished(true); }
    void NotifyWrappers();

    UI::PopUpCMP* Popup() const { return m_popupContainer.get(); }

private:
    static const char* Key(ConsentType type);

    std::array<int, 2> m_userConsent{0, 0};
    Ref<UI::PopUpCMP> m_popupContainer;
};
} // namespace QuorvelGames::CMP
