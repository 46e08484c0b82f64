#include "frontends/headless/Bot.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <random>
#include <string_view>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UISystem.h"
#include "game/core/Contract.h"
#include "game/core/DayData.h"
#include "game/core/GameManager.h"
#include "game/core/LevelData.h"
#include "game/core/SaveManager.h"
#include "game/core/StateManager.h"
#include "game/core/UIManager.h"
#include "game/levels/ButtonFeedback.h"
#include "game/levels/LevelManager.h"
#include "game/levels/bags/LuggagesScanLevelManager.h"
#include "game/levels/bags/Article.h"
#include "game/levels/passengers/Passenger.h"
#include "game/levels/passengers/PassengerLevelManager.h"
#include "game/levels/passengers/PassengerXrayManager.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/meta/AbstractView.h"
#include "game/meta/ContractView.h"
#include "game/meta/ScreenServices.h"
#include "game/meta/ShopData.h"
#include "game/meta/ShopIcon.h"
#include "game/meta/ShopView.h"
#include "game/meta/UIFadeTransition.h"
#include "game/scene/GameApp.h"
#include "game/services/RateboxManager.h"
#include "engine/platform/AndroidBridge.h"
#include "game/core/ContentDatabase.h"
#include "frontends/headless/Replay.h"

namespace {
// Game seconds a player takes to answer once the buttons light up.
constexpr float kThinkSeconds = 0.4f;
// Game seconds a player looks at a screen before tapping its button.
constexpr float kDwellSeconds = 0.6f;
// Game seconds before the bot steps past a state whose screen is not in the scene.
constexpr float kNoScreenWait = 1.0f;
// Game seconds before the bot gives up waiting for a screen's own lead-on.
constexpr float kScreenPatience = 30.0f;
// Game seconds without any progress after which the run is reported stuck.
constexpr float kStuckSeconds = 60.0f;

enum class Mode { Perfect, Random, Wrong };

bool IsPlayState(GameState s)
{
    return s == GameState::LUGGAGES_SCAN || s == GameState::PASSENGERS || s == GameState::LUGGAGES_CHECK;
}

// The names of the buttons that lead on from a state's screen, in order of preference.
std::vector<std::string_view> LeadOnButtons(GameState s)
{
    switch (s) {
    case GameState::MENU: return {"PlayButton"};
    case GameState::CONTRACT: return {"AcceptButton"};
    case GameState::INSTRUCTIONS:
    case GameState::PASSENGERSINSTRUCTIONS:
    case GameState::LUGGAGES_CHECK_INSTRUCTIONS: return {"StartButton", "ClipboardButton", "PlayButton"};
    case GameState::SUCCESS: return {"BtNext", "NextButton"};
    case GameState::UNLOCKPROGRESSION: return {"ClaimButton", "SkipButton", "NextButton"};
    case GameState::FAIL: return {"RetryButton"};
    case GameState::PASSEPORT:
    case GameState::SHOP:
    case GameState::SHOP_CUSTO: return {"CloseButton", "BackButton", "HomeButton"};
    default: return {}; // timed screens lead on by themselves
    }
}

// The buttons that close a popup opened over a screen without buying or rating anything.
const std::vector<std::string_view>& PopupDismissButtons()
{
    static const std::vector<std::string_view> names{"LaterButton", "CloseButton", "SkipButton", "NoButton"};
    return names;
}

bool EnterIntro(GameManager& gm, StateManager& states)
{
    const LevelManager* lm = gm.ActiveLevelManager();
    if (!lm)
        return false;
    if (lm == gm.GetLuggagesScanLevelManager())
        states.ChangeState(GameState::LUGGAGES_SCAN_INTRO);
    else if (lm == gm.GetPassengerLevelManager())
        states.ChangeState(GameState::PASSENGERS_INTRO);
    else
        states.ChangeState(GameState::LUGGAGES_CHECK_INTRO);
    return true;
}
} // namespace

