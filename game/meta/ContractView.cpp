/*
 * Runs the board on which the player pages through the active day's contracts and accepts one.
 * Opening collects the contracts, draws whether there is a VIP offer and builds a page and an
 * indicator per contract; closing destroys them and puts the strip back. Paging changes
 * m_currentContractIndex, and the buttons, indicators and page details are then refreshed from it.
 * Accepting launches that contract at once or, on a VIP page, when the reward video pays out.
 * Pages are found by their index in m_contracts, so that list must be final before they are built.
 */
#include "game/meta/ContractView.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/AirportData.h"
#include "game/core/Contract.h"
#include "game/core/DayData.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/SaveManager.h"
#include "game/core/StateManager.h"
#include "game/levels/LevelManager.h"
#include "game/levels/bags/LuggagesScanLevelManager.h"
#include "game/meta/DrawnPicture.h"
#include "game/meta/ScreenText.h"
#include "game/meta/TranslationManager.h"
#include "game/meta/UIFadeTransition.h"

namespace {
void CrossfadeToState(GameState state)
{
    // Captures the state by value and looks the state machine up only when it runs, since the
    // crossfade may call it after this function has returned.
    auto change = [state] {
        if (StateManager* states = StateManager::Instance())
            states->ChangeState(state);
    };
    if (UIFadeTransition* fade = UIFadeTransition::Instance())
        fade->PlayCrossfade(change);
    else
        change();
}

// Null without a GameManager, so callers need a fallback for each value they read from it.
const GameData* Data()
{
    const GameManager* gm = GameManager::Instance();
    return gm ? gm->GetGameData() : nullptr;
}
} // namespace

// --- plane sizes --------------------------------------------------------------------------

ContractView::PlaneSize ContractView::PlaneSizeOf(const Contract& contract, bool vipPage)
{
    // VIP wins over the level count: a VIP contract with 3 levels is VIP, not Large. Otherwise 3
    // or more levels give Large, 2 give Medium, and 1 or none give Small.
    if (vipPage)
        return PlaneSize::VIP;
    const std::size_t levels = contract.levels.size();
    if (levels >= 3)
        return PlaneSize::Large;
    if (levels == 2)
        return PlaneSize::Medium;
    return PlaneSize::Small;
}

Color ContractView::PageTint(PlaneSize size)
{
    // Dark enough to read on the white page (a contrast of at least 4.5:1).
    switch (size) {
    case PlaneSize::VIP: return Color::Hex(0x9A6200);
    case PlaneSize::Large: return Color::Hex(0xC2410C);
    case PlaneSize::Medium: return Color::Hex(0x6D45E8);
    // Small leaves the switch for the return below, which also gives a colour to a value outside
    // the enum.
    case PlaneSize::Small: break;
    }
    return Color::Hex(0x198754);
}

// Finds the intro by comparing the active level manager with the three that GameManager knows. On
// false, `state` is left as it was, so callers must test the result before using it.
bool ContractView::IntroStateOfActiveLevel(GameState& state)
{
    const GameManager* gm = GameManager::Instance();
    const LevelManager* active = gm ? gm->ActiveLevelManager() : nullptr;
    if (!active)
        return false;
    // gm needs no check here: active can only be non-null when gm is.
    if (active == gm->GetLuggagesScanLevelManager())
        state = GameState::LUGGAGES_SCAN_INTRO;
    else if (active == gm->GetPassengerLevelManager())
        state = GameState::PASSENGERS_INTRO;
    else if (active == gm->GetLuggagesCheckLevelManager())
        state = GameState::LUGGAGES_CHECK_INTRO;
    else
        return false;
    return true;
}

// --- creation and opening -------------------------------------------------------------------

void ContractView::Awake()
{
    // The base must come first: it sets up the canvas group and leaves the object deactivated. The
    // listeners are added here and not in Open, so that reopening the view does not make one tap
    // count twice.
    AbstractView::Awake();
    m_contracts.clear();
    m_contractInfosList.clear();
    m_indicators.clear();
    if (Button* b = m_acceptButton.get())
        b->onClick().AddListener(this, &ContractView::AcceptContract);
    if (Button* b = m_nextContractButton.get())
        b->onClick().AddListener(this, &ContractView::NextContract);
    if (Button* b = m_previousContractButton.get())
        b->onClick().AddListener(this, &ContractView::PreviousContract);
    if (Button* b = m_homeButton.get())
        b->onClick().AddListener(this, &ContractView::SwitchToHomeState);
    // Taken before any slide has moved the strip; CloseComplete returns it to this position.
    if (RectTransform* strip = m_contractInfosParentRT.get())
        contractInfosParentRTStartingPos = strip->anchoredPosition();
}

