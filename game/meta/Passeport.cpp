/*
 * Switches the game between MENU and PASSEPORT on a tap, and keeps the visibility of the desk
 * model in step with the game state. State changes arrive through the subscription made in Start
 * and end in Show, at once or through the delayed call registered in Awake.
 */
#include "game/meta/Passeport.h"

#include "engine/scene/GameObject.h"
#include "game/core/StateManager.h"
#include "game/core/UIManager.h"

void Passeport::Awake()
{
    RegisterInvocable(kActivatePasseport, [this] { ActivatePasseport(); });
}

void Passeport::Start()
{
    if (StateManager* states = StateManager::Instance()) {
        m_states = states;
        states->OnGameStateChanged.Subscribe(this, &Passeport::OnGameStateChanged);
    }
}

void Passeport::OnDestroy()
{
    if (StateManager* states = m_states.get())
        states->OnGameStateChanged.Unsubscribe(this, &Passeport::OnGameStateChanged);
}

void Passeport::Show(bool shown)
{
    GameObject* model = m_model ? m_model.get() : gameObject();
    model->SetActive(shown);
}

void Passeport::OnGameStateChanged(GameState state)
{
    // A delayed show still pending from an earlier change must not fire later, or the model could
    // reappear in a state that hides it.
    CancelInvoke(kActivatePasseport);
    if (state != GameState::MENU && state != GameState::PASSEPORT) {
        Show(false);
        return;
    }
    const StateManager* states = m_states.get();
    if (states && states->PreviousState() == GameState::SHOP_CUSTO)
        Invoke(kActivatePasseport, kDelayAfterShopCusto);
    else
        ActivatePasseport();
}

void Passeport::ActivatePasseport() { Show(true); }

void Passeport::OnPointerUpAsButton(const PointerEventData& /*eventData*/) { OnTap(); }

void Passeport::OnTap()
{
    StateManager* states = StateManager::Instance();
    if (!states)
        return;
    const UIManager* router = UIManager::Instance();
    const bool popupOpen = router && router->IsAdditiveViewActive();
    if (states->CurrentState() == GameState::PASSEPORT || popupOpen) {
        // With a popup open over MENU the state is already the right one, so the tap changes
        // nothing.
        if (states->CurrentState() != GameState::MENU)
            states->ChangeState(GameState::MENU);
    } else {
        states->ChangeState(GameState::PASSEPORT);
    }
}
