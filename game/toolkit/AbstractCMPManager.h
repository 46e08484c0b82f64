#pragma once
// What the toolkit and its modules need of the consent manager (the consent module's
// CMPManager implements it): start-up, a consent request that raises OnUserConsentDefined
// once answered or skipped, and the two stored choices.
#include "game/toolkit/ConsentState.h"
#include "game/toolkit/ConsentType.h"
#include "game/toolkit/Events.h"

namespace QuorvelGames::CMP {
class AbstractCMPManager {
public:
    virtual ~AbstractCMPManager() = default;

    Events::OnCMPEvent OnUserConsentDefined;

    virtual void Init() = 0;
    virtual void RequestConsent() = 0;
    // Erases both stored choices.
    virtual void CleanConsentUser() = 0;
    virtual bool IsConsentDisplayed() const = 0;
    // The stored choice as its ConsentState number (0 when nothing is stored).
    virtual int GetConsent(ConsentType type) = 0;
    virtual void SetConsent(ConsentState value, ConsentType type) = 0;
};
} // namespace QuorvelGames::CMP
