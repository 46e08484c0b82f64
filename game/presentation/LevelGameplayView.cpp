/*
 * Runs the HUD during play: it shows the day, the hour and the score, flashes a panel for each
 * answer and moves the instructions button aside while the board is up. Awake looks up the
 * children, Start subscribes to the active level manager and each Open resets the display for the
 * level at hand. The answer methods move the star bar and then go through PlayFeedback, which
 * starts a named routine to hide the panel later. Children that were not found stay null, and each
 * use tests for that.
 */
#include "game/presentation/LevelGameplayView.h"

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/SaveManager.h"
#include "game/meta/ScreenText.h"
#include "game/levels/LevelManager.h"
#include "game/meta/TranslationManager.h"
#include "game/presentation/StarProgressBar.h"

namespace {
// Two separate names, so that a new answer panel does not stop the timer of the mistake line, nor
// the other way round.
constexpr const char* kHideRoutine = "HideFeedback";
constexpr const char* kHideMistakeRoutine = "HideMistake";

// Gives null both when the path is not found and when nothing under it carries a label.
Text* FirstLabelUnder(GameObject* view, const char* path)
{
    GameObject* holder = view->Find(path);
    return holder ? holder->GetComponentInChildren<Text>(true) : nullptr;
}
} // namespace

std::string LevelGameplayView::TimeOfDay(int levelIndex)
{
    // A negative index counts as the first level, and any index above 1 shares the last hour.
    if (levelIndex <= 0)
        return ClockText(8, 0);
    if (levelIndex == 1)
        return ClockText(12, 0);
    return ClockText(17, 0);
}

void LevelGameplayView::Awake()
{
    AbstractView::Awake();
    GameObject* self = gameObject();
    if (GameObject* bar = self->Find("SafeArea/StarProgressBar"))
        m_starProgressBar = bar->GetComponent<StarProgressBar>();
    m_correctSideFeedback = self->Find("CorrectSideFeedback");
    m_failSideFeedback = self->Find("FailSideFeedback");
    m_errorSpottedFeedback = self->Find("SpottedFeedback");
    m_rejectFailFeedback = self->Find("RejectFailFeedback");
    m_dayText = FirstLabelUnder(self, "SafeArea/date");
    m_timeText = FirstLabelUnder(self, "SafeArea/time");
    m_mistakeLine = self->Find("SafeArea/MistakeReason");
    if (GameObject* line = m_mistakeLine.get())
        if (GameObject* text = line->Find("Text"))
            m_mistakeText = text->GetComponent<Text>();
    if (!m_starProgressBar)
        Log::Warning("HUD '" + self->name() + "' has no SafeArea/StarProgressBar; every level scores one star");
    // Works on the references found above, so it has to come after those lookups.
    HideFeedbacks();
    if (Button* button = m_instructionsButton.get())
        button->onClick().AddListener(this, &LevelGameplayView::OnInstructionsButton);
}

void LevelGameplayView::Start() { SubscribeToLevelManager(); }

void LevelGameplayView::OnDestroy()
{
    if (LevelManager* level = m_subscribedLevel.get()) {
        level->OnInstructionsHidden.Unsubscribe(this, &LevelGameplayView::OnInstructionsHide);
        level->OnMistakeExplained.Unsubscribe(this, &LevelGameplayView::OnMistakeExplained);
    }
    m_subscribedLevel.Reset();
}

void LevelGameplayView::Update()
{
    GameObject* skip = m_skipBtn.get();
    // An inactive skip button is left alone; its state is brought up to date on the first update
    // after it is shown.
    Button* button = skip && skip->activeSelf() ? skip->GetComponent<Button>() : nullptr;
    if (!button)
        return;
    const GameManager* gm = GameManager::Instance();
    const bool live = gm && gm->CanSkipLevel();
    // This runs on each update, so the button is written to only when the value changes.
    if (button->interactable() != live)
        button->SetInteractable(live);
}

void LevelGameplayView::SubscribeToLevelManager()
{
    GameManager* gm = GameManager::Instance();
    LevelManager* level = gm ? gm->ActiveLevelManager() : nullptr;
    // Returning when the manager is unchanged keeps each event subscribed once; a second
    // subscription would run the handlers twice per event.
    if (!level || level == m_subscribedLevel.get())
        return;
    // The HUD follows the level it shows; the board of a level played earlier no longer
    // moves its button.
    if (LevelManager* previous = m_subscribedLevel.get()) {
        previous->OnInstructionsHidden.Unsubscribe(this, &LevelGameplayView::OnInstructionsHide);
        previous->OnMistakeExplained.Unsubscribe(this, &LevelGameplayView::OnMistakeExplained);
    }
    m_subscribedLevel = level;
    level->OnInstructionsHidden.Subscribe(this, &LevelGameplayView::OnInstructionsHide);
    level->OnMistakeExplained.Subscribe(this, &LevelGameplayView::OnMistakeExplained);
}

void LevelGameplayView::Open(std::any parameters)
{
    AbstractView::Open(std::move(parameters));
    // Start subscribes the first time; later openings follow a change of level manager.
    if (m_subscribedLevel)
        SubscribeToLevelManager();
    HideFeedbacks();
    // The skip button is hidden on day 1 only.
    if (GameObject* skip = m_skipBtn.get())
        skip->SetActive(SaveManager::GetLevel() != 1);

    GameManager* gm = GameManager::Instance();
    const LevelManager* level = gm ? gm->ActiveLevelManager() : nullptr;
    if (StarProgressBar* bar = m_starProgressBar.get()) {
        bar->Reset();
        // Without a level manager the maximum falls back to 1, not 0.
        bar->SetProgressMax(level ? level->NumberToCheck : 1);
    }
    if (Text* day = m_dayText.get())
        day->SetText(std::to_string(SaveManager::GetLevel()));
    if (Text* time = m_timeText.get())
        time->SetText(TimeOfDay(gm ? gm->CurrentLevelIndex() : 0));
    // A VIP contract stays marked through its levels.
    if (GameObject* vip = gameObject()->Find(kVipBadgePath))
        vip->SetActive(gm && gm->IsVIPContract());
}

