#pragma once
// The camera director: picks the virtual camera of each game state from a table, tells the
// components that wait for it when a switch happens (OnBlendFinished) and shakes the view.
//
//   table      m_autolinkedCameras: the first row for a new state switches to its camera;
//              a state without a row leaves the camera alone and raises nothing
//   switch     SwitchToVirtualCamera(name): OnBlendFinished first (listeners already see the
//              new state), then the named camera gets priority 0 and stays the only active
//              one, so the brain blends to it; a name that matches nothing deactivates every
//              camera and keeps ActiveCamera
//   shake      Shake(duration, amplitude): through the noise stage of every virtual camera
//              (amplitude gain 1, frequency gain = amplitude) when a brain drives the view,
//              otherwise by jolting the real camera's local position every frame; both are
//              routines on this component, and overlapping shakes end at the first one's end
//
// The virtual cameras are collected once at creation (inactive ones too) from under
// m_virtualCameras; the shop (customization) also switches cameras by name.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/scene/Ref.h"
#include "game/core/GameState.h"
#include "game/core/SingletonMB.h"
#include "game/levels/StateToVCamLink.h"

class Camera;
class CameraBrain;
class StateManager;
class VirtualCamera;

class CameraManager : public SingletonMB<CameraManager> {
public:
    // --- scene values --------------------------------------------------------------------
    Ref<Camera> m_targetCamera;       // the real camera; the main camera when not set
    Ref<GameObject> m_virtualCameras; // parent of every virtual camera
    std::vector<StateToVCamLink> m_autolinkedCameras;

    // Raised at every camera switch, before the cameras change.
    Event<> OnBlendFinished;

    // --- operations ----------------------------------------------------------------------
    void SwitchToVirtualCamera(std::string_view name);
    // The camera of the first table row for `state`, or null.
    VirtualCamera* GetCameraFromState(GameState state) const;
    CameraBrain* GetBrain() const { return m_cameraBrain.get(); }
    // A brain exists and is enabled.
    bool IsVirtualCameraDriven() const;
    void Shake(float duration, float amplitude);
    // Sets the gains of the noise stage of every collected camera that has one.
    void Noise(float amplitudeGain, float frequencyGain);

    // The camera switched to last (null before the first switch or once it is gone).
    VirtualCamera* ActiveCamera() const { return m_activeCamera.get(); }
    Camera* TargetCamera() const { return m_targetCamera.get(); }
    // Every collected virtual camera that still exists, in hierarchy order.
    std::vector<VirtualCamera*> VirtualCameras() const;

    void Awake() override;
    void OnDestroy() override;

private:
    void OnGameStateChanged(GameState state);
    Routine NoiseShake(float duration, float amplitude);
    Routine DirectShake(float duration, float amplitude);

    std::vector<Ref<VirtualCamera>> m_vCams;
    Ref<CameraBrain> m_cameraBrain;
    Ref<VirtualCamera> m_activeCamera;
    Ref<StateManager> m_stateManager; // the one subscribed to, for the unsubscription
};