bool BotShortcut(GameState s, int contractPick)
{
    GameManager* gm = GameManager::Instance();
    StateManager* states = StateManager::Instance();
    if (!gm || !states)
        return false;
    switch (s) {
    case GameState::MENU:
    case GameState::SHOP:
    case GameState::SHOP_CUSTO:
    case GameState::PASSEPORT:
        states->ChangeState(s == GameState::MENU ? GameState::CONTRACT : GameState::MENU);
        return true;
    case GameState::CONTRACT: {
        DayData* day = gm->ActiveDay();
        if (!day || contractPick < 0 || static_cast<std::size_t>(contractPick) >= day->contracts.size())
            return false;
        gm->RegisterSelectedContract(day->contracts[static_cast<std::size_t>(contractPick)], false);
        gm->LoadLevel();
        return EnterIntro(*gm, *states);
    }
    case GameState::LUGGAGES_SCAN_INTRO: states->ChangeState(GameState::INSTRUCTIONS); return true;
    case GameState::PASSENGERS_INTRO: states->ChangeState(GameState::PASSENGERSINSTRUCTIONS); return true;
    case GameState::LUGGAGES_CHECK_INTRO: states->ChangeState(GameState::LUGGAGES_CHECK_INSTRUCTIONS); return true;
    case GameState::INSTRUCTIONS: states->ChangeState(GameState::LUGGAGES_SCAN); return true;
    case GameState::PASSENGERSINSTRUCTIONS: states->ChangeState(GameState::PASSENGERS); return true;
    case GameState::LUGGAGES_CHECK_INSTRUCTIONS: states->ChangeState(GameState::LUGGAGES_CHECK); return true;
    case GameState::SUCCESS: {
        // The results screen credits the level's coins, then leads to the unlocks.
        const LevelManager* lm = gm->ActiveLevelManager();
        if (const LevelData* level = lm ? lm->CurrentLevelData() : nullptr)
            gm->AddMoney(level->resultMoney);
        states->ChangeState(GameState::UNLOCKPROGRESSION);
        return true;
    }
    case GameState::UNLOCKPROGRESSION: gm->OnLevelEnded(false); return true;
    case GameState::FAIL: gm->CompleteLevel(false); return true;
    case GameState::IN_BETWEEN_PHASES: return EnterIntro(*gm, *states);
    case GameState::DAY_END: states->ChangeState(GameState::MENU); return true;
    default: return false; // SPLASH waits for the services; play states are answered
    }
}

namespace {
class Bot {
public:
    Bot(GameApp& app, Mode mode, uint32_t seed) : m_app(app), m_mode(mode), m_rng(seed) {}

    ~Bot()
    {
        if (StateManager* states = m_states.get())
            states->OnGameStateChanged.Unsubscribe(m_handle);
    }

    // One frame's decisions, before the frame is stepped (by Run, or by a window's loop).
    void ActOnce()
    {
        Attach();
        if (!m_stuck)
            Act();
    }
    bool Stuck() const { return m_stuck; }

    void Run(float seconds)
    {
        const double wanted = std::clamp(static_cast<double>(seconds), 0.0, kMaxBotSeconds);
        const long long frames = static_cast<long long>(wanted / GameApp::kFixedStep);
        for (long long i = 0; i < frames && m_app.running() && !m_stuck; ++i) {
            Attach();
            Act();
            m_app.Step(GameApp::kFixedStep);
        }
    }

    nlohmann::json Summary(const std::string& mode) const
    {
        const GameManager* gm = GameManager::Instance();
        const StateManager* states = StateManager::Instance();
        int stars = 0;
        for (int s : m_stars)
            stars += s;
        nlohmann::json j = {
            {"ok", true},
            {"bot", mode},
            {"time", Time::time()},
            {"levelsPlayed", static_cast<int>(m_stars.size())},
            {"levelsFailed", m_failed},
            {"stars", stars},
            {"starsPerLevel", m_stars},
            {"levelsByKind", LevelsByKind()},
            {"money", gm ? gm->GetMoney() : 0.0f},
            {"day", SaveManager::GetLevel()},
            {"answers", m_answers},
            {"correctAnswers", m_correct},
            {"shortcuts", m_shortcuts},
            {"shortcutStates", m_shortcutStates},
            {"state", states ? nlohmann::json(EnumName(states->CurrentState())) : nlohmann::json(nullptr)},
            {"stuck", m_stuck ? nlohmann::json(m_stuckReason) : nlohmann::json(nullptr)},
        };
        AddDaySummary(j);
        return j;
    }

private:
    // Follows the state machine of the current scene (a new one after a restart).
    void Attach()
    {
        StateManager* states = StateManager::Instance();
        if (!states || states == m_states.get())
            return;
        m_states = states;
        m_handle = states->OnGameStateChanged.Subscribe([this](GameState s) { OnState(s); });
        OnState(states->CurrentState());
    }

