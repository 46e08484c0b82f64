// The state machine's broadcasts and the view router's ordering rules, on a small scene:
// a state machine, a router, a canvas with a few recording views.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/core/StateManager.h"
#include "game/core/UIManager.h"
#include "game/meta/AbstractView.h"
#include "game/scene/UiBuilder.h"

namespace {
// The views are created by AddView, which gets only a parent, a name and an id, so they reach the
// test's journal through this global. They use it without a null check, so it must be set whenever
// a view can open or close.
std::vector<std::string>* g_journal = nullptr;

// Writes "open NAME PARAM", "close NAME", "closed NAME" to the journal.
class RecordingView : public AbstractView {
public:
    void Open(std::any parameters) override
    {
        // The pointer form of any_cast gives null for an empty or differently typed value and
        // doesn't throw, so a view opened without parameters is logged as "open Menu", with no
        // trailing text.
        const auto* p = std::any_cast<std::string>(&parameters);
        g_journal->push_back("open " + gameObject()->name() + (p ? " " + *p : ""));
        // Must come after the journal line: `p` points into `parameters`, which is moved away
        // here.
        AbstractView::Open(std::move(parameters));
    }
    void Close() override
    {
        // Logs each request to close, even when a close is already running, so a repeated request
        // shows up as a second "close" line.
        g_journal->push_back("close " + gameObject()->name());
        AbstractView::Close();
    }
    void CloseComplete() override
    {
        // Written before the base call, because completing a close is what lets the router open
        // the waiting view. In the other order, "open Contract" could be listed ahead of "closed
        // Menu".
        g_journal->push_back("closed " + gameObject()->name());
        AbstractView::CloseComplete();
    }
};

// Tests request views or states, advance frames by hand and compare the journal, which records the
// order of events across the views. Nothing fades unless Step or Settle is called, so the lines
// between two steps see one frozen moment.
class RouterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Game time is global, so it is reset to keep the time of an earlier test from leaking
        // into this one.
        Time::Reset();
        g_journal = &journal;
        // Stays open until SetUp returns, so the link table, the canvas and the views are in place
        // before the creation hooks run.
        Scene::BuildScope build(scene);
        GameObject* managers = scene.CreateObject("Managers");
        states = managers->CreateChild("StateManager")->AddComponent<StateManager>();
        router = managers->CreateChild("UIManager")->AddComponent<UIManager>();
        // States without a row, such as FAIL, are left out on purpose: tests rely on them changing
        // no view.
        router->m_autolinkedViews = {{GameState::MENU, UIView::MAIN_MENU},
                                     {GameState::CONTRACT, UIView::CONTRACT},
                                     {GameState::PASSEPORT, UIView::PASSEPORT},
                                     {GameState::CONTRACT, UIView::SHOP}, // never reached: first row wins
                                     {GameState::SHOP, UIView::SHOP}};
        Canvas* canvas = UiBuilder::AddCanvas(scene, "UICanvas");
        router->m_targetCanvas = canvas;
        // Ids outside this list, such as DAY_END or SHOP_CUSTO, serve as the unknown views in the
        // tests below, so adding one here would break those tests.
        for (auto [name, id] :
             {std::pair{"Menu", UIView::MAIN_MENU}, std::pair{"Contract", UIView::CONTRACT},
              std::pair{"Passport", UIView::PASSEPORT}, std::pair{"Shop", UIView::SHOP},
              std::pair{"PopupA", UIView::EXTRA_COINS_POPUP}, std::pair{"PopupB", UIView::VIP_REWARD_POPUP}}) {
            RecordingView* view = UiBuilder::AddView<RecordingView>(canvas->gameObject(), name, id);
            // At 60 frames a second, 0.1 s is six frames. Step(3) therefore lands halfway through
            // a fade, and the 30 frames of Settle leave room for a close followed by an open.
            view->m_fadingTime = 0.1f;
        }
    }
    void TearDown() override { g_journal = nullptr; }

    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
            scene.Frame(1.0f / 60.0f);
    }
    // Enough frames for any open or close of these views to finish.
    void Settle() { Step(30); }
    AbstractView* View(UIView id) const { return router->GetView(id); }
    // Gives the object's name, or "none" without a current view, so a failed check prints readable
    // text and a null view is not dereferenced.
    std::string CurrentName() const
    {
        return router->CurrentView() ? router->CurrentView()->gameObject()->name() : "none";
    }

    std::vector<std::string> journal;
    Scene scene;
    // Both pointers refer to components inside `scene`; they are set in SetUp and not owned here.
    StateManager* states = nullptr;
    UIManager* router = nullptr;
};

