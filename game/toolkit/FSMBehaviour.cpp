/*
 * Drives one current state at a time; null means idle.
 */
#include "game/toolkit/FSMBehaviour.h"

namespace Quorvel::FSM {
void FSMBehaviour::ChangeState(IState* newState)
{
    if (m_currentState)
        m_currentState->Exit();
    // Set between the two calls, so Exit still sees the old state as current and Enter the new
    // one.
    m_currentState = newState;
    if (m_currentState)
        m_currentState->Enter();
}

void FSMBehaviour::Update()
{
    if (m_currentState)
        m_currentState->Update();
}
} // namespace Quorvel::FSM
