#pragma once
// Base of every SDK wrapper. A wrapper reports OnWrapperReady once its SDK answered its
// start-up (the base at once); the module that owns it waits for that before starting the
// next wrapper. m_isInitialized stays false while the SDK is not usable, and a concrete
// wrapper then ignores its operations.
#include "game/toolkit/Events.h"

namespace QuorvelGames::Wrappers {
class AbstractWrapper {
public:
    AbstractWrapper() = default;
    AbstractWrapper(const AbstractWrapper&) = delete;
    AbstractWrapper& operator=(const AbstractWrapper&) = delete;
    virtual ~AbstractWrapper() = default;

    Events::OnWrapperEvent OnWrapperReady;

    virtual void Init() { NotifyReady(); }
    virtual void GrantCMPConsent() {}
    virtual void RevokeCMPConsent() {}

    void NotifyReady() { OnWrapperReady.Raise(this); }
    bool IsInitialized() const { return m_isInitialized; }

protected:
    bool m_isInitialized = false;
};
} // namespace QuorvelGames::Wrappers
