/*
 * Ties visibility to game state changes through a delayed call. Awake registers the hide under a
 * name, Start subscribes and applies the current state, and each matching change shows the objects
 * and starts the delay afresh.
 */
#include "game/presentation/AutoEnableChildren.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/core/StateManager.h"

namespace {
constexpr const char* kHideName = "DisableChildren";
} // namespace

void AutoEnableChildren::Awake()
{
    // Invoke and CancelInvoke refer to the hide by this name, so it is registered before Start can
    // schedule it.
    RegisterInvocable(kHideName, [this] { DisableChildren(); });
}

void AutoEnableChildren::Start()
{
    StateManager* states = StateManager::Instance();
    if (!states) {
        Log::Warning("[AutoEnableChildren] no StateManager in the scene; '" + gameObject()->Path() + "' stays hidden");
        DisableChildren();
        return;
    }
    states->OnGameStateChanged.Subscribe(this, &AutoEnableChildren::OnGameStateChanged);
    m_subscribed = true;
    // The subscription reports later changes, so the state already in force is handled by hand.
    if (Activates(states->CurrentState()))
        OnGameStateChanged(states->CurrentState());
    else
        DisableChildren();
}

void AutoEnableChildren::OnDestroy()
{
    // Start may have found no state manager, or not have run at all.
    if (!m_subscribed)
        return;
    if (StateManager* states = StateManager::Instance())
        states->OnGameStateChanged.Unsubscribe(this, &AutoEnableChildren::OnGameStateChanged);
}

bool AutoEnableChildren::Activates(GameState state) const
{
    return state == m_stateForActivation ||
           std::find(m_otherStatesForActivation.begin(), m_otherStatesForActivation.end(), state) !=
               m_otherStatesForActivation.end();
}

void AutoEnableChildren::OnGameStateChanged(GameState state)
{
    if (!Activates(state))
        return;
    // Without this, a hide pending from an earlier change would cut the new showing short.
    CancelInvoke(kHideName);
    EnableChildren(true);
    Invoke(kHideName, m_lifetime);
}

void AutoEnableChildren::EnableChildren(bool enabled)
{
    if (m_disableItself) {
        gameObject()->SetActive(enabled);
        return;
    }
    for (const auto& child : gameObject()->children())
        child->SetActive(enabled);
}
