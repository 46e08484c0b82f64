// The haptics facade over the package stand-in: the pulsed continuous haptic, the player's
// setting, the log behind m_verbose, the device test at start, and what the driver reads.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/Scene.h"
#include "game/core/SaveKeys.h"
#include "game/presentation/MobileHapticManager.h"
#include "game/driver/DriverHooks.h"
#include "sdk/haptics/Haptics.h"

namespace {
// Haptics are played on whole frames, so times below are exact to about one of these steps.
constexpr float kFrame = 1.0f / 60.0f;

// Fixture around state that outlives a single test: the preference store, the haptics package, the
// clock and the log. SetUp puts the first three into a known state and remembers where the log
// stands.
class HapticsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PlayerPrefs::SetStore(&m_store);
        Haptics::Reset();
        Time::Reset();
        Time::SetTimeScale(1.0f);
        // The log keeps lines from earlier tests, so reading starts from its present end.
        m_logCursor = Log::TotalWritten();
    }
    void TearDown() override
    {
        // The scene goes first, while the package and the store are still in place for anything
        // its objects do on destruction. The store is detached last, before m_store itself is
        // destroyed.
        m_scene.reset();
        Haptics::Reset();
        Time::SetTimeScale(1.0f);
        PlayerPrefs::SetStore(nullptr);
    }

    // A fresh scene (as a new launch would build it) holding the manager; one frame runs
    // so that its start has happened.
    MobileHapticManager* Launch(bool verbose = false)
    {
        // The old scene is destroyed before the new one is made, so two managers do not exist at
        // once. Pointers from an earlier Launch are invalid afterwards, while m_store lives on and
        // carries the settings over.
        m_scene.reset();
        m_scene = std::make_unique<Scene>();
        MobileHapticManager* manager = nullptr;
        {
            Scene::BuildScope build(*m_scene);
            manager = m_scene->CreateObject("MobileHapticManager")->AddComponent<MobileHapticManager>();
            // Has to be set before the frame below, because the manager writes its first log lines
            // at start.
            manager->m_verbose = verbose;
        }
        Run(kFrame);
        return manager;
    }

    void Run(float seconds)
    {
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i)
            m_scene->Frame(kFrame);
    }

    // Returns a copy, so a list taken earlier does not grow as more haptics are played.
    static std::vector<Haptics::HapticRecord> Played() { return Haptics::Recording()->Records(); }

    // Reading moves the cursor on: each call returns the lines written since the previous call,
    // filtered to the manager's own. Call it once per check and keep the result if it is needed
    // twice.
    std::vector<std::string> ManagerLines()
    {
        std::vector<std::string> out;
        for (const LogLine& line : Log::TakeSince(m_logCursor))
            if (line.text.rfind("[Haptic Manager] ", 0) == 0)
                out.push_back(line.text);
        return out;
    }

    // Declared before the scene and therefore destroyed after it.
    PrefsStore m_store; // in memory
    std::unique_ptr<Scene> m_scene;
    std::size_t m_logCursor = 0;
};
} // namespace