    void OnState(GameState s)
    {
        OnDayState(s);
        m_entered = Time::time();
        m_lastProgress = m_entered;
        m_readySince.reset();
        if (s == GameState::SUCCESS) {
            const GameManager* gm = GameManager::Instance();
            const LevelManager* lm = gm ? gm->ActiveLevelManager() : nullptr;
            const LevelData* level = lm ? lm->CurrentLevelData() : nullptr;
            m_stars.push_back(level ? level->result : 0);
            RecordKind(level, m_stars.back());
        } else if (s == GameState::FAIL) {
            const GameManager* gm = GameManager::Instance();
            const LevelManager* lm = gm ? gm->ActiveLevelManager() : nullptr;
            m_stars.push_back(0);
            RecordKind(lm ? lm->CurrentLevelData() : nullptr, 0);
            ++m_failed;
        }
    }

    // Levels played and stars won per level kind: "checkin", "bags", "passengers".
    static const char* KindName(const LevelData* level)
    {
        if (!level)
            return "unknown";
        switch (level->GetIntType()) {
        case LevelKind::LuggageCheck: return "checkin";
        case LevelKind::Bag: return "bags";
        case LevelKind::Passenger: return "passengers";
        default: return "unknown";
        }
    }

    void RecordKind(const LevelData* level, int stars)
    {
        KindCount& count = m_byKind[KindName(level)];
        ++count.levels;
        count.stars += stars;
    }

    nlohmann::json LevelsByKind() const
    {
        nlohmann::json j = nlohmann::json::object();
        for (const char* kind : {"checkin", "bags", "passengers"})
            j[kind] = {{"levels", 0}, {"stars", 0}};
        for (const auto& [kind, count] : m_byKind)
            j[kind] = {{"levels", count.levels}, {"stars", count.stars}};
        return j;
    }

    void Act()
    {
        StateManager* states = m_states.get();
        if (!states)
            return;
        const GameState s = states->CurrentState();
        const float now = Time::time();
        if (const DayStep step = PlayDay(s, now); step != DayStep::None) {
            if (step == DayStep::Acted)
                m_lastProgress = now;
            else if (now - m_lastProgress > kStuckSeconds) {
                m_stuck = true;
                m_stuckReason = std::string("no progress in ") + EnumName(s);
            }
            return;
        }
        if (IsPlayState(s)) {
            if (Answer())
                m_lastProgress = now;
        } else if (now - std::max(m_entered, m_lastClick) >= kDwellSeconds && ClickLeadOn(s)) {
            m_lastClick = now;
            m_lastProgress = now;
        } else if (!TransitionPlaying() && Shortcut(s, now)) {
            ++m_shortcuts;
            m_shortcutStates[EnumName(s)] += 1;
            m_lastClick = now;
            m_lastProgress = now;
        }
        if (now - m_lastProgress > kStuckSeconds) {
            m_stuck = true;
            m_stuckReason = std::string("no progress in ") + EnumName(s);
        }
    }

    // Presses an answer button once the buttons have been usable for a moment.
    bool Answer()
    {
        GameManager* gm = GameManager::Instance();
        LevelManager* lm = gm ? gm->ActiveLevelManager() : nullptr;
        if (!lm || gm->MoveObjects() || !gm->AreButtonsInteractable()) {
            m_readySince.reset();
            return false;
        }
        const std::optional<bool> acceptable = lm->CurrentObjectIsAcceptable();
        if (!acceptable)
            return false;
        // A passenger is swept with the lens first, finger down, as a player looks.
        if (auto* passengers = dynamic_cast<PassengerLevelManager*>(lm); passengers && !SweepDone(*passengers))
            return true;
        if (!m_readySince)
            m_readySince = Time::time();
        if (Time::time() - *m_readySince < kThinkSeconds)
            return false;
        bool approve = *acceptable;
        if (m_mode == Mode::Wrong)
            approve = !approve;
        else if (m_mode == Mode::Random)
            approve = std::bernoulli_distribution(0.5)(m_rng);
        for (ButtonFeedback* button : m_app.scene().FindObjectsOfType<ButtonFeedback>()) {
            if (button->isApproveButton != approve)
                continue;
            if (!button->Press())
                return false;
            Replay::Record(Replay::kPress, button->gameObject()->Path());
            ++m_answers;
            if (approve == *acceptable)
                ++m_correct;
            m_readySince.reset();
            return true;
        }
        return false;
    }

