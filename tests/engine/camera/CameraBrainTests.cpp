/*
 * Drives a scene frame by frame and checks which virtual camera the brain makes live, and what
 * pose and field of view the main camera takes from it. The fixture builds the main camera with
 * its brain; each test adds virtual cameras, changes their settings and reads the result after
 * further frames. Blends run on game time, so frame count and time scale control them. Noise may
 * move the main camera but must leave the virtual camera's own transform alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/camera/CameraBrain.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

class CameraBrainTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Time::Reset();
        GameObject* main = scene.CreateObject("Main Camera");
        main->SetTag("MainCamera");
        camera = main->AddComponent<Camera>();
        brain = main->AddComponent<CameraBrain>();
        // Subscribed before the first frame, so even the first activation is recorded. Names are
        // stored in place of pointers, with "-" for null.
        brain->OnCameraActivated.Subscribe([this](VirtualCamera* incoming, VirtualCamera* outgoing) {
            changes.emplace_back(incoming ? incoming->name() : "-", outgoing ? outgoing->name() : "-");
        });
    }
    // The blend test ends at a time scale of 100, which must not reach the next test.
    void TearDown() override { Time::SetTimeScale(1.0f); }
    VirtualCamera* Vcam(const char* name, glm::vec3 position, int priority, float fov = 60.0f)
    {
        GameObject* o = scene.CreateObject(name);
        o->transform()->SetPosition(position);
        auto* v = o->AddComponent<VirtualCamera>();
        v->SetPriority(priority);
        v->SetFieldOfView(fov);
        return v;
    }
    void Run(float seconds)
    {
        // Rounding keeps float error from dropping a frame: 0.5 s gives 30 frames, and 0.5f -
        // kFrame gives 29.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i)
            scene.Frame(kFrame);
    }
    glm::vec3 Position() const { return brain->transform()->position(); }

    Scene scene;
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
    std::vector<std::pair<std::string, std::string>> changes;
};
} // namespace

TEST_F(CameraBrainTest, HighestPriorityIsLiveAndTiesGoToTheLatest)
{
    VirtualCamera* menu = Vcam("MenuCam", {0, 0, 0}, 10);
    VirtualCamera* scan = Vcam("ScanCam", {10, 0, 0}, 20);
    // A cut puts the camera at its new pose within one frame. The position check with nothing live
    // relies on this, as it expects x to be back at 10.
    brain->SetDefaultBlend({CameraBlendDefinition::Style::Cut, 0.0f});
    scene.Frame(kFrame);
    EXPECT_EQ(brain->ActiveVirtualCamera(), scan);
    EXPECT_EQ(Position(), glm::vec3(10, 0, 0)) << "the first camera is taken without a blend";

    menu->SetPriority(20); // same priority, given later: wins
    scene.Frame(kFrame);
    EXPECT_EQ(brain->ActiveVirtualCamera(), menu);

    // The director's switch: the chosen camera gets the lowest priority but is the only live one.
    scan->SetPriority(0);
    menu->SetPriority(100);
    menu->gameObject()->SetActive(false);
    scene.Frame(kFrame);
    EXPECT_EQ(brain->ActiveVirtualCamera(), scan);

    scan->gameObject()->SetActive(false);
    scene.Frame(kFrame);
    EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
    EXPECT_EQ(Position(), glm::vec3(10, 0, 0)) << "with nothing live the camera stays";
    // The brain had no camera in between, so this return is recorded with "-" as the outgoing one,
    // although ScanCam was also the last to be live.
    scan->gameObject()->SetActive(true);
    scene.Frame(kFrame);

    const std::vector<std::pair<std::string, std::string>> expected{
        {"ScanCam", "-"}, {"MenuCam", "ScanCam"}, {"ScanCam", "MenuCam"}, {"ScanCam", "-"}};
    EXPECT_EQ(changes, expected) << "one event per change, none for going to no camera";
}

TEST_F(CameraBrainTest, BlendsOverTheSetDurationOnGameTime)
{
    VirtualCamera* a = Vcam("Intro", {0, 0, 0}, 10, 40.0f);
    VirtualCamera* b = Vcam("Scan", {10, 0, 0}, 5, 60.0f);
    b->transform()->SetEulerAngles({0, 90, 0});
    brain->SetDefaultBlendDuration(1.0f); // ease in-out
    brain->SetCustomBlends({{"Scan", "Intro", {CameraBlendDefinition::Style::Linear, 0.5f}}});
    scene.Frame(kFrame);
    ASSERT_EQ(brain->ActiveVirtualCamera(), a);

    b->SetPriority(20);
    // This frame both starts the blend and counts towards it, so 29 more make 30 frames, or 0.5 s
    // of the 1 s blend.
    scene.Frame(kFrame);
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_EQ(brain->BlendingFrom(), a);
    Run(0.5f - kFrame);
    // Halfway through an ease in-out blend is halfway between the poses.
    EXPECT_NEAR(Position().x, 5.0f, 1e-3f);
    EXPECT_NEAR(camera->fieldOfView(), 50.0f, 1e-3f);
    EXPECT_NEAR(Math::EulerAngles(brain->transform()->rotation()).y, 45.0f, 0.01f);
    Run(0.25f);
    // After 45 frames t is 0.75, and the ease in-out curve t * t * (3 - 2t) gives 0.84375, so x is
    // about 8.44.
    EXPECT_NEAR(Position().x, 10.0f * (0.75f * 0.75f * (3 - 2 * 0.75f)), 1e-3f);
    EXPECT_TRUE(brain->IsBlending());
    // One frame beyond the full second, so rounding in the summed time can't leave the blend just
    // short of its end.
    Run(0.25f + kFrame);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_NEAR(Position().x, 10.0f, 1e-5f);
    EXPECT_NEAR(camera->fieldOfView(), 60.0f, 1e-5f);

    // Back with the custom pair blend: linear over 0.5 s.
    b->SetPriority(0);
    scene.Frame(kFrame);
    EXPECT_FLOAT_EQ(brain->blendDuration(), 0.5f);
    Run(0.25f - kFrame);
    EXPECT_NEAR(Position().x, 5.0f, 1e-3f);

    // A time scale of 100 finishes a blend within one frame; 0 holds it.
    b->SetPriority(20);
    Time::SetTimeScale(0.0f);
    Run(1.0f);
    EXPECT_TRUE(brain->IsBlending());
    // No custom pair covers Intro to Scan, so the 1 s default applies, and one frame at this scale
    // brings 1.67 s.
    Time::SetTimeScale(100.0f);
    scene.Frame(kFrame);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_NEAR(Position().x, 10.0f, 1e-5f);
}

TEST_F(CameraBrainTest, NoiseIsAddedAfterTheBlendAndScaledByItsGains)
{
    VirtualCamera* v = Vcam("Scan", {0, 2, -5}, 10);
    CameraNoise* noise = v->AddNoise();
    noise->SetAmplitudeGain(0.0f);
    noise->SetFrequencyGain(0.0f);
    Run(0.5f);
    EXPECT_EQ(Position(), glm::vec3(0, 2, -5)) << "zero gains leave the pose alone";

    // A shake: amplitude gain 1, frequency gain 2.
    noise->SetAmplitudeGain(1.0f);
    noise->SetFrequencyGain(2.0f);
    float largest = 0.0f;
    std::vector<glm::vec3> samples;
    for (int i = 0; i < 24; ++i) {
        scene.Frame(kFrame);
        samples.push_back(Position());
        largest = std::max(largest, glm::length(Position() - glm::vec3(0, 2, -5)));
    }
    EXPECT_GT(largest, 0.005f) << "the camera shakes";
    EXPECT_LT(largest, 0.5f) << "within the profile's amplitude";
    EXPECT_NE(samples.front(), samples.back());
    EXPECT_EQ(v->transform()->position(), glm::vec3(0, 2, -5)) << "noise never moves the virtual camera";

    noise->SetAmplitudeGain(0.0f);
    noise->SetFrequencyGain(0.0f);
    // One frame is enough to return to the exact pose, so noise offsets must not build up from
    // frame to frame.
    scene.Frame(kFrame);
    EXPECT_EQ(Position(), glm::vec3(0, 2, -5));
}
