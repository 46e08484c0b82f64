#pragma once
// Static access to the current scene's input, for game code:
//   touches        touchCount(), GetTouch(i), touches()
//   pointer        mousePosition(), GetMouseButton(0) / Down / Up, GetButton("Fire1") / Down / Up
//   feeding        QueueTouch(phase, x, y, finger) for the driver's `touch down|move|up X Y`
//                  and the desktop front end; applied at the start of the next frame
// Without a current scene every read is empty and a queued touch is refused.
#include <glm/vec2.hpp>
#include <string_view>
#include <vector>

#include "engine/core/RequestResult.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

class Input {
public:
    static int touchCount();
    // Index in [0, touchCount()); out of range logs an error and returns a Canceled touch.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    static glm::vec2 mousePosition();
    // Only button 0 exists (the finger or the left mouse button).
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Virtual buttons: "Fire1" is mouse button 0. Unknown names log one error and read false.
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);

    static RequestResult QueueTouch(TouchPhase phase, float x, float y, int fingerId = 0);
    // A key or pad button pressed: down for the next frame (KeyInput), and the UI's focus
    // follows the keys (UIFocus).
    static RequestResult QueueKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static RequestResult QueuePointerMove(float x, float y);
};
