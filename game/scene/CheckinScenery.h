#pragma once
// The check-in level's part of the scene: the scenery under the flow's check-in root, the
// suitcase templates, the suitcase colours with their pictograms, the level manager and its
// three views.
//
// Under the check-in root ("CheckLuggagesScenery", shown by the flow controller during
// check-in levels), in the root's space (the player looks along +z):
//   Floor, Counter (the desk, in front) with the answer buttons "approve" (green) and
//   "reject" (red) (ButtonFeedback, colliders), Scale with its plate (the dip when a suitcase
//   lands) and CheckPosition on it, WeightScreen/Display (the scale's weight display,
//   flickered when the weight rule is broken), LuggagesRow (the waiting suitcases, on the
//   player's left, reaching away along +z), CheckInBelt (accepted suitcases land on its SendPosition and
//   ride it to the right), TransferBelt (takes them back to the hall belt), HallBelt (far
//   behind: the background suitcases of the spawner ride it, and so do the checked-in ones),
//   RejectPit (behind the belts, where rejected suitcases are thrown), InstructionsBoard
//   (InstructionsMovement, the rules' pictograms, its OkButton) and BoardMask.
// Under "Managers": LuggagesCheckLevelManager (it must keep running while the scenery is
// hidden, for its end routine).
// Under the UI canvas: "IntroLuggagesCheckView" (LUGGAGES_CHECK_INTRO),
// "LuggagesCheckInstructionsView" (LUGGAGES_CHECK_INSTRUCTIONS: the clipboard with
// Paper/Objectives and StartButton) and "LuggagesCheckView" (LUGGAGES_CHECK: the level HUD
// with SafeArea/Instructions, the rules' pictograms, and SafeArea/Weight/Value).
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

class ButtonFeedback;
class GameObject;
class InstructionsMovement;
class IntroLuggagesCheckView;
class LuggagesCheckData;
class LuggagesCheckInstructionsView;
class LuggagesCheckLevelManager;
class LuggagesCheckView;
class MeshRenderer;
class ObjectsSpawner;
class Scene;
class Template;
struct FlowScene;

// Where things stand, in the check-in root's space.
namespace CheckInLayout {
inline constexpr float kPlateTop = 0.46f;
inline constexpr glm::vec3 kCheckPosition{0.0f, kPlateTop, 0.3f};
inline constexpr glm::vec3 kApproveButton{0.9f, 1.0f, -1.6f};
inline constexpr glm::vec3 kRejectButton{-0.9f, 1.0f, -1.6f};
inline constexpr glm::vec3 kBoardPosition{0.0f, 2.5f, -0.9f};
inline constexpr float kBeltTop = 0.72f;
inline constexpr glm::vec3 kSendPosition{0.0f, kBeltTop, 2.0f};
inline constexpr glm::vec3 kRowStart{-2.9f, 0.62f, 0.3f};
// The spacing of the waiting row (the level manager's SpawnOffset).
inline constexpr float kSpawnOffset = 1.8f;
} // namespace CheckInLayout

struct CheckinScenery {
    GameObject* root = nullptr;
    LuggagesCheckLevelManager* levelManager = nullptr;
    ButtonFeedback* approve = nullptr;
    ButtonFeedback* reject = nullptr;
    InstructionsMovement* board = nullptr;
    ObjectsSpawner* spawner = nullptr;
    MeshRenderer* weightDisplay = nullptr;
    IntroLuggagesCheckView* intro = nullptr;
    LuggagesCheckInstructionsView* instructions = nullptr;
    LuggagesCheckView* hud = nullptr;
    std::shared_ptr<const LuggagesCheckData> data;
    std::vector<std::shared_ptr<const Template>> suitcaseTemplates;
};

// The suitcase colours of `colors` with the scene's two weight pictogram templates.
std::shared_ptr<const LuggagesCheckData> CheckInGameplayData(const LuggagesCheckData& colors);

// Builds everything above into `root` and `managers`, with the colours of `colors`, and the
// three views under `uiCanvas` when given. Call inside the scene's build.
CheckinScenery BuildCheckinScenery(Scene& scene, GameObject* root, GameObject* managers, GameObject* uiCanvas,
                                   const LuggagesCheckData& colors);

// The game scene's form: builds into the flow's check-in root with the running content's
// colours (ContentDatabase::Current()), finds "Managers" and the UI canvas by name, and hands
// the level manager to the flow controller.
CheckinScenery BuildCheckinScenery(Scene& scene, const FlowScene& flow);