void ContractView::Open(std::any parameters)
{
    // Starts the fade-in, which waits at least one frame, so the rest of Open is done before
    // OpenComplete can run.
    AbstractView::Open(std::move(parameters));
    // The waiting screen is up from the first frame of the fade-in: the board shows only
    // once it has "found" the flights, with no glimpse of it before.
    if (GameObject* waiting = m_waitingScreen.get())
        waiting->SetActive(true);
    if (GameObject* board = m_contractScreen.get())
        board->SetActive(false);
    GameManager* gm = GameManager::Instance();
    m_contractsSeen = 0;
    if (Text* day = m_dayIndex.get())
        day->SetText(std::to_string(SaveManager::GetLevel()));
    if (Text* cash = m_cashText.get())
        cash->SetText(MoneyText(gm ? gm->GetMoney() : 0.0f));

    m_contracts.clear();
    const GameData* data = Data();
    // Drawn anew at each opening. The chance is 0 without game data.
    m_hasVIP = Random::value() <= (data ? data->vIPContractSpawnChance : 0.0f);

    DayData* day = gm ? gm->ActiveDay() : nullptr;
    Contract* best = nullptr;
    if (day) {
        for (Contract* c : day->contracts) {
            if (!c)
                continue;
            m_contracts.push_back(c);
            // The strict comparison keeps the first contract when two share the highest MaxMoney.
            // The multiplicator plays no part in this choice.
            if (!best || c->MaxMoney > best->MaxMoney)
                best = c;
        }
    }
    if (m_contracts.empty()) {
        // A day must offer at least one contract: the content check refuses such a day, so
        // this is a board opened without a day (no flow controller, or no day loaded).
        Log::Error("[ContractView] no contract to show: the active day has none");
        m_hasVIP = false;
    }
    // The best contract goes to the end of the list to serve as the VIP offer, while the others
    // keep their order: A, B, C with B best becomes A, C, B. The search cannot fail, because best
    // was taken from this same list.
    if (m_hasVIP && best && m_contracts.back() != best) {
        m_contracts.erase(std::find(m_contracts.begin(), m_contracts.end(), best));
        m_contracts.push_back(best);
    }

    const int n = static_cast<int>(m_contracts.size());
    // Widens the strip to one viewport width per page. With 3 pages and anchors from 0 to 1,
    // anchorMax.x goes from 1 to 3 and BuildPage gives each page a third of it. The amount is
    // added to the current value, so CloseComplete has to reset it between two openings.
    if (RectTransform* strip = m_contractInfosParentRT.get(); strip && n > 0)
        strip->SetAnchorMax(strip->anchorMax() + glm::vec2(static_cast<float>(n - 1), 0.0f));

    // Drops the connection of an earlier opening, so that a board without a VIP offer does not
    // react to reward videos.
    m_rewards.Disconnect();
    if (m_hasVIP) {
        ScreenServices::RewardHandlers handlers;
        handlers.received = [this](const std::string& id) { OnRewardVideoReceived(id); };
        // A failed video and a dismissed one end the same way: the buttons are given back and the
        // contract is not launched.
        handlers.failed = [this](const std::string& id) { OnRewardVideoCancel(id); };
        handlers.dismissed = [this](const std::string& id) { OnRewardVideoCancel(id); };
        m_rewards = ScreenServices::Current().ListenToRewards(std::move(handlers));
    }

    interaction = true;
    // Must come before UpdateButtons, which then switches off the paging button that has nowhere
    // to go.
    SetButtonsInteractable(true, true, true, true);

    for (int i = 0; i < n; ++i)
        BuildPage(i);

    m_currentContractIndex = 0;
    UpdateViewInfos();
    UpdateIndicators();
    UpdateButtons();
    if (n == 0)
        if (Button* accept = m_acceptButton.get())
            accept->SetInteractable(false);

    if (Animator* hand = m_handTutoAnimator.get())
        hand->gameObject()->SetActive(SaveManager::GetContractTutorial());
}

