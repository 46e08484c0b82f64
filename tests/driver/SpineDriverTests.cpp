// The spine through the driver: state changes through the crossfade open their views, the
// view and popup fields, taps, touches and presses.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "driver/DriverSupport.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/PointerHandlers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsRaycaster.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/core/StateManager.h"
#include "game/core/UIManager.h"
#include "game/meta/AbstractView.h"
#include "game/meta/UIFadeTransition.h"
#include "game/scene/CanvasScene.h"
#include "game/driver/DriverHooks.h"
#include "game/scene/UiBuilder.h"

using nlohmann::json;

namespace {
// The game's own commands, run as the driver runs them against a small scene built here:
// the game's UI frame (systems, router and table, crossfade) with the message popup and a
// test-only shop view.
class SpineHooksTest : public ::testing::Test {
protected:
    // Every object is created while the BuildScope is alive, and the scope ends with SetUp. Time
    // is reset first, so the clock of an earlier test does not carry over into the frames counted
    // here.
    void SetUp() override
    {
        Time::Reset();
        DriverHooks::InstallDriverHooks();
        Scene::BuildScope build(scene);
        GameObject* managers = scene.CreateObject("Managers");
        managers->CreateChild("StateManager")->AddComponent<StateManager>();
        const CanvasScene ui = BuildCanvasFrame(scene, managers);
        // With the launch fade off, a test starts with no fade running, and the times it advances
        // count from its own state change.
        ui.fade->m_fadeInAtLaunch = false;
        BuildMessageView(ui.canvas->gameObject());
        AbstractView* shop = UiBuilder::AddView<AbstractView>(ui.canvas->gameObject(), "TestShopView", UIView::SHOP);
        UiBuilder::AddImage(shop->gameObject(), "Background", UiRect::Fill(), Color(0.1f, 0.1f, 0.2f));
        GameObject* safe = UiBuilder::AddSafeArea(shop->gameObject());
        Button* close =
            UiBuilder::AddButton(safe, "CloseButton", UiRect::At(UiAnchor::Bottom, {500, 160}, {0, 200}), "Close");
        // The listener changes the state directly, without the crossfade, so a tap on this button
        // shows MENU in the very next State() call.
        close->onClick().AddListener([] { StateManager::Instance()->ChangeState(GameState::MENU); });
    }

    // Splits the line at white space: the first word picks the command, the rest become its
    // arguments. There is no quoting, so an argument cannot hold a space. "state.set SHOP
    // crossfade" calls state.set with {"SHOP", "crossfade"}. A DriverError becomes a reply with ok
    // false and its text, and whatever the command had already put into the reply is dropped; an
    // exception of another type passes through and fails the test.
    json Run(const std::string& line)
    {
        std::istringstream in(line);
        std::string name;
        in >> name;
        DriverHooks::Args args;
        for (std::string w; in >> w;)
            args.push_back(w);
        const DriverHooks::Command* command = DriverHooks::FindCommand(name);
        if (!command)
            return {{"ok", false}, {"error", "no command " + name}};
        json reply = json::object();
        try {
            (*command)(args, reply);
        } catch (const DriverError& e) {
            return {{"ok", false}, {"error", e.what()}};
        }
        // Written after the command has returned, so ok is true exactly when nothing was thrown.
        reply["ok"] = true;
        return reply;
    }
    json State()
    {
        json state = json::object();
        DriverHooks::FillState(state);
        return state;
    }
    void Advance(float seconds)
    {
        // Runs whole frames of 1/60 s: 0.45 s gives 27 frames and 0.1 s gives 6. Rounding matters
        // because a float product may land just under a whole number, and a plain cast would then
        // lose a frame.
        for (int i = 0, n = static_cast<int>(std::lround(seconds * 60.0f)); i < n; ++i)
            scene.Frame(1.0f / 60.0f);
    }
    json ViewEntry(const std::string& id)
    {
        // The reply is kept in a local because the loop refers into it; looping over
        // Run("views")["views"] directly would leave a reference into a destroyed temporary.
        const json views = Run("views");
        for (const json& v : views["views"])
            if (v["id"] == id)
                return v;
        // A JSON null stands for an id that is not listed. Comparing one of its fields with true
        // or false then fails the expectation instead of matching by accident.
        return nullptr;
    }

    Scene scene;
};

// Notes the handler calls in the order they arrive, so a test can check both which events reached
// the object and their sequence.
class PressProbe : public Component, public IPointerDownHandler, public IPointerUpAsButtonHandler {
public:
    void OnPointerDown(const PointerEventData&) override { calls.push_back("down"); }
    void OnPointerUpAsButton(const PointerEventData&) override { calls.push_back("upAsButton"); }
    std::vector<std::string> calls;
};
} // namespace

