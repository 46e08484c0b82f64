/*
 * Builds the instruction board and the answer buttons of a level, and keeps the rule slots filled
 * as the game changes state. BuildLevelBoard lets the caller put a RulesBoard on the rules object,
 * creates the slots, and gives each to that component as well as to the returned struct. From
 * Awake on, the component listens to the StateManager; a state listed in m_refreshStates leads to
 * the derived class's Refresh, which can call Show to hand out and centre the sprites.
 * BuildAnswerButton stands apart and shares only the part helpers.
 */
#include "game/scene/LevelBoard.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/StateManager.h"
#include "game/levels/ButtonFeedback.h"
#include "game/presentation/InstructionsMovement.h"
#include "game/presentation/TransparencyFade.h"
#include "game/scene/SceneryParts.h"
#include "game/scene/ScreenStyle.h"

using namespace SceneryParts;

namespace {
// The builder places slots at (i - 1) spacings, which is centred for three only; another count
// needs another offset.
constexpr int kSlots = 3;
constexpr float kSlotSpacing = 0.62f;
constexpr float kFirstFadeDelay = 0.35f; // the board is still coming down
constexpr float kFadeStagger = 0.2f;
} // namespace

void RulesBoard::Awake()
{
    if (StateManager* states = StateManager::Instance()) {
        m_states = states;
        states->OnGameStateChanged.Subscribe(this, &RulesBoard::OnGameStateChanged);
    }
}

// Leaves the manager remembered in Awake, so the event does not keep a callback into a destroyed
// component. If there was no manager, there is nothing to undo.
void RulesBoard::OnDestroy()
{
    if (StateManager* states = m_states.get())
        states->OnGameStateChanged.Unsubscribe(this, &RulesBoard::OnGameStateChanged);
}

void RulesBoard::OnGameStateChanged(GameState state)
{
    for (GameState s : m_refreshStates)
        if (s == state) {
            // Stops at the first match, so a state listed twice refreshes the slots once.
            Refresh();
            return;
        }
}

void RulesBoard::Show(const std::vector<SpritePtr>& sprites)
{
    const float n = static_cast<float>(sprites.size());
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        SpriteRenderer* slot = m_slots[i].get();
        if (!slot)
            continue;
        slot->SetSprite(i < sprites.size() ? sprites[i] : nullptr);
        // Centres the row on n sprites: two give (0 - 0.5) * 0.62 = -0.31 and 0.31, three give
        // -0.62, 0 and 0.62. Sprites beyond the slots are dropped, yet still count in n.
        const float x = sprites.empty() ? 0.0f : (static_cast<float>(i) - (n - 1.0f) * 0.5f) * kSlotSpacing;
        slot->transform()->SetLocalPosition({x, m_slotY, -0.06f});
    }
}

