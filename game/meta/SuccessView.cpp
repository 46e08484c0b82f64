/*
 * Shows the result of a finished level and pays its coins once per opening. Open fills the labels,
 * resets the stars and starts the routine that plays them one by one. The next button and the
 * video reward both lead to StartNextLevelSequence, which pays and then starts a second routine
 * that waits for the coin burst and changes the game state. The flag m_paid, cleared by Open and
 * set on payment, is what turns away late clicks and repeated reward reports.
 */
#include "game/meta/SuccessView.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/AirportData.h"
#include "game/core/Contract.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/LevelData.h"
#include "game/core/SaveManager.h"
#include "game/core/StateManager.h"
#include "game/levels/LevelManager.h"
#include "game/meta/DrawnPicture.h"
#include "game/meta/ScreenText.h"
#include "game/meta/TranslationManager.h"
#include "game/meta/UIFadeTransition.h"

namespace {
constexpr const char* kStarRoutine = "StarAnimation";
constexpr const char* kNextRoutine = "NextLevel";
// A star not (yet) earned: a faint dark shape of the unvalid sprite.
constexpr Color kMissedStarColor{0.1f, 0.1f, 0.2f, 0.35f};

// Gives null both when the path does not exist and when the child lacks the component, so callers
// test one result. The root itself must not be null.
template <class T>
T* ChildComponent(GameObject* root, const char* path)
{
    GameObject* child = root->Find(path);
    return child ? child->GetComponent<T>() : nullptr;
}

// Falls back to the id itself, so a header text that is not in the table appears as written
// instead of blank.
std::string Translated(const std::string& id)
{
    const TranslationManager* translations = TranslationManager::Instance();
    if (!translations || !translations->HasText(id))
        return id;
    return translations->GetText(id);
}
} // namespace

void SuccessView::Awake()
{
    AbstractView::Awake();
    GameObject* self = gameObject();
    m_moneyFx = ChildComponent<ParticleSystem>(self, "cashBlast");
    m_backgroundImg = ChildComponent<Image>(self, "BGdegrade");
    m_backgroundAirport = ChildComponent<Image>(self, "PhoneAndAirport");
    m_headerTxt = ChildComponent<Text>(self, "Message");
    m_scoreTxt = ChildComponent<Text>(self, "Score/FinalScore");
    m_moneyTxt = ChildComponent<Text>(self, "Money/FinalMoney");
    m_nextLevelButton = ChildComponent<Button>(self, "BtNext");
    // Only the parts needed to read the result and leave the screen are reported. Each use of a
    // child tests for null, so a missing one is simply not updated.
    if (!m_scoreTxt || !m_moneyTxt || !m_nextLevelButton)
        Log::Warning("SuccessView '" + self->name() + "' misses Score/FinalScore, Money/FinalMoney or BtNext");
    if (Button* reward = rewardCoinsBtn.get())
        reward->onClick().AddListener(this, &SuccessView::OnRewardMultiplierClick);
}

// Reads the money from the current level at each call. The label and the payment therefore agree
// as long as the level data stays the same, and with no level the result is 0.
float SuccessView::ResultMoney() const
{
    GameManager* gm = GameManager::Instance();
    const LevelManager* level = gm ? gm->ActiveLevelManager() : nullptr;
    const LevelData* data = level ? level->CurrentLevelData() : nullptr;
    return data ? data->resultMoney : 0.0f;
}

// Works in double so that halves are exact: 3 of 8 gives 37.5 and rounds to 38, while 5 of 8 gives
// 62.5 and rounds to 62. The test above the division covers a level with nothing to judge.
int SuccessView::RatioPercent(int score, int numberToCheck)
{
    if (numberToCheck <= 0)
        return 0;
    // nearbyint follows the default rounding mode: to nearest, halves to even.
    return static_cast<int>(std::nearbyint(static_cast<double>(score) * 100.0 / static_cast<double>(numberToCheck)));
}

