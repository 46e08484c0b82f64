#pragma once
// A minimal state machine component: ChangeState exits the current state (if any), makes
// the new one current and enters it; every frame the current state's Update runs. States
// are owned by the caller and must outlive their time as the current state.
#include "engine/scene/Component.h"
#include "game/toolkit/IState.h"

namespace Quorvel::FSM {
class FSMBehaviour : public Component {
public:
    void ChangeState(IState* newState);
    IState* CurrentState() const { return m_currentState; }

    void Update() override;

private:
    IState* m_currentState = nullptr;
};
} // namespace Quorvel::FSM