LevelBoard BuildLevelBoard(GameObject* root, const LevelBoardLook& look,
                           const std::function<RulesBoard*(GameObject& rules)>& addRules)
{
    LevelBoard out;
    // Hangs from the root rather than the board, so it stays put when the board moves.
    GameObject* mask = Group(root, "BoardMask", look.position + glm::vec3(0, 0.4f, 0.1f));
    mask->transform()->SetLocalScale({9.0f, 6.0f, 1.0f});
    auto* maskRenderer = mask->AddComponent<SpriteRenderer>();
    maskRenderer->SetSprite(ScreenStyle::Named("white", 100.0f));
    maskRenderer->SetColor(Color(0.05f, 0.08f, 0.12f, 0.45f));
    maskRenderer->SetSortingOrder(-5);

    GameObject* board = Group(root, "InstructionsBoard", look.position);
    Part(board, "Panel", Mesh::RoundedBox({2.3f, 1.5f, 0.08f}, 0.04f), Paint(Color::Hex(0xFFFDF5), "BoardPanel"),
         {0, 0, 0});
    Part(board, "Header", Mesh::Box({2.3f, 0.26f, 0.09f}), Paint(look.header, look.headerMaterial), {0, 0.62f, 0});
    out.rules = Group(board, "Rules", {0, 0, 0});
    RulesBoard* rulesBoard = addRules ? addRules(*out.rules) : nullptr;
    // Show rewrites the whole position of a slot, so it has to know the row's height too.
    if (rulesBoard)
        rulesBoard->m_slotY = look.slotY;
    for (int i = 0; i < kSlots; ++i) {
        GameObject* slot = Group(out.rules, "Rule" + std::to_string(i),
                                 {(static_cast<float>(i) - 1.0f) * kSlotSpacing, look.slotY, -0.06f});
        slot->transform()->SetLocalScale(glm::vec3(0.5f));
        auto* sprite = slot->AddComponent<SpriteRenderer>();
        sprite->SetSortingOrder(5);
        // The rules appear one after another as the board comes down.
        auto* fade = slot->AddComponent<TransparencyFade>();
        fade->m_spriteRenderer = sprite;
        fade->m_stateTrigger = look.showState;
        // Delays of 0.35, 0.55 and 0.75 for the three slots.
        fade->m_delay = kFirstFadeDelay + kFadeStagger * static_cast<float>(i);
        out.slots.push_back(sprite);
        if (rulesBoard)
            rulesBoard->m_slots.emplace_back(sprite);
    }
    // The board's own button: hides the board again when the player brought it up in play.
    GameObject* ok = Part(board, "OkButton", Mesh::RoundedBox({0.7f, 0.3f, 0.1f}, 0.05f),
                          Paint(Color::Hex(0x2ECC71), "BoardOk"), {0, -0.5f, -0.05f});
    auto* okCollider = ok->AddComponent<BoxCollider>();
    okCollider->SetSize({0.7f, 0.3f, 0.14f});
    ok->AddComponent<Button>()->SetInteractable(false);
    GameObject* check = Group(ok, "Check", {0, 0, -0.07f});
    check->transform()->SetLocalScale(glm::vec3(0.26f));
    auto* checkSprite = check->AddComponent<SpriteRenderer>();
    checkSprite->SetSprite(ScreenStyle::Named("check", 100.0f));
    checkSprite->SetSortingOrder(6);

    out.movement = board->AddComponent<InstructionsMovement>();
    out.movement->hideState = look.hideState;
    out.movement->m_yOffset = 4.2f;
    // The mask is no child of the board, so the movement has to be given it.
    out.movement->m_backgroundMask = maskRenderer;
    out.board = board;
    return out;
}

ButtonFeedback* BuildAnswerButton(GameObject* parent, const std::string& name, bool approve, const glm::vec3& at,
                                  const AnswerButtonLook& look, MeshRenderer*& cap)
{
    const Color color = approve ? Color::Hex(0x2ECC71) : Color::Hex(0xE74C3C);
    GameObject* button = Group(parent, name, at);
    GameObject* top = Part(button, "Cap", Mesh::Cylinder(look.capRadius, look.capHeight),
                           Paint(color, approve ? look.approveMaterial : look.rejectMaterial), {0, look.capY, 0});
    Part(button, "Rim", Mesh::Cylinder(look.rimRadius, 0.04f), Paint(Color::Hex(0xF1F3F5), "ButtonRim"),
         {0, look.rimY, 0});
    // What the button says: a white tick on the approve cap, a white cross on the reject cap.
    MaterialPtr sign = Material::Create("Unlit/Transparent", approve ? "ApproveSign" : "RejectSign");
    sign->SetColor(Color::White());
    sign->SetMainTexture(std::make_shared<Texture2D>(approve ? "check" : "cross"));
    // A square of 1.33 radii has a half diagonal of about 0.94 radii, so its corners stay on the
    // round cap.
    const float signSize = look.capRadius * 1.33f;
    Part(button, "Sign", Mesh::Plane({signSize, signSize}, 1), sign,
         {0, look.capY + look.capHeight * 0.5f + 0.005f, 0});
    cap = top->GetComponent<MeshRenderer>();
    auto* collider = button->AddComponent<BoxCollider>();
    // One box on the parent covers cap and rim: with the default look it spans y -0.02 to 0.32,
    // and the cap ends at 0.24.
    collider->SetSize(look.colliderSize);
    collider->SetCenter({0, look.colliderY, 0});
    auto* feedback = button->AddComponent<ButtonFeedback>();
    feedback->isApproveButton = approve;
    return feedback;
}
