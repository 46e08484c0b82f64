#pragma once
// Keys and game-pad buttons the game answers to. The front end maps its keyboard and pad
// to these; the driver names them ("left", "enter", "a" for the pad's A, ...).
#include <optional>
#include <string_view>

enum class KeyCode {
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    Return,
    Space,
    Escape,
    Tab,
    PadA,    // the pad's bottom face button: confirm
    PadB,    // right face button: back
    PadX,    // left face button
    PadY,    // top face button
    PadLeft, // the d-pad (and the left stick, pushed past half-way)
    PadRight,
    PadUp,
    PadDown,
    PadStart,
};

// Driver names: keyboard "left" "right" "up" "down" "enter" "space" "escape" "tab"; pad
// (with `pad = true`) "a" "b" "x" "y" "left" "right" "up" "down" "start".
std::optional<KeyCode> KeyCodeFromName(std::string_view name, bool pad);
const char* KeyCodeName(KeyCode key); // "left", "pad.a", ...
bool IsPadKey(KeyCode key);
