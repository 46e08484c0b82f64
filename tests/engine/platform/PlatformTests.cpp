/*
 * Checks the platform layer without a device: locale codes, folders, opened addresses, Android
 * bridge calls, pause and screen state. The state behind Application, AndroidBridge and Screen is
 * static, so the fixture clears much of it after a test, and Log is read from a position noted in
 * SetUp to find the warnings of the current test. ScopedEnv does the same for environment
 * variables. Bridge messages are queued by SendMessage and reach a Receiver only when a scene
 * frame runs, while static calls and pause notices take effect at once.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/Application.h"
#include "engine/platform/Locale.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Scene.h"

namespace {
// Sets environment variables for one test and puts the old values back.
class ScopedEnv {
public:
    ~ScopedEnv()
    {
        // Newest first, because a name may be set more than once in a test: LC_MESSAGES is saved
        // with its original value and later as fr_FR.UTF-8, and the original has to be written
        // last.
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            if (it->second)
                setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                unsetenv(it->first.c_str());
        }
    }
    void Set(const char* name, const char* value)
    {
        // The old value is copied before the change, since the pointer from getenv may not survive
        // setenv. A null value unsets the variable, and nullopt records that it was unset, which
        // is not the same as empty.
        const char* old = getenv(name);
        m_saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

// Records what it is given, so tests can compare order and content. Its two functions are
// registered in Awake, and messages reach them by object name and function name.
class Receiver : public Component {
public:
    void Awake() override
    {
        AndroidBridge::AddReceiver(this, "OnRateReceived", [this](const std::string& arg) {
            received.push_back("rate:" + arg);
            if (replyFromHandler)
                AndroidBridge::SendMessage("RateboxManager", "OnLaterReceived", "echo");
        });
        AndroidBridge::AddReceiver(this, "OnLaterReceived",
                                   [this](const std::string& arg) { received.push_back("later:" + arg); });
    }
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    std::vector<std::string> received;
    std::vector<bool> pauses;
    bool replyFromHandler = false;
};

class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Time::Reset();
        AndroidBridge::Reset();
        m_cursor = Log::TotalWritten();
    }
    void TearDown() override
    {
        // Handlers registered by a test capture its locals by reference, so they must be gone
        // before another test can reach them.
        AndroidBridge::Reset();
        Application::SetLanguageOverride("");
        Application::SetDataDir({});
        Application::SetOpenURLHandler({});
        Application::ClearOpenedURLs();
        Screen::Reset();
    }
    bool LoggedWarning(std::string_view fragment)
    {
        // A copy, so that each call searches from the start of the test, even if TakeSince moves
        // the cursor it is given.
        std::size_t cursor = m_cursor;
        for (const LogLine& line : Log::TakeSince(cursor))
            if (line.level == LogLevel::Warning && line.text.find(fragment) != std::string::npos)
                return true;
        return false;
    }
    std::size_t m_cursor = 0;
};
} // namespace

TEST(LocaleTest, LanguageCodeFromLocaleNames)
{
    // The code is the leading run of letters, lower-cased, up to the first other character: fil_PH
    // gives fil. C, POSIX, an empty name, a single letter and a name that starts with digits give
    // en.
    const struct {
        const char* locale;
        const char* code;
    } table[] = {
        {"pt_BR.UTF-8", "pt"}, {"fr_FR", "fr"},   {"de_DE@euro", "de"}, {"es", "es"},          {"ru_RU.KOI8-R", "ru"},
        {"EN_us", "en"},       {"zh-Hans", "zh"}, {"fil_PH", "fil"},    {"ja_JP.eucJP", "ja"}, {"C", "en"},
        {"C.UTF-8", "en"},     {"POSIX", "en"},   {"", "en"},           {"x", "en"},           {"12_34", "en"},
    };
    for (const auto& row : table)
        EXPECT_EQ(Locale::LanguageCode(row.locale), row.code) << row.locale;
    EXPECT_EQ(Locale::LanguageName("pt"), "Portuguese");
    EXPECT_EQ(Locale::LanguageName("xx"), "Unknown");
}

TEST_F(PlatformTest, SystemLanguageFollowsLocaleVariablesAndOverride)
{
    ScopedEnv env;
    // POSIX order: LC_ALL, then LC_MESSAGES, then LANG; empty counts as unset.
    env.Set("LC_ALL", "");
    env.Set("LC_MESSAGES", "fr_FR.UTF-8");
    env.Set("LANG", "de_DE.UTF-8");
    EXPECT_EQ(Application::systemLanguage(), "fr");
    // With LC_ALL empty and this one unset, LANG is next in line and gives de.
    env.Set("LC_MESSAGES", nullptr);
    EXPECT_EQ(Application::systemLanguage(), "de");
    env.Set("LC_ALL", "C");
    EXPECT_EQ(Application::systemLanguage(), "en") << "LC_ALL=C wins over LANG";
    env.Set("LC_ALL", nullptr);
    env.Set("LANG", nullptr);
    EXPECT_EQ(Application::systemLanguage(), "en");

    EXPECT_TRUE(Application::SetLanguageOverride("pt_BR.UTF-8"));
    EXPECT_EQ(Application::systemLanguage(), "pt");
    EXPECT_EQ(Application::systemLanguageName(), "Portuguese");
    EXPECT_FALSE(Application::SetLanguageOverride("!!"));
    EXPECT_TRUE(LoggedWarning("not a language code"));
    EXPECT_EQ(Application::systemLanguage(), "pt") << "a refused override changes nothing";
}

TEST_F(PlatformTest, DataFolderPrecedence)
{
    ScopedEnv env;
    env.Set("HOME", "/home/player");
    env.Set("XDG_DATA_HOME", "/xdg/data");
    EXPECT_EQ(Application::persistentDataPath(), "/xdg/data/airport-security");
    // A relative path is ignored here, so the result is the same as with the variable unset:
    // .local/share under HOME.
    env.Set("XDG_DATA_HOME", "relative/ignored");
    EXPECT_EQ(Application::persistentDataPath(), "/home/player/.local/share/airport-security");
    env.Set("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(Application::persistentDataPath(), "/home/player/.local/share/airport-security");
    // Wins over the environment and is used as it is, with no folder name added.
    Application::SetDataDir("/tmp/run-1");
    EXPECT_EQ(Application::persistentDataPath(), "/tmp/run-1");
}

TEST_F(PlatformTest, OpenURLReachesTheFrontEndHandlerAndIsRecorded)
{
    std::vector<std::string> opened;
    Application::SetOpenURLHandler([&](const std::string& url) { opened.push_back(url); });
    Application::SetIdentity("com.example.airport", "1.3", "Airport Security");
    Application::OpenURL("market://details?id=" + Application::identifier());
    EXPECT_EQ(opened, std::vector<std::string>{"market://details?id=com.example.airport"});
    EXPECT_EQ(Application::lastOpenedURL(), "market://details?id=com.example.airport");
    Application::OpenURL("");
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_TRUE(LoggedWarning("empty address"));
}

TEST_F(PlatformTest, StaticCallsDispatchToRegisteredHandlers)
{
    AndroidJavaClass rateBox("com.example.ratebox.RateBox");
    EXPECT_FALSE(rateBox.IsBound());
    // No handler is registered yet, so the answer is monostate, which a caller can tell from a
    // handler's false.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(rateBox.CallStatic("ShowRateBox", "t")));
    EXPECT_TRUE(LoggedWarning("no native method com.example.ratebox.RateBox.ShowRateBox"));

    std::vector<BridgeValue> seen;
    AndroidBridge::RegisterStatic("com.example.ratebox.RateBox", "ShowRateBox", [&](const AndroidBridge::Args& args) {
        seen = args;
        return BridgeValue(true);
    });
    // The rateBox object made before the registration sees it, so the lookup goes by class name at
    // call time.
    EXPECT_TRUE(rateBox.IsBound());
    const std::string title = "Love it?";
    // Strings, literals, int, float and bool are converted to BridgeValue; 0.5f equals 0.5
    // exactly, so the comparison below needs no tolerance.
    const BridgeValue answer = rateBox.CallStatic("ShowRateBox", title, "Rate us", 3, 0.5f, false);
    EXPECT_EQ(answer, BridgeValue(true));
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0], BridgeValue(std::string("Love it?")));
    EXPECT_EQ(seen[1], BridgeValue(std::string("Rate us")));
    EXPECT_EQ(seen[2], BridgeValue(3));
    EXPECT_EQ(seen[3], BridgeValue(0.5));
    EXPECT_EQ(seen[4], BridgeValue(false));

    ASSERT_EQ(AndroidBridge::Calls().size(), 2u) << "unanswered calls are recorded too";
    EXPECT_EQ(AndroidBridge::Calls().back().method, "ShowRateBox");
    EXPECT_EQ(BridgeValueText(AndroidBridge::Calls().back().args[3]), "0.5");
}

TEST_F(PlatformTest, MessagesReachTheNamedObjectAtTheNextFrame)
{
    Scene scene;
    scene.AddSystem<PlatformSystem>(scene);
    Receiver* receiver = nullptr;
    Receiver* other = nullptr;
    {
        Scene::BuildScope build(scene);
        GameObject* services = scene.CreateObject("Services");
        receiver = services->CreateChild("RateboxManager")->AddComponent<Receiver>();
        GameObject* inactive = scene.CreateObject("Inactive");
        other = inactive->CreateChild("Other")->AddComponent<Receiver>();
        // Only the parent is switched off, and that is enough for Other not to be found below.
        inactive->SetActive(false);
    }

    AndroidBridge::SendMessage("RateboxManager", "OnRateReceived", "yes");
    EXPECT_TRUE(receiver->received.empty()) << "delivery waits for the next frame";
    scene.Frame(1 / 60.f);
    EXPECT_EQ(receiver->received, std::vector<std::string>{"rate:yes"});

    // A message sent while delivering waits for the following frame.
    receiver->replyFromHandler = true;
    // A path with the parent's name finds the same object as the bare name.
    AndroidBridge::SendMessage("Services/RateboxManager", "OnRateReceived", "");
    // Delivers the message with its empty argument and queues the reply, so two entries are
    // recorded and one message is pending.
    scene.Frame(1 / 60.f);
    EXPECT_EQ(receiver->received.size(), 2u);
    EXPECT_EQ(AndroidBridge::PendingMessageCount(), 1u);
    scene.Frame(1 / 60.f);
    EXPECT_EQ(receiver->received.back(), "later:echo");

    // Unknown objects, inactive objects and unknown methods are reported, not delivered.
    AndroidBridge::SendMessage("Nobody", "OnRateReceived", "");
    AndroidBridge::SendMessage("Other", "OnRateReceived", "");
    AndroidBridge::SendMessage("RateboxManager", "OnUnknown", "");
    // One frame takes all three messages; a failed one does not stop those after it, and the
    // receiver's count stays at 3.
    scene.Frame(1 / 60.f);
    EXPECT_TRUE(LoggedWarning("object Nobody not found"));
    EXPECT_TRUE(LoggedWarning("object Other not found"));
    EXPECT_TRUE(LoggedWarning("does not have receiver for function OnUnknown"));
    EXPECT_TRUE(other->received.empty());
    EXPECT_EQ(receiver->received.size(), 3u);

    // A destroyed receiver is never called; its object is gone at the end of the frame.
    scene.Destroy(receiver->gameObject());
    scene.Frame(1 / 60.f);
    AndroidBridge::SendMessage("RateboxManager", "OnRateReceived", "");
    scene.Frame(1 / 60.f);
    EXPECT_TRUE(LoggedWarning("object RateboxManager not found"));
}

TEST_F(PlatformTest, PauseReachesComponentsAndListeners)
{
    Scene scene;
    Receiver* receiver = nullptr;
    {
        Scene::BuildScope build(scene);
        receiver = scene.CreateObject("Game")->AddComponent<Receiver>();
    }
    std::vector<bool> heard;
    const EventHandle handle = Application::pauseChanged().Subscribe([&](bool p) { heard.push_back(p); });
    Application::NotifyPause(true);
    EXPECT_TRUE(Application::isPaused());
    Application::NotifyPause(false);
    EXPECT_EQ(receiver->pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    // The listener captures a local and the fixture does not clear this event, so it has to be
    // removed before the test ends.
    Application::pauseChanged().Unsubscribe(handle);

    Application::NotifyFocus(false);
    EXPECT_FALSE(Application::isFocused());
    // Puts the focus back, as TearDown does not touch it.
    Application::NotifyFocus(true);
}

TEST_F(PlatformTest, SafeAreaKeepsItsInsetsAcrossResizes)
{
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 1920);
    EXPECT_EQ(Screen::safeArea(), (ScreenRect{0, 0, 1080, 1920}));

    Screen::SetSafeArea(ScreenRect{0, 30, 1080, 1800}); // 30 px at the bottom, 90 px notch at the top
    Screen::SetResolution(720, 1280);
    // Insets are kept in pixels and not scaled: 1920 - 30 - 1800 leaves 90 at the top, so the new
    // height is 1280 - 30 - 90 = 1160.
    EXPECT_EQ(Screen::safeArea(), (ScreenRect{0, 30, 720, 1160}));
    Screen::SetSafeArea(ScreenRect{-50, -50, 5000, 5000});
    EXPECT_EQ(Screen::safeArea(), (ScreenRect{0, 0, 720, 1280})) << "clipped to the screen";
}