    // --- the passenger level: sweeping the body X-ray lens ---------------------------------
    // The finger goes down on the lens and drags it over each hidden object the lens shows
    // (or, when there is none, across the body), resting on each long enough for the scan;
    // then it lifts and the answer follows. One sweep per passenger; true once it is over.
    static constexpr float kSweepStepPixels = 28.0f; // the lens's move per frame
    static constexpr float kSweepRestSeconds = 0.3f; // a look at what was found
    static constexpr float kSweepTargetSeconds = 2.5f;

    struct Sweep {
        Ref<Passenger> passenger; // a handle, not an address: the next passenger may reuse it
        std::vector<glm::vec2> targets;
        std::vector<Ref<Article>> objects; // the object at each target (null for a plain pass)
        std::size_t next = 0;
        glm::vec2 finger{0.0f};
        bool down = false;
        bool done = false;
        std::optional<float> restSince;
        float targetSince = 0.0f;
    };

    bool SweepDone(PassengerLevelManager& level)
    {
        Passenger* passenger = level.PassengerAtScanner();
        PassengerXrayManager* lens = level.m_xrayManager.get();
        if (!passenger || !lens || !lens->IsShown())
            return true;
        if (m_sweep.passenger.get() != passenger)
            StartSweep(level, *lens);
        if (m_sweep.done)
            return true;
        const float now = Time::time();
        if (m_sweep.next >= m_sweep.targets.size()) {
            for (const Article* a : level.HiddenObjects()) {
                ++m_objectsHidden;
                m_objectsFound += a->IsScanned ? 1 : 0;
            }
            Replay::QueueTouch(TouchPhase::Ended, m_sweep.finger.x, m_sweep.finger.y);
            m_sweep.down = false;
            m_sweep.done = true;
            return false;
        }
        const glm::vec2 at = lens->LensScreenPosition();
        const Article* object = m_sweep.objects[m_sweep.next].get();
        // An object is followed where it is now (the passenger still settles into its pose).
        glm::vec2 to = m_sweep.targets[m_sweep.next];
        if (const Camera* camera = Camera::main(); camera && object) {
            const glm::vec3 p = camera->WorldToScreenPoint(object->transform()->position());
            to = {p.x, p.y};
        }
        const glm::vec2 gap = to - at;
        if (glm::length(gap) < 6.0f || now - m_sweep.targetSince > kSweepTargetSeconds) {
            if (!m_sweep.restSince)
                m_sweep.restSince = now;
            // Rest until the scan of the object is through (a player watches the display fill).
            const bool found = !object || object->IsScanned;
            if ((found && now - *m_sweep.restSince >= kSweepRestSeconds) ||
                now - *m_sweep.restSince >= kSweepTargetSeconds) {
                ++m_sweep.next;
                m_sweep.restSince.reset();
                m_sweep.targetSince = now;
            }
            return false;
        }
        const float length = glm::length(gap);
        const glm::vec2 step = length > kSweepStepPixels ? gap * (kSweepStepPixels / length) : gap;
        const glm::vec2 drag = lens->DragForScreenMove(step);
        const glm::vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
        m_sweep.finger = glm::clamp(m_sweep.finger + drag, glm::vec2(1.0f), screen - 1.0f);
        Replay::QueueTouch(TouchPhase::Moved, m_sweep.finger.x, m_sweep.finger.y);
        return false;
    }

    void StartSweep(PassengerLevelManager& level, PassengerXrayManager& lens)
    {
        if (m_sweep.down)
            Replay::QueueTouch(TouchPhase::Ended, m_sweep.finger.x, m_sweep.finger.y);
        m_sweep = Sweep{};
        m_sweep.passenger = level.PassengerAtScanner();
        const glm::vec2 start = lens.LensScreenPosition();
        if (const Camera* camera = Camera::main())
            for (Article* a : level.HiddenObjects()) {
                const glm::vec3 p = camera->WorldToScreenPoint(a->transform()->position());
                m_sweep.targets.emplace_back(p.x, p.y);
                m_sweep.objects.emplace_back(a);
            }
        if (m_sweep.targets.empty()) {
            m_sweep.targets = {start + glm::vec2(-140.0f, 120.0f), start + glm::vec2(140.0f, -160.0f)};
            m_sweep.objects.resize(2);
        }
        m_sweep.finger = start;
        m_sweep.targetSince = Time::time();
        m_sweep.down = static_cast<bool>(Replay::QueueTouch(TouchPhase::Began, start.x, start.y));
        ++m_sweeps;
    }