TEST_F(SpineHooksTest, AStateSetThroughTheCrossfadeOpensItsViewAndItsButtonLeadsBack)
{
    json s = State();
    EXPECT_EQ(s["state"], "MENU");
    EXPECT_EQ(s["view"], nullptr);
    EXPECT_EQ(s["popups"], json::array());
    EXPECT_EQ(ViewEntry("SHOP")["opened"], false);

    const json set = Run("state.set SHOP crossfade");
    ASSERT_EQ(set["ok"], true) << set;
    EXPECT_EQ(set["state"], "MENU") << "the change waits for the middle of the crossfade";
    // 0.45 s and then 0.55 s after the request lie on either side of the crossfade's middle: the
    // state is still MENU at the first and SHOP at the second.
    Advance(0.45f);
    EXPECT_EQ(State()["state"], "MENU");
    EXPECT_EQ(State()["view"], nullptr);
    Advance(0.1f);
    s = State();
    EXPECT_EQ(s["state"], "SHOP");
    EXPECT_EQ(s["view"], "SHOP") << "current from the moment it starts opening";
    EXPECT_EQ(ViewEntry("SHOP")["opened"], true);
    // The view is at most six frames into its opening here. It already counts as opened and
    // current while its alpha is still rising, which is why the tap below must be refused.
    EXPECT_LT(ViewEntry("SHOP")["alpha"].get<float>(), 1.0f);
    EXPECT_EQ(Run("tap TestShopView/SafeArea/CloseButton")["ok"], false) << "not interactive while appearing";

    // This brings the time since the request to 1.15 s, enough for the view to reach full alpha
    // and for the crossfade to stop blocking input.
    Advance(0.6f);
    const json views = Run("views");
    EXPECT_EQ(ViewEntry("SHOP")["alpha"], 1.0f) << views;
    EXPECT_EQ(ViewEntry("SHOP")["current"], true);
    const json buttons = Run("buttons")["buttons"];
    ASSERT_EQ(buttons.size(), 1u) << buttons;
    EXPECT_EQ(buttons[0]["path"], "TestShopView/SafeArea/CloseButton");
    EXPECT_EQ(buttons[0]["reachable"], true) << "the crossfade's canvas is gone";

    // The mark is taken before the tap, so the search further down sees the log lines written from
    // the tap on and none from the opening.
    const std::size_t mark = Log::TotalWritten();
    const json tap = Run("tap TestShopView/SafeArea/CloseButton");
    ASSERT_EQ(tap["ok"], true) << tap;
    EXPECT_EQ(State()["state"], "MENU");
    // State and view part ways here: the state changes at once, but the view stays current until
    // its closing has run, which the next 0.6 s cover.
    EXPECT_EQ(State()["view"], "SHOP") << "closing";
    Advance(0.6f);
    EXPECT_EQ(State()["view"], nullptr);
    EXPECT_EQ(ViewEntry("SHOP")["opened"], false);
    std::size_t cursor = mark;
    bool unknownMenu = false;
    for (const LogLine& l : Log::TakeSince(cursor))
        unknownMenu = unknownMenu || l.text == "Unknown view : MAIN_MENU";
    EXPECT_TRUE(unknownMenu) << "the menu screen is not built, so its view is unknown";
}

TEST_F(SpineHooksTest, PopupsAreTheOpenViewsBesideTheCurrentOne)
{
    // Without the crossfade word the change happens within the command, so SHOP is already the
    // current view when the message is opened on top of it.
    ASSERT_EQ(Run("state.set SHOP")["ok"], true);
    UIManager* router = UIManager::Instance();
    // The additive call leaves the current view in place, so the message is listed under popups
    // and SHOP remains the view. The string is the data handed to the message view.
    router->OpenViewAdditive(UIView::MESSAGE, std::string("Hello"));
    json s = State();
    EXPECT_EQ(s["view"], "SHOP");
    EXPECT_EQ(s["popups"], json::array({"MESSAGE"}));
    Advance(5.0f); // the message closes itself after its display time
    EXPECT_EQ(State()["popups"], json::array());
}

