/*
 * Translates SDL mouse, touch, keyboard and controller events into the game's touches and keys,
 * passing them through the Replay queue functions. Handle sorts the events; ToPixels gives mouse
 * positions in drawable pixels with y upwards, and FingerSlot maps SDL's finger ids to the small
 * slot numbers the game sees. Mouse and touch share slot 0, so m_mouseDown and m_fingerUsed are
 * checked against each other before either claims it.
 */
#include "frontends/desktop/DesktopInput.h"

#include <SDL.h>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyInput.h"
#include "engine/platform/BackButton.h"
#include "engine/scene/Scene.h"
#include "frontends/headless/Replay.h"

namespace {
// The finger, the pointer and the keys reach the game here, and the run's replay records them.
using Replay::QueueKey;
using Replay::QueuePointerMove;
using Replay::QueueTouch;

// The press goes straight to BackButton, not through a Replay queue function, so it is recorded
// here.
void Back()
{
    BackButton::Press();
    Replay::Record(Replay::kBack);
}

// The stick counts as pushed past half-way, and as released below a third (no chatter).
constexpr int kStickPushed = 16384;
constexpr int kStickReleased = 10922;
} // namespace

// Scales window units to drawable pixels, which differ on high-density displays, and flips y. In
// an 800x600 window with a 1600x1200 drawable, (100, 50) becomes (200, 1100).
glm::vec2 DesktopInput::ToPixels(float x, float y) const
{
    int w = 1, h = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(m_window, &w, &h);
    SDL_GL_GetDrawableSize(m_window, &dw, &dh);
    const float sx = w > 0 ? static_cast<float>(dw) / w : 1.0f;
    const float sy = h > 0 ? static_cast<float>(dh) / h : 1.0f;
    return {x * sx, static_cast<float>(dh) - y * sy};
}

// Finds the slot of a finger that is down, or with `allocate` gives it the lowest free one; -1
// means unknown or no slot left. Ids stay in m_fingers after a release, so an entry counts only
// while its used flag is set.
int DesktopInput::FingerSlot(int64_t sdlFinger, bool allocate)
{
    for (int i = 0; i < kFingers; ++i)
        if (m_fingerUsed[i] && m_fingers[i] == sdlFinger)
            return i;
    if (!allocate)
        return -1;
    // The mouse holds finger 0 while it is down.
    for (int i = m_mouseDown ? 1 : 0; i < kFingers; ++i)
        if (!m_fingerUsed[i]) {
            m_fingerUsed[i] = true;
            m_fingers[i] = sdlFinger;
            return i;
        }
    return -1;
}

// Ends every touch in progress, in the game and here. After the reset, a late mouse or finger
// release finds nothing held and is dropped, so the game gets no Ended for a touch it has already
// cancelled. Without a scene the local state is still cleared.
void DesktopInput::Cancel()
{
    if (Scene* scene = Scene::Current())
        if (InputSystem* input = InputSystem::Find(scene))
            input->CancelAll();
    Replay::Record(Replay::kCancel);
    Reset();
}

void DesktopInput::Reset()
{
    m_mouseDown = false;
    m_fingerUsed.fill(false);
}

