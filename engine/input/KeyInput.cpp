/*
 * Converts between key codes and names, and holds the scene's list of keys pressed in the current
 * frame. Queue only appends; PreUpdate makes the queued presses the frame's list, and GetKeyDown
 * and Consume work on that list until the next PreUpdate. For adds the system when the scene has
 * none, while Find never does.
 */
#include "engine/input/KeyInput.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/input/InputSystem.h"
#include "engine/scene/Scene.h"

namespace {
constexpr std::array<std::pair<KeyCode, std::string_view>, 8> kKeyNames{{
    {KeyCode::LeftArrow, "left"},
    {KeyCode::RightArrow, "right"},
    {KeyCode::UpArrow, "up"},
    {KeyCode::DownArrow, "down"},
    {KeyCode::Return, "enter"},
    {KeyCode::Space, "space"},
    {KeyCode::Escape, "escape"},
    {KeyCode::Tab, "tab"},
}};
constexpr std::array<std::pair<KeyCode, std::string_view>, 9> kPadNames{{
    {KeyCode::PadA, "a"},
    {KeyCode::PadB, "b"},
    {KeyCode::PadX, "x"},
    {KeyCode::PadY, "y"},
    {KeyCode::PadLeft, "left"},
    {KeyCode::PadRight, "right"},
    {KeyCode::PadUp, "up"},
    {KeyCode::PadDown, "down"},
    {KeyCode::PadStart, "start"},
}};
} // namespace

// The flag picks the table because left, right, up and down are in both. The match is exact, so
// "Left" gives nullopt.
std::optional<KeyCode> KeyCodeFromName(std::string_view name, bool pad)
{
    if (pad) {
        for (const auto& [key, n] : kPadNames)
            if (n == name)
                return key;
    } else {
        for (const auto& [key, n] : kKeyNames)
            if (n == name)
                return key;
    }
    return std::nullopt;
}

// Pad names carry a "pad." prefix, which KeyCodeFromName does not accept.
const char* KeyCodeName(KeyCode key)
{
    switch (key) {
    case KeyCode::LeftArrow: return "left";
    case KeyCode::RightArrow: return "right";
    case KeyCode::UpArrow: return "up";
    case KeyCode::DownArrow: return "down";
    case KeyCode::Return: return "enter";
    case KeyCode::Space: return "space";
    case KeyCode::Escape: return "escape";
    case KeyCode::Tab: return "tab";
    case KeyCode::PadA: return "pad.a";
    case KeyCode::PadB: return "pad.b";
    case KeyCode::PadX: return "pad.x";
    case KeyCode::PadY: return "pad.y";
    case KeyCode::PadLeft: return "pad.left";
    case KeyCode::PadRight: return "pad.right";
    case KeyCode::PadUp: return "pad.up";
    case KeyCode::PadDown: return "pad.down";
    case KeyCode::PadStart: return "pad.start";
    }
    return "?";
}

// Relies on the enum order: a keyboard key added after PadA would count as a pad key.
bool IsPadKey(KeyCode key) { return key >= KeyCode::PadA; }

KeyInput* KeyInput::For(Scene& scene)
{
    if (KeyInput* existing = scene.GetSystem<KeyInput>())
        return existing;
    return scene.AddSystem<KeyInput>();
}

KeyInput* KeyInput::Find(const Scene* scene) { return scene ? scene->GetSystem<KeyInput>() : nullptr; }

void KeyInput::Queue(KeyCode key) { m_queue.push_back(key); }

bool KeyInput::GetKeyDown(KeyCode key) const { return std::find(m_down.begin(), m_down.end(), key) != m_down.end(); }

bool KeyInput::Consume(KeyCode key)
{
    const auto it = std::find(m_down.begin(), m_down.end(), key);
    if (it == m_down.end())
        return false;
    // Removes one entry, so a key queued twice for the same frame can be taken twice.
    m_down.erase(it);
    return true;
}

void KeyInput::PreUpdate()
{
    // Replaces the list, so presses nobody took last frame lapse here.
    m_down.assign(m_queue.begin(), m_queue.end());
    m_queue.clear();
    // A frame without presses leaves both flags alone; otherwise the last press decides, so Tab
    // then PadA sets m_usedPad.
    if (!m_down.empty()) {
        m_usingKeys = true;
        m_usedPad = IsPadKey(m_down.back());
    }
}
