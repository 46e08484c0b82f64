#pragma once
// An engine subsystem that lives with a scene (tweens, physics, input, camera brain, UI).
// The scene calls it at fixed points of the frame; see Scene::Frame for the order.
class Scene;

class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    virtual void PreUpdate() {}  // after the clock advanced, before Start and Update
    virtual void PostUpdate() {} // after Update, delayed calls and routines
    virtual void LateUpdate() {} // after every LateUpdate
    virtual void EndFrame() {}   // after rendering and end-of-frame routines
    // The outermost build is closing: everything it made exists, none of it is awake yet.
    virtual void BuildClosing() {}
};