    // Clicks the first reachable button named in `names` (in that order) under `view`.
    bool ClickIn(const AbstractView& view, const std::vector<std::string_view>& names)
    {
        UISystem* ui = UISystem::Find(&m_app.scene());
        if (!ui || names.empty())
            return false;
        const std::string prefix = view.gameObject()->name() + "/";
        const std::vector<UIButtonInfo> buttons = ui->Buttons();
        for (std::string_view wanted : names) {
            for (const UIButtonInfo& b : buttons) {
                if (!b.reachable || b.path.rfind(prefix, 0) != 0)
                    continue;
                const std::size_t slash = b.path.find_last_of('/');
                if (std::string_view(b.path).substr(slash + 1) == wanted)
                    return Click(*ui, b.path);
            }
        }
        return false;
    }

    bool ClickLeadOn(GameState s)
    {
        const UIManager* router = UIManager::Instance();
        if (!router)
            return false;
        // A popup over the screen is dismissed first: it takes the taps meant for the screen.
        for (const AbstractView* view : router->Views())
            if (view != router->CurrentView() && view->IsOpened() && ClickIn(*view, PopupDismissButtons()))
                return true;
        const AbstractView* view = router->CurrentView();
        return view && view->IsOpened() && ClickIn(*view, LeadOnButtons(s));
    }

    // What the screen of a state would do when the player leads on, for screens that are
    // not in the scene (or that never offer their button).
    bool Shortcut(GameState s, float now)
    {
        const UIManager* router = UIManager::Instance();
        const bool hasScreen = router && router->GetView(DefaultViewOf(s));
        // Measured from the last action too: a step that only starts a crossfade leaves the
        // state as it is for a while.
        const float waited = now - std::max(m_entered, m_lastClick);
        if (waited < (hasScreen ? kScreenPatience : kNoScreenWait))
            return false;
        std::size_t pick = 0;
        if (s == GameState::CONTRACT && m_mode == Mode::Random) {
            const GameManager* gm = GameManager::Instance();
            const DayData* day = gm ? gm->ActiveDay() : nullptr;
            if (!day || day->contracts.empty())
                return false;
            pick = std::uniform_int_distribution<std::size_t>(0, day->contracts.size() - 1)(m_rng);
        }
        if (!BotShortcut(s, static_cast<int>(pick)))
            return false;
        Replay::Record(Replay::kShortcut, EnumName(s) + " " + std::to_string(pick));
        return true;
    }

    bool ConsentPopupOpen() const
    {
        UISystem* ui = UISystem::Find(&m_app.scene());
        if (!ui)
            return false;
        for (const UIButtonInfo& b : ui->Buttons())
            if (b.reachable && b.path.rfind("PopUpCMP/", 0) == 0)
                return true;
        return false;
    }

    // A tap on a UI button, as a player's (and as the replay of this run will tap it).
    static bool Click(UISystem& ui, const std::string& path)
    {
        if (!ui.Click(path))
            return false;
        Replay::Record(Replay::kClick, path);
        return true;
    }

    // A player cannot tap through the crossfade, and the screens change in its middle.
    static bool TransitionPlaying()
    {
        const UIFadeTransition* fade = UIFadeTransition::Instance();
        return fade && fade->IsPlaying();
    }

    // --- whole days: the contract board, the passport, popups and the rate dialog -----------
    // What the day step did this frame: nothing (the level and lead-on logic go on), acted,
    // or held the bot back (a screen it must let play out: a video, a stamp).
    enum class DayStep { None, Acted, Hold };

