/*
 * Resets its transform each time the state becomes MENU and ignores the other states. A duplicate
 * returns from Awake before subscribing, so it never reacts to state changes.
 */
#include "game/meta/Player.h"

#include "engine/scene/GameObject.h"
#include "game/core/StateManager.h"

void Player::Awake()
{
    SingletonMB<Player>::Awake();
    if (IsDuplicate())
        return;
    if (StateManager* states = StateManager::Instance()) {
        m_states = states;
        states->OnGameStateChanged.Subscribe(this, &Player::OnGameStateChanged);
    }
}

void Player::OnDestroy()
{
    if (StateManager* states = m_states.get())
        states->OnGameStateChanged.Unsubscribe(this, &Player::OnGameStateChanged);
}

void Player::OnGameStateChanged(GameState state)
{
    if (state != GameState::MENU)
        return;
    // glm::quat takes w first, so this is the identity rotation.
    transform()->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    transform()->SetPosition(glm::vec3(0.0f));
}
