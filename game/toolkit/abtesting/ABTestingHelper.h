#pragma once
// The toolkit's A/B-testing module: typed remote values by key through its one wrapper,
// with the defaults of the remote-values asset (booleans, then floats, ints and texts).
// OnInitSuccess follows the wrapper's ready, which waits for the first fetch but never
// longer than the wrapper's time-out. Without a wrapper every read answers the empty value
// and Init reports success at once.
#include <memory>

#include "game/toolkit/AbstractHelper.h"
#include "game/toolkit/QuorvelRemoteConfig.h"
#include "game/toolkit/WrapperIds.h"
#include "game/toolkit/abtesting/ABTestingWrapper.h"

namespace QuorvelGames {
class ABTestingHelper : public AbstractHelper {
public:
    explicit ABTestingHelper(Wrappers::ABTestingWrapperId id);
    // For tests and tools: a module over a ready-made wrapper (none allowed).
    explicit ABTestingHelper(std::unique_ptr<Wrappers::ABTesting::ABTestingWrapper> wrapper);
    ~ABTestingHelper() override;

    void SetRemoteValues(const QuorvelRemoteConfig* asset);
    void Init(CMP::AbstractCMPManager* cmp) override;

    bool IsFetchedFromRemote() const;
    void UpdateRemoteParams();
    std::string GetStringParam(const std::string& id) const;
    float GetFloatParam(const std::string& id) const;
    int GetIntParam(const std::string& id) const;
    bool GetBoolParam(const std::string& id) const;

    bool GetUserConsent() override;
    void GrantConsent() override;
    void RevokeConsent() override;

    Wrappers::ABTesting::ABTestingWrapper* Wrapper() const { return m_wrapper.get(); }
    const Wrappers::ABTesting::RemoteValues& RemoteValues() const { return m_remoteValues; }

private:
    void OnWrapperReady(Wrappers::AbstractWrapper* wrapper);

    std::unique_ptr<Wrappers::ABTesting::ABTestingWrapper> m_wrapper;
    Wrappers::ABTesting::RemoteValues m_remoteValues;
};
} // namespace QuorvelGames