TEST_F(HapticsTest, PulseRepeatsOnGameTimeAndOneStopCancelsEveryStart)
{
    MobileHapticManager* haptics = Launch();
    const float t0 = Time::time();
    haptics->StartCustomContinuousHaptic(0.15f);
    ASSERT_EQ(Played().size(), 1u) << "the first light impact is immediate";
    EXPECT_EQ(Played()[0].type, HapticTypes::LightImpact);
    EXPECT_FLOAT_EQ(Played()[0].time, t0);

    Run(0.5f);
    std::vector<Haptics::HapticRecord> played = Played();
    ASSERT_EQ(played.size(), 4u) << "impacts at 0, 0.15, 0.30 and 0.45 s";
    for (std::size_t i = 1; i < played.size(); ++i) {
        EXPECT_EQ(played[i].type, HapticTypes::LightImpact);
        // The timer fires on frames, so a gap may differ from 0.15 s (nine frames) by one frame.
        EXPECT_NEAR(played[i].time - played[i - 1].time, 0.15f, kFrame + 1e-4f);
        EXPECT_GT(played[i].frame, played[i - 1].frame);
    }

    // Game time is the pulse's clock: with the game paused no impact comes.
    Time::SetTimeScale(0.0f);
    // Sixty frames still run, but at scale 0 none of them advances game time.
    Run(1.0f);
    EXPECT_EQ(Played().size(), 4u);
    Time::SetTimeScale(1.0f);

    // A second start before a stop adds a second timer.
    haptics->StartCustomContinuousHaptic(0.15f);
    // The second start plays its own immediate impact, the fifth. In the next 0.3 s the older
    // timer adds two and the newer one or two, depending on rounding, hence at least eight.
    EXPECT_EQ(Played().size(), 5u);
    Run(0.3f);
    EXPECT_GE(Played().size(), 8u);

    haptics->StopContinuousHaptic();
    const std::size_t atStop = Played().size();
    Run(1.0f);
    EXPECT_EQ(Played().size(), atStop) << "one stop cancels both timers";
    // The pulse is a repeating call registered under this method name, so cancelling by name
    // reaches both timers.
    EXPECT_FALSE(haptics->IsInvoking("HapticLightImpact"));

    // Stopping again, with nothing running, plays and reports nothing.
    const std::size_t logged = Log::TotalWritten();
    haptics->StopContinuousHaptic();
    haptics->CancelVibration();
    EXPECT_EQ(Played().size(), atStop);
    EXPECT_FALSE(Log::Contains(LogLevel::Warning, "[Haptic Manager]"));
    EXPECT_EQ(Log::TotalWritten(), logged);

    // The refusal comes before the immediate impact, so the count stays the same and a warning is
    // the sole effect.
    haptics->StartCustomContinuousHaptic(0.0f);
    EXPECT_EQ(Played().size(), atStop) << "a non-positive interval is refused";
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "the interval must be positive"));
}

TEST_F(HapticsTest, StopAlsoEndsThePackagesContinuousHaptic)
{
    MobileHapticManager* haptics = Launch();
    // The arguments are intensity, sharpness and duration in seconds. The stop below comes well
    // within the 2 s, so it is passed on to the package and recorded as an entry of its own.
    haptics->StartContinuousHaptic(0.8f, 0.4f, 2.0f);
    ASSERT_EQ(Played().size(), 1u);
    EXPECT_EQ(Played()[0].Name(), "Continuous");
    EXPECT_FLOAT_EQ(Played()[0].duration, 2.0f);
    EXPECT_TRUE(Haptics::ContinuousHapticPlaying());
    haptics->StopContinuousHaptic();
    EXPECT_FALSE(Haptics::ContinuousHapticPlaying());
    ASSERT_EQ(Played().size(), 2u);
    EXPECT_EQ(Played()[1].Name(), "StopContinuous");

    // One that has run its course needs no stop.
    haptics->StartContinuousHaptic(0.5f, 0.5f, 0.2f);
    // The haptic lasts 0.2 s and has ended by now. The three records are the first haptic, its
    // stop and this second haptic; a needless stop would make a fourth.
    Run(0.3f);
    haptics->StopContinuousHaptic();
    EXPECT_EQ(Played().size(), 3u);
}