// Builds page i and its indicator. Open calls it in index order, and the push_back calls rely on
// that to keep both lists in step with m_contracts. m_hasVIP has to be settled by then.
void ContractView::BuildPage(int i)
{
    const int n = static_cast<int>(m_contracts.size());
    Contract* contract = m_contracts[static_cast<std::size_t>(i)];
    RectTransform* strip = m_contractInfosParentRT.get();
    Scene* s = scene();
    if (!m_contractInfosTemplate || !strip || !s) {
        Log::Error("[ContractView] the page template or the strip is missing; no page built");
        return;
    }
    GameObject* page = s->Instantiate(*m_contractInfosTemplate, strip->gameObject());
    RectTransform* rt = RectTransform::Of(page);
    // Anchors are fractions of the strip: with n = 3, page 1 spans 1/3 to 2/3. The zero offsets
    // below make the page fill that slice exactly.
    rt->SetAnchors({static_cast<float>(i) / static_cast<float>(n), 0.0f},
                   {static_cast<float>(i + 1) / static_cast<float>(n), 1.0f});
    rt->SetOffsetMin(glm::vec2(0.0f));
    rt->SetOffsetMax(glm::vec2(0.0f));

    const bool vip = IsVIPPage(i);
    const GameData* data = Data();
    // The extra VIP factor applies to both amounts shown. A MinMoney of 100 with a multiplicator
    // of 1.5 and a VIP factor of 2 reads as 300; on other pages the factor is 1 and it reads as
    // 150.
    const float v = vip && data ? data->vIPContractCoinMultiplier : 1.0f;
    if (GameObject* o = page->Find("Money/MinPayment"))
        if (Text* t = o->GetComponent<Text>())
            t->SetText(MoneyText(contract->MinMoney * contract->multiplicator * v));
    if (GameObject* o = page->Find("Money/MaxPayment"))
        if (Text* t = o->GetComponent<Text>())
            t->SetText(MoneyText(contract->MaxMoney * contract->multiplicator * v));

    // One size drives the tint, the badge and the passenger range, so the three agree on a page.
    const PlaneSize size = PlaneSizeOf(*contract, vip);
    if (GameObject* money = page->Find("Money"))
        for (Text* label : money->GetComponentsInChildren<Text>(true))
            label->SetColor(PageTint(size));
    SpritePtr badge;
    MinMaxInt passengers;
    switch (size) {
    case PlaneSize::VIP:
        badge = m_circleVIP;
        if (data)
            passengers = data->vipPlanePassengers;
        break;
    case PlaneSize::Large:
        badge = m_circleLarge;
        if (data)
            passengers = data->largePlanePassengers;
        break;
    case PlaneSize::Medium:
        badge = m_circleMedium;
        if (data)
            passengers = data->mediumPlanePassengers;
        break;
    case PlaneSize::Small:
        badge = m_circleSmall;
        if (data)
            passengers = data->smallPlanePassengers;
        break;
    }
    if (GameObject* o = page->Find("LevelIndicator_ABQuick"))
        if (Image* image = o->GetComponent<Image>())
            image->SetSprite(badge);
    if (GameObject* o = page->Find("ObjectsToScan/Text"))
        if (Text* t = o->GetComponent<Text>())
            t->SetText(std::to_string(passengers.min) + " - " + std::to_string(passengers.max));
    SetChildActive(page, "VipText", vip);
    m_contractInfosList.push_back(page);

    if (m_indexIndicator && m_indexIndicatorsParent) {
        GameObject* indicator = s->Instantiate(*m_indexIndicator, m_indexIndicatorsParent.get());
        // Stored even when the copy has no Image, which keeps the later indicators at their page's
        // index; UpdateIndicators skips the null entry.
        m_indicators.push_back(indicator->GetComponent<Image>());
    }
}

// Raises the event itself in place of the base step, then starts the search animation, which thus
// plays only once the fade-in is over.
void ContractView::OpenComplete()
{
    OnViewOpened.Raise();
    // OpenComplete and DenyContract share this routine; stopping the old one keeps its end from
    // revealing the board in the middle of a new wait.
    StopCoroutine("WaitingScreen");
    StartCoroutine(WaitingScreen(), "WaitingScreen");
}

