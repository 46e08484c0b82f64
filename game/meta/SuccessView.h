#pragma once
// The results screen of a level (UIView::SUCCESS): its stars, its score, the coins it pays
// and the player's total, with a rewarded video that multiplies the coins; its next button
// pays the coins and moves on to the unlock progression.
//
// Children, looked up under the view at creation (the layout must provide them):
//   "BGdegrade" background (coloured by the stars), "PhoneAndAirport" the destination's
//   picture, "Message" the header, "Score/FinalScore" "<score>/<objects to judge>",
//   "Money/FinalMoney" "+$<coins>", "BtNext" the next button, "cashBlast" the coin burst.
//
// Opening: an interstitial when one is ready (day 1: only after the first level of a
// contract, placement "tuto"; later days "games"); the stars play one after the other
// (0.5 s, then 0.3 s apart); the custom event "mini_game_<level type>_ratio" logs the share
// of correct answers in percent, halves to even.
//
// Mistakes: when the level had wrong answers, the card "Mistakes" (a scene value, over the
// destination's picture) lists their reasons as the HUD said them, the first
// m_mistakeLines.size() of them and a line "and n more" for the rest.
//
// Paying: the next button pays resultMoney; a received "multiply_coins" reward pays
// resultMoney x successCoinsMultiplier and moves on by itself. Either way the coins are paid
// once per opening, the coin burst plays out, and a 0.6 s crossfade enters
// UNLOCKPROGRESSION at its middle. Once a button has been used both stay unusable until the
// screen opens again, unless the video fails or is dismissed before the payment.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Ref.h"
#include "game/meta/AbstractView.h"
#include "game/meta/ScreenServices.h"

class Button;
class Image;
class ParticleSystem;
class Text;

class SuccessView : public AbstractView {
public:
    static constexpr const char* REWARD_ID = "multiply_coins";
    static constexpr float kCrossfadeDuration = 0.6f;

    // --- scene values --------------------------------------------------------------------
    Ref<Button> rewardCoinsBtn;
    Ref<Text> coinsText;
    Ref<Text> dateText;
    Color m_goodResultColor = Color::Hex(0x3FA7F5);
    Color m_veryGoodResultColor = Color::Hex(0x7C5CFA);
    Color m_perfectResultColor = Color::Hex(0xEE5A9B);
    // Header texts for 1, 2 and 3 stars: translation ids (shown as written when the
    // translation table lacks them).
    std::string m_textOnGood = "result_good";
    std::string m_textOnVeryGood = "result_very_good";
    std::string m_textOnPerfect = "result_perfect";
    SpritePtr m_validStarSprite;
    SpritePtr m_unvalidStarSprite;
    Ref<ParticleSystem> m_starOneOn, m_starTwoOn, m_starThreeOn;
    Ref<ParticleSystem> m_starOneOff, m_starTwoOff, m_starThreeOff;
    // The three star pictures of the screen: each takes the valid or the unvalid sprite when
    // its effect plays.
    std::array<Ref<Image>, 3> m_starImages;
    // The mistakes card, its lines and its "and n more" line (all optional).
    Ref<GameObject> m_mistakesPanel;
    std::vector<Ref<Text>> m_mistakeLines;
    Ref<Text> m_mistakesMore;

    // --- found at creation ---------------------------------------------------------------
    Ref<ParticleSystem> m_moneyFx;
    Ref<Image> m_backgroundImg;
    Ref<Image> m_backgroundAirport;
    Ref<Text> m_headerTxt;
    Ref<Text> m_scoreTxt;
    Ref<Text> m_moneyTxt;
    Ref<Button> m_nextLevelButton;

    void Awake() override;
    void Open(std::any parameters) override;
    void Close() override;

    // --- handlers ------------------------------------------------------------------------
    void OnNextLevelButtonClick();
    void OnRewardMultiplierClick();
    void OnRewardReceived(const std::string& id);
    void OnRewardFail(const std::string& id);

    // The share of correct answers in percent, rounded to the nearest whole number with
    // halves to even (7 of 9 -> 78, 1 of 8 -> 12); 0 when there was nothing to judge.
    static int RatioPercent(int score, int numberToCheck);
    // True once this opening has paid its coins.
    bool HasPaid() const { return m_paid; }

private:
    void ShowMistakes();
    void SetButtonsInteractable(bool interactable);
    void SetStarEffectsActive(bool active);
    void StartNextLevelSequence(bool multiplier);
    Routine StarAnimation(int result);
    Routine NextLevelSequence();
    void PlayStar(int position, bool earned);
    float ResultMoney() const;

    ScreenServices::RewardLink m_rewards;
    bool m_paid = false;
};
