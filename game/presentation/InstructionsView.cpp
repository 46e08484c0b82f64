/*
 * Builds the clipboard of the bag level in play: a day line, one line per objective and a button
 * that moves the game on. Open arms the button, destroys the lines left in m_objectivesList,
 * writes the day line and then lets SetObjectives fill the list anew. DayAndTimeLine and
 * ArmOneTimePress are static and touch no view state, so other code can use them without a
 * clipboard.
 */
#include "game/presentation/InstructionsView.h"

#include "engine/core/Utf8.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/BagLevelData.h"
#include "game/core/GameManager.h"
#include "game/core/SaveManager.h"
#include "game/core/StateManager.h"
#include "game/levels/LevelManager.h"
#include "game/meta/TranslationManager.h"
#include "game/presentation/LevelGameplayView.h"

std::string InstructionsView::DayAndTimeLine()
{
    const TranslationManager* translations = TranslationManager::Instance();
    const std::string day =
        Utf8::Upper(translations ? translations->GetText("general_day") : std::string(TranslationManager::kMissing));
    const GameManager* gm = GameManager::Instance();
    // The day number comes from the save, the hour from the level index: index 0 gives 8:00, 1
    // gives 12:00 and 2 or more 17:00. Without a game manager the index counts as 0.
    return day + " " + std::to_string(SaveManager::GetLevel()) + " " +
           LevelGameplayView::TimeOfDay(gm ? gm->CurrentLevelIndex() : 0);
}

void InstructionsView::ArmOneTimePress(Button* button, std::function<void()> action)
{
    if (!button)
        return;
    // One action at a time: an opening that was never pressed must not leave a second one.
    button->onClick().RemoveAllListeners();
    button->SetInteractable(true);
    button->SetEnabled(true);
    // The listener can outlive the button's owner, so it holds a Ref and tests it at the press
    // instead of keeping a raw pointer.
    Ref<Button> self = button;
    button->onClick().AddListener([self, action = std::move(action)] {
        Button* b = self.get();
        if (!b)
            return;
        b->SetInteractable(false);
        b->onClick().RemoveAllListeners();
        action();
    });
}

void InstructionsView::Awake()
{
    AbstractView::Awake();
    m_objectivesList.clear();
}

void InstructionsView::Open(std::any parameters)
{
    AbstractView::Open(std::move(parameters));
    // Needed at each opening, because a press disables the button and drops its listener. The
    // lambda makes a virtual call, so a derived clipboard's own OnValidationButtonClick runs.
    ArmOneTimePress(m_clipboardButton.get(), [this] { OnValidationButtonClick(); });
    for (const Ref<GameObject>& line : m_objectivesList)
        if (GameObject* g = line.get()) {
            g->SetActive(false); // out of the layout now; gone at the end of the frame
            Destroy(g);
        }
    // SetObjectives only appends and may return early, so the list has to be emptied here for it
    // to match the lines on screen.
    m_objectivesList.clear();
    if (Text* daytime = m_clipboardDaytime.get())
        daytime->SetText(DayAndTimeLine());
    SetObjectives();
}

void InstructionsView::SetObjectives()
{
    const GameManager* gm = GameManager::Instance();
    const LevelManager* level = gm ? gm->ActiveLevelManager() : nullptr;
    const LevelData* data = level ? level->CurrentLevelData() : nullptr;
    const BagLevelData* bags = data ? data->As<BagLevelData>() : nullptr;
    GameObject* parent = m_objectivesParent.get();
    // Without bag data, a parent or a template the clipboard opens with no objective lines, but
    // with its day line and button working.
    if (!bags || !parent || !m_objective)
        return;
    const TranslationManager* translations = TranslationManager::Instance();
    for (std::size_t i = 0; i < bags->m_objectives.size(); ++i) {
        GameObject* line = scene()->Instantiate(*m_objective, parent);
        // The objective entries are translation ids, not display text. With no translation
        // manager, the upper-case form of kMissing stands in for each.
        if (Text* text = line->GetComponentInChildren<Text>(true))
            text->SetText(Utf8::Upper(translations ? translations->GetText(bags->m_objectives[i])
                                                   : std::string(TranslationManager::kMissing)));
        // The line's picture is its child "Icon" when it has one (its other images are its
        // look), else its first image.
        GameObject* holder = line->Find("Icon");
        // The fallback depends on the child, not on its image: an "Icon" child without an Image
        // leaves the line's other pictures untouched. An objective past the end of the sprite list
        // gets a null sprite.
        if (Image* icon = holder ? holder->GetComponent<Image>() : line->GetComponentInChildren<Image>(true))
            icon->SetSprite(i < bags->m_objectiveSprites.size() ? bags->m_objectiveSprites[i] : nullptr);
        m_objectivesList.emplace_back(line);
    }
}

void InstructionsView::OnValidationButtonClick()
{
    if (StateManager* states = StateManager::Instance())
        states->ChangeState(GameState::LUGGAGES_SCAN);
}
