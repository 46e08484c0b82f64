#pragma once
// The global state machine: the state in force, the one before, and the synchronous
// broadcast of every change. A change requested by a handler is applied and broadcast at
// once, nested in the running broadcast; the handlers the outer broadcast has not reached
// yet then see the earlier value while CurrentState() already holds the later one.
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/core/GameState.h"
#include "game/core/SingletonMB.h"

class StateManager : public SingletonMB<StateManager> {
public:
    Event<GameState> OnGameStateChanged;

    void ChangeState(GameState gameState);
    // A routine for the caller to start on one of its components.
    Routine DelayedChangeState(GameState gameState, float duration);
    void RollbackState();

    GameState CurrentState() const { return m_currentState; }
    GameState PreviousState() const { return m_previousState; }

private:
    GameState m_currentState = GameState::MENU;
    GameState m_previousState = GameState::MENU;
};
