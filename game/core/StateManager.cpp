/*
 * Records the current and the previous state before raising the event, so handlers that read or
 * change the state see the new pair.
 */
#include "game/core/StateManager.h"

#include <utility>

void StateManager::ChangeState(GameState gameState)
{
    m_previousState = m_currentState;
    m_currentState = gameState;
    OnGameStateChanged.Raise(gameState);
}

Routine StateManager::DelayedChangeState(GameState gameState, float duration)
{
    co_await WaitForSeconds{duration};
    ChangeState(gameState);
}

void StateManager::RollbackState()
{
    // Swapping keeps both states, so a second rollback in a row undoes the first.
    std::swap(m_currentState, m_previousState);
    OnGameStateChanged.Raise(m_currentState);
}