    DayStep PlayDay(GameState s, float now)
    {
        // The rate dialog stops game time until it is answered: the bot says "later".
        if (const RateboxManager* rate = RateboxManager::Instance(); rate && rate->IsWaitingForAnswer()) {
            if (!m_rateAnswerSent) {
                AndroidBridge::SendMessage(RateboxManager::kObjectName, "OnLaterReceived", "");
                Replay::Record(Replay::kMessage, std::string(RateboxManager::kObjectName) + " OnLaterReceived");
                m_rateAnswerSent = true;
                ++m_rateAnswers;
                return DayStep::Acted;
            }
            return DayStep::Hold;
        }
        m_rateAnswerSent = false;

        // The consent popup (where the GDPR applies) lies over every screen until it is
        // answered: the player confirms the age, then accepts.
        if (ConsentPopupOpen()) {
            if (now - std::max(m_entered, m_lastClick) < kDwellSeconds)
                return DayStep::Hold;
            if (!m_consentAgeConfirmed && ClickUnder("PopUpCMP/MainPanel/", "toggle_background")) {
                m_consentAgeConfirmed = true;
                m_lastClick = now;
                return DayStep::Acted;
            }
            if (ClickUnder("PopUpCMP/MainPanel/", "OK_Button")) {
                m_lastClick = now;
                ++m_popupsAnswered;
                return DayStep::Acted;
            }
            return DayStep::Hold;
        }
        m_consentAgeConfirmed = false;

        const UIManager* router = UIManager::Instance();
        if (router && router->IsAdditiveViewActive()) {
            for (const AbstractView* view : router->Views()) {
                if (view == router->CurrentView() || !view->m_bOpened)
                    continue;
                if (now - std::max(m_entered, m_lastClick) < kDwellSeconds)
                    return DayStep::Hold;
                for (std::string_view name : PopupDismissButtons())
                    if (ClickUnder(view->gameObject()->name() + "/", name)) {
                        m_lastClick = now;
                        ++m_popupsAnswered;
                        return DayStep::Acted;
                    }
                return DayStep::Hold;
            }
        }

        if (s == GameState::CONTRACT)
            return PickContract(router, now);
        // After the third day, a look at the day report and its chart once (the popup is then
        // closed like any other).
        if (s == GameState::MENU && m_dayEnds >= 3 && !m_reportViewed &&
            now - std::max(m_entered, m_lastClick) >= kDwellSeconds && ClickUnder("MainMenuView/", "ReportButton")) {
            m_reportViewed = true;
            m_lastClick = now;
            return DayStep::Acted;
        }
        if (s == GameState::MENU || s == GameState::SHOP)
            if (const DayStep step = VisitShop(s, router, now); step != DayStep::None)
                return step;
        // Watch the new stamp land before closing the passport (it clears the flag).
        if (s == GameState::PASSEPORT && SaveManager::GetNewDestinationVisited() && now - m_entered < kScreenPatience)
            return DayStep::Hold;
        return DayStep::None;
    }

    // Pages to the contract the bot wants (the VIP one whenever it is offered and a video is
    // ready; at random in random mode; else the first) and accepts it.
    DayStep PickContract(const UIManager* router, float now)
    {
        auto* board = dynamic_cast<ContractView*>(router ? router->CurrentView() : nullptr);
        if (!board || !board->IsOpened() || !board->m_contractScreen || !board->m_contractScreen->activeInHierarchy())
            return DayStep::Hold;
        if (!board->interaction)
            return DayStep::Hold; // the VIP video is playing
        const int pages = static_cast<int>(board->m_contracts.size());
        if (pages == 0)
            return DayStep::None;
        if (m_wantedPage < 0) {
            if (board->m_hasVIP && ScreenServices::Current().IsRewardedReady())
                m_wantedPage = pages - 1;
            else if (m_mode == Mode::Random)
                m_wantedPage = std::uniform_int_distribution<int>(0, pages - 1)(m_rng);
            else // a plane of each size in turn, day after day, so every level kind is played
                m_wantedPage = (SaveManager::GetLevel() - 1) % pages;
        }
        if (now - std::max(m_entered, m_lastClick) < kDwellSeconds)
            return DayStep::Hold;
        const std::string prefix = board->gameObject()->name() + "/";
        const int current = board->m_currentContractIndex;
        const char* button = current < m_wantedPage   ? "NextButton"
                             : current > m_wantedPage ? "PreviousButton"
                                                      : "AcceptButton";
        if (!ClickUnder(prefix, button))
            return DayStep::Hold;
        m_lastClick = now;
        return DayStep::Acted;
    }

