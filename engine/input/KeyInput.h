#pragma once
// The scene's key presses: keys and pad buttons queued by the front end or the driver are
// down for exactly the next frame (applied in PreUpdate, before any Update). A component
// that acts on a key takes it with Consume, so the UI's focus (which reads after Update)
// does not act on it again.
//
// Also what the player used last: keys (a key or pad button) or the pointer (a touch), so
// the UI shows its focus and the key hints only to someone on keys.
#include <deque>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/scene/SceneSystem.h"

class Scene;

class KeyInput : public SceneSystem {
public:
    static KeyInput* For(Scene& scene); // added to the scene on first use
    static KeyInput* Find(const Scene* scene);

    void Queue(KeyCode key);
    // Down this frame and not yet taken.
    bool GetKeyDown(KeyCode key) const;
    // Takes the key of this frame: answers whether it was down (and not taken before).
    bool Consume(KeyCode key);

    // True once a key or pad button was used, until the next touch.
    bool UsingKeys() const { return m_usingKeys; }
    bool UsedPad() const { return m_usedPad; }
    void PointerUsed() { m_usingKeys = false; }

    void PreUpdate() override;

private:
    std::deque<KeyCode> m_queue;
    std::vector<KeyCode> m_down;
    bool m_usingKeys = false;
    bool m_usedPad = false;
};
