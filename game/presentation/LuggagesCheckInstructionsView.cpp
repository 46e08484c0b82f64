/*
 * Writes the clipboard lines of a check-in level: up to three, for the destination, colour and
 * weight rules, in that order and only for rules the level has. It supplies the two steps that the
 * clipboard's Open leaves to overrides, so clearing old lines and arming the button stay in the
 * base. Each line made must be added to m_objectivesList, since that list is what the next Open
 * destroys. Destination and colour share one template through a local lambda, while the weight
 * rule picks between two of its own.
 */
#include "game/presentation/LuggagesCheckInstructionsView.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/AirportData.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/LuggageCheckLevelData.h"
#include "game/core/LuggagesCheckData.h"
#include "game/core/StateManager.h"
#include "game/levels/LevelManager.h"
#include "game/meta/TranslationManager.h"

namespace {
std::string Translate(const std::string& id)
{
    const TranslationManager* translations = TranslationManager::Instance();
    return translations ? translations->GetText(id) : std::string(TranslationManager::kMissing);
}

// Does nothing when the line, the path or the label is missing, so a template may leave out either
// weight label.
void SetLabel(GameObject* line, const char* path, const std::string& value)
{
    GameObject* holder = line ? line->Find(path) : nullptr;
    if (Text* text = holder ? holder->GetComponentInChildren<Text>(true) : nullptr)
        text->SetText(value);
}
} // namespace

void LuggagesCheckInstructionsView::SetObjectives()
{
    const GameManager* gm = GameManager::Instance();
    const LevelManager* manager = gm ? gm->ActiveLevelManager() : nullptr;
    const LevelData* data = manager ? manager->CurrentLevelData() : nullptr;
    const LuggageCheckLevelData* level = data ? data->As<LuggageCheckLevelData>() : nullptr;
    GameObject* parent = m_objectivesParent.get();
    // Data of another level kind ends here, leaving the clipboard without lines.
    if (!level || !parent)
        return;

    // A text and an image: the line's first label, and its child "Icon" (else its first image).
    const auto line = [&](const std::string& text, const SpritePtr& sprite) {
        // Only the destination and colour lines need this template; the weight line can appear
        // without it.
        if (!m_objective)
            return;
        GameObject* g = scene()->Instantiate(*m_objective, parent);
        if (Text* label = g->GetComponentInChildren<Text>(true))
            label->SetText(text);
        GameObject* holder = g->Find("Icon");
        if (Image* icon = holder ? holder->GetComponent<Image>() : g->GetComponentInChildren<Image>(true))
            icon->SetSprite(sprite);
        m_objectivesList.emplace_back(g);
    };

    if (level->HasDestinationRule()) {
        const GameData* game = gm ? gm->GetGameData() : nullptr;
        // The destination is looked up only when the list has entries. With no game data, an empty
        // list or no airport file, the line is still made, with the missing text and no picture.
        const AirportData* airport = game && !game->destinationsList.empty()
                                         ? game->GetDestinationData(level->levelDestination).destinationFile
                                         : nullptr;
        line(airport ? Translate(airport->cityName) : std::string(TranslationManager::kMissing),
             airport ? airport->pictoSprite : nullptr);
    }
    if (level->HasColorRule()) {
        // The colour data supplies only the picture. The words come from the colour's translation
        // key, so they appear even when no entry is found.
        const CheckColorData* color = m_gameplayData ? m_gameplayData->GetColorData(level->luggagesColor) : nullptr;
        line(Translate(LuggageColorsExtensions::GetTranslationKey(level->luggagesColor)) + " " +
                 Translate("general_only"),
             color ? color->UiPicto : nullptr);
    }
    if (level->HasWeightRule()) {
        // The field maxWeight serves both cases: for MORE_THAN it is the lower bound, hence
        // "weight_min" below. Any other status takes the "less" template and "weight_max".
        const bool more = level->weightStatus == WeightStatus::MORE_THAN;
        const std::shared_ptr<const Template>& source = more ? m_objectiveWeightMore : m_objectiveWeightLess;
        // If the chosen template is not set, the rule gets no line; the other template is not
        // tried.
        if (source) {
            GameObject* g = scene()->Instantiate(*source, parent);
            const std::string limit = std::to_string(level->maxWeight);
            // With a maxWeight of 20 and MORE_THAN, "Info" reads "20kg " followed by the
            // translation of "weight_min", and the picture's own label reads just "20".
            SetLabel(g, "Info", limit + "kg " + Translate(more ? "weight_min" : "weight_max"));
            SetLabel(g, "Image/ValueText", limit);
            m_objectivesList.emplace_back(g);
        }
    }
}

// Leads to the check-in phase, where the base clipboard would start LUGGAGES_SCAN.
void LuggagesCheckInstructionsView::OnValidationButtonClick()
{
    if (StateManager* states = StateManager::Instance())
        states->ChangeState(GameState::LUGGAGES_CHECK);
}