void LevelGameplayView::CloseComplete()
{
    AbstractView::CloseComplete();
    // Clears panels whose hide timer was stopped by a later answer and would otherwise still be
    // showing.
    HideFeedbacks();
}

void LevelGameplayView::HideFeedbacks()
{
    // The list may hold nulls for children the scene lacks.
    for (GameObject* feedback : {m_correctSideFeedback.get(), m_failSideFeedback.get(), m_errorSpottedFeedback.get(),
                                 m_rejectFailFeedback.get(), m_mistakeLine.get()})
        if (feedback)
            feedback->SetActive(false);
}

void LevelGameplayView::ShowMistake(const MistakeReason& reason)
{
    GameObject* line = m_mistakeLine.get();
    if (!line)
        return;
    if (Text* text = m_mistakeText.get())
        text->SetText(MistakeText(reason, TranslationManager::Instance()));
    line->SetActive(true);
    // Restarts the time for the new text: a second mistake 2 s after the first keeps the line up
    // until 4.5 s, instead of losing it at 2.5 s.
    StopCoroutine(kHideMistakeRoutine);
    // The text is set and the line activated even when the view is inactive; only the timed hide
    // is left out then, and the next Open or CloseComplete hides the line.
    if (isActiveAndEnabled())
        StartCoroutine(HideMistakeAfter(kMistakeSeconds), kHideMistakeRoutine);
}

Routine LevelGameplayView::HideMistakeAfter(float seconds)
{
    co_await WaitForSeconds{seconds};
    if (GameObject* line = m_mistakeLine.get())
        line->SetActive(false);
}

void LevelGameplayView::OnSuccess()
{
    if (StarProgressBar* bar = m_starProgressBar.get())
        bar->OnGoodAnswer();
    PlayFeedback(m_correctSideFeedback.get());
}

// Scores the same as OnSuccess: a correct reject and a correct accept both count as a good answer
// and differ only in the panel shown.
void LevelGameplayView::OnSpotted()
{
    if (StarProgressBar* bar = m_starProgressBar.get())
        bar->OnGoodAnswer();
    PlayFeedback(m_errorSpottedFeedback.get());
}

// Scores the same as OnFail; only the panel tells a wrong reject from a wrong accept.
void LevelGameplayView::OnReject()
{
    if (StarProgressBar* bar = m_starProgressBar.get())
        bar->OnBadAnswer();
    PlayFeedback(m_rejectFailFeedback.get());
}

void LevelGameplayView::OnFail()
{
    if (StarProgressBar* bar = m_starProgressBar.get())
        bar->OnBadAnswer();
    PlayFeedback(m_failSideFeedback.get());
}

int LevelGameplayView::GetStarCount() const
{
    const StarProgressBar* bar = m_starProgressBar.get();
    // With no star bar there is nothing to measure, so the level is worth one star.
    return bar ? bar->GetStarCount() : 1;
}

void LevelGameplayView::PlayFeedback(GameObject* feedback)
{
    // Only the pending hides stop: the view's own appearance routine must go on, or a quick
    // first answer would leave the HUD half faded in.
    StopCoroutine(kHideRoutine);
    if (!feedback)
        return;
    feedback->SetActive(true);
    // The feedbacks carry no clip: the pop of the panel is their animation, restarted when
    // the same feedback comes again.
    Transform* t = feedback->transform();
    // Passing true completes the running pop instead of cutting it, which puts the scale back to
    // rest. Otherwise a quick second answer would punch from a half-grown scale and settle there.
    DOKill(t, true);
    DOPunchScale(t, glm::vec3(0.15f), 0.3f, 4, 1.0f);
    if (isActiveAndEnabled())
        StartCoroutine(HideAfter(feedback, kFeedbackSeconds), kHideRoutine);
}

// The panel is taken as a Ref by value, so the routine keeps its own handle over the wait and can
// tell if the object was destroyed meanwhile.
Routine LevelGameplayView::HideAfter(Ref<GameObject> feedback, float seconds)
{
    co_await WaitForSeconds{seconds};
    if (GameObject* g = feedback.get())
        g->SetActive(false);
}

void LevelGameplayView::OnInstructionsButton()
{
    Button* button = m_instructionsButton.get();
    if (!button)
        return;
    Transform* t = button->transform();
    // The rest position is taken before the slide begins. Later presses keep the stored value, so
    // one made while the button is still sliding back does not shift its home.
    if (m_instructionsButtonStartX == 0.0f)
        m_instructionsButtonStartX = t->localPosition().x;
    if (GameManager* gm = GameManager::Instance())
        gm->ShowInstructions();
    DOKill(t);
    button->SetInteractable(false);
    // The target is computed from the rest position, not from where the button is now: at x = 400
    // on a screen 1080 wide it goes to 508.
    DOLocalMoveX(t, m_instructionsButtonStartX + static_cast<float>(Screen::width()) / 10.0f, kInstructionsButtonSlide);
}

void LevelGameplayView::OnInstructionsHide()
{
    Button* button = m_instructionsButton.get();
    if (!button)
        return;
    Transform* t = button->transform();
    // A board hidden soon after the press may find the outward slide still running; it must stop,
    // or two tweens would pull the same x.
    DOKill(t);
    button->SetInteractable(true);
    DOLocalMoveX(t, m_instructionsButtonStartX, kInstructionsButtonSlide);
}
