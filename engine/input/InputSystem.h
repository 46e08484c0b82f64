#pragma once
// The scene's input state: the touches of this frame, the mouse pointer, and the queue of
// touch events fed by the front end or the driver.
//
// Queued events are applied at the start of the next frame (PreUpdate), at most one step per
// finger and frame: a Began, an Ended/Canceled, or a run of moves (merged). So a queued down
// is Began for exactly one frame, then Stationary until a move (Moved for that frame) or the
// up (Ended for one frame), after which the touch is gone. Then the EventSystem turns the
// frame's touches into pointer events, still before any Start or Update.
//
// The mouse follows finger 0 (button 0 held while it is down), as touch screens report it;
// QueuePointerMove moves the pointer without a press (hover).
#include <deque>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/RequestResult.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Touch.h"
#include "engine/scene/SceneSystem.h"

class Scene;

class InputSystem : public SceneSystem {
public:
    static constexpr int kMaxFingers = 10;
    // Consecutive taps within this time (unscaled seconds) and distance count up tapCount.
    static constexpr float kMultiTapTime = 0.5f;
    static constexpr float kMultiTapDistance = 50.0f;

    // The scene's input system, added to the scene on first use.
    static InputSystem* For(Scene& scene);
    static InputSystem* Find(const Scene* scene);

    RequestResult QueueTouch(TouchPhase phase, glm::vec2 position, int fingerId = 0);
    RequestResult QueuePointerMove(glm::vec2 position);
    // Drops queued events and current touches (a front end losing focus does this).
    void CancelAll();

    const std::vector<Touch>& touches() const { return m_touches; }
    std::size_t PendingCount() const { return m_queue.size(); }

    glm::vec2 mousePosition() const { return m_mouse; }
    bool mouseButton() const { return m_mouseHeld; }
    bool mouseButtonDown() const { return m_mouseDown; }
    bool mouseButtonUp() const { return m_mouseUp; }

    EventSystem& eventSystem() { return m_events; }

    void PreUpdate() override;

private:
    struct Queued {
        enum class Kind { Touch, Hover } kind;
        TouchPhase phase;
        glm::vec2 position;
        int fingerId;
    };

    void ApplyQueued();
    Touch* FindTouch(int fingerId);
    int NextTapCount(glm::vec2 position) const;

    std::deque<Queued> m_queue;
    std::vector<Touch> m_touches;
    bool m_queuedDown[kMaxFingers] = {}; // what the queue will leave down, to check requests
    glm::vec2 m_mouse{0.0f};
    bool m_mouseHeld = false;
    bool m_mouseDown = false;
    bool m_mouseUp = false;
    // The last completed tap, for tapCount.
    bool m_hasLastTap = false;
    float m_lastTapTime = 0.0f;
    glm::vec2 m_lastTapPosition{0.0f};
    int m_lastTapCount = 0;
    EventSystem m_events;
};
