/*
 * Connects the toolkit's A/B module to a single optional wrapper. SetRemoteValues collects the
 * defaults, Init hands them over and starts the wrapper, and the wrapper's ready event becomes the
 * module's init success. Reads and consent changes then pass straight through, with a null check
 * standing in for a missing wrapper.
 */
#include "game/toolkit/abtesting/ABTestingHelper.h"

#include "game/toolkit/AbstractCMPManager.h"
#include "game/toolkit/WrapperFactory.h"

namespace QuorvelGames {
ABTestingHelper::ABTestingHelper(Wrappers::ABTestingWrapperId id)
    : m_wrapper(Wrappers::WrapperFactory::BuildABTestingWrapper(id))
{}

ABTestingHelper::ABTestingHelper(std::unique_ptr<Wrappers::ABTesting::ABTestingWrapper> wrapper)
    : m_wrapper(std::move(wrapper))
{}

ABTestingHelper::~ABTestingHelper() = default;

// Call this before Init, which copies the collected values into the wrapper; a later change stays
// in the module until Init runs again. The old set is dropped first, so a null asset leaves no
// defaults.
void ABTestingHelper::SetRemoteValues(const QuorvelRemoteConfig* asset)
{
    m_remoteValues = {};
    if (!asset)
        return;
    for (const RemoteBooleanValue& v : asset->booleanValues)
        m_remoteValues.Set(v.id, v.defaultValue);
    for (const RemoteFloatValue& v : asset->floatValues)
        m_remoteValues.Set(v.id, v.defaultValue);
    for (const RemoteIntValue& v : asset->intValues)
        m_remoteValues.Set(v.id, v.defaultValue);
    for (const RemoteStringValue& v : asset->stringValues)
        m_remoteValues.Set(v.id, v.defaultValue);
}

void ABTestingHelper::Init(CMP::AbstractCMPManager* cmp)
{
    AbstractHelper::Init(cmp);
    if (!m_wrapper) {
        NotifyInitSuccess();
        return;
    }
    // Subscribing comes before Init because a wrapper may report ready inside its own Init, and
    // that signal would otherwise be lost.
    m_wrapper->OnWrapperReady.Subscribe(this, &ABTestingHelper::OnWrapperReady);
    m_wrapper->SetRemoteValues(m_remoteValues);
    m_wrapper->Init();
}

void ABTestingHelper::OnWrapperReady(Wrappers::AbstractWrapper* wrapper)
{
    // Dropped after the first signal, so a repeated ready does not report init success twice.
    wrapper->OnWrapperReady.Unsubscribe(this, &ABTestingHelper::OnWrapperReady);
    NotifyInitSuccess();
}

bool ABTestingHelper::IsFetchedFromRemote() const { return m_wrapper && m_wrapper->IsFetchedFromRemote(); }
void ABTestingHelper::UpdateRemoteParams()
{
    if (m_wrapper)
        m_wrapper->UpdateRemoteParams();
}
std::string ABTestingHelper::GetStringParam(const std::string& id) const
{
    return m_wrapper ? m_wrapper->GetStringParam(id) : std::string();
}
float ABTestingHelper::GetFloatParam(const std::string& id) const
{
    return m_wrapper ? m_wrapper->GetFloatParam(id) : 0.0f;
}
int ABTestingHelper::GetIntParam(const std::string& id) const { return m_wrapper ? m_wrapper->GetIntParam(id) : 0; }
bool ABTestingHelper::GetBoolParam(const std::string& id) const { return m_wrapper && m_wrapper->GetBoolParam(id); }

bool ABTestingHelper::GetUserConsent()
{
    // Without a consent manager the answer is false; any state other than GRANTED also reads as no
    // consent.
    return m_cmp && m_cmp->GetConsent(ConsentType::ANALYTICS) == static_cast<int>(ConsentState::GRANTED);
}

void ABTestingHelper::GrantConsent()
{
    if (m_wrapper)
        m_wrapper->GrantCMPConsent();
    // Runs even without a wrapper, so the user's choice is still passed on.
    SetConsent(ConsentState::GRANTED, ConsentType::ANALYTICS);
}

void ABTestingHelper::RevokeConsent()
{
    if (m_wrapper)
        m_wrapper->RevokeCMPConsent();
    SetConsent(ConsentState::REFUSED, ConsentType::ANALYTICS);
}
} // namespace QuorvelGames
