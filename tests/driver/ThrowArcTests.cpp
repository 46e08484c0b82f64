// A rejected bag or suitcase is thrown off in an arc that stays clear of the HUD's clock
// (the top-right pill): the arc, followed from where the object is thrown until it falls
// out of the play shot, never passes through the clock's corner of the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/glm.hpp>
#include <string>

#include "DriverSupport.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/levels/bags/Bag.h"
#include "game/levels/bags/ConveyorBeltManager.h"
#include "game/levels/checkin/LuggageToCheck.h"
#include "game/levels/checkin/LuggagesCheckLevelManager.h"
#include "game/scene/CameraRig.h"
#include "game/scene/GameApp.h"

namespace {
// The clock's pill, as fractions of the screen from the bottom left: 290 x 120 canvas units
// 36 in from the top-right corner of the 1080 x 1920 reference canvas, with a margin.
constexpr float kClockLeft = (1080.0f - 36.0f - 290.0f - 20.0f) / 1080.0f;
constexpr float kClockBottom = 1.0f - (36.0f + 120.0f + 20.0f) / 1920.0f;

struct Arc {
    const char* shot;  // the play state's virtual camera
    bool bag;          // a bag off the X-ray belt, else a suitcase off the scale
    glm::vec3 impulse; // on a body of mass 1
};

class ThrowArc : public ::testing::TestWithParam<Arc> {};

GameObject* Shot(const Scene& scene, const std::string& name)
{
    for (VirtualCamera* vcam : scene.FindObjectsOfType<VirtualCamera>(true))
        if (vcam->gameObject()->name() == name)
            return vcam->gameObject();
    return nullptr;
}

// Where the bag stops for judgement, and the suitcase on the scale.
GameObject* ThrownFrom(const Scene& scene, bool bag)
{
    if (bag) {
        const ConveyorBeltManager* belt = scene.FindObjectOfType<ConveyorBeltManager>(true);
        return belt ? belt->gameObject()->Find(ConveyorBeltManager::kStopTriggerName) : nullptr;
    }
    const LuggagesCheckLevelManager* level = scene.FindObjectOfType<LuggagesCheckLevelManager>(true);
    return level ? level->m_checkPositionTransform.get() : nullptr;
}
} // namespace

TEST_P(ThrowArc, StaysClearOfTheClock)
{
    const Arc& arc = GetParam();
    TempDir dir;
    LaunchOptions options;
    options.dataDir = dir.path();
    GameApp app(options);
    std::string error;
    ASSERT_TRUE(app.Launch(error)) << error;

    // The main camera where the play shot stands.
    GameObject* shot = Shot(app.scene(), arc.shot);
    ASSERT_NE(shot, nullptr) << arc.shot;
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    camera->transform()->SetPosition(shot->transform()->position());
    camera->transform()->SetRotation(shot->transform()->rotation());
    if (const VirtualCamera* vcam = shot->GetComponent<VirtualCamera>())
        camera->SetFieldOfView(vcam->lens().fieldOfView);

    GameObject* from = ThrownFrom(app.scene(), arc.bag);
    ASSERT_NE(from, nullptr);
    const glm::vec3 start = from->transform()->position() + glm::vec3(0.0f, 0.4f, 0.0f); // the object's middle
    const glm::vec3 start0 = camera->WorldToViewportPoint(start);
    ASSERT_GT(start0.z, 0.0f);
    ASSERT_TRUE(start0.x > 0.0f && start0.x < 1.0f && start0.y > 0.0f && start0.y < 1.0f)
        << "the thrown object starts on screen";

    const glm::vec3 gravity = Physics::gravity();
    // Followed until it is off the screen or under the floor, out of sight.
    bool gone = false;
    float highest = 0.0f;
    for (float t = 0.0f; t < 6.0f && !gone; t += 1.0f / 120.0f) {
        const glm::vec3 p = start + arc.impulse * t + 0.5f * gravity * t * t;
        const glm::vec3 v = camera->WorldToViewportPoint(p);
        ASSERT_GT(v.z, 0.0f) << "in front of the camera at t = " << t;
        EXPECT_FALSE(v.x > kClockLeft && v.y > kClockBottom)
            << "over the clock at t = " << t << " (" << v.x << ", " << v.y << ")";
        highest = std::max(highest, v.y);
        gone = v.x < 0.0f || v.x > 1.0f || v.y < 0.0f || p.y < -1.0f;
    }
    EXPECT_TRUE(gone) << "the arc ends out of sight";
    EXPECT_LT(highest, kClockBottom) << "the arc stays under the top bar";
}

INSTANTIATE_TEST_SUITE_P(BagAndSuitcase, ThrowArc,
                         ::testing::Values(Arc{CameraNames::kBagScan, true, Bag::kThrowImpulse},
                                           Arc{CameraNames::kCheckIn, false, LuggageToCheck::kThrowImpulse}),
                         [](const ::testing::TestParamInfo<Arc>& info) {
                             return info.index == 0 ? "Bag" : "Suitcase";
                         });
