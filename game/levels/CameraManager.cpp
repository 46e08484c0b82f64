/*
 * Reacts to game state changes by looking up a camera in the table and switching to it by name,
 * and runs timed shakes of the view. Awake resolves the real camera, its brain and the list of
 * virtual cameras, then subscribes to the state manager; the switches, noise gains and queries all
 * work on that list. The list is not refreshed later, so cameras are held as Refs and checked
 * before use.
 */
#include "game/levels/CameraManager.h"

#include <glm/geometric.hpp>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/core/StateManager.h"
#include "game/meta/SettingsManager.h"

namespace {
// The main camera may not be live yet while the scene's creation hooks run (cameras
// register when they are enabled), so the tagged camera is also looked up directly.
Camera* FindMainCamera(const Scene* scene)
{
    if (Camera* live = Camera::main())
        return live;
    if (!scene)
        return nullptr;
    for (Camera* c : scene->FindObjectsOfType<Camera>(true))
        if (c->gameObject()->CompareTag("MainCamera"))
            return c;
    return nullptr;
}
} // namespace

void CameraManager::Awake()
{
    SingletonMB<CameraManager>::Awake();
    // A duplicate stops before subscribing, so a state change is not handled twice. Its
    // m_stateManager stays empty, which makes OnDestroy skip the unsubscription too.
    if (IsDuplicate())
        return;
    if (!m_targetCamera)
        m_targetCamera = FindMainCamera(scene());
    if (Camera* target = m_targetCamera.get())
        m_cameraBrain = target->GetComponent<CameraBrain>();
    m_vCams.clear();
    if (GameObject* parent = m_virtualCameras.get())
        for (VirtualCamera* vcam : parent->GetComponentsInChildren<VirtualCamera>(true))
            m_vCams.emplace_back(vcam);
    if (StateManager* states = StateManager::Instance()) {
        // Kept so that OnDestroy unsubscribes from the very object subscribed to here, and skips
        // it if that object is already gone.
        m_stateManager = states;
        states->OnGameStateChanged.Subscribe(this, &CameraManager::OnGameStateChanged);
    }
}

void CameraManager::OnDestroy()
{
    if (StateManager* states = m_stateManager.get())
        states->OnGameStateChanged.Unsubscribe(this, &CameraManager::OnGameStateChanged);
}

void CameraManager::OnGameStateChanged(GameState state)
{
    // The first matching row decides and ends the search, even when its camera is gone; later rows
    // for the same state are not tried as a fallback.
    for (const StateToVCamLink& row : m_autolinkedCameras) {
        if (row.m_gameState != state)
            continue;
        VirtualCamera* vcam = row.m_virtualCamera.get();
        if (!vcam) {
            // The switch still happens (its listeners start the level's movement), but with
            // no camera to go to every camera goes off.
            Log::Warning(std::string("[CameraManager] the camera linked to ") + EnumName(state) + " no longer exists");
            SwitchToVirtualCamera({});
            return;
        }
        SwitchToVirtualCamera(vcam->gameObject()->name());
        return;
    }
}

void CameraManager::SwitchToVirtualCamera(std::string_view name)
{
    // With no collected cameras the call ends here and OnBlendFinished is not raised, so listeners
    // hear nothing.
    if (m_vCams.empty())
        return;
    OnBlendFinished.Raise();
    // Only the chosen camera stays active, so the brain goes to it although its priority
    // is the lowest. A listener above may have destroyed cameras; those are skipped.
    const std::vector<Ref<VirtualCamera>> cameras = m_vCams;
    // The loop walks a copy taken after the event, so code that runs when a camera is activated or
    // deactivated cannot upset the iteration by changing m_vCams.
    for (const Ref<VirtualCamera>& ref : cameras) {
        VirtualCamera* vcam = ref.get();
        if (!vcam)
            continue;
        // Names need to be unique among the collected cameras: each one that matches is activated,
        // and the last of them becomes m_activeCamera.
        if (vcam->gameObject()->name() == name) {
            vcam->SetPriority(0);
            vcam->gameObject()->SetActive(true);
            m_activeCamera = vcam;
        } else {
            vcam->SetPriority(100);
            vcam->gameObject()->SetActive(false);
        }
    }
}

VirtualCamera* CameraManager::GetCameraFromState(GameState state) const
{
    // Uses the same first-row rule as OnGameStateChanged, so both agree on the camera. Null means
    // either no row or a linked camera that no longer exists.
    for (const StateToVCamLink& row : m_autolinkedCameras)
        if (row.m_gameState == state)
            return row.m_virtualCamera.get();
    return nullptr;
}

bool CameraManager::IsVirtualCameraDriven() const
{
    const CameraBrain* brain = m_cameraBrain.get();
    return brain && brain->enabled();
}

std::vector<VirtualCamera*> CameraManager::VirtualCameras() const
{
    std::vector<VirtualCamera*> out;
    for (const Ref<VirtualCamera>& ref : m_vCams)
        if (VirtualCamera* vcam = ref.get())
            out.push_back(vcam);
    return out;
}

void CameraManager::Shake(float duration, float amplitude)
{
    // The player's reduced-motion setting: no shake at all.
    if (SettingsManager::ReducedMotion())
        return;
    // The method is chosen once, when the shake starts; turning the brain on or off during the
    // shake does not change it.
    if (IsVirtualCameraDriven())
        StartCoroutine(NoiseShake(duration, amplitude), "Shake");
    else
        StartCoroutine(DirectShake(duration, amplitude), "Shake");
}

void CameraManager::Noise(float amplitudeGain, float frequencyGain)
{
    for (const Ref<VirtualCamera>& ref : m_vCams) {
        VirtualCamera* vcam = ref.get();
        CameraNoise* noise = vcam ? vcam->GetNoise() : nullptr;
        if (!noise)
            continue;
        noise->SetAmplitudeGain(amplitudeGain);
        noise->SetFrequencyGain(frequencyGain);
    }
}

Routine CameraManager::NoiseShake(float duration, float amplitude)
{
    // The strength travels as the frequency gain: Shake(0.3, 2) sets gains 1 and 2 for 0.3
    // seconds. Afterwards both gains are zero, whatever they were before.
    Noise(1.0f, amplitude);
    co_await WaitForSeconds{duration};
    Noise(0.0f, 0.0f);
}

Routine CameraManager::DirectShake(float duration, float amplitude)
{
    Camera* camera = m_targetCamera.get();
    if (!camera)
        co_return;
    // The routine is suspended between frames and the camera object may be destroyed meanwhile, so
    // it is held as a Ref and looked up again on each pass.
    const Ref<GameObject> target = camera->gameObject();
    const glm::vec3 start = camera->transform()->localPosition();
    float elapsed = 0.0f;
    while (elapsed < duration) {
        GameObject* object = target.get();
        if (!object)
            co_return;
        // A random direction is scaled to a fixed length: (0.3, 0, 0.4) has length 0.5, so
        // amplitude 2 turns it into (1.2, 0, 1.6), of length 2. A zero vector gives no offset
        // instead of a division by zero.
        glm::vec3 offset{Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)};
        const float length = glm::length(offset);
        offset = length > 0.0f ? offset / length * amplitude : glm::vec3(0.0f);
        // Offsets are added to the captured start, not to the current position, so the jolts do
        // not add up to a drift.
        object->transform()->SetLocalPosition(start + offset);
        elapsed += Time::deltaTime();
        co_await EndOfFrame{};
    }
    if (GameObject* object = target.get())
        object->transform()->SetLocalPosition(start);
}