using Journal = std::vector<std::string>;
} // namespace

// MENU is the starting state and has a linked row, yet no view opens: the router acts on a change
// of state, not on the initial one.
TEST_F(RouterTest, CollectsInactiveViewsAndStartsWithNoneOpen)
{
    EXPECT_EQ(router->Views().size(), 6u) << "views deactivate themselves at creation and are still collected";
    for (AbstractView* view : router->Views())
        EXPECT_FALSE(view->gameObject()->activeSelf()) << view->gameObject()->name();
    EXPECT_EQ(router->CurrentView(), nullptr);
    EXPECT_FALSE(router->IsAdditiveViewActive());
    EXPECT_EQ(states->CurrentState(), GameState::MENU);
    EXPECT_EQ(states->PreviousState(), GameState::MENU);
}

TEST_F(RouterTest, ClosesTheCurrentViewCompletelyBeforeOpeningTheNext)
{
    router->OpenView(UIView::MAIN_MENU, std::string("first"));
    Settle();
    ASSERT_EQ(CurrentName(), "Menu");
    ASSERT_TRUE(View(UIView::MAIN_MENU)->IsOpened());
    // Drops the "open Menu first" line, so the comparisons below list only what the second request
    // causes.
    journal.clear();

    router->OpenView(UIView::CONTRACT, std::string("board"));
    // The close starts inside the OpenView call, before any frame has run, while Contract stays
    // inactive and is only remembered as the next view.
    EXPECT_EQ(journal, Journal{"close Menu"});
    EXPECT_EQ(CurrentName(), "Menu") << "the closing view stays current until it reports its close";
    EXPECT_EQ(router->NextViewId(), UIView::CONTRACT);
    EXPECT_FALSE(View(UIView::CONTRACT)->gameObject()->activeSelf());
    // Half of the fade: the menu still counts as opened, and nothing new has been logged.
    Step(3);
    EXPECT_TRUE(View(UIView::MAIN_MENU)->IsOpened()) << "m_bOpened holds until CloseComplete";
    EXPECT_EQ(journal.size(), 1u);

    Settle();
    EXPECT_EQ(journal, (Journal{"close Menu", "closed Menu", "open Contract board"}));
    EXPECT_EQ(CurrentName(), "Contract");
    EXPECT_FALSE(router->NextViewId().has_value());
    EXPECT_FALSE(View(UIView::MAIN_MENU)->gameObject()->activeSelf());
    EXPECT_TRUE(View(UIView::CONTRACT)->IsOpened());
}

// Only one request can wait. Contract is noted first, then Shop takes its place together with its
// parameter "s", so Contract never opens.
TEST_F(RouterTest, ARequestMadeWhileClosingReplacesTheWaitingOne)
{
    router->OpenView(UIView::MAIN_MENU);
    Settle();
    journal.clear();
    router->OpenView(UIView::CONTRACT, std::string("c"));
    router->OpenView(UIView::SHOP, std::string("s"));
    Settle();
    // Each request asks the current view to close; the first close to finish opens the view
    // waiting then, and the deactivation stops the other.
    EXPECT_EQ(journal, (Journal{"close Menu", "close Menu", "closed Menu", "open Shop s"}))
        << "the first waiting request is forgotten, with its parameters";
    EXPECT_EQ(CurrentName(), "Shop");
    EXPECT_FALSE(View(UIView::CONTRACT)->IsOpened());
}

