/*
 * Lines up boxes on the view axis of a camera and checks which of them a screen point picks, first
 * by asking the PhysicsRaycaster directly and then by sending touches through the InputSystem for
 * whole frames. Screen points are pixels of the 1080 x 1920 size set at the start, so (540, 960)
 * looks straight along +Z from the camera at z = -10.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PointerHandlers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsRaycaster.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenSize.h"
#include "engine/scene/Scene.h"

namespace {
struct Button : public Component, public IPointerDownHandler, public IPointerUpAsButtonHandler {
    std::vector<std::string> calls;
    void OnPointerDown(const PointerEventData&) override { calls.push_back("down"); }
    void OnPointerUpAsButton(const PointerEventData&) override { calls.push_back("upAsButton"); }
};
} // namespace

// Taps on 3D objects: the nearest solid collider under the finger gets the pointer events;
// the trigger volume in front of it does not swallow the tap, and layers the camera does not
// draw are not hit.
TEST(PhysicsRaycaster, TheNearestColliderUnderTheFingerGetsThePress)
{
    Time::Reset();
    ScreenSize::Set(1080, 1920);
    Scene scene;
    GameObject* main = scene.CreateObject("Main Camera");
    main->SetTag("MainCamera");
    main->transform()->SetPosition({0, 0, -10});
    Camera* camera = main->AddComponent<Camera>();
    PhysicsRaycaster* raycaster = main->AddComponent<PhysicsRaycaster>();

    // Returns the collider, so that a caller can make it a trigger or go on to its object.
    auto box = [&](const char* name, glm::vec3 position, int layer) {
        GameObject* o = scene.CreateObject(name);
        o->transform()->SetPosition(position);
        o->SetLayer(layer);
        return o->AddComponent<BoxCollider>();
    };
    box("StopTrigger", {0, 0, -5}, 0)->SetIsTrigger(true);
    // Nearer to the camera than the button and solid, so only its layer, taken out of the culling
    // mask below, keeps it from being hit.
    box("HiddenXray", {0, 0, -2}, 12);
    Button* approve = box("ApproveButton", {0, 0, 0}, 0)->gameObject()->AddComponent<Button>();
    box("Wall", {0, 0, 5}, 0);
    camera->SetCullingMask(~(1u << 12));

    const glm::vec2 centre{540, 960};
    auto hit = raycaster->Raycast(centre);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->gameObject->name(), "ApproveButton");
    // The distance counts from the near plane, not from the camera: the button's front face at z =
    // -0.5 is 9.5 from z = -10, less the near clip distance.
    EXPECT_NEAR(hit->distance, 9.5f - camera->nearClipPlane(), 1e-3f);
    EXPECT_NEAR(hit->worldPosition.z, -0.5f, 1e-4f);
    EXPECT_FALSE(raycaster->Raycast({540, 1919}).has_value()) << "nothing up there";
    EXPECT_FALSE(raycaster->Raycast({-5, 960}).has_value()) << "outside the viewport";

    InputSystem* input = InputSystem::For(scene);
    ASSERT_TRUE(input->QueueTouch(TouchPhase::Began, centre));
    scene.Frame(1 / 60.f);
    ASSERT_TRUE(input->QueueTouch(TouchPhase::Ended, centre));
    scene.Frame(1 / 60.f);
    // The wall behind the button and the two boxes in front of it take nothing from the tap, and
    // each event arrives once.
    EXPECT_EQ(approve->calls, (std::vector<std::string>{"down", "upAsButton"}));

    main->GetComponent<PhysicsRaycaster>()->SetEnabled(false);
    ASSERT_TRUE(input->QueueTouch(TouchPhase::Began, centre));
    scene.Frame(1 / 60.f);
    // Still the two calls of the first tap: the new press added none.
    EXPECT_EQ(approve->calls.size(), 2u) << "a disabled raycaster is not asked";
}