Routine ContractView::WaitingScreen()
{
    if (GameObject* waiting = m_waitingScreen.get())
        waiting->SetActive(true);
    if (GameObject* board = m_contractScreen.get())
        board->SetActive(false);
    if (GameObject* spinner = m_waitingScreenFeedback.get()) {
        // A restart can find the previous turn still running. It is killed and the rotation set
        // back to identity (glm::quat takes w first), so each wait shows a full turn from upright.
        DOKill(spinner->transform());
        spinner->transform()->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        // FastBeyond360 matters: the shortest way to -359 degrees would be a turn of a single
        // degree.
        DOLocalRotate(spinner->transform(), {0.0f, 0.0f, -359.0f}, kWaitingDuration, RotateMode::FastBeyond360);
    }
    co_await WaitForSeconds{kWaitingDuration};
    if (GameObject* waiting = m_waitingScreen.get())
        waiting->SetActive(false);
    if (GameObject* board = m_contractScreen.get())
        board->SetActive(true);
}

void ContractView::CloseComplete()
{
    // The base raises OnViewClosed and deactivates the object first, so listeners are called while
    // the pages still exist.
    AbstractView::CloseComplete();
    m_rewards.Disconnect();
    // A slide still under way would go on moving the strip after its position is reset below.
    m_slideTween.Kill();
    for (const Ref<GameObject>& page : m_contractInfosList)
        if (GameObject* p = page.get())
            ::Destroy(p);
    for (const Ref<Image>& indicator : m_indicators)
        if (Image* i = indicator.get())
            ::Destroy(i->gameObject());
    m_contractInfosList.clear();
    m_indicators.clear();
    if (RectTransform* strip = m_contractInfosParentRT.get()) {
        strip->SetAnchoredPosition(contractInfosParentRTStartingPos);
        // Undoes the widening done in Open. Without it, a second opening with 3 pages would go
        // from 3 to 5 and the pages would no longer match the viewport width.
        strip->SetAnchorMax({1.0f, 1.0f});
    }
}

// --- the page shown ---------------------------------------------------------------------------

void ContractView::SetChildActive(GameObject* root, const char* path, bool active) const
{
    if (root)
        if (GameObject* child = root->Find(path))
            child->SetActive(active);
}

void ContractView::UpdateViewInfos()
{
    const int c = m_currentContractIndex;
    // With no contracts the index is 0 and the size is 0, so an empty board leaves here and keeps
    // its previous pictures and texts.
    if (c < 0 || c >= static_cast<int>(m_contracts.size()))
        return;
    const Contract* contract = m_contracts[static_cast<std::size_t>(c)];
    const AirportData* airport = contract ? contract->Airport : nullptr;

    if (Image* background = m_airportBackground.get(); background && airport)
        DrawnPicture::Show(*background, airport->contractSprite);

    // Each link needed for the city name is tested in turn. The first one missing is logged and
    // the old name stays; the text is set only when all are there.
    if (!m_destinationName)
        Log::Info("m_destinationName est null");
    else if (!TranslationManager::Instance())
        Log::Info("TranslationManager.Instance est null");
    else if (!contract)
        Log::Info("Contract null");
    else if (!airport)
        Log::Info("airport null");
    else if (airport->cityName.empty())
        Log::Info("cityname null");
    else if (const std::string city = TranslationManager::Instance()->GetText(airport->cityName); city.empty())
        Log::Info("TranslatedText null");
    else
        m_destinationName->SetText(Utf8::Upper(city));

    // Accept button, arrows and background belong to the view and not to a page, so both looks are
    // set each time; otherwise the VIP look would stay after paging away.
    const bool vip = IsVIPPage(c);
    if (Button* accept = m_acceptButton.get()) {
        if (Image* image = accept->GetComponent<Image>())
            image->SetSprite(vip ? m_vipAcceptBtnSprite : m_acceptBtnSprite);
        SetChildActive(accept->gameObject(), "ApplyTextVip", vip);
        SetChildActive(accept->gameObject(), "APPLY", !vip);
        SetChildActive(accept->gameObject(), "APPLY_contour", !vip);
    }
    if (Button* next = m_nextContractButton.get())
        if (Image* image = next->GetComponent<Image>())
            image->SetSprite(vip ? m_vipRightSprite : m_rightSprite);
    if (Button* previous = m_previousContractButton.get())
        if (Image* image = previous->GetComponent<Image>())
            image->SetSprite(vip ? m_vipLeftSprite : m_leftSprite);
    if (GameObject* background = gameObject()->Find("Background"))
        if (Image* image = background->GetComponent<Image>())
            image->SetSprite(vip ? m_vipBg : m_bg);

    // The list is shorter than m_contracts when BuildPage could not build its pages, hence the
    // size check.
    GameObject* page = c < static_cast<int>(m_contractInfosList.size())
                           ? m_contractInfosList[static_cast<std::size_t>(c)].get()
                           : nullptr;
    if (GameObject* shine = page ? page->Find("ShineEffect") : nullptr) {
        // The turn below loops forever, so coming back to the VIP page would start a second one
        // over the first unless the old one is killed.
        DOKill(shine->transform());
        if (vip) {
            shine->SetActive(true);
            shine->transform()->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            // 360 degrees look the same as 0, so with linear easing the restart of each loop shows
            // no jump.
            DOLocalRotate(shine->transform(), {0.0f, 0.0f, 360.0f}, kShineTurnSeconds, RotateMode::FastBeyond360)
                .SetEase(Ease::Linear)
                .SetLoops(-1, LoopType::Restart);
        } else {
            shine->SetActive(false);
        }
    }
}

