/*
 * Runs the check-in HUD's two displays: the scale's weight and one pictogram per rule of the
 * current level. The counting tween and SetPictos share m_shownWeight, and WriteWeight is the one
 * place that changes it, so the number and the text move together. The tween is registered with
 * this view as its target; that is how a new count cancels the old one and how SetPictos knows one
 * is running.
 */
#include "game/presentation/LuggagesCheckView.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/AirportData.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/LuggageCheckLevelData.h"
#include "game/core/LuggagesCheckData.h"
#include "game/levels/LevelManager.h"

namespace {
// Walks from the game manager to the current level's data and gives null as soon as a link is
// missing, which SetPictos takes as nothing to draw.
const LuggageCheckLevelData* CurrentCheckInLevel()
{
    const GameManager* gm = GameManager::Instance();
    const LevelManager* level = gm ? gm->ActiveLevelManager() : nullptr;
    const LevelData* data = level ? level->CurrentLevelData() : nullptr;
    return data ? data->As<LuggageCheckLevelData>() : nullptr;
}
} // namespace

void LuggagesCheckView::Awake()
{
    InGameView::Awake();
    if (!m_luggageWeightText)
        Log::Warning("HUD '" + gameObject()->name() + "' has no weight display; the weights are not shown");
}

void LuggagesCheckView::WriteWeight(int value)
{
    // The value is kept even without a text, so the count can run on a HUD that has no weight
    // display.
    m_shownWeight = value;
    if (Text* text = m_luggageWeightText.get())
        text->SetText(std::to_string(value));
}

void LuggagesCheckView::ShowLuggageWeight(int value)
{
    // The old count must end first, or two tweens would write the same number in turn. With 15
    // shown on the way to 23, a call with 40 drops back to 0 and climbs to 40.
    DOKill(this);
    WriteWeight(0);
    if (value == 0)
        return;
    // The tween may outlive the view, so both callbacks go through a Ref and test it instead of
    // using this.
    Ref<LuggagesCheckView> self(this);
    Tweens::To([self] { return self ? self->m_shownWeight : 0; },
               [self](int v) {
                   if (LuggagesCheckView* view = self.get())
                       view->WriteWeight(v);
               },
               value, kWeightCountSeconds)
        .SetEase(Ease::OutQuint)
        .SetTarget(static_cast<const void*>(this));
}

void LuggagesCheckView::SetPictos()
{
    // The view may open after the first suitcase has landed: its count goes on.
    if (!Tweens::IsTweening(this))
        WriteWeight(0);
    const LuggageCheckLevelData* level = CurrentCheckInLevel();
    GameObject* parent = m_pictosParent.get();
    if (!level || !parent)
        return;
    // Adds one icon under the parent and records it in m_pictosList. A null sprite still yields an
    // icon, so a rule whose data is not found keeps its place in the row.
    const auto image = [&](const SpritePtr& sprite) {
        if (!m_imgTemplate)
            return;
        GameObject* picto = scene()->Instantiate(*m_imgTemplate, parent);
        if (Image* img = picto->GetComponentInChildren<Image>(true))
            img->SetSprite(sprite);
        m_pictosList.emplace_back(picto);
    };
    if (level->HasDestinationRule()) {
        const GameManager* gm = GameManager::Instance();
        const GameData* data = gm ? gm->GetGameData() : nullptr;
        const AirportData* airport = data && !data->destinationsList.empty()
                                         ? data->GetDestinationData(level->levelDestination).destinationFile
                                         : nullptr;
        image(airport ? airport->pictoSprite : nullptr);
    }
    if (level->HasColorRule()) {
        const CheckColorData* color = m_gameplayData ? m_gameplayData->GetColorData(level->luggagesColor) : nullptr;
        image(color ? color->UiPicto : nullptr);
    }
    // Unlike the other two rules, this one takes its template from m_gameplayData, so without that
    // data no weight icon is made.
    if (level->HasWeightRule() && m_gameplayData) {
        const CheckWeightData& weight = m_gameplayData->GetWeightData();
        // Any status other than LESS_THAN uses the more-than template.
        const std::shared_ptr<const Template>& source =
            level->weightStatus == WeightStatus::LESS_THAN ? weight.UiPictoLessThan : weight.UiPictoMoreThan;
        if (source) {
            GameObject* picto = scene()->Instantiate(*source, parent);
            if (GameObject* value = picto->Find("ValueText"))
                if (Text* text = value->GetComponent<Text>())
                    text->SetText(std::to_string(level->maxWeight));
            m_pictosList.emplace_back(picto);
        }
    }
}
