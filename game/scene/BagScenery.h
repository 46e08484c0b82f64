#pragma once
// The bag X-ray level's part of the scene: the scenery under the flow's bag root, the X-ray
// studio its camera films, the bag templates, the level manager and its HUD view.
//
// Under the bag root ("ScanLuggagesScenery", shown by the flow controller during bag
// levels), in the root's space (the belt runs along +x, the player looks along +z):
//   Floor, Belt (the visible belt, its texture scrolling while the bags move; BeltMotor),
//   BeltManager (ConveyorBeltManager) with StopTrigger at x = 0 and BagsParent,
//   DestroyTrigger (DestroyLuggageTrigger) far down the belt, ScannerTunnel around the stop,
//   ScannerScreen showing the X-ray camera's picture, ControlDesk with the two answer
//   buttons "approve" (green) and "reject" (red) (ButtonFeedback, colliders), Desk
//   (DesktopManager) with a DeskObject per desk item of data/desktop_items.json,
//   InstructionsBoard (InstructionsMovement, with its OkButton) and BoardMask,
//   XrayStudio (far behind the player's cameras): XrayBelt (LuggagesXrayManager),
//   XrayBagsParent and XrayCamera (rendering into the screen's texture, X-ray layer only)
// Under "Managers": LuggagesScanLevelManager (it must keep running while the scenery is
// hidden, for its end routine).
// Under the UI canvas: the HUD "InGameView" (UIView::LUGGAGES_SCAN).
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/render/RenderTexture.h"

class ButtonFeedback;
class Camera;
class ConveyorBeltManager;
class DesktopManager;
class GameObject;
class InGameView;
class InstructionsMovement;
class LuggagesScanLevelManager;
class LuggagesXrayManager;
class Scene;
class Template;
struct FlowScene;

// Where things stand, in the bag root's space.
namespace BagLayout {
inline constexpr float kBeltTop = 0.92f;
inline constexpr glm::vec3 kStopPosition{0.0f, kBeltTop, 0.0f};
inline constexpr glm::vec3 kApproveButton{0.9f, 1.0f, -1.6f};
inline constexpr glm::vec3 kRejectButton{-0.9f, 1.0f, -1.6f};
inline constexpr glm::vec3 kScreenCentre{0.0f, 3.9f, 0.66f};
inline constexpr glm::vec3 kBoardPosition{0.0f, 2.55f, -1.3f};
inline constexpr glm::vec3 kXrayStudio{0.0f, 0.0f, -300.0f};
// The bag spacing on both rows (the level manager's SpawnOffset).
inline constexpr float kSpawnOffset = 2.5f;
} // namespace BagLayout

// The layer only the X-ray camera renders.
inline constexpr int kXrayLayer = 8;
inline constexpr const char* kXrayLayerName = "Xray";

struct BagScenery {
    GameObject* root = nullptr;
    LuggagesScanLevelManager* levelManager = nullptr;
    ConveyorBeltManager* belt = nullptr;
    LuggagesXrayManager* xray = nullptr;
    ButtonFeedback* approve = nullptr;
    ButtonFeedback* reject = nullptr;
    InstructionsMovement* board = nullptr;
    DesktopManager* desk = nullptr;
    Camera* xrayCamera = nullptr;
    RenderTexturePtr xrayTexture;
    InGameView* hud = nullptr;
    std::vector<std::shared_ptr<const Template>> bagTemplates;
};

// Builds everything above into `bagRoot` and `managers`, with the bag templates of the
// running content's catalogue (ContentDatabase::Current(); none without content), and the
// HUD under `uiCanvas` when given. Call inside the scene's build.
BagScenery BuildBagScenery(Scene& scene, GameObject* bagRoot, GameObject* managers, GameObject* uiCanvas);

// The game scene's form: builds into the flow's bag root, finds "Managers" and the UI canvas
// by name, and hands the level manager and the X-ray mover to the flow controller.
BagScenery BuildBagScenery(Scene& scene, const FlowScene& flow);

// The bag HUD view under `canvas`: the shared level HUD with the star bar, the day and time,
// the four answer feedbacks, the rules pictograms, the instructions and skip buttons.
InGameView* BuildInGameView(GameObject* canvas);
