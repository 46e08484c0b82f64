#pragma once
// The fail screen (UIView::FAIL), reached only from the level HUD's lose button: the level's
// score ("Score/FinalScore": "<score>/<objects to judge>") and a retry button that ends the
// contract without advancing the day (GameManager::CompleteLevel(false)).
#include "engine/scene/Ref.h"
#include "game/meta/AbstractView.h"

class Text;

class FailView : public AbstractView {
public:
    Ref<Text> m_scoreTxt; // child "Score/FinalScore", found at creation

    void Awake() override;
    void Open(std::any parameters) override;
    void OnRetryGameButtonClicked();

private:
    bool m_retried = false;
};