TEST_F(RouterTest, OpeningTheCurrentViewDoesNothingEvenWithAViewWaiting)
{
    router->OpenView(UIView::MAIN_MENU);
    Settle();
    // The menu is already current, so this neither closes nor reopens it and the journal keeps its
    // single line.
    router->OpenView(UIView::MAIN_MENU);
    Settle();
    EXPECT_EQ(journal, Journal{"open Menu"}) << "a request for the current view is ignored";

    journal.clear();
    router->OpenView(UIView::CONTRACT);
    // The test for the current view comes before the waiting one is touched. Asking for the menu
    // during its own close therefore doesn't cancel the change: the menu still closes and Contract
    // opens.
    router->OpenView(UIView::MAIN_MENU); // the closing view is still current
    EXPECT_EQ(router->NextViewId(), UIView::CONTRACT);
    Settle();
    EXPECT_EQ(journal, (Journal{"close Menu", "closed Menu", "open Contract"}));
    EXPECT_EQ(CurrentName(), "Contract");
}

// The path under test is ChangeState, the broadcast, the router's handler, the first row with that
// state, then the view. CONTRACT has two rows, so their order in the table decides. FAIL has none,
// and the router then leaves Contract open without even closing it.
TEST_F(RouterTest, StateChangesOpenTheFirstLinkedViewAndUnlinkedStatesKeepTheView)
{
    states->ChangeState(GameState::CONTRACT);
    Settle();
    EXPECT_EQ(CurrentName(), "Contract") << "the first row for CONTRACT wins over the later SHOP row";
    states->ChangeState(GameState::FAIL); // no row
    Settle();
    EXPECT_EQ(CurrentName(), "Contract");
    EXPECT_EQ(journal, Journal{"open Contract"});
}

