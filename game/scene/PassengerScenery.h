#pragma once
// The passenger level's part of the scene: the queue and the scanner hall under the flow's
// passenger root, the passenger and VIP templates, the article catalogue, the level manager,
// its body X-ray lens and the X-ray camera.
//
// Under the passenger root ("ScanPassengersScenery"), in its space (the player looks along
// +z; passengers come from far behind the body scanner, which stands at EquipmentLayout::
// kBodyScanner, and leave towards the player):
//   Floor, QueuePath (PathCreator: the queue, ending just behind the scanner) with its
//   Stanchions, ScanPosition (inside the scanner), PassengersParent (the visible queue),
//   XrayPassengersParent (at the scan position, facing the player: the X-ray copies stand
//   there), Officer (the animator that dives on a rejected passenger, hidden but for the
//   dive), the two answer buttons "approve" and "reject" on their posts either side of the
//   exit, InstructionsBoard (InstructionsMovement, OkButton) and BoardMask, AlarmFx, ScanFx,
//   DiveFx, Spectators (two DancingCharacter), and LensPivot: a frame fixed in front of the
//   play camera holding "Scanner", the lens (its "Plane" shows the X-ray camera's picture,
//   "HandTuto" is the hint hand), and XrayCamera (the play camera's view, upside down, X-ray
//   layer only, into the lens's texture).
// Under "Managers": PassengerLevelManager, its sibling "PassengersXrayRendering"
// (PassengerXrayManager) and the article catalogue (DummyCharacter).
// Under the passenger HUD: "ScanFeedback", the label shown while an object is being scanned.
//
// The lens shows the very region of the X-ray picture it covers on the screen: the picture is
// the play camera's view rendered upside down, the lens plane shows it turned back, and the
// drag divisors (m_textureOffset) are set from the lens's depth so that moving the lens and
// moving the picture's offset stay in step.
#include <memory>
#include <vector>

#include "engine/render/RenderTexture.h"

class ButtonFeedback;
class Camera;
class DummyCharacter;
class GameObject;
class InstructionsMovement;
class PassengerLevelManager;
class PassengerXrayManager;
class PathCreator;
class Scene;
class Template;
struct FlowScene;

namespace PassengerLayout {
inline constexpr float kLensDepth = 2.5f;       // world units in front of the play camera
inline constexpr float kLensSize = 0.32f;       // world size of the lens at that depth
inline constexpr float kLensPivotScale = 0.15f; // the drag's world scale (finger and lens about 1:1)
} // namespace PassengerLayout

// The layer the lens's sphere cast hits: the hidden objects' colliders.
inline constexpr int kArticleLayer = 9;

struct PassengerScenery {
    GameObject* root = nullptr;
    PassengerLevelManager* levelManager = nullptr;
    PassengerXrayManager* xray = nullptr;
    DummyCharacter* catalogue = nullptr;
    PathCreator* path = nullptr;
    ButtonFeedback* approve = nullptr;
    ButtonFeedback* reject = nullptr;
    InstructionsMovement* board = nullptr;
    Camera* xrayCamera = nullptr;
    RenderTexturePtr xrayTexture;
    GameObject* lens = nullptr;
    std::vector<std::shared_ptr<const Template>> passengerTemplates;
    std::vector<std::shared_ptr<const Template>> vipTemplates;
};

// Builds everything above into `passengerRoot` and `managers`; `playCamera` is the virtual
// camera of the PASSENGERS state (the lens is set in front of it); the feedback label goes
// under the PASSENGERS HUD found under `uiCanvas` when given. Call inside the scene's build.
PassengerScenery BuildPassengerScenery(Scene& scene, GameObject* passengerRoot, GameObject* managers,
                                       GameObject* uiCanvas, GameObject* playCamera);

// The game scene's form: builds into the flow's passenger root, hands the level manager to
// the flow controller, turns holds on in the touch input and keeps the X-ray layer off the
// main camera.
PassengerScenery BuildPassengerScenery(Scene& scene, const FlowScene& flow);
