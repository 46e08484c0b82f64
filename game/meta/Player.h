#pragma once
// The player's rig (the cameras' root): wherever a level took it, it is back at the world
// origin, unturned, whenever the game enters MENU.
#include "engine/scene/Ref.h"
#include "game/core/GameState.h"
#include "game/core/SingletonMB.h"

class StateManager;

class Player : public SingletonMB<Player> {
public:
    void Awake() override;
    void OnDestroy() override;

    void OnGameStateChanged(GameState state);

private:
    Ref<StateManager> m_states;
};