    // A player who sees the shop's badge (an outfit item is affordable) goes in and buys one
    // item, then leaves.
    DayStep VisitShop(GameState s, const UIManager* router, float now)
    {
        if (now - std::max(m_entered, m_lastClick) < kDwellSeconds)
            return DayStep::None;
        std::shared_ptr<const ShopData> data = ShopData::Shared();
        const GameManager* gm = GameManager::Instance();
        if (!gm || !data)
            return DayStep::None;
        const float money = gm->GetMoney();
        if (s == GameState::MENU) {
            // A visit that found nothing to buy is not made again for the same money.
            if (m_fruitlessShopMoney && *m_fruitlessShopMoney == money)
                return DayStep::None;
            if (!data->CanCustomizationBeBought(money) || !ClickUnder("MainMenuView/", "ShopButton"))
                return DayStep::None;
            m_lastClick = now;
            return DayStep::Acted;
        }
        if (!router || !router->GetView(UIView::SHOP))
            return DayStep::None; // no shop screen in this scene: the shortcut leads on
        auto* shop = dynamic_cast<ShopView*>(router->CurrentView());
        if (!shop || !shop->IsOpened())
            return DayStep::Hold;
        if (m_boughtThisVisit)
            return DayStep::None; // the lead-on closes the shop
        // It looks once the shop has appeared and its panel has slid in.
        const CanvasGroup* group = shop->m_Group.get();
        if (!group || !group->interactable() || Tweens::IsTweening(shop->m_shopArea.get()))
            return DayStep::Hold;
        const std::string prefix = shop->gameObject()->name() + "/";
        auto affordable = [&](const ShopElement& e) {
            return e.price > 0.0f && e.price <= money && !SaveManager::GetCustomizationUnlockStatus(e.custoId);
        };
        for (const ShopElement& e : data->List(shop->m_currentShownCategoryId)) {
            if (!affordable(e) || !ClickUnder(prefix, EnumName(e.custoId)))
                continue;
            m_lastClick = now;
            if (SaveManager::GetCustomizationUnlockStatus(e.custoId)) {
                ++m_shopPurchases;
                m_shopSpent += e.price;
                m_boughtThisVisit = true;
            }
            return DayStep::Acted;
        }
        for (CustomizationCategory c :
             {CustomizationCategory::BADGES, CustomizationCategory::HATS, CustomizationCategory::GLASSES,
              CustomizationCategory::FACIALHAIR, CustomizationCategory::SUITS}) {
            const std::vector<ShopElement>& list = data->List(c);
            if (c == shop->m_currentShownCategoryId || std::none_of(list.begin(), list.end(), affordable))
                continue;
            if (ClickUnder(prefix, EnumName(c))) {
                m_lastClick = now;
                return DayStep::Acted;
            }
        }
        m_boughtThisVisit = true; // nothing it can buy after all: it leaves
        m_fruitlessShopMoney = money;
        return DayStep::None;
    }

    void OnDayState(GameState s)
    {
        const StateManager* states = m_states.get();
        const GameState previous = states ? states->PreviousState() : s;
        if (s == GameState::CONTRACT)
            m_wantedPage = -1;
        const bool intro = s == GameState::LUGGAGES_SCAN_INTRO || s == GameState::PASSENGERS_INTRO ||
                           s == GameState::LUGGAGES_CHECK_INTRO;
        if (intro && previous == GameState::CONTRACT) {
            ++m_contractsTaken;
            if (const GameManager* gm = GameManager::Instance(); gm && gm->IsVIPContract())
                ++m_vipContracts;
        }
        if (s == GameState::DAY_END)
            ++m_dayEnds;
        if (s == GameState::PASSEPORT)
            ++m_passportVisits;
        if (s == GameState::SHOP) {
            ++m_shopVisits;
            m_boughtThisVisit = false;
        }
        if (s == GameState::MENU && previous == GameState::DAY_END)
            ++m_menusAfterDayEnd;
    }

    bool ClickUnder(const std::string& prefix, std::string_view name)
    {
        UISystem* ui = UISystem::Find(&m_app.scene());
        if (!ui)
            return false;
        for (const UIButtonInfo& b : ui->Buttons()) {
            if (!b.reachable || b.path.rfind(prefix, 0) != 0)
                continue;
            const std::size_t slash = b.path.find_last_of('/');
            if (std::string_view(b.path).substr(slash + 1) == name)
                return Click(*ui, b.path);
        }
        return false;
    }

