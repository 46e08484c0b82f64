#pragma once
// Implemented by components that want trigger events. When a trigger collider and another
// collider start, keep on, or stop overlapping, the physics system calls these on every
// component of both objects (and of an attached rigid body's object) that implements this
// interface, once per fixed step, with the other collider. As in the engine family, the
// call reaches disabled components too, and a collider that is disabled or destroyed while
// overlapping leaves without an exit call.
//
//   class DestroyOnEnter : public Component, public ITriggerHandler { ... };
class Collider;

class ITriggerHandler {
public:
    virtual ~ITriggerHandler() = default;
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
};