void SuccessView::ShowMistakes()
{
    GameObject* panel = m_mistakesPanel.get();
    if (!panel)
        return;
    const GameManager* gm = GameManager::Instance();
    const LevelManager* level = gm ? gm->ActiveLevelManager() : nullptr;
    // An empty list that outlives the call gives the reference below something to bind to when
    // there is no level.
    static const std::vector<MistakeReason> kNone;
    const std::vector<MistakeReason>& mistakes = level ? level->LevelMistakes() : kNone;
    panel->SetActive(!mistakes.empty());
    const TranslationManager* translations = TranslationManager::Instance();
    for (std::size_t i = 0; i < m_mistakeLines.size(); ++i) {
        Text* line = m_mistakeLines[i].get();
        if (!line)
            continue;
        // Lines beyond the number of mistakes are switched off, or they would still show the
        // reasons of an earlier opening.
        line->gameObject()->SetActive(i < mistakes.size());
        if (i < mistakes.size())
            line->SetText(MistakeText(mistakes[i], translations));
    }
    if (Text* more = m_mistakesMore.get()) {
        // Both sizes are made signed before the subtraction. Five mistakes on three lines leave 2,
        // while two mistakes give -1 and hide the line; unsigned sizes would wrap to a huge count
        // instead.
        const int rest = static_cast<int>(mistakes.size()) - static_cast<int>(m_mistakeLines.size());
        more->gameObject()->SetActive(rest > 0);
        // Without a translation table the count still appears, for example as "+2".
        if (rest > 0)
            more->SetText(translations ? translations->GetText("mistakes_more", rest) : "+" + std::to_string(rest));
    }
}

void SuccessView::Open(std::any parameters)
{
    AbstractView::Open(std::move(parameters));
    // Allows this opening to pay. While the flag is set, both buttons' handlers and both reward
    // callbacks return at once.
    m_paid = false;
    ScreenServices& services = ScreenServices::Current();
    GameManager* gm = GameManager::Instance();
    const int day = SaveManager::GetLevel();
    const int levelIndex = gm ? gm->CurrentLevelIndex() : 0;

    // On day 1 only level index 0 passes, with placement "tuto"; index 1 shows nothing. On day 4
    // every index passes, with placement "games".
    if ((day != 1 || levelIndex == 0) && services.IsInterstitialReady())
        services.ShowInterstitial(day == 1 ? "tuto" : "games");

    if (Text* coins = coinsText.get())
        coins->SetText(MoneyText(gm ? gm->GetMoney() : 0.0f));
    if (Text* date = dateText.get())
        date->SetText(std::to_string(day));
    if (Image* airport = m_backgroundAirport.get()) {
        const Contract* contract = gm ? gm->SelectedContract() : nullptr;
        if (contract && contract->Airport)
            DrawnPicture::Show(*airport, contract->Airport->successSprite);
    }

    SetButtonsInteractable(true);
    SetStarEffectsActive(true);
    ShowMistakes();

    const LevelManager* level = gm ? gm->ActiveLevelManager() : nullptr;
    const LevelData* data = level ? level->CurrentLevelData() : nullptr;
    // Without level data the screen falls back to one star, the same look as the weakest result.
    const int result = data ? data->result : 1;
    const Color* color = &m_goodResultColor;
    const std::string* header = &m_textOnGood;
    // Values above 3 count as perfect, and anything below 2, including 0, keeps the good colour
    // and header set above.
    if (result >= 3) {
        color = &m_perfectResultColor;
        header = &m_textOnPerfect;
    } else if (result == 2) {
        color = &m_veryGoodResultColor;
        header = &m_textOnVeryGood;
    }
    if (Image* background = m_backgroundImg.get())
        background->SetColor(*color);
    if (Text* text = m_headerTxt.get())
        text->SetText(Translated(*header));
    // Clears the stars of the previous opening before the routine starts, since it repaints them
    // one at a time.
    for (const Ref<Image>& star : m_starImages)
        if (Image* image = star.get()) {
            image->SetSprite(m_unvalidStarSprite);
            image->SetColor(kMissedStarColor);
        }
    StartCoroutine(StarAnimation(result), kStarRoutine);

    m_rewards = services.ListenToRewards({[this](const std::string& id) { OnRewardReceived(id); },
                                          [this](const std::string& id) { OnRewardFail(id); },
                                          [this](const std::string& id) { OnRewardFail(id); }});

    const int score = gm ? gm->Score() : 0;
    const int toCheck = level ? level->NumberToCheck : 0;
    if (Text* text = m_scoreTxt.get())
        text->SetText(std::to_string(score) + "/" + std::to_string(toCheck));
    // Shows the plain amount first. OnRewardReceived replaces it if the video is watched to its
    // reward.
    if (Text* text = m_moneyTxt.get())
        text->SetText("+" + MoneyText(ResultMoney()));

    // The number is sent in two forms: 7 of 9 gives "78" as ratio and "ratio_78" as ratio_str.
    const std::string p = std::to_string(RatioPercent(score, toCheck));
    services.LogCustomEvent("mini_game_" + (gm ? gm->LevelType() : std::string("unknown")) + "_ratio", true,
                            ScreenServices::Params{{"ratio", p}, {"ratio_str", "ratio_" + p}});
}