TEST_F(RouterTest, AStateWhoseScreenIsMissingLeadsBackToTheMenu)
{
    // Differs from a state without a row: here a row exists, but no view carries its id. The row
    // is added after the scene was built, so the router has to consult the table at each change.
    router->m_autolinkedViews.push_back({GameState::SHOP_CUSTO, UIView::SHOP_CUSTO}); // no such view here
    states->ChangeState(GameState::CONTRACT);
    Settle();
    const std::size_t before = Log::TotalWritten();
    // The router finds no view for the row, logs it and sends the state machine to MENU, whose own
    // row then replaces Contract with the menu.
    states->ChangeState(GameState::SHOP_CUSTO);
    Settle();
    EXPECT_EQ(states->CurrentState(), GameState::MENU) << "the player is never left on a state without a screen";
    EXPECT_EQ(CurrentName(), "Menu");
    std::size_t cursor = before;
    bool logged = false;
    for (const LogLine& l : Log::TakeSince(cursor))
        logged = logged || l.text.find("No screen for the state SHOP_CUSTO") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(RouterTest, UnknownViewsAreLoggedAndLeaveNoCurrentView)
{
    const std::size_t before = Log::TotalWritten();
    // The three ways to name a view each give one warning and otherwise do nothing. In particular,
    // the failed additive open must not leave the additive flag set.
    router->OpenView(UIView::DAY_END);
    router->OpenViewAdditive(UIView::PRE_NOTATION_POPUP);
    router->CloseView(UIView::FINAL_TRANSITION);
    std::size_t cursor = before;
    std::vector<std::string> lines;
    // Keeps only the warnings, so lines of other levels can't upset the exact comparison.
    for (const LogLine& l : Log::TakeSince(cursor))
        if (l.level == LogLevel::Warning)
            lines.push_back(l.text);
    EXPECT_EQ(lines, (std::vector<std::string>{"Unknown view : DAY_END", "Unknown view : PRE_NOTATION_POPUP",
                                               "Unknown view : FINAL_TRANSITION"}));
    EXPECT_EQ(router->CurrentView(), nullptr);
    EXPECT_FALSE(router->IsAdditiveViewActive());
}

TEST_F(RouterTest, ANestedChangeIsBroadcastAtOnceAndLaterHandlersSeeTheEarlierValue)
{
    // Subscribed after the router: the first handler turns CONTRACT into PASSEPORT at once,
    // as the main menu does with a new destination.
    states->OnGameStateChanged.Subscribe([this](GameState s) {
        if (s == GameState::CONTRACT)
            states->ChangeState(GameState::PASSEPORT);
    });
    // Subscribed last, so it shows what a late handler sees once an earlier one has changed the
    // state.
    std::vector<std::pair<GameState, GameState>> seen; // (argument, CurrentState at the call)
    states->OnGameStateChanged.Subscribe([&](GameState s) { seen.emplace_back(s, states->CurrentState()); });

    states->ChangeState(GameState::CONTRACT);
    // The outer call sets CONTRACT and begins its broadcast; the handler above then runs a whole
    // PASSEPORT broadcast inside it, which is recorded first. Only then does the outer broadcast
    // reach this handler, with the argument CONTRACT while CurrentState is already PASSEPORT. A
    // handler that needs the real state must ask for it and not trust its argument.
    EXPECT_EQ(seen, (std::vector<std::pair<GameState, GameState>>{{GameState::PASSEPORT, GameState::PASSEPORT},
                                                                  {GameState::CONTRACT, GameState::PASSEPORT}}));
    EXPECT_EQ(states->CurrentState(), GameState::PASSEPORT);
    EXPECT_EQ(states->PreviousState(), GameState::CONTRACT);

    // The router saw CONTRACT first (opened its view), then PASSEPORT (closing it first).
    Settle();
    // The second request arrives before a frame has run, so Contract is told to close while it is
    // still opening and still closes completely before Passport opens.
    EXPECT_EQ(journal, (Journal{"open Contract", "close Contract", "closed Contract", "open Passport"}));
    EXPECT_EQ(CurrentName(), "Passport");
}

// Current and previous run MENU/MENU, SHOP/MENU, SHOP/SHOP, CONTRACT/SHOP, then SHOP/CONTRACT and
// CONTRACT/SHOP after the rollbacks. There is no deeper history: a rollback swaps the two values.
// It is broadcast like any other change, which makes five broadcasts in all.
TEST_F(RouterTest, RollbackSwapsAndSameStateChangesAreStillBroadcast)
{
    std::vector<GameState> broadcasts;
    states->OnGameStateChanged.Subscribe([&](GameState s) { broadcasts.push_back(s); });
    states->ChangeState(GameState::SHOP);
    states->ChangeState(GameState::SHOP);
    EXPECT_EQ(states->PreviousState(), GameState::SHOP);
    states->ChangeState(GameState::CONTRACT);
    states->RollbackState();
    EXPECT_EQ(states->CurrentState(), GameState::SHOP);
    EXPECT_EQ(states->PreviousState(), GameState::CONTRACT);
    states->RollbackState();
    EXPECT_EQ(states->CurrentState(), GameState::CONTRACT) << "two rollbacks return to the state before the first";
    EXPECT_EQ(broadcasts, (std::vector<GameState>{GameState::SHOP, GameState::SHOP, GameState::CONTRACT,
                                                  GameState::SHOP, GameState::CONTRACT}));
}

TEST_F(RouterTest, DelayedChangeStateWaitsGameTime)
{
    states->StartCoroutine(states->DelayedChangeState(GameState::SHOP, 0.5f));
    // 29 frames are about 0.483 s and 31 are about 0.517 s. The 30th falls right on the 0.5 s
    // limit, where float rounding could decide either way, so it is not checked.
    Step(29);
    EXPECT_EQ(states->CurrentState(), GameState::MENU);
    Step(2);
    EXPECT_EQ(states->CurrentState(), GameState::SHOP);
}

TEST_F(RouterTest, AdditiveFlagIsOneSharedFlagAndRepeatsDoNothing)
{
    router->OpenView(UIView::MAIN_MENU);
    Settle();
    journal.clear();

    // Popups open at once, on top of the menu and without waiting for a close, so no Settle is
    // needed before the journal is compared.
    router->OpenViewAdditive(UIView::EXTRA_COINS_POPUP, std::string("a"));
    router->OpenViewAdditive(UIView::VIP_REWARD_POPUP);
    EXPECT_TRUE(router->IsAdditiveViewActive());
    router->OpenViewAdditive(UIView::EXTRA_COINS_POPUP, std::string("again"));
    EXPECT_EQ(journal, (Journal{"open PopupA a", "open PopupB"})) << "an open popup is not opened again";
    EXPECT_EQ(CurrentName(), "Menu") << "popups leave the current view alone";

    // Clears the flag in the call itself, before PopupA has faded out. The flag tells whether the
    // last effective popup call was an open, not how many popups are showing.
    router->CloseView(UIView::EXTRA_COINS_POPUP);
    EXPECT_FALSE(router->IsAdditiveViewActive()) << "cleared although PopupB is still open";
    Settle();
    EXPECT_TRUE(View(UIView::VIP_REWARD_POPUP)->IsOpened());
    // PopupA is already closed, so this adds no "close" line, and the menu underneath stays open.
    router->CloseView(UIView::EXTRA_COINS_POPUP); // already closed
    EXPECT_EQ(journal, (Journal{"open PopupA a", "open PopupB", "close PopupA", "closed PopupA"}));
    EXPECT_EQ(CurrentName(), "Menu");
    EXPECT_TRUE(View(UIView::MAIN_MENU)->IsOpened());
}

// Neither a target canvas nor one in the scene exists, so the router collects no views. It warns
// while being built, and a later request ends in the usual unknown-view warning instead of a
// crash.
TEST(RouterWithoutCanvas, WarnsAndTreatsEveryViewAsUnknown)
{
    Time::Reset();
    Scene scene;
    UIManager* router = nullptr;
    {
        Scene::BuildScope build(scene);
        scene.CreateObject("StateManager")->AddComponent<StateManager>();
        router = scene.CreateObject("UIManager")->AddComponent<UIManager>();
    }
    EXPECT_TRUE(
        Log::Contains(LogLevel::Warning, "Target Canvas not Specified for UIManager and no canvas found in scene"));
    router->OpenView(UIView::SHOP);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "Unknown view : SHOP"));
    EXPECT_EQ(router->CurrentView(), nullptr);
}