void ContractView::UpdateIndicators()
{
    const int n = static_cast<int>(m_indicators.size());
    for (int i = 0; i < n; ++i) {
        Image* indicator = m_indicators[static_cast<std::size_t>(i)].get();
        if (!indicator)
            continue;
        const bool current = i == m_currentContractIndex;
        // A VIP indicator keeps one sprite and shows by its colour whether it is current; the
        // others stay white and swap sprites.
        if (IsVIPPage(i)) {
            indicator->SetSprite(m_vipActivePageIndicator);
            indicator->SetColor(current ? Color::Hex(0xFFC200) : Color::Hex(0x3B3B3B));
        } else {
            indicator->SetColor(Color::White());
            indicator->SetSprite(current ? m_activePageIndicator : m_unactivePageIndicator);
        }
    }
}

void ContractView::UpdateButtons()
{
    const int n = static_cast<int>(m_contracts.size());
    // The count is a signed int, so an empty board compares 0 < -1 and both arrows go off. With 3
    // pages, index 0 allows only next, 1 allows both and 2 only previous.
    if (Button* next = m_nextContractButton.get())
        next->SetInteractable(m_currentContractIndex < n - 1);
    if (Button* previous = m_previousContractButton.get())
        previous->SetInteractable(m_currentContractIndex > 0);
}

void ContractView::SetButtonsInteractable(bool accept, bool next, bool previous, bool home)
{
    if (Button* b = m_acceptButton.get())
        b->SetInteractable(accept);
    if (Button* b = m_nextContractButton.get())
        b->SetInteractable(next);
    if (Button* b = m_previousContractButton.get())
        b->SetInteractable(previous);
    if (Button* b = m_homeButton.get())
        b->SetInteractable(home);
}

// --- paging ------------------------------------------------------------------------------------

void ContractView::MoveRectTransformToTarget(RectTransform* rt, GameObject* targetGO)
{
    if (!rt || !targetGO)
        return;
    Transform* viewport = rt->transform()->parent();
    if (!viewport)
        return;
    rt->Refresh();
    // Distance measured from where the page is now, so paging during a slide still ends on the
    // page. With the viewport at x 0 and page 1 at 1080, dx is -1080 and the strip goes from 0 to
    // -1080; caught at -400, the page is at 680, dx is -680 and the end is again -1080.
    const float dx = viewport->localPosition().x - viewport->InverseTransformPoint(targetGO->transform()->position()).x;
    // Only one slide may drive the strip, or the two would write different positions in the same
    // frame.
    m_slideTween.Kill();
    const glm::vec2 end = rt->anchoredPosition() + glm::vec2(dx, 0.0f);
    m_slideTween = Tweens::To([rt] { return rt->anchoredPosition(); },
                              [rt](glm::vec2 p) { rt->SetAnchoredPosition(p); }, end, kSlideDuration)
                       .SetTarget(rt);
}