void SuccessView::Close()
{
    AbstractView::Close();
    // After this no reward callback reaches the closed view through this link; Open makes a new
    // one.
    m_rewards.Disconnect();
    SetStarEffectsActive(false);
}

// Both buttons change together, so that a video request and the next button cannot be started side
// by side.
void SuccessView::SetButtonsInteractable(bool interactable)
{
    if (Button* button = rewardCoinsBtn.get())
        button->SetInteractable(interactable);
    if (Button* button = m_nextLevelButton.get())
        button->SetInteractable(interactable);
}

// Switches the objects that carry the effects, for earned and missed stars alike. Open must turn
// them on before StarAnimation plays them.
void SuccessView::SetStarEffectsActive(bool active)
{
    for (const Ref<ParticleSystem>& fx :
         {m_starOneOn, m_starTwoOn, m_starThreeOn, m_starOneOff, m_starTwoOff, m_starThreeOff})
        if (ParticleSystem* system = fx.get())
            system->gameObject()->SetActive(active);
}

// The position must be 0, 1 or 2, as it indexes the arrays below without a check.
void SuccessView::PlayStar(int position, bool earned)
{
    const Ref<ParticleSystem>* on[] = {&m_starOneOn, &m_starTwoOn, &m_starThreeOn};
    const Ref<ParticleSystem>* off[] = {&m_starOneOff, &m_starTwoOff, &m_starThreeOff};
    if (ParticleSystem* fx = (earned ? on : off)[position]->get())
        fx->Play();
    if (Image* image = m_starImages[static_cast<std::size_t>(position)].get()) {
        image->SetSprite(earned ? m_validStarSprite : m_unvalidStarSprite);
        image->SetColor(earned ? Color::White() : kMissedStarColor);
        if (earned) {
            // Ends a punch still running on this star first, so that two tweens do not work on the
            // same scale.
            DOKill(image->transform(), true);
            DOPunchScale(image->transform(), glm::vec3(0.35f), 0.4f, 6, 1.0f);
        }
    }
}

// The first star is earned whatever the result. A result of 2 gives earned, earned and missed, at
// about 0.5, 0.8 and 1.1 seconds after the start.
Routine SuccessView::StarAnimation(int result)
{
    co_await WaitForSeconds{0.5f};
    PlayStar(0, true);
    co_await WaitForSeconds{0.3f};
    PlayStar(1, result >= 2);
    co_await WaitForSeconds{0.3f};
    PlayStar(2, result >= 3);
}