    void AddDaySummary(nlohmann::json& j) const
    {
        int stamps = 0;
        if (const ContentDatabase* content = ContentDatabase::Current())
            for (const DestinationData& d : content->Destinations())
                stamps += SaveManager::GetDestinationVisited(d.destination) ? 1 : 0;
        j["contracts"] = m_contractsTaken;
        j["vipContracts"] = m_vipContracts;
        j["dayEnds"] = m_dayEnds;
        j["menusAfterDayEnd"] = m_menusAfterDayEnd;
        j["passportVisits"] = m_passportVisits;
        j["stamps"] = stamps;
        j["popupsAnswered"] = m_popupsAnswered;
        j["lensSweeps"] = m_sweeps;
        j["hiddenObjects"] = {{"hidden", m_objectsHidden}, {"found", m_objectsFound}};
        j["rateAnswers"] = m_rateAnswers;
        j["shopVisits"] = m_shopVisits;
        j["shopPurchases"] = m_shopPurchases;
        j["shopSpent"] = m_shopSpent;
    }

    int m_wantedPage = -1;
    int m_contractsTaken = 0;
    int m_vipContracts = 0;
    int m_dayEnds = 0;
    int m_menusAfterDayEnd = 0;
    int m_passportVisits = 0;
    int m_popupsAnswered = 0;
    Sweep m_sweep;
    int m_sweeps = 0;
    int m_objectsHidden = 0; // on the passengers swept
    int m_objectsFound = 0;  // of those, found by the lens
    int m_rateAnswers = 0;
    bool m_rateAnswerSent = false;
    bool m_reportViewed = false;
    bool m_consentAgeConfirmed = false;
    int m_shopVisits = 0;
    int m_shopPurchases = 0;
    float m_shopSpent = 0.0f;
    bool m_boughtThisVisit = false;
    std::optional<float> m_fruitlessShopMoney;

    GameApp& m_app;
    Mode m_mode;
    std::mt19937 m_rng;
    Ref<StateManager> m_states;
    EventHandle m_handle = 0;
    float m_entered = 0.0f;
    float m_lastProgress = 0.0f;
    float m_lastClick = -1.0f;
    std::optional<float> m_readySince;
    std::vector<int> m_stars;
    struct KindCount {
        int levels = 0;
        int stars = 0;
    };
    std::map<std::string, KindCount> m_byKind;
    int m_failed = 0;
    int m_answers = 0;
    int m_correct = 0;
    int m_shortcuts = 0;
    std::map<std::string, int> m_shortcutStates; // state name -> steps the bot took for its screen
    bool m_stuck = false;
    std::string m_stuckReason;
};
} // namespace

int RunBot(GameApp& app, const std::string& mode, float seconds, std::ostream& out)
{
    Mode m;
    if (mode == "perfect")
        m = Mode::Perfect;
    else if (mode == "random")
        m = Mode::Random;
    else if (mode == "wrong")
        m = Mode::Wrong;
    else {
        out << nlohmann::json{{"ok", false}, {"error", "unknown bot mode '" + mode + "'"}}.dump() << "\n";
        return 2;
    }
    if (!(seconds >= 0.0f && seconds <= kMaxBotSeconds)) {
        out << nlohmann::json{{"ok", false},
                              {"error", "the bot plays from 0 to " +
                                            std::to_string(static_cast<long long>(kMaxBotSeconds)) + " seconds, not " +
                                            std::to_string(seconds)}}
                   .dump()
            << "\n";
        return 2;
    }
    nlohmann::json summary;
    {
        Bot bot(app, m, app.options().seed.value_or(1));
        bot.Run(seconds);
        summary = bot.Summary(mode);
    }
    out << summary.dump() << "\n";
    return 0;
}

struct BotPlayer::Impl {
    Impl(GameApp& app, Mode mode, uint32_t seed, std::string name) : bot(app, mode, seed), modeName(std::move(name)) {}
    Bot bot;
    std::string modeName;
};

std::unique_ptr<BotPlayer> BotPlayer::Make(GameApp& app, const std::string& mode, std::string& error)
{
    Mode m;
    if (mode == "perfect")
        m = Mode::Perfect;
    else if (mode == "random")
        m = Mode::Random;
    else if (mode == "wrong")
        m = Mode::Wrong;
    else {
        error = "unknown bot mode '" + mode + "'";
        return nullptr;
    }
    std::unique_ptr<BotPlayer> player(new BotPlayer());
    player->m_impl = std::make_unique<Impl>(app, m, app.options().seed.value_or(1), mode);
    return player;
}

BotPlayer::~BotPlayer() = default;
void BotPlayer::Act() { m_impl->bot.ActOnce(); }
bool BotPlayer::Stuck() const { return m_impl->bot.Stuck(); }
std::string BotPlayer::SummaryText() const { return m_impl->bot.Summary(m_impl->modeName).dump(); }
