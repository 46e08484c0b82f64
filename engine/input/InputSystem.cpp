/*
 * Collects touch and pointer requests between frames and turns them into the touch list and mouse
 * state of the next one. QueueTouch and QueuePointerMove check a request and append it to m_queue;
 * PreUpdate applies the queue, then hands the result to the event system. A finger goes through
 * one kind of step per frame, so events that come too fast wait in the queue. Finger 0 doubles as
 * the mouse.
 */
#include "engine/input/InputSystem.h"

#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>

#include "engine/core/Time.h"
#include "engine/scene/Scene.h"

InputSystem* InputSystem::For(Scene& scene)
{
    if (InputSystem* existing = scene.GetSystem<InputSystem>())
        return existing;
    return scene.AddSystem<InputSystem>();
}

InputSystem* InputSystem::Find(const Scene* scene) { return scene ? scene->GetSystem<InputSystem>() : nullptr; }

namespace {
std::string Where(glm::vec2 p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }
bool Finite(glm::vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }
bool IsEnd(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
} // namespace

RequestResult InputSystem::QueueTouch(TouchPhase phase, glm::vec2 position, int fingerId)
{
    // This range check also protects the per-finger arrays here and in ApplyQueued, which are
    // indexed by the id without another test.
    if (fingerId < 0 || fingerId >= kMaxFingers)
        return RequestResult::Fail("finger id " + std::to_string(fingerId) + " is outside 0.." +
                                   std::to_string(kMaxFingers - 1));
    if (!Finite(position))
        return RequestResult::Fail("touch position " + Where(position) + " is not a finite number");
    // This is the finger's state once the whole queue is applied, not its state this frame. A
    // Began and an Ended can therefore be queued back to back, while a second Began in a row is
    // refused.
    bool& down = m_queuedDown[fingerId];
    const std::string finger = "finger " + std::to_string(fingerId);
    switch (phase) {
    case TouchPhase::Began:
        if (down)
            return RequestResult::Fail(finger + " is already down");
        down = true;
        break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
        if (!down)
            return RequestResult::Fail(finger + " is not down, so it cannot move");
        break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
        if (!down)
            return RequestResult::Fail(finger + " is not down, so it cannot go up");
        down = false;
        break;
    }
    m_queue.push_back({Queued::Kind::Touch, phase, position, fingerId});
    return RequestResult::Ok();
}

RequestResult InputSystem::QueuePointerMove(glm::vec2 position)
{
    if (!Finite(position))
        return RequestResult::Fail("pointer position " + Where(position) + " is not a finite number");
    m_queue.push_back({Queued::Kind::Hover, TouchPhase::Moved, position, -1});
    return RequestResult::Ok();
}

void InputSystem::CancelAll()
{
    m_queue.clear();
    for (bool& d : m_queuedDown)
        d = false;
    // Only touches that game code has already seen need a cancel; those still waiting in the queue
    // vanish with it. A new Began queued after this waits behind the cancel and arrives a frame
    // later.
    for (const Touch& t : m_touches)
        if (!IsEnd(t.phase)) {
            m_queue.push_back({Queued::Kind::Touch, TouchPhase::Canceled, t.position, t.fingerId});
        }
}

Touch* InputSystem::FindTouch(int fingerId)
{
    for (Touch& t : m_touches)
        if (t.fingerId == fingerId)
            return &t;
    return nullptr;
}

// A press counts on from the last tap when it is close enough in both time and distance: a first
// tap has count 1, a quick second one at the same spot 2. Unscaled time keeps this independent of
// the game's time scale.
int InputSystem::NextTapCount(glm::vec2 position) const
{
    if (m_hasLastTap && Time::unscaledTime() - m_lastTapTime <= kMultiTapTime &&
        glm::length(position - m_lastTapPosition) <= kMultiTapDistance)
        return m_lastTapCount + 1;
    return 1;
}

void InputSystem::ApplyQueued()
{
    // Ended touches stay listed for the frame in which they ended, so game code can read that
    // phase, and go only now.
    std::erase_if(m_touches, [](const Touch& t) { return IsEnd(t.phase); });
    for (Touch& t : m_touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0.0f);
    }

    // What each finger did this frame: nothing, began, moved, ended. A finger that cannot
    // take its next event this frame keeps it, and everything after it, for a later frame.
    enum Step { None, Began, Moved, Ended };
    std::array<Step, kMaxFingers> step{};
    std::array<bool, kMaxFingers> deferred{};
    std::deque<Queued> later;
    bool hovered = false;
    glm::vec2 hover{0.0f};

    for (const Queued& e : m_queue) {
        if (e.kind == Queued::Kind::Hover) {
            hovered = true;
            hover = e.position;
            continue;
        }
        const int f = e.fingerId;
        const std::size_t fi = static_cast<std::size_t>(f);
        bool fits = !deferred[fi];
        if (fits) {
            // A begin or an end needs a frame in which the finger has done nothing else, while
            // moves may merge with each other. Began, Moved and Ended queued together thus take
            // three frames, and polling code sees each phase.
            if (e.phase == TouchPhase::Began || IsEnd(e.phase))
                fits = step[fi] == None;
            else
                fits = step[fi] == None || step[fi] == Moved;
        }
        if (!fits) {
            // Once one event waits, the finger's later ones wait behind it, which keeps their
            // order. Other fingers go on.
            deferred[fi] = true;
            later.push_back(e);
            continue;
        }
        if (e.phase == TouchPhase::Began) {
            Touch t;
            t.fingerId = f;
            t.phase = TouchPhase::Began;
            t.position = e.position;
            t.pressPosition = e.position;
            t.tapCount = NextTapCount(e.position);
            m_touches.push_back(t);
            step[fi] = Began;
            continue;
        }
        Touch* t = FindTouch(f);
        if (!t) // cannot happen while requests are checked; keep the queue moving regardless
            continue;
        // Merged moves add up: from x 10 to 14 and then 20 gives 4 + 6 = 10. A finger that returns
        // to its starting point in the same frame has a zero delta and reads as Stationary.
        t->deltaPosition += e.position - t->position;
        t->position = e.position;
        if (IsEnd(e.phase)) {
            t->phase = e.phase;
            step[fi] = Ended;
            // A canceled touch leaves the last tap as it was.
            if (e.phase == TouchPhase::Ended) {
                m_hasLastTap = true;
                m_lastTapTime = Time::unscaledTime();
                m_lastTapPosition = t->position;
                m_lastTapCount = t->tapCount;
            }
        } else {
            t->phase = t->deltaPosition != glm::vec2(0.0f) ? TouchPhase::Moved : TouchPhase::Stationary;
            step[fi] = Moved;
        }
    }
    // The events held back become the queue for the next frame, still in order.
    m_queue.swap(later);

    m_mouseDown = m_mouseUp = false;
    // An ended finger 0 is still in the list here, which gives one frame with the button up before
    // the branch below takes over.
    if (const Touch* t0 = FindTouch(0)) {
        m_mouse = t0->position;
        m_mouseDown = t0->phase == TouchPhase::Began;
        m_mouseUp = IsEnd(t0->phase);
        m_mouseHeld = !m_mouseUp;
    } else {
        m_mouseHeld = false;
        // Only the last pointer move of the frame counts, and moves that arrive while finger 0 is
        // listed are dropped.
        if (hovered)
            m_mouse = hover;
    }
}

void InputSystem::PreUpdate()
{
    // Must run first, so that handlers are called for this frame's touches.
    ApplyQueued();
    m_events.Process(m_touches, m_mouse);
}
