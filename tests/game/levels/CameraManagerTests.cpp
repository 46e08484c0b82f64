/*
 * Checks how the camera director picks a virtual camera for a game state and how it shakes the
 * view. The fixture builds a small scene whose state changes reach the director through its table
 * of linked cameras; a listener notes the state and the active camera at the moment a switch is
 * announced, which lets the tests check the order of events. Shakes are followed frame by frame
 * along two paths: through the noise stages while the brain is enabled, and on the real camera's
 * transform when it is not.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "game/core/StateManager.h"
#include "game/levels/CameraManager.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

// A state machine, a main camera with its brain, three virtual cameras (the last without a
// noise stage) and the director with a table linking two states.
class CameraManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Time and the random generator are global, so both are reset here to keep one test from
        // influencing the next and to make the shake directions repeatable.
        Time::Reset();
        Random::InitState(7);
        Scene::BuildScope build(scene);
        states = scene.CreateObject("StateManager")->AddComponent<StateManager>();
        GameObject* main = scene.CreateObject("Main Camera");
        main->SetTag("MainCamera");
        main->transform()->SetPosition({1, 2, 3});
        main->AddComponent<Camera>();
        brain = main->AddComponent<CameraBrain>();
        GameObject* parent = scene.CreateObject("VirtualCameras");
        home = Vcam(parent, "CM_Home", {0, 5, -10}, true);
        scan = Vcam(parent, "CM_BagScan", {20, 3, 0}, true);
        plain = Vcam(parent, "CM_Plain", {-20, 3, 0}, false);
        scan->gameObject()->SetActive(false); // an inactive camera is collected too

        director = scene.CreateObject("CameraManager")->AddComponent<CameraManager>();
        // Set while the build scope is still open, so the table and the parent are in place before
        // the director's creation hooks run.
        director->m_virtualCameras = parent;
        director->m_autolinkedCameras = {{GameState::MENU, home},
                                         {GameState::LUGGAGES_SCAN, scan},
                                         {GameState::LUGGAGES_SCAN, home}}; // never reached
        // Records the active camera during the event itself; reading it after the state change
        // could not tell whether the event came before or after the switch.
        director->OnBlendFinished.Subscribe([this] {
            seen.push_back({states->CurrentState(), director->ActiveCamera()});
        });
    }
    // The time scale is global too and would otherwise carry over into later tests.
    void TearDown() override { Time::SetTimeScale(1.0f); }

    static VirtualCamera* Vcam(GameObject* parent, const char* name, glm::vec3 position, bool noise)
    {
        GameObject* o = parent->CreateChild(name);
        o->transform()->SetPosition(position);
        auto* v = o->AddComponent<VirtualCamera>();
        // The gains start at 0 so that the camera is at rest and a later value above 0 can come
        // from a shake alone.
        if (noise) {
            CameraNoise* n = v->AddNoise();
            n->SetAmplitudeGain(0.0f);
            n->SetFrequencyGain(0.0f);
        }
        return v;
    }
    void Run(float seconds)
    {
        // Rounds to the nearest whole frame, since 0.35 s divided by the frame time may land just
        // below 21 and would be cut to 20.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i)
            scene.Frame(kFrame);
    }

    struct Seen {
        GameState state;
        VirtualCamera* activeBefore;
    };

    Scene scene;
    StateManager* states = nullptr;
    CameraBrain* brain = nullptr;
    VirtualCamera* home = nullptr;
    VirtualCamera* scan = nullptr;
    VirtualCamera* plain = nullptr;
    CameraManager* director = nullptr;
    std::vector<Seen> seen;
};
} // namespace

TEST_F(CameraManagerTest, CollectsEveryCameraAndTheBrainOfTheMainCamera)
{
    EXPECT_EQ(director->VirtualCameras().size(), 3u) << "inactive cameras are collected too";
    EXPECT_EQ(director->GetBrain(), brain);
    EXPECT_TRUE(director->IsVirtualCameraDriven());
    // Disabling the brain is enough to hand control back; the virtual cameras themselves stay as
    // they are.
    brain->SetEnabled(false);
    EXPECT_FALSE(director->IsVirtualCameraDriven());
    EXPECT_EQ(director->GetCameraFromState(GameState::LUGGAGES_SCAN), scan) << "the first row wins";
    EXPECT_EQ(director->GetCameraFromState(GameState::SHOP), nullptr);
}

TEST_F(CameraManagerTest, ALinkedStateRaisesOneSwitchBeforeTheCamerasChange)
{
    states->ChangeState(GameState::LUGGAGES_SCAN);
    ASSERT_EQ(seen.size(), 1u) << "exactly once, although two rows name the state";
    EXPECT_EQ(seen[0].state, GameState::LUGGAGES_SCAN) << "listeners see the new state in force";
    EXPECT_EQ(seen[0].activeBefore, nullptr) << "raised before the switch";
    EXPECT_EQ(director->ActiveCamera(), scan);
    EXPECT_TRUE(scan->gameObject()->activeSelf());
    // The chosen camera gets priority 0 and the others 100, so the switch works through active and
    // inactive objects rather than through the priorities.
    EXPECT_EQ(scan->priority(), 0);
    for (VirtualCamera* other : {home, plain}) {
        EXPECT_FALSE(other->gameObject()->activeSelf()) << other->name();
        EXPECT_EQ(other->priority(), 100) << other->name();
    }
    // Three seconds leave room for the blend to finish before the position is compared.
    Run(3.0f);
    EXPECT_EQ(brain->ActiveVirtualCamera(), scan) << "the only live camera, whatever its priority";
    EXPECT_LT(glm::distance(brain->transform()->position(), glm::vec3(20, 3, 0)), 1e-3f);

    // A state without a row changes nothing and raises nothing.
    states->ChangeState(GameState::SHOP);
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(director->ActiveCamera(), scan);

    states->ChangeState(GameState::MENU);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].activeBefore, scan);
    EXPECT_EQ(director->ActiveCamera(), home);
}

TEST_F(CameraManagerTest, AnUnknownNameSwitchesEveryCameraOffAndKeepsTheActiveOne)
{
    director->SwitchToVirtualCamera("CM_Home");
    // No camera has this name, so all of them go off, while ActiveCamera() goes on naming the last
    // one that matched.
    director->SwitchToVirtualCamera("CM_Nowhere");
    EXPECT_EQ(seen.size(), 2u) << "the switch is announced even when nothing matches";
    EXPECT_EQ(director->ActiveCamera(), home);
    for (VirtualCamera* v : {home, scan, plain})
        EXPECT_FALSE(v->gameObject()->activeSelf()) << v->name();
}

TEST_F(CameraManagerTest, ARowWhoseCameraIsGoneStillSwitchesAndSaysSo)
{
    // Leaves the table with a row whose camera is dead. The director must still announce the
    // switch, as other code waits for it, and log a warning.
    scene.DestroyImmediate(scan->gameObject());
    const std::size_t cursor = Log::TotalWritten();
    states->ChangeState(GameState::LUGGAGES_SCAN);
    EXPECT_EQ(seen.size(), 1u) << "the play state's first movement hangs on this switch";
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "the camera linked to LUGGAGES_SCAN no longer exists"));
    EXPECT_GT(Log::TotalWritten(), cursor);
    EXPECT_FALSE(home->gameObject()->activeSelf());
}

TEST_F(CameraManagerTest, ShakeThroughTheNoiseStageRaisesTheGainsForItsDuration)
{
    director->Shake(0.4f, 2.0f);
    for (VirtualCamera* v : {home, scan}) {
        EXPECT_FLOAT_EQ(v->GetNoise()->amplitudeGain(), 1.0f) << v->name();
        EXPECT_FLOAT_EQ(v->GetNoise()->frequencyGain(), 2.0f) << "frequency gain is the amplitude asked";
    }
    EXPECT_EQ(plain->GetNoise(), nullptr) << "a camera without a noise stage gets none";
    Run(0.35f);
    EXPECT_FLOAT_EQ(home->GetNoise()->amplitudeGain(), 1.0f) << "still shaking before 0.4 s";
    Run(0.1f);
    for (VirtualCamera* v : {home, scan}) {
        EXPECT_FLOAT_EQ(v->GetNoise()->amplitudeGain(), 0.0f) << v->name();
        EXPECT_FLOAT_EQ(v->GetNoise()->frequencyGain(), 0.0f) << v->name();
    }

    // Two shakes close together: the first to end stops both.
    director->Shake(0.4f, 2.0f);
    // The second shake starts at 0.2 s and would by itself last until 0.6 s. The check at 0.45 s
    // lies after the first one's end at 0.4 s, so gains of 0 show that the first end stopped both.
    Run(0.2f);
    director->Shake(0.4f, 3.0f);
    EXPECT_FLOAT_EQ(home->GetNoise()->frequencyGain(), 3.0f);
    Run(0.25f);
    EXPECT_FLOAT_EQ(home->GetNoise()->amplitudeGain(), 0.0f);
}

TEST_F(CameraManagerTest, WithoutABrainTheShakeJoltsTheRealCameraAndPutsItBack)
{
    // With the brain off, the noise stages have no effect on the picture, so the shake has to move
    // the camera's own transform.
    brain->SetEnabled(false);
    Transform* camera = brain->transform();
    const glm::vec3 start = camera->localPosition();
    director->Shake(0.4f, 2.0f);
    int jolts = 0;
    // 20 frames are about 0.33 s and stay within the 0.4 s shake. The offset is read before the
    // frame is run, so the first reading may still be 0; the check below allows two such misses.
    for (int i = 0; i < 20; ++i) {
        const float offset = glm::distance(camera->localPosition(), start);
        if (offset > 0.0f) {
            EXPECT_NEAR(offset, 2.0f, 1e-4f) << "a random direction scaled to the amplitude";
            ++jolts;
        }
        scene.Frame(kFrame);
    }
    EXPECT_GE(jolts, 20 - 2) << "a jolt every frame of the shake";
    Run(0.5f);
    // Compared exactly: the position has to be restored from the stored value, because adding and
    // subtracting offsets could leave a small drift.
    EXPECT_EQ(camera->localPosition(), start) << "back at its own remembered start";
    EXPECT_FLOAT_EQ(home->GetNoise()->amplitudeGain(), 0.0f) << "the noise stage is not touched";
}
