// Keys and the pad: whole days played through the driver's `key` and `pad` commands only,
// the way a player at a keyboard or with a pad plays them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "DriverSupport.h"
#include "frontends/headless/Driver.h"
#include "game/scene/GameApp.h"

using nlohmann::json;

namespace {
// Wraps a launched game and its driver so that a test can send one command line at a time and read
// back the JSON answer. Each test opens a session on a temporary data directory, checks launched()
// and then sends everything through Run. PlayUntilDay builds a play loop on Run: it reads the
// state, presses at most one key and lets time pass. The data directory carries the save from one
// session to the next, which the focus test uses to start on day 2.
class KeysSession {
public:
    // A constructor cannot use ASSERT, so a failed launch is only recorded here. Tests must check
    // launched() before they send any command.
    explicit KeysSession(const std::filesystem::path& dir) : m_app(Options(dir)), m_driver(m_app)
    {
        std::string error;
        m_launched = m_app.Launch(error);
        EXPECT_TRUE(m_launched) << error;
    }

    json Run(const std::string& line)
    {
        bool quit = false;
        // An answer that is not JSON throws here and fails the test.
        return json::parse(m_driver.Execute(line, quit));
    }

    // Plays with `approve`/`reject`/`confirm` keys until the save's day reaches `day`;
    // answers the number of answers given, or -1 when the game did not get there.
    int PlayUntilDay(int day, const std::string& approve, const std::string& reject, const std::string& confirm)
    {
        int answers = 0;
        // The bound is 4000 steps of 0.5 s, or 2000 s of game time, so a stuck game ends in -1
        // instead of hanging the test.
        for (int step = 0; step < 4000; ++step) {
            const json s = Run("state");
            if (s["day"].get<int>() >= day)
                return answers;
            const std::string state = s["state"];
            const bool play = state == "LUGGAGES_SCAN" || state == "PASSENGERS" || state == "LUGGAGES_CHECK";
            // The check for `acceptable` has to come before it is read below, because operator[]
            // on a const json must not be given a missing key.
            if (play && s["buttonsInteractable"] == true && s["moveObjects"] == false && s["current"].is_object() &&
                s["current"].contains("acceptable")) {
                EXPECT_TRUE(Run(s["current"]["acceptable"] == true ? approve : reject)["ok"].get<bool>());
                ++answers;
            } else if (!play && state != "SPLASH" && LeadsOn(s["focus"])) {
                // As a player looks where the focus is before pressing: on the screen's
                // main button (or a popup's), or nowhere yet (Enter then takes the main one).
                Run(confirm);
            }
            // Time moves on every turn, pressed or not, so the next state read can show the effect
            // of the key or the end of an animation.
            Run("advance 0.5");
        }
        return -1;
    }

    bool launched() const { return m_launched; }

    // Decides by the last path segment: "MainMenuView/SafeArea/PlayButton" gives "PlayButton" and
    // leads on. On any other button PlayUntilDay does not press and only time passes.
    static bool LeadsOn(const json& focus)
    {
        if (focus.is_null())
            return true;
        const std::string path = focus;
        // Without a slash, find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is
        // taken as the name.
        const std::string name = path.substr(path.find_last_of('/') + 1);
        for (const char* main : {"PlayButton", "AcceptButton", "StartButton", "ClipboardButton", "BtNext", "NextButton",
                                 "ClaimButton", "RetryButton", "LaterButton", "CloseButton"})
            if (name == main || path == "ObjectsUnlockView/SafeArea/SkipButton")
                return path.find("ContractScreen/NextButton") == std::string::npos; // the board's page arrow
        return false;
    }

private:
    static LaunchOptions Options(const std::filesystem::path& dir)
    {
        LaunchOptions options;
        options.dataDir = dir;
        options.seed = 3;
        return options;
    }

    // The driver is built from the app, so m_app must stay declared before m_driver; it is then
    // also destroyed after it.
    GameApp m_app;
    Driver m_driver;
    bool m_launched = false;
};
} // namespace

TEST(KeysDriver, TheFirstDaysArePlayedWithTheKeyboardAlone)
{
    TempDir dir;
    KeysSession session(dir.path());
    ASSERT_TRUE(session.launched());
    const int answers = session.PlayUntilDay(3, "key right", "key left", "key enter");
    // This also catches the -1 of a game that never reached day 3.
    ASSERT_GT(answers, 5) << "two days were not played with keys";
    const json s = session.Run("state");
    EXPECT_GT(s["money"].get<float>(), 0.0f);
    EXPECT_EQ(s["score"].get<int>() >= 0, true);
}

TEST(KeysDriver, TheFirstDaysArePlayedWithThePadAlone)
{
    TempDir dir;
    KeysSession session(dir.path());
    ASSERT_TRUE(session.launched());
    EXPECT_GT(session.PlayUntilDay(3, "pad a", "pad x", "pad a"), 5);
}

TEST(KeysDriver, ArrowsMoveTheFocusAndEnterClicksIt)
{
    TempDir dir;
    {
        // The first session only writes the day. Its scope ends before the second one opens the
        // same directory.
        KeysSession first(dir.path());
        ASSERT_TRUE(first.launched());
        first.Run("pref.set Day int 2");
    }
    KeysSession session(dir.path());
    ASSERT_TRUE(session.launched());
    session.Run("advance 3");
    ASSERT_EQ(session.Run("state")["state"], "MENU");
    EXPECT_TRUE(session.Run("state")["focus"].is_null()) << "no focus before a key is used";
    // The first arrow only brings the focus up, on the play button; the second one moves it.
    session.Run("key down");
    session.Run("frames 1");
    const json shown = session.Run("state");
    ASSERT_TRUE(shown["focus"].is_string());
    EXPECT_NE(shown["focus"].get<std::string>().find("PlayButton"), std::string::npos) << shown["focus"];
    session.Run("key down");
    session.Run("frames 1");
    const std::string below = session.Run("state")["focus"];
    EXPECT_NE(below, shown["focus"].get<std::string>()) << "down moves to a button under the play button";
    session.Run("key up");
    session.Run("frames 1");
    EXPECT_EQ(session.Run("state")["focus"], shown["focus"]);
    session.Run("key enter");
    session.Run("advance 2");
    EXPECT_EQ(session.Run("state")["state"], "CONTRACT");
    // A touch hides the focus again.
    session.Run("touch down 10 10");
    session.Run("frames 1");
    EXPECT_TRUE(session.Run("state")["focus"].is_null());

    const json bad = session.Run("key f13");
    EXPECT_FALSE(bad["ok"].get<bool>());
    EXPECT_NE(bad["error"].get<std::string>().find("usage"), std::string::npos);
}
