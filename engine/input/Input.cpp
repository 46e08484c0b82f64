/*
 * Forwards static input calls to the systems of the current scene. Reads go through Find, which
 * leaves a scene without an input system as it is, and fall back to empty values. The queueing
 * calls go through For, which supplies the system when needed, and fail only for lack of a scene
 * or when the system refuses the request.
 */
#include "engine/input/Input.h"

#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyInput.h"
#include "engine/scene/Scene.h"

namespace {
InputSystem* Current() { return InputSystem::Find(Scene::Current()); }

bool KnownButton(std::string_view name)
{
    if (name == "Fire1")
        return true;
    // The set lives as long as the program, so a misspelt name polled every frame is logged once.
    static std::set<std::string, std::less<>> reported;
    if (reported.insert(std::string(name)).second)
        Log::Error("Input: unknown virtual button \"" + std::string(name) + "\" (known: \"Fire1\")");
    return false;
}
} // namespace

int Input::touchCount()
{
    const InputSystem* s = Current();
    return s ? static_cast<int>(s->touches().size()) : 0;
}

Touch Input::GetTouch(int index)
{
    const InputSystem* s = Current();
    // With no input system touchCount() is 0, so the error text below is still valid. The sign is
    // tested before the cast to an unsigned index.
    if (!s || index < 0 || index >= static_cast<int>(s->touches().size())) {
        Log::Error("Input::GetTouch: index " + std::to_string(index) + " is outside the " +
                   std::to_string(touchCount()) + " touches of this frame");
        return Touch{};
    }
    return s->touches()[static_cast<std::size_t>(index)];
}

const std::vector<Touch>& Input::touches()
{
    // Static because the function returns a reference, which must outlive the call.
    static const std::vector<Touch> none;
    const InputSystem* s = Current();
    return s ? s->touches() : none;
}

glm::vec2 Input::mousePosition()
{
    const InputSystem* s = Current();
    return s ? s->mousePosition() : glm::vec2(0.0f);
}

bool Input::GetMouseButton(int button)
{
    const InputSystem* s = Current();
    return button == 0 && s && s->mouseButton();
}

bool Input::GetMouseButtonDown(int button)
{
    const InputSystem* s = Current();
    return button == 0 && s && s->mouseButtonDown();
}

bool Input::GetMouseButtonUp(int button)
{
    const InputSystem* s = Current();
    return button == 0 && s && s->mouseButtonUp();
}

// The name is checked first, so an unknown one is reported even while the button is up.
bool Input::GetButton(std::string_view name) { return KnownButton(name) && GetMouseButton(0); }
bool Input::GetButtonDown(std::string_view name) { return KnownButton(name) && GetMouseButtonDown(0); }
bool Input::GetButtonUp(std::string_view name) { return KnownButton(name) && GetMouseButtonUp(0); }

RequestResult Input::QueueTouch(TouchPhase phase, float x, float y, int fingerId)
{
    Scene* scene = Scene::Current();
    if (!scene)
        return RequestResult::Fail("there is no scene to receive the touch");
    return InputSystem::For(*scene)->QueueTouch(phase, {x, y}, fingerId);
}

RequestResult Input::QueueKey(KeyCode key)
{
    Scene* scene = Scene::Current();
    if (!scene)
        return RequestResult::Fail("there is no scene to receive the key");
    // Unlike touches, a key is not checked against earlier ones, so this succeeds whenever there
    // is a scene.
    KeyInput::For(*scene)->Queue(key);
    return RequestResult::Ok();
}

bool Input::GetKeyDown(KeyCode key)
{
    const KeyInput* keys = KeyInput::Find(Scene::Current());
    return keys && keys->GetKeyDown(key);
}

RequestResult Input::QueuePointerMove(float x, float y)
{
    Scene* scene = Scene::Current();
    if (!scene)
        return RequestResult::Fail("there is no scene to receive the pointer");
    return InputSystem::For(*scene)->QueuePointerMove({x, y});
}
