#pragma once
// A state of an FSMBehaviour.
namespace Quorvel::FSM {
class IState {
public:
    virtual ~IState() = default;
    virtual void Enter() = 0;
    virtual void Update() = 0;
    virtual void Exit() = 0;
};
} // namespace Quorvel::FSM
