#pragma once
// The flow's part of the scene: the world (light, home hall, the workplace with its
// backdrop, clouds and the four scenery roots, the scan effect), the camera rig, and the
// two managers that run the flow (CameraManager, GameManager) with their scene values.
//
// Layout: the home hall stands at the world origin; the workplace, where every level kind
// is played, at kWorkplaceOrigin. The check-in, bag and passenger roots all sit at the
// workplace origin (only one is shown at a time); the passenger root also holds the runway
// and the plane that DAY_END films. The backdrop behind the workplace is drawn with the
// three materials the flow controller tints: the general background (light colour), the
// sky ("_TintColor": the destination's colour) and the city skyline ("_MainTex": the
// destination's picture).
//
// The bag scenery itself is built by its own builder into `bagRoot`; ConnectBagScenery
// then hands its managers to the flow controller and frames the bag cameras on it.
#include <glm/vec3.hpp>
#include <vector>

#include "engine/render/Material.h"
#include "game/scene/CameraRig.h"

class CameraManager;
class GameManager;
class GameObject;
class Scene;

inline constexpr glm::vec3 kWorkplaceOrigin{60.0f, 0.0f, 0.0f};

struct FlowScene {
    GameManager* gameManager = nullptr;
    CameraManager* cameraManager = nullptr;
    CameraRig cameras;
    GameObject* homeRoot = nullptr;      // "HomeScenery"
    GameObject* checkInRoot = nullptr;   // "CheckLuggagesScenery" (empty for now)
    GameObject* bagRoot = nullptr;       // "ScanLuggagesScenery"
    GameObject* passengerRoot = nullptr; // "ScanPassengersScenery": runway and plane
    GameObject* scanFx = nullptr;        // "ScanFx" in the bag root
    std::vector<GameObject*> clouds;
    MaterialPtr backgroundGeneral, sky, cityBackdrop;
};

// Builds the world, the cameras and the two managers (under `managers`). Call inside the
// scene's build, after the state machine exists and before the level sceneries.
FlowScene BuildFlowScene(Scene& scene, GameObject* managers);

// Colours of the light: the first two levels of a contract, then the later ones.
Color NoonLightColor();
Color AfternoonLightColor();