TEST_F(HapticsTest, SettingOffSilencesThePackageAndHoldsAfterARestart)
{
    MobileHapticManager* haptics = Launch();
    EXPECT_TRUE(haptics->GetHapticsActive()) << "on when never stored";

    haptics->SetHapticsActive(false);
    // The choice is written to the store at once, as 0 for off and 1 for on.
    EXPECT_EQ(PlayerPrefs::Store().Entry(SaveKeys::HapticsStatus)->intValue, 0);
    EXPECT_FALSE(haptics->GetHapticsActive());
    haptics->HapticFailure();
    haptics->Vibrate();
    haptics->StartCustomContinuousHaptic(0.15f);
    Run(0.5f);
    haptics->StopContinuousHaptic();
    // The list also holds no stop entry: with the setting off the pulse plays nothing, and ending
    // it reports nothing either.
    EXPECT_TRUE(Played().empty());

    // The package itself starts switched on in a new process; the stored choice is applied.
    Haptics::SetHapticsActive(true);
    // The pointer must be replaced, since Launch destroys the previous manager. The store is the
    // same one, which is how the choice survives the restart.
    haptics = Launch();
    EXPECT_FALSE(Haptics::HapticsActive());
    haptics->HapticSuccess();
    EXPECT_TRUE(Played().empty());

    haptics->SetHapticsActive(true);
    EXPECT_EQ(PlayerPrefs::Store().Entry(SaveKeys::HapticsStatus)->intValue, 1);
    haptics->HapticSuccess();
    ASSERT_EQ(Played().size(), 1u);
    EXPECT_EQ(Played()[0].type, HapticTypes::Success);
}

TEST_F(HapticsTest, VerboseLogsEachCallByThePackagesNames)
{
    MobileHapticManager* quiet = Launch(false);
    quiet->HapticFailure();
    quiet->Vibrate();
    EXPECT_TRUE(ManagerLines().empty());
    // Being quiet affects the log alone: both haptics are still played and recorded.
    EXPECT_EQ(Played().size(), 2u);

    Haptics::Recording()->Clear();
    MobileHapticManager* loud = Launch(true);
    // Both lines come from the manager's start, in this order. The device status is written with a
    // capital letter, as "True" or "False".
    EXPECT_EQ(ManagerLines(), (std::vector<std::string>{
                                  "[Haptic Manager] no Iphone device. Haptic vibration desactivated.",
                                  "[Haptic Manager] Haptics status on current device : True",
                              }));
    // Ties each method to its log line and to the type the package must receive, so a method wired
    // to the wrong type fails even if its text is right. A new haptic method needs a row here.
    struct Case {
        void (MobileHapticManager::*call)();
        const char* line;
        HapticTypes type;
    };
    const Case cases[] = {
        {&MobileHapticManager::HapticSelection, "Haptic vibration : Selection", HapticTypes::Selection},
        {&MobileHapticManager::HapticSuccess, "Haptic vibration : Success", HapticTypes::Success},
        {&MobileHapticManager::HapticWarning, "Haptic vibration : Warning", HapticTypes::Warning},
        {&MobileHapticManager::HapticFailure, "Haptic vibration : Failure", HapticTypes::Failure},
        {&MobileHapticManager::HapticLightImpact, "Haptic vibration : LightImpact", HapticTypes::LightImpact},
        {&MobileHapticManager::HapticMediumImpact, "Haptic vibration : MediumImpact", HapticTypes::MediumImpact},
        {&MobileHapticManager::HapticHeavyImpact, "Haptic vibration : HeavyImpact", HapticTypes::HeavyImpact},
    };
    for (const Case& c : cases) {
        // Clearing the recording, together with the moving log cursor, lets each row see the
        // effect of its own call alone.
        Haptics::Recording()->Clear();
        (loud->*c.call)();
        EXPECT_EQ(ManagerLines(), std::vector<std::string>{std::string("[Haptic Manager] ") + c.line});
        ASSERT_EQ(Played().size(), 1u) << c.line;
        EXPECT_EQ(Played()[0].type, c.type);
    }
    // The plain vibration has no type name in its log line, so it is checked outside the table.
    loud->Vibrate();
    EXPECT_EQ(ManagerLines(), std::vector<std::string>{"[Haptic Manager] Standard vibration"});
}

