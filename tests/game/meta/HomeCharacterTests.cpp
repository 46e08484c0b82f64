// The home officer's place: an anchor that puts itself under a point of the screen, measured
// the first time the menu is shown once the camera stands still.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "game/core/StateManager.h"
#include "game/meta/HomeCharacter.h"
#include "game/presentation/PlaceFromScreenPosition.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFloorLayer = 10;
} // namespace

TEST(HomeCharacter, StandsWhereItsAnchorLandsUnderItsScreenPointInTheFirstStillMenu)
{
    Time::Reset();
    Screen::SetResolution(1080, 1920);
    Scene scene;
    StateManager* states = nullptr;
    HomeCharacter* officer = nullptr;
    GameObject* place = nullptr;
    GameObject* camera = nullptr;
    {
        Scene::BuildScope build(scene);
        states = scene.CreateObject("StateManager")->AddComponent<StateManager>();
        camera = scene.CreateObject("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<Camera>();
        camera->transform()->SetPosition({0, 3, -7});
        camera->transform()->LookAt({0, 0, 3});
        GameObject* hall = scene.CreateObject("Hall");
        GameObject* floor = hall->CreateChild("Floor");
        floor->SetLayer(kFloorLayer);
        floor->transform()->SetLocalPosition({0, -0.1f, 0});
        floor->AddComponent<BoxCollider>()->SetSize({24, 0.2f, 20});
        // A wall on another layer in the way: the ray sees the floor only.
        GameObject* wall = hall->CreateChild("Desk");
        wall->transform()->SetLocalPosition({0, 1, 0});
        wall->AddComponent<BoxCollider>()->SetSize({4, 2, 0.5f});
        place = hall->CreateChild("OfficerSpot");
        auto* fromScreen = place->AddComponent<PlaceFromScreenPosition>();
        fromScreen->m_raycastLayer = kFloorLayer;
        fromScreen->screenPosition = {0.75f, 0.3f};
        place->SetActive(false);
        GameObject* body = hall->CreateChild("Officer");
        body->transform()->SetLocalPosition({0, 0, 3});
        officer = body->AddComponent<HomeCharacter>();
        officer->m_place = place;
    }
    scene.Frame(kFrame);
    const glm::vec3 before = officer->transform()->localPosition();
    states->ChangeState(GameState::CONTRACT);
    for (int i = 0; i < 5; ++i)
        scene.Frame(kFrame);
    EXPECT_EQ(officer->transform()->localPosition(), before) << "placed only in the menu";

    states->ChangeState(GameState::MENU);
    for (int i = 0; i < 5; ++i)
        scene.Frame(kFrame);
    const glm::vec3 at = officer->transform()->localPosition();
    EXPECT_NEAR(at.y, 0.0f, 1e-3f) << "on the floor's top";
    EXPECT_GT(at.x, 0.5f) << "right of the middle, as its screen point";
    // Seen from the camera, he stands at the screen point.
    const glm::vec3 seen = Camera::main()->WorldToScreenPoint(officer->transform()->position());
    EXPECT_NEAR(seen.x / 1080.0f, 0.75f, 0.01f);
    EXPECT_NEAR(seen.y / 1920.0f, 0.3f, 0.01f);

    // Measured once: the camera moving later changes nothing, and the menu puts him back there.
    camera->transform()->SetPosition({2, 5, -9});
    states->ChangeState(GameState::SHOP);
    officer->transform()->SetLocalPosition({5, 0, 5});
    states->ChangeState(GameState::MENU);
    for (int i = 0; i < 5; ++i)
        scene.Frame(kFrame);
    EXPECT_EQ(officer->transform()->localPosition(), at);
}
