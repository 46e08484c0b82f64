/*
 * Shows the level's score and lets the player end the contract as failed. Awake finds the label,
 * Open fills it and arms the button again, and the button hands the failure to GameManager.
 */
#include "game/meta/FailView.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/levels/LevelManager.h"

void FailView::Awake()
{
    AbstractView::Awake();
    if (GameObject* score = gameObject()->Find("Score/FinalScore"))
        m_scoreTxt = score->GetComponent<Text>();
}

void FailView::Open(std::any parameters)
{
    AbstractView::Open(std::move(parameters));
    m_retried = false;
    GameManager* gm = GameManager::Instance();
    const LevelManager* level = gm ? gm->ActiveLevelManager() : nullptr;
    // A missing manager or level counts as 0, so the label can read "0/0".
    if (Text* text = m_scoreTxt.get())
        text->SetText(std::to_string(gm ? gm->Score() : 0) + "/" + std::to_string(level ? level->NumberToCheck : 0));
}

void FailView::OnRetryGameButtonClicked()
{
    // One retry per opening: a second tap during the crossfade would end a second contract.
    if (m_retried)
        return;
    GameManager* gm = GameManager::Instance();
    if (!gm) {
        Log::Error("FailView: no GameManager in the scene; the contract cannot end");
        return;
    }
    // Set only once a manager is found, so a tap without one does not use up the retry.
    m_retried = true;
    gm->CompleteLevel(false);
}
