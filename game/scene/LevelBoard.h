#pragma once
// The in-world instruction board the three level kinds share: a white panel with a coloured
// header, three rule slots, the green OkButton with its check, and the dark BoardMask behind
// it, driven by InstructionsMovement. Under `root`:
//   BoardMask                       a dark sprite just behind the board
//   InstructionsBoard               Panel, Header, Rules/Rule0..Rule2 (sprite slots that fade
//                                   in one after another as the board comes down), OkButton
//                                   (Button, collider) with Check
// BuildAnswerButton makes one of the desk's two answer buttons (shared by the three level
// kinds): under `parent`, the object `name` (ButtonFeedback, box collider) with "Cap" (the
// coloured top the level tints), "Rim" and "Sign" (a white tick on approve, a white cross on
// reject, so the buttons say what they do).
// RulesBoard is the base of the components that fill the slots: it refreshes them each
// time the game enters one of its states.
#include <functional>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/GameState.h"

class ButtonFeedback;
class GameObject;
class MeshRenderer;
class InstructionsMovement;
class SpriteRenderer;
class StateManager;

class RulesBoard : public Component {
public:
    std::vector<Ref<SpriteRenderer>> m_slots;
    std::vector<GameState> m_refreshStates; // entering one of them refreshes the slots
    float m_slotY = 0.18f;

    void Awake() override;
    void OnDestroy() override;

    // The slots show `sprites` in order, spread evenly across the board; the rest are empty.
    void Show(const std::vector<SpritePtr>& sprites);

protected:
    virtual void Refresh() = 0;

private:
    void OnGameStateChanged(GameState state);
    Ref<StateManager> m_states;
};

struct LevelBoardLook {
    glm::vec3 position{0.0f, 2.5f, -0.9f};
    Color header = Color::Hex(0x2F80ED);
    std::string headerMaterial = "BoardHeader";
    GameState hideState = GameState::LUGGAGES_SCAN; // the board goes up as play starts
    GameState showState = GameState::INSTRUCTIONS;  // the slots fade in as it comes down
    float slotY = 0.18f;
};

struct LevelBoard {
    InstructionsMovement* movement = nullptr;
    GameObject* board = nullptr;
    GameObject* rules = nullptr;
    std::vector<SpriteRenderer*> slots;
};

// `addRules`, when given, puts the component that fills the slots on the Rules object, before
// the slots exist (it then receives them in m_slots).
LevelBoard BuildLevelBoard(GameObject* root, const LevelBoardLook& look,
                           const std::function<RulesBoard*(GameObject& rules)>& addRules = {});

struct AnswerButtonLook {
    float capRadius = 0.33f;
    float capHeight = 0.16f;
    float capY = 0.16f;
    float rimRadius = 0.36f;
    float rimY = 0.1f;
    glm::vec3 colliderSize{0.84f, 0.34f, 0.84f};
    float colliderY = 0.15f;
    std::string approveMaterial = "ApproveButton";
    std::string rejectMaterial = "RejectButton";
};

// `cap` receives the cap's renderer.
ButtonFeedback* BuildAnswerButton(GameObject* parent, const std::string& name, bool approve, const glm::vec3& at,
                                  const AnswerButtonLook& look, MeshRenderer*& cap);