// Instance has to work at two moments: while the scene is being built it searches the scene, and
// after the creation hooks it returns the component that came first.
TEST(SingletonMB, FindsTheInstanceBeforeCreationAndADuplicateRemovesItself)
{
    Time::Reset();
    Scene scene;
    StateManager* first = nullptr;
    StateManager* second = nullptr;
    {
        Scene::BuildScope build(scene);
        first = scene.CreateObject("First")->AddComponent<StateManager>();
        second = scene.CreateObject("Second")->AddComponent<StateManager>();
        EXPECT_EQ(StateManager::Instance(), first) << "found in the scene before any creation hook ran";
    }
    EXPECT_EQ(StateManager::Instance(), first);
    EXPECT_FALSE(first->IsDuplicate());
    // Still readable here: the duplicate is only marked, and its object stays in the scene until
    // the frame below ends.
    EXPECT_TRUE(second->IsDuplicate());
    scene.Frame(1.0f / 60.0f); // destruction is deferred to the end of the frame
    EXPECT_EQ(scene.Find("Second"), nullptr);
    ASSERT_NE(scene.Find("First"), nullptr);
    EXPECT_EQ(StateManager::Instance(), first);
}

// Walks the whole GameState table, so a new state without a view of the same name and number fails
// here until it gets one or is added to the exceptions.
TEST(DefaultViewOf, EveryStateOpensTheViewOfItsNameAndNumberButThreeNamedOnes)
{
    // For these three only the resulting view is compared, not its name or number;
    // LUGGAGES_SCAN_INTRO is listed although its name is the same in both enumerations.
    const std::pair<GameState, UIView> own[] = {{GameState::MENU, UIView::MAIN_MENU},
                                                {GameState::SPLASH, UIView::SPLASH_SCREEN},
                                                {GameState::LUGGAGES_SCAN_INTRO, UIView::LUGGAGES_SCAN_INTRO}};
    for (const auto& [state, name] : EnumTable<GameState>::entries) {
        const UIView view = DefaultViewOf(state);
        // The state is copied in as `s` because C++17 lambdas can't capture a structured binding
        // by name.
        const auto special =
            std::find_if(std::begin(own), std::end(own), [s = state](const auto& p) { return p.first == s; });
        if (special != std::end(own)) {
            EXPECT_EQ(view, special->second) << name;
            continue;
        }
        EXPECT_EQ(EnumName(view), name);
        EXPECT_EQ(static_cast<int>(view), static_cast<int>(state)) << name;
    }
}