TEST_F(HapticsTest, ADeviceWithoutVibratorOnlyLogs)
{
    // Must come before Launch, because the manager asks the device during its start and keeps the
    // answer in m_canVibrate.
    Haptics::Recording()->SetHasVibrator(false);
    MobileHapticManager* haptics = Launch(true);
    EXPECT_FALSE(haptics->m_canVibrate);
    // This read also consumes the start lines, leaving the later comparison with the calls made
    // below.
    EXPECT_EQ(ManagerLines().back(), "[Haptic Manager] Haptics status on current device : False");
    haptics->HapticFailure();
    haptics->Vibrate();
    haptics->StartContinuousHaptic(1.0f, 1.0f, 1.0f);
    EXPECT_TRUE(Played().empty());
    // Two lines for three calls: the continuous haptic writes no log line, even with m_verbose on.
    EXPECT_EQ(ManagerLines(), (std::vector<std::string>{"[Haptic Manager] Haptic vibration : Failure",
                                                        "[Haptic Manager] Standard vibration"}));
}

TEST_F(HapticsTest, RumbleHandlerGetsEachHapticOtherwiseALogLine)
{
    MobileHapticManager* haptics = Launch();
    haptics->HapticFailure();
    // With no handler set, the package logs the strength and duration it would have sent.
    EXPECT_TRUE(Log::Contains("[Haptics] Failure: strength 0.90 for 0.30 s (no rumble device)"));

    std::vector<std::pair<float, float>> rumbles;
    // From here on the handler receives what was logged before, and the log must not grow.
    Haptics::SetRumbleHandler([&](float strength, float seconds) { rumbles.emplace_back(strength, seconds); });
    const std::size_t logged = Log::TotalWritten();
    haptics->HapticLightImpact();
    haptics->StartContinuousHaptic(2.0f, 0.5f, 1.5f); // intensity clamped to 1
    haptics->StopContinuousHaptic();
    EXPECT_EQ(Log::TotalWritten(), logged);
    ASSERT_EQ(rumbles.size(), 3u);
    EXPECT_GT(rumbles[0].first, 0.0f);
    EXPECT_LT(rumbles[0].first, 0.9f) << "a light impact is weaker than a failure";
    // Each pair is strength and seconds; the sharpness of 0.5 is not passed to the handler.
    EXPECT_EQ(rumbles[1], std::make_pair(1.0f, 1.5f));
    EXPECT_EQ(rumbles[2], std::make_pair(0.0f, 0.0f)) << "strength 0 stops the rumble";
}

TEST_F(HapticsTest, DriverReadsTheHapticsSinceItsPreviousCall)
{
    DriverHooks::InstallDriverHooks();
    const DriverHooks::Command* command = DriverHooks::FindCommand("haptics");
    ASSERT_NE(command, nullptr);
    // Calls the command as the driver would and returns the reply object it filled in.
    auto run = [&](const std::vector<std::string>& args) {
        nlohmann::json reply = nlohmann::json::object();
        (*command)(args, reply);
        return reply;
    };
    MobileHapticManager* haptics = Launch();
    run({}); // whatever earlier tests left

    haptics->HapticSuccess();
    Run(0.5f);
    haptics->StartContinuousHaptic(0.5f, 0.25f, 1.0f);
    nlohmann::json reply = run({});
    ASSERT_EQ(reply["haptics"].size(), 2u);
    EXPECT_EQ(reply["haptics"][0]["type"], "Success");
    // Launch runs one frame after the clock was reset, so a haptic played straight away belongs to
    // frame 1.
    EXPECT_EQ(reply["haptics"][0]["frame"], 1);
    EXPECT_EQ(reply["haptics"][1]["type"], "Continuous");
    EXPECT_EQ(reply["haptics"][1]["duration"], 1.0f);
    EXPECT_EQ(reply["haptics"][1]["sharpness"], 0.25f);
    // The records carry game time, so the 0.5 s run between the two haptics shows up as their
    // difference.
    EXPECT_NEAR(reply["haptics"][1]["time"].get<float>(), reply["haptics"][0]["time"].get<float>() + 0.5f, 1e-3f);
    EXPECT_EQ(reply["active"], true);

    EXPECT_TRUE(run({})["haptics"].empty()) << "nothing new since the previous call";
    // The command takes no arguments and reports an unexpected one by throwing, not through the
    // reply.
    EXPECT_THROW(run({"all"}), DriverError);
}
