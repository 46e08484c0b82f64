#pragma once
// What the small level scenes share: hand-built content of one day with one contract of one
// `Level`, a prefs store of their own, the frame helpers, and the parts of the scene every
// level kind has (the state machine on "Managers", the view router on its canvas with the
// crossfade above it, a main camera with a brain and one still virtual camera, the flow
// controller with the level's hidden scenery root). Each kind's scene builds them in its own
// order around its own objects.
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>

#include <glm/vec3.hpp>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/core/Contract.h"
#include "game/core/DayData.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/StateManager.h"
#include "game/core/UIManager.h"
#include "game/levels/CameraManager.h"
#include "game/meta/UIFadeTransition.h"
#include "game/scene/UiBuilder.h"

template <class Level>
class LevelTestScene {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    LevelTestScene(const LevelTestScene&) = delete;
    LevelTestScene& operator=(const LevelTestScene&) = delete;

    void Frame() { scene->Frame(kFrame); }
    void Step(float seconds)
    {
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i)
            Frame();
    }
    // Frames until `done` holds (true) or `limit` seconds have passed (false); without a
    // limit, the scene's own.
    bool StepUntil(const std::function<bool()>& done, float limit)
    {
        for (float t = 0; t < limit; t += kFrame) {
            if (done())
                return true;
            Frame();
        }
        return done();
    }
    bool StepUntil(const std::function<bool()>& done) { return StepUntil(done, m_stepLimit); }
    bool ReadyForAnswer() const { return !gm->MoveObjects() && gm->AreButtonsInteractable(); }

    PrefsStore store;
    GameData data;
    DayData day;
    Contract contract;
    Level level;

    std::unique_ptr<Scene> scene;
    StateManager* states = nullptr;
    UIManager* router = nullptr;
    UIFadeTransition* fade = nullptr;
    CameraManager* cameras = nullptr;
    VirtualCamera* vcam = nullptr;
    GameManager* gm = nullptr;

protected:
    // The content around the level named `levelFile`; the random stream starts from `seed`;
    // StepUntil waits `stepLimit` seconds unless told otherwise.
    LevelTestScene(const char* levelFile, std::uint32_t seed, float stepLimit) : m_stepLimit(stepLimit)
    {
        level.fileName = levelFile;
        contract.fileName = "contracts/test.json";
        contract.MinMoney = 10;
        contract.MaxMoney = 30;
        contract.levels = {&level};
        day.fileName = "days/test.json";
        day.contracts = {&contract};
        data.daysList = {&day};
        PlayerPrefs::SetStore(&store);
        Time::Reset();
        Random::InitState(seed);
    }
    // A kind's scene calls Close first in its own destructor, so the scene goes before the
    // content and the objects the kind adds that the scene points at.
    ~LevelTestScene() { Close(); }
    void Close()
    {
        scene.reset();
        PlayerPrefs::SetStore(nullptr);
        Time::SetTimeScale(1.0f);
    }

    // A new scene with its "Managers" object holding the state machine; inside a build scope.
    GameObject* AddManagers()
    {
        GameObject* managers = scene->CreateObject("Managers");
        states = managers->CreateChild("StateManager")->AddComponent<StateManager>();
        return managers;
    }
    // The view router on "UICanvas" and the disabled crossfade canvas above it; the UI canvas.
    Canvas* AddViews(GameObject* managers)
    {
        router = managers->CreateChild("UIManager")->AddComponent<UIManager>();
        Canvas* canvas = UiBuilder::AddCanvas(*scene, "UICanvas");
        router->m_targetCanvas = canvas;
        Canvas* transition = UiBuilder::AddCanvas(*scene, "TransitionCanvas", 1000);
        transition->gameObject()->AddComponent<Image>();
        fade = transition->gameObject()->AddComponent<UIFadeTransition>();
        transition->SetEnabled(false);
        return canvas;
    }
    // The main camera with its brain and the virtual camera `shotName` at `position` looking
    // at `target`, without noise, linked to each of `shotStates`; the shot's object.
    GameObject* AddCameras(GameObject* managers, const char* shotName, glm::vec3 position, glm::vec3 target,
                           std::initializer_list<GameState> shotStates)
    {
        GameObject* cameraObject = scene->CreateObject("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->AddComponent<Camera>();
        cameraObject->AddComponent<CameraBrain>();
        GameObject* vcams = scene->CreateObject("VirtualCameras");
        GameObject* shot = vcams->CreateChild(shotName);
        shot->transform()->SetPosition(position);
        shot->transform()->LookAt(target);
        vcam = shot->AddComponent<VirtualCamera>();
        CameraNoise* noise = vcam->AddNoise();
        noise->SetAmplitudeGain(0.0f);
        noise->SetFrequencyGain(0.0f);
        cameras = managers->CreateChild("CameraManager")->AddComponent<CameraManager>();
        cameras->m_virtualCameras = vcams;
        for (GameState s : shotStates)
            cameras->m_autolinkedCameras.push_back({s, vcam});
        return shot;
    }
    // The flow controller on `data` and the level's scenery root `rootName`, inactive until
    // the flow shows it; the root.
    GameObject* AddFlow(GameObject* managers, const char* rootName)
    {
        gm = managers->CreateChild("GameManager")->AddComponent<GameManager>();
        gm->m_gameData = &data;
        GameObject* root = scene->CreateObject(rootName);
        root->SetActive(false);
        return root;
    }

private:
    float m_stepLimit;
};