// True means the event was dealt with, even when it was deliberately ignored; false leaves it to
// the caller.
bool DesktopInput::Handle(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN: {
        // SDL also reports touches as mouse events under SDL_TOUCH_MOUSEID. They are dropped, as
        // the finger events below already carry the same touch.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
            return true;
        const glm::vec2 p = ToPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        // A press the filter takes never sets m_mouseDown, so its release is ignored as well and
        // the game sees neither half.
        if (m_mouseDown || m_fingerUsed[0] || (m_filter && m_filter(p)))
            return true;
        m_mouseDown = true;
        QueueTouch(TouchPhase::Began, p.x, p.y, 0);
        return true;
    }
    case SDL_MOUSEMOTION: {
        if (event.motion.which == SDL_TOUCH_MOUSEID)
            return true;
        const glm::vec2 p = ToPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
        // With the button held this is a drag of finger 0. Otherwise it is a hover, which is held
        // back while a real finger has slot 0.
        if (m_mouseDown)
            QueueTouch(TouchPhase::Moved, p.x, p.y, 0);
        else if (!m_fingerUsed[0])
            QueuePointerMove(p.x, p.y);
        return true;
    }
    case SDL_MOUSEBUTTONUP: {
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !m_mouseDown)
            return true;
        const glm::vec2 p = ToPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        m_mouseDown = false;
        QueueTouch(TouchPhase::Ended, p.x, p.y, 0);
        return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // SDL gives finger positions as fractions from 0 to 1, so the drawable size alone turns
        // them into pixels: y = 0.25 on a 1200-pixel height gives 900 from the bottom.
        int dw = 1, dh = 1;
        SDL_GL_GetDrawableSize(m_window, &dw, &dh);
        const glm::vec2 p{event.tfinger.x * dw, (1.0f - event.tfinger.y) * dh};
        if (event.type == SDL_FINGERDOWN) {
            // A second down for a finger already held is ignored, and the filter isn't asked about
            // it.
            if (FingerSlot(event.tfinger.fingerId, false) >= 0 || (m_filter && m_filter(p)))
                return true;
            // With every slot in use the finger is skipped, and its later motion and release are
            // too, as they find no slot.
            const int slot = FingerSlot(event.tfinger.fingerId, true);
            if (slot >= 0)
                QueueTouch(TouchPhase::Began, p.x, p.y, slot);
        } else {
            const int slot = FingerSlot(event.tfinger.fingerId, false);
            if (slot < 0)
                return true;
            if (event.type == SDL_FINGERUP) {
                // Frees the slot for the next finger; `slot` still labels the Ended touch.
                m_fingerUsed[slot] = false;
                QueueTouch(TouchPhase::Ended, p.x, p.y, slot);
            } else {
                QueueTouch(TouchPhase::Moved, p.x, p.y, slot);
            }
        }
        return true;
    }
    case SDL_KEYDOWN:
        // A held Tab counts once, while the other keys pass on the keyboard's auto-repeat.
        if (!event.key.repeat || event.key.keysym.sym != SDLK_TAB)
            Key(event.key.keysym.sym);
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
        switch (event.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_A: QueueKey(KeyCode::PadA); break;
        case SDL_CONTROLLER_BUTTON_B: Back(); break;
        case SDL_CONTROLLER_BUTTON_X: QueueKey(KeyCode::PadX); break;
        case SDL_CONTROLLER_BUTTON_Y: QueueKey(KeyCode::PadY); break;
        case SDL_CONTROLLER_BUTTON_START: QueueKey(KeyCode::PadStart); break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: QueueKey(KeyCode::PadLeft); break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: QueueKey(KeyCode::PadRight); break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: QueueKey(KeyCode::PadUp); break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: QueueKey(KeyCode::PadDown); break;
        default: break;
        }
        return true;
    case SDL_CONTROLLERAXISMOTION: StickAxis(event.caxis.axis, event.caxis.value); return true;
    case SDL_WINDOWEVENT:
        // Releases that happen while another window has the focus may never arrive here, so
        // touches in progress are cancelled at once.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            Cancel();
            return true;
        }
        return false;
    default: return false;
    }
}

void DesktopInput::Key(int keyCode)
{
    switch (keyCode) {
    case SDLK_LEFT: QueueKey(KeyCode::LeftArrow); break;
    case SDLK_RIGHT: QueueKey(KeyCode::RightArrow); break;
    case SDLK_UP: QueueKey(KeyCode::UpArrow); break;
    case SDLK_DOWN: QueueKey(KeyCode::DownArrow); break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: QueueKey(KeyCode::Return); break;
    case SDLK_SPACE: QueueKey(KeyCode::Space); break;
    case SDLK_TAB: QueueKey(KeyCode::Tab); break;
    default: break; // Escape is the back button (the main loop's)
    }
}

// Turns the left stick into single key presses, with `held` keeping each axis's last direction.
// The values 20000, 12000, 17000 queue one key: 12000 lies between the two limits and leaves
// `held` alone. After 5000 clears it, 20000 queues again. A jump from 20000 to -20000 queues the
// opposite key without passing the centre.
void DesktopInput::StickAxis(int axis, int value)
{
    // Other axes also bind to m_stickX here, but the return below comes before anything is written
    // to it.
    int& held = axis == SDL_CONTROLLER_AXIS_LEFTX ? m_stickX : axis == SDL_CONTROLLER_AXIS_LEFTY ? m_stickY : m_stickX;
    if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY)
        return;
    const int pushed = value >= kStickPushed ? 1 : value <= -kStickPushed ? -1 : 0;
    if (pushed == 0) {
        if (value > -kStickReleased && value < kStickReleased)
            held = 0;
        return;
    }
    if (pushed == held)
        return;
    held = pushed;
    if (axis == SDL_CONTROLLER_AXIS_LEFTX)
        QueueKey(pushed < 0 ? KeyCode::PadLeft : KeyCode::PadRight);
    else // SDL's y axis points down
        QueueKey(pushed < 0 ? KeyCode::PadUp : KeyCode::PadDown);
}