void SuccessView::OnRewardMultiplierClick()
{
    if (m_paid)
        return;
    ScreenServices& services = ScreenServices::Current();
    // With no video ready the click changes nothing, and the next button stays usable.
    if (!services.IsRewardedReady())
        return;
    services.ShowRewarded(REWARD_ID, "");
    SetButtonsInteractable(false);
}

// Gives both buttons back, so the player can try the video again or take the plain amount.
void SuccessView::OnRewardFail(const std::string& id)
{
    // A dismissal reported after the payment must not offer a second one.
    if (id != REWARD_ID || m_paid)
        return;
    SetButtonsInteractable(true);
}

void SuccessView::OnRewardReceived(const std::string& id)
{
    if (id != REWARD_ID || m_paid)
        return;
    GameManager* gm = GameManager::Instance();
    const GameData* data = gm ? gm->GetGameData() : nullptr;
    // Without game data the multiplier is 1, so the label shows the plain amount, which is also
    // what StartNextLevelSequence pays in that case.
    const int multiplier = data ? data->successCoinsMultiplier : 1;
    // Only the label is written here: a result of 120 with a multiplier of 3 shows 360. The
    // sequence started below works out the sum again and pays it.
    if (Text* text = m_moneyTxt.get())
        text->SetText("+" + MoneyText(ResultMoney() * static_cast<float>(multiplier)));
    StartNextLevelSequence(true);
}

void SuccessView::OnNextLevelButtonClick()
{
    if (m_paid)
        return;
    SetButtonsInteractable(false);
    StartNextLevelSequence(false);
}

void SuccessView::StartNextLevelSequence(bool multiplier)
{
    // Set before anything else, so that no click or reward arriving during the payment can start a
    // second one.
    m_paid = true;
    SetButtonsInteractable(false);
    if (ParticleSystem* fx = m_moneyFx.get())
        fx->Play();
    GameManager* gm = GameManager::Instance();
    if (gm) {
        float coins = ResultMoney();
        if (multiplier)
            if (const GameData* data = gm->GetGameData())
                coins *= static_cast<float>(data->successCoinsMultiplier);
        // The multiplied sum is added in one step, so the total changes once for the level.
        gm->AddMoney(coins);
    } else {
        // The flag stays set and the sequence goes on, so the player still leaves the screen,
        // though without the coins.
        Log::Error("SuccessView: no GameManager in the scene; the level's coins were not paid");
    }
    // Read after the payment, so the label shows the new total.
    if (Text* coins = coinsText.get())
        coins->SetText(MoneyText(gm ? gm->GetMoney() : 0.0f));
    // Payment does not depend on the view being active, but the routine that leads to the next
    // state does.
    if (isActiveAndEnabled())
        StartCoroutine(NextLevelSequence(), kNextRoutine);
}

Routine SuccessView::NextLevelSequence()
{
    if (m_moneyFx) {
        // The wait is made outside the co_await expression and holds no watch of its own:
        // GCC 12 destroys the temporaries of a co_await operand twice, which would give up
        // a reference to the burst's lifetime one time too many. The routine dies with the
        // view, so `this` outlives every test of the condition.
        const WaitUntil burstOver = WaitWhile([this] {
            // A burst that no longer exists ends the wait, just like one that has finished
            // playing.
            const ParticleSystem* fx = m_moneyFx.get();
            return fx && fx->isPlaying();
        });
        co_await burstOver;
    }
    SetStarEffectsActive(false);
    // Captures nothing, so the crossfade can call it even if this view is gone by then.
    auto enterUnlock = [] {
        if (StateManager* states = StateManager::Instance())
            states->ChangeState(GameState::UNLOCKPROGRESSION);
    };
    // Without a fade in the scene the state changes at once, so the player is never left on this
    // screen for lack of one.
    if (UIFadeTransition* fade = UIFadeTransition::Instance())
        fade->PlayCrossfade(enterUnlock, nullptr, kCrossfadeDuration);
    else
        enterUnlock();
}
