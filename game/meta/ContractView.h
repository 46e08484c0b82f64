#pragma once
// The contract board (UIView::CONTRACT): the day's contracts as horizontal pages, with page
// indicators, previous / next / home / accept buttons, the destination's name and picture.
//
//   opening    the pages are rebuilt and the VIP chance drawn again (a draw <= the game
//              data's vIPContractSpawnChance offers one); the VIP contract is the best-paid
//              one of the day (the first of the highest MaxMoney), moved to the last page,
//              and pays vIPContractCoinMultiplier times more. A waiting screen with a
//              spinner shows for a second once the board has appeared.
//   a page     pay range "$" + MinMoney x multiplicator (x VIP factor) to MaxMoney x ...,
//              the plane's size by the number of levels (1 or fewer small, 2 medium, 3 or
//              more large; the VIP page VIP) with its tint, badge and passenger range
//   paging     next / previous slide the strip in 0.35 s; the first "next" of a fresh
//              install ends the hand tutorial ("ContractTutorial")
//   accepting  a normal page shows an interstitial first (never for the first contract
//              of the app's run) and launches; the VIP page asks for the rewarded video
//              "vip_contract" and launches when it pays (a failed or dismissed video gives
//              the board back); launching registers the contract, loads its first level
//              and enters that level's intro state in the middle of a crossfade
//
// Missing pieces of the destination name are logged and leave the label as it was:
// "m_destinationName est null", "TranslationManager.Instance est null", "Contract null",
// "airport null", "cityname null", "TranslatedText null".
//
// Children of a page (its template): "Money" (every label below it is tinted),
// "Money/MinPayment", "Money/MaxPayment", "VipText", "ObjectsToScan/Text",
// "LevelIndicator_ABQuick", "ShineEffect". Of the accept button: "ApplyTextVip", "APPLY",
// "APPLY_contour". Of the view: "Background".
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "game/core/GameState.h"
#include "game/meta/AbstractView.h"
#include "game/meta/ScreenServices.h"

class Animator;
class Button;
class Contract;
class GameObject;
class Image;
class RectTransform;
class Template;
class Text;

class ContractView : public AbstractView {
public:
    static constexpr const char* REWARD_ID = "vip_contract";
    static constexpr const char* kInterstitialPlacement = "contract";
    static constexpr float kSlideDuration = 0.35f;
    static constexpr float kWaitingDuration = 1.0f;
    static constexpr float kShineTurnSeconds = 4.1f;

    // Plane sizes of the board, by the number of levels (the VIP page is always VIP).
    enum class PlaneSize { Small, Medium, Large, VIP };
    static PlaneSize PlaneSizeOf(const Contract& contract, bool vipPage);
    static Color PageTint(PlaneSize size);

    // --- scene values --------------------------------------------------------------------
    const Template* m_contractInfosTemplate = nullptr;
    const Template* m_indexIndicator = nullptr;
    const Template* m_levelIndicator = nullptr; // not driven by this view
    Ref<GameObject> m_contractScreen;
    Ref<GameObject> m_waitingScreen;
    Ref<GameObject> m_waitingScreenFeedback;
    Ref<Animator> m_handTutoAnimator;
    Ref<Text> m_destinationName;
    Ref<Text> m_dayIndex;
    Ref<Text> m_cashText;
    Ref<Button> m_acceptButton;
    Ref<Button> m_nextContractButton;
    Ref<Button> m_previousContractButton;
    Ref<Button> m_homeButton;
    Ref<RectTransform> m_contractInfosParentRT;
    Ref<GameObject> m_indexIndicatorsParent;
    Ref<Image> m_airportBackground;
    SpritePtr m_vipMoneySprite, m_vipPassengerSprite; // not driven by this view
    SpritePtr m_leftSprite, m_vipLeftSprite, m_rightSprite, m_vipRightSprite;
    SpritePtr m_activePageIndicator, m_vipActivePageIndicator, m_unactivePageIndicator;
    SpritePtr m_bagLevelIndicator, m_passengerLevelIndicator, m_luggagesCheckLevelIndicator; // not driven
    SpritePtr m_vipAcceptBtnSprite, m_acceptBtnSprite;
    SpritePtr m_vipBg, m_bg;
    SpritePtr m_circleSmall, m_circleMedium, m_circleLarge, m_circleVIP;

    // --- run time ------------------------------------------------------------------------
    std::vector<Contract*> m_contracts;
    std::vector<Ref<GameObject>> m_contractInfosList;
    std::vector<Ref<Image>> m_indicators;
    int m_currentContractIndex = 0;
    glm::vec2 contractInfosParentRTStartingPos{0.0f};
    bool m_hasVIP = false;
    bool interaction = false;
    int m_contractsSeen = 0;

    void Awake() override;
    void Open(std::any parameters) override;
    void OpenComplete() override;
    void CloseComplete() override;

    // --- handlers ------------------------------------------------------------------------
    void AcceptContract();
    void NextContract();
    void PreviousContract();
    void SwitchToHomeState();
    void DenyContract();
    void OnRewardVideoReceived(const std::string& id);
    void OnRewardVideoCancel(const std::string& id);

    // --- internal steps, public for the scene and tests ------------------------------------
    void UpdateViewInfos();
    void UpdateIndicators();
    void UpdateButtons();
    void LaunchContract();
    void MoveRectTransformToTarget(RectTransform* rt, GameObject* targetGO);
    Routine WaitingScreen();

    bool IsVIPPage(int index) const { return m_hasVIP && index == static_cast<int>(m_contracts.size()) - 1; }
    // The intro state of the flow controller's active level kind; false when there is no
    // active level manager (no transition then).
    static bool IntroStateOfActiveLevel(GameState& state);

private:
    void BuildPage(int index);
    void SetButtonsInteractable(bool accept, bool next, bool previous, bool home);
    void SetChildActive(GameObject* root, const char* path, bool active) const;

    ScreenServices::RewardLink m_rewards;
    Tween m_slideTween;
};