TEST_F(SpineHooksTest, PressReachesTheObjectThroughItsColliderOrSaysWhy)
{
    {
        Scene::BuildScope build(scene);
        GameObject* cam = scene.CreateObject("MainCamera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 0, -10});
        cam->AddComponent<Camera>();
        cam->AddComponent<PhysicsRaycaster>();
        GameObject* passport = scene.CreateObject("Passport");
        passport->AddComponent<BoxCollider>();
        // This object gets no collider on purpose: a press on it must be refused for that reason,
        // not because its name is unknown.
        scene.CreateObject("Loose")->transform()->SetPosition({100, 0, 0});
    }
    // The probe sits on the object that carries the collider, and the press is expected to deliver
    // its events there.
    PressProbe* probe = scene.Find("Passport")->AddComponent<PressProbe>();
    const json press = Run("press Passport");
    ASSERT_EQ(press["ok"], true) << press;
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"down", "upAsButton"}));
    EXPECT_EQ(press["hit"], "Passport");

    // A name that does not exist and an object without a collider must give different errors, so
    // that a script's author can tell which it was.
    EXPECT_NE(Run("press Nothing")["error"].get<std::string>().find("no scene object named 'Nothing'"),
              std::string::npos);
    EXPECT_NE(Run("press Loose")["error"].get<std::string>().find("no active collider"), std::string::npos);

    // A view open over it takes the press.
    ASSERT_EQ(Run("state.set SHOP")["ok"], true);
    // One second lets the shop view finish opening; its background fills the view and so lies over
    // the passport on the screen.
    Advance(1.0f);
    const json covered = Run("press Passport");
    EXPECT_EQ(covered["ok"], false);
    EXPECT_NE(covered.value("error", std::string()).find("covered by 'UICanvas/TestShopView/Background'"),
              std::string::npos)
        << covered;
    // Still the two calls of the first press: the covered one delivered nothing, not even a down
    // without its up.
    EXPECT_EQ(probe->calls.size(), 2u);
}

TEST(SpineDriver, StateViewsAndInputCommandsOfTheGame)
{
    // Written against whatever the game's flow and screens do around it: the state the game
    // starts in, and whether the contract board is built yet, are not this test's business.
    // It starts once the services' start-up (ad SDK, remote config) is over, so the day-1
    // intro does not race the board.
    TempDir dir;
    const DriverRun run = RunDriver(dir.path(), R"(advance 1.5
state
views
state.set CONTRACT crossfade
advance 0.45
state
advance 0.1
state
advance 1.2
state
log
state.set NOPE
state.set MENU sideways
buttons
touch down 100 200
touch down 100 200
touch sideways 1 2
touch up 100 200 99
advance 0.1
touch up 100 200
tap Nowhere/Button
press Nothing
)");
    // Seven commands of the script are refused on purpose, yet the exit code stays 0: a refusal is
    // an answer, not a failed run.
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    // One answer per script line, in order, so a[i] belongs to line i counted from zero. Adding or
    // removing a script line shifts the indices below it.
    ASSERT_EQ(run.answers.size(), 22u);
    const auto& a = run.answers;

    const json before = a[1]["state"];
    ASSERT_TRUE(before.is_string()) << a[1];
    EXPECT_TRUE(a[1]["popups"].is_array()) << a[1];
    EXPECT_TRUE(a[1].contains("view")) << a[1];
    bool hasMessage = false;
    for (const json& v : a[2]["views"])
        hasMessage = hasMessage || (v["id"] == "MESSAGE" && v["object"] == "MessageView" && v["opened"] == false &&
                                    v["alpha"] == 0.0);
    EXPECT_TRUE(hasMessage) << a[2];

    EXPECT_EQ(a[3]["ok"], true) << a[3];
    // The flow may move on by itself meanwhile (a day-1 intro does), but not to CONTRACT.
    EXPECT_EQ(a[3]["state"], before) << "the change waits for the middle of the crossfade";
    // Read 0.45 s after the request, before the middle of the crossfade; a[7] is read 0.1 s later,
    // past it.
    EXPECT_NE(a[5]["state"], "CONTRACT");
    EXPECT_EQ(a[7]["state"], "CONTRACT");
    EXPECT_NE(a[7]["previousState"], "CONTRACT");
    // The board's view opens once the view before it has closed, or is reported unknown.
    bool unknown = false;
    for (const json& l : a[10]["lines"])
        unknown = unknown || l["text"] == "Unknown view : CONTRACT";
    EXPECT_TRUE(a[9]["view"] == "CONTRACT" || (a[9]["view"].is_null() && unknown)) << a[9] << a[10];

    EXPECT_EQ(a[11]["ok"], false);
    EXPECT_NE(a[11].value("error", std::string()).find("unknown game state 'NOPE'"), std::string::npos);
    EXPECT_EQ(a[12]["ok"], false);
    EXPECT_TRUE(a[13]["buttons"].is_array()) << a[13];
    EXPECT_EQ(a[14]["ok"], true) << a[14];
    // No finger number is given in the script, so both downs mean finger 0. The refused second
    // down and the refused up of finger 99 leave it pressed, which is why the plain up in a[19]
    // still succeeds.
    EXPECT_EQ(a[15]["ok"], false) << "finger 0 is already down";
    EXPECT_EQ(a[16]["ok"], false);
    EXPECT_EQ(a[17]["ok"], false) << "finger 99 does not exist";
    EXPECT_EQ(a[19]["ok"], true) << a[19];
    EXPECT_EQ(a[20]["ok"], false);
    EXPECT_NE(a[20].value("error", std::string()).find("Nowhere/Button"), std::string::npos);
    EXPECT_EQ(a[21]["ok"], false);
}