void ContractView::NextContract()
{
    const int n = static_cast<int>(m_contracts.size());
    // Checked here as well as on the button, because SetButtonsInteractable can enable the arrow
    // on the last page when a reward video is cancelled.
    if (!interaction || m_currentContractIndex >= n - 1)
        return;
    // The first move to the next page ends the hand hint. Clearing the saved flag also keeps the
    // hand hidden at later openings, since Open reads the same flag.
    if (SaveManager::GetContractTutorial()) {
        if (Animator* hand = m_handTutoAnimator.get())
            hand->SetTrigger("ok");
        SaveManager::SetContractTutorial(false);
    }
    ++m_currentContractIndex;
    ++m_contractsSeen;
    MoveRectTransformToTarget(m_contractInfosParentRT.get(),
                              m_contractInfosList.size() > static_cast<std::size_t>(m_currentContractIndex)
                                  ? m_contractInfosList[static_cast<std::size_t>(m_currentContractIndex)].get()
                                  : nullptr);
    UpdateButtons();
    UpdateIndicators();
    UpdateViewInfos();
}

void ContractView::PreviousContract()
{
    if (!interaction || m_currentContractIndex <= 0)
        return;
    --m_currentContractIndex;
    // Counts page changes and not distinct contracts: going forward and back again adds 2.
    ++m_contractsSeen;
    MoveRectTransformToTarget(m_contractInfosParentRT.get(),
                              m_contractInfosList.size() > static_cast<std::size_t>(m_currentContractIndex)
                                  ? m_contractInfosList[static_cast<std::size_t>(m_currentContractIndex)].get()
                                  : nullptr);
    UpdateViewInfos();
    UpdateIndicators();
    UpdateButtons();
}

// Plays the waiting screen again and steps to the next contract behind it. On the last one the
// index stays, and only the wait is replayed.
void ContractView::DenyContract()
{
    StopCoroutine("WaitingScreen");
    StartCoroutine(WaitingScreen(), "WaitingScreen");
    if (m_currentContractIndex < static_cast<int>(m_contracts.size()) - 1) {
        ++m_currentContractIndex;
        UpdateButtons();
        UpdateIndicators();
        UpdateViewInfos();
    }
}

// --- accepting ---------------------------------------------------------------------------------

void ContractView::AcceptContract()
{
    if (!interaction || m_contracts.empty())
        return;
    ScreenServices& services = ScreenServices::Current();
    if (!IsVIPPage(m_currentContractIndex)) {
        const GameManager* gm = GameManager::Instance();
        // The advert is optional: on the first session day, or when none is ready, the contract
        // launches without it.
        if (gm && !gm->FirstSessionDay() && services.IsInterstitialReady())
            services.ShowInterstitial(kInterstitialPlacement);
        LaunchContract();
        return;
    }
    // Without a video ready, the tap on a VIP offer changes nothing and the board stays usable.
    if (!services.IsRewardedReady())
        return;
    // Blocks paging and a second accept until the video is settled. LaunchContract reads
    // m_currentContractIndex when the reward arrives, so a page change meanwhile would launch
    // another contract than the one accepted. Home stays available.
    interaction = false;
    SetButtonsInteractable(false, false, false, true);
    services.ShowRewarded(REWARD_ID, "");
}

void ContractView::OnRewardVideoReceived(const std::string& id)
{
    // The handlers are given the id of the reward; one that belongs to another offer must not
    // launch a contract.
    if (id == REWARD_ID)
        LaunchContract();
}

void ContractView::OnRewardVideoCancel(const std::string& id)
{
    if (id != REWARD_ID)
        return;
    interaction = true;
    SetButtonsInteractable(true, true, true, true);
}

void ContractView::LaunchContract()
{
    GameManager* gm = GameManager::Instance();
    const int c = m_currentContractIndex;
    if (!gm || c < 0 || c >= static_cast<int>(m_contracts.size()))
        return;
    // The choice is registered before LoadLevel, and the intro is looked up only afterwards,
    // because it depends on the level manager that is active by then.
    gm->RegisterSelectedContract(m_contracts[static_cast<std::size_t>(c)], IsVIPPage(c));
    gm->LoadLevel();
    GameState intro{};
    // When no intro matches the active level manager, the state is left unchanged and no crossfade
    // plays.
    if (IntroStateOfActiveLevel(intro))
        CrossfadeToState(intro);
}

// Does not look at `interaction`, so the player can leave even while a reward video is pending.
void ContractView::SwitchToHomeState() { CrossfadeToState(GameState::MENU); }
