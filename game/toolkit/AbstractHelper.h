#pragma once
// Base of the toolkit's modules (analytics, advertising, A/B testing). A module starts its
// wrappers in Init and raises OnInitSuccess once all of them are ready; the toolkit's
// start-up chain waits for it. No module raises OnInitFailed. The consent manager is the
// toolkit's, which outlives every module.
#include "game/toolkit/ConsentState.h"
#include "game/toolkit/ConsentType.h"
#include "game/toolkit/Events.h"

namespace QuorvelGames {
namespace CMP {
class AbstractCMPManager;
}

class AbstractHelper {
public:
    AbstractHelper() = default;
    AbstractHelper(const AbstractHelper&) = delete;
    AbstractHelper& operator=(const AbstractHelper&) = delete;
    virtual ~AbstractHelper() = default;

    Events::OnQuorvelToolkitEvent OnInitSuccess;
    Events::OnQuorvelToolkitEvent OnInitFailed;

    virtual void Init(CMP::AbstractCMPManager* cmp) { m_cmp = cmp; }
    virtual bool GetUserConsent() { return false; }
    virtual void GrantConsent() {}
    virtual void RevokeConsent() {}
    // Stores the choice through the consent manager, when there is one.
    virtual void SetConsent(ConsentState value, ConsentType type);

    void NotifyInitSuccess() { OnInitSuccess.Raise(); }
    void NotifyInitFailed() { OnInitFailed.Raise(); }

    CMP::AbstractCMPManager* ConsentManager() const { return m_cmp; }

protected:
    CMP::AbstractCMPManager* m_cmp = nullptr;
};
} // namespace QuorvelGames
