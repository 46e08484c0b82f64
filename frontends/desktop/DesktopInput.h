#pragma once
// Mouse and touch events of the window as the engine's finger input: the left mouse button
// and the first finger on a touch screen are finger 0 (and the pointer), further fingers
// 1..9. Positions go from window points to drawable pixels with the origin at the bottom
// left, as the engine's screen has it. The engine's EventSystem routes them (UI first, then
// colliders under the pointer); this class only feeds Input.
//
// The full-screen ad takes a press before the game sees it; a press the game got is always
// completed (moved, released) even if an ad appears meanwhile. Losing focus cancels every
// finger.
//
// Keys and the game pad: the arrows, Enter, Space and Tab, and the pad's buttons and d-pad
// (the left stick pushed past half-way counts as the d-pad) become the engine's key presses
// (KeyInput); the pad's B is the back button, as Escape is.
#include <array>
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>

union SDL_Event;
struct SDL_Window;

class DesktopInput {
public:
    // Answers true when something over the game (the ad) took the press at that point.
    using PressFilter = std::function<bool(glm::vec2 point)>;

    DesktopInput(SDL_Window* window, PressFilter filter) : m_window(window), m_filter(std::move(filter)) {}

    // Handles a mouse, touch, key, pad or focus event; false for other events.
    bool Handle(const SDL_Event& event);
    // Forgets the fingers (new scene).
    void Reset();

    // Window points to drawable pixels, bottom-left origin.
    glm::vec2 ToPixels(float x, float y) const;

private:
    static constexpr int kFingers = 10;
    int FingerSlot(int64_t sdlFinger, bool allocate);
    void Cancel();

    void Key(int keyCode);
    void StickAxis(int axis, int value);

    SDL_Window* m_window;
    PressFilter m_filter;
    int m_stickX = 0, m_stickY = 0; // -1, 0, 1: where the left stick was pushed
    bool m_mouseDown = false;
    std::array<int64_t, kFingers> m_fingers{};
    std::array<bool, kFingers> m_fingerUsed{};
};
