/*
 * Fills the bag level's HUD with one pictogram per objective and lets two buttons end the level.
 * Awake finds the parent object once; each Open destroys the pictograms of the previous opening
 * and has SetPictos build new ones from the level data current at that moment. m_pictosList holds
 * what the last SetPictos made, so the next Open knows what to remove.
 */
#include "game/presentation/InGameView.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/BagLevelData.h"
#include "game/core/GameManager.h"
#include "game/core/StateManager.h"
#include "game/levels/LevelManager.h"

void InGameView::Awake()
{
    LevelGameplayView::Awake();
    m_pictosList.clear();
    m_pictosParent = gameObject()->Find(kPictosParentPath);
    if (!m_pictosParent)
        Log::Warning("HUD '" + gameObject()->name() + "' has no " + kPictosParentPath + "; no pictogram is shown");
}

void InGameView::Open(std::any parameters)
{
    // The parameters are moved into the base call, so they must not be read after it.
    LevelGameplayView::Open(std::move(parameters));
    for (const Ref<GameObject>& picto : m_pictosList)
        if (GameObject* g = picto.get()) {
            // Out of the layout at once; the object itself goes at the end of the frame.
            g->SetActive(false);
            Destroy(g);
        }
    m_pictosList.clear();
    SetPictos();
}

void InGameView::SetPictos()
{
    GameManager* gm = GameManager::Instance();
    const LevelManager* level = gm ? gm->ActiveLevelManager() : nullptr;
    const LevelData* data = level ? level->CurrentLevelData() : nullptr;
    const BagLevelData* bags = data ? data->As<BagLevelData>() : nullptr;
    GameObject* parent = m_pictosParent.get();
    // If any link of the chain is null, the HUD opens without pictograms; Open has already removed
    // the old ones.
    if (!bags || !parent || !m_imgTemplate)
        return;
    for (std::size_t i = 0; i < bags->m_objectives.size(); ++i) {
        GameObject* picto = scene()->Instantiate(*m_imgTemplate, parent);
        // The sprite list may be shorter than the objectives: with 3 objectives and 2 sprites, the
        // third pictogram is still made and gets a null sprite.
        if (Image* image = picto->GetComponentInChildren<Image>(true))
            image->SetSprite(i < bags->m_objectiveSprites.size() ? bags->m_objectiveSprites[i] : nullptr);
        m_pictosList.emplace_back(picto);
    }
}

void InGameView::OnWinGameButtonClick()
{
    if (StateManager* states = StateManager::Instance())
        states->ChangeState(GameState::SUCCESS);
}

void InGameView::OnLoseGameButtonClick()
{
    if (StateManager* states = StateManager::Instance())
        states->ChangeState(GameState::FAIL);
}

std::shared_ptr<const Template> InGameView::DefaultPictoTemplate()
{
    // Built on the first call and shared by later callers, hence the const.
    static const std::shared_ptr<const Template> picto =
        std::make_shared<Template>("ObjectivePicto", [](GameObject& root) {
            RectTransform* rect = RectTransform::Of(&root);
            rect->SetSizeDelta({120.0f, 120.0f});
            Image* image = root.AddComponent<Image>();
            image->SetPreserveAspect(true);
            image->SetRaycastTarget(false);
        });
    return picto;
}
