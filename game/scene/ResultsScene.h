#pragma once
// The screens around the end of a level, and the unlock progression:
//
//   "SuccessView"       UIView::SUCCESS          the results: BGdegrade, PhoneAndAirport,
//                                                Message, Stars/Star1..3 (each with OnFx and
//                                                OffFx), Score/FinalScore, Money/FinalMoney,
//                                                BtMultiply, BtNext, cashBlast, SafeArea/Day
//                                                and SafeArea/Coins
//   "FailView"          UIView::FAIL             SafeArea/Title, Score/FinalScore,
//                                                SafeArea/RetryButton
//   "ObjectsUnlockView" UIView::UNLOCKPROGRESSION SafeArea/ProgressionTextsParent/
//                                                ProgressionText_1 and _2, SafeArea/Reward
//                                                (Shine, RewardImage), SafeArea/Bar (Fill,
//                                                Teaser), SafeArea/Percentage, SafeArea/Track,
//                                                SafeArea/VideoButton, SkipButton, ClaimButton
//   "ExtraCoinsView"    UIView::EXTRA_COINS_POPUP Card/RewardButton, Card/CloseButton
//   "PreNotationView"   UIView::PRE_NOTATION_POPUP Card/YesButton, LaterButton, NeverButton
// and, under "Managers", the ProgressionManager with the unlock list of
// data/progression.json (a bad file throws ContentError: the start stops with its message).
#include <memory>

class ExtraCoinsView;
class FailView;
class GameObject;
class ObjectsUnlockView;
class PreNotationView;
class ProgressionManager;
class SuccessView;
class Template;

struct ResultsScene {
    SuccessView* success = nullptr;
    FailView* fail = nullptr;
    ObjectsUnlockView* unlock = nullptr;
    ExtraCoinsView* extraCoins = nullptr;
    PreNotationView* preNotation = nullptr;
    ProgressionManager* progression = nullptr;
};

// Builds the five views under `canvas` and the ProgressionManager under `managers` (when
// given). Call inside the scene's build.
ResultsScene BuildResultsScene(GameObject* canvas, GameObject* managers);

// The screens one by one (tests build the one they need).
SuccessView* BuildSuccessView(GameObject* canvas);
FailView* BuildFailView(GameObject* canvas);
ObjectsUnlockView* BuildObjectsUnlockView(GameObject* canvas);
ExtraCoinsView* BuildExtraCoinsView(GameObject* canvas);
PreNotationView* BuildPreNotationView(GameObject* canvas);
