// The simulated ad network on its own: answers only from the frame loop, impression data,
// GDPR applicability, and its settings file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "sdk/ads/SimulatedAdNetwork.h"

namespace {
using namespace Ads;

// Drives a scene by hand, so a test decides when the network may answer. Add puts the network into
// the scene with its delays at zero, and Step then runs frames of 1/60 s, which leaves the frame
// loop as the thing an answer waits for. The scene is new for each test, but the clock is global
// and has to be reset in SetUp.
class AdNetwork : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }
    void Step(int frames)
    {
        for (int i = 0; i < frames; ++i)
            scene.Frame(1.0f / 60.0f);
    }
    // These four timings are overwritten whatever the caller passes; the other settings stay as
    // given.
    SimulatedAdNetwork* Add(AdNetworkSettings settings)
    {
        settings.loadLatency = 0.0f;
        settings.initLatency = 0.0f;
        settings.rewardedSeconds = 0.0f;
        settings.autoCloseSeconds = 0.0f;
        return scene.AddSystem<SimulatedAdNetwork>(settings);
    }
    Scene scene;
};
} // namespace

TEST_F(AdNetwork, AnswersComeFromTheFrameLoopAndCarryFourteenImpressionFields)
{
    SimulatedAdNetwork* network = Add({});
    EXPECT_EQ(AdMediation::Current(), network) << "the scene's own SDK is the one in use";
    // All handlers append to this one list, so comparing it checks the order across different
    // events. They hold it by reference while the network lives on in the fixture's scene, so no
    // frame may run once the test body has ended.
    std::vector<std::string> answers;
    std::vector<ImpressionData> impressions;
    network->OnSdkInitialized.Subscribe([&](const std::string&) { answers.push_back("initialized"); });
    network->OnRewardedVideoLoaded.Subscribe([&](const std::string&) { answers.push_back("loaded"); });
    network->OnRewardedVideoShown.Subscribe([&](const std::string&) { answers.push_back("shown"); });
    // The cast makes the amount read "1"; to_string on the float would give "1.000000".
    network->OnRewardedVideoReceivedReward.Subscribe([&](const std::string&, const std::string& label, float amount) {
        answers.push_back("reward " + label + " " + std::to_string(static_cast<int>(amount)));
    });
    network->OnRewardedVideoClosed.Subscribe([&](const std::string&) { answers.push_back("closed"); });
    network->OnImpressionTracked.Subscribe([&](const std::string&, const ImpressionData& data) {
        answers.push_back("impression");
        impressions.push_back(data);
    });

    EXPECT_EQ(network->IsGdprApplicable(), std::nullopt) << "unknown before the SDK is initialised";
    network->InitializeSdk({"unit-r", SdkLogLevel::None});
    EXPECT_TRUE(answers.empty()) << "even with no latency, never inside the call";
    Step(1);
    // False is a real answer here, distinct from the empty optional seen before initialisation.
    EXPECT_EQ(network->IsGdprApplicable(), std::optional<bool>(false));

    RewardedVideoRequest request;
    request.adUnitId = "unit-r";
    network->RequestRewardedVideo(request);
    // Still only "initialized": the request added nothing by itself, and "loaded" needs the next
    // frame.
    EXPECT_EQ(answers.size(), 1u);
    Step(1);
    network->ShowRewardedVideo("unit-r", "");
    EXPECT_EQ(answers.size(), 2u);
    // Four frames leave room for the ad to be shown, tracked, rewarded and closed. The test fixes
    // the order of these events, not the frame each one falls on.
    Step(4);
    EXPECT_EQ(answers,
              (std::vector<std::string>{"initialized", "loaded", "shown", "impression", "reward coins 1", "closed"}));

    // Fatal on failure, because the next line reads element 0.
    ASSERT_EQ(impressions.size(), 1u);
    // The ordered variant keeps members as they were written. Plain nlohmann::json sorts its keys,
    // and the comparison with the expected order would then mean nothing.
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(impressions[0].ToJson());
    const std::vector<std::string> members = {
        "adunit_id",  "adunit_name",       "adunit_format", "id",
        "currency",   "publisher_revenue", "network_name",  "network_placement_id",
        "adgroup_id", "adgroup_name",      "adgroup_type",  "adgroup_priority",
        "country",    "precision"};
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items()) {
        keys.push_back(key);
        // Numeric fields travel as strings too, which is why the revenue goes through stod below.
        EXPECT_TRUE(value.is_string()) << key;
        EXPECT_FALSE(value.get<std::string>().empty()) << key;
    }
    EXPECT_EQ(keys, members);
    EXPECT_EQ(json["adunit_id"], "unit-r");
    EXPECT_EQ(json["adunit_format"], "Rewarded Video");
    EXPECT_EQ(json["currency"], "USD");
    EXPECT_DOUBLE_EQ(std::stod(json["publisher_revenue"].get<std::string>()), 0.015);
}

TEST_F(AdNetwork, SettingsFileIsReadAndABadOneKeepsTheDefaults)
{
    // The process id keeps test processes running at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("as-adnetwork-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / AdNetworkSettings::kFileName;

    // The temporary stream is closed at the end of the statement, so the file is complete before
    // it is loaded. A null GDPR value and a negative auto-close time are both accepted, whereas a
    // negative load latency is refused further down.
    std::ofstream(file) << R"({"fill": {"rewarded": false}, "loadLatency": 2.5, "rewardedOutcome": "lateReward",
                               "gdprApplies": null, "autoCloseSeconds": -1})";
    AdNetworkSettings read = AdNetworkSettings::LoadFrom(dir);
    EXPECT_FALSE(read.Fill(AdFormat::RewardedVideo));
    // The file names only the rewarded format, so interstitial keeps its default: members are
    // merged one by one.
    EXPECT_TRUE(read.Fill(AdFormat::Interstitial));
    EXPECT_FLOAT_EQ(read.loadLatency, 2.5f);
    EXPECT_EQ(read.rewardedOutcome, RewardedOutcome::LateReward);
    EXPECT_EQ(read.gdprApplies, std::nullopt);
    EXPECT_LT(read.autoCloseSeconds, 0.0f);

    struct Bad {
        const char* text;
        const char* message;
    };
    const Bad bads[] = {
        {R"({"fill": {"video": true}})", "/fill/video: expected one of banner, interstitial, rewarded"},
        {R"({"loadLatency": -1})", "/loadLatency: expected 0 seconds or more"},
        {R"({"rewardedOutcome": "maybe"})", "/rewardedOutcome: expected one of reward, noreward, lateReward, fail"},
        {R"({"latency": 1})", "unknown member \"latency\""},
        {R"({"fill": )", "invalid JSON"},
    };
    for (const Bad& bad : bads) {
        SCOPED_TRACE(bad.text);
        // Opening the stream truncates the file, so each case fully replaces the one before.
        std::ofstream(file) << bad.text;
        // Taken afresh for each case, so an error logged for an earlier text cannot satisfy this
        // one.
        std::size_t cursor = Log::TotalWritten();
        const AdNetworkSettings settings = AdNetworkSettings::LoadFrom(dir);
        EXPECT_TRUE(settings.Fill(AdFormat::RewardedVideo)) << "defaults kept";
        // Compared with a default-constructed object, so the test holds if the default latency is
        // changed.
        EXPECT_FLOAT_EQ(settings.loadLatency, AdNetworkSettings{}.loadLatency);
        bool named = false;
        // The level, the path and the message must all be found in the same line.
        for (const LogLine& line : Log::TakeSince(cursor))
            named = named || (line.level == LogLevel::Error && line.text.find(file.string()) != std::string::npos &&
                              line.text.find(bad.message) != std::string::npos);
        EXPECT_TRUE(named) << "the error names the file and what is wrong";
        EXPECT_TRUE(std::filesystem::exists(file)) << "the file is left as it is";
    }
    // A folder or a FIFO in its place is named, never read (a FIFO would block the start).
    std::filesystem::remove(file);
    // The text selects what is created and is also the wording expected in the log, as in "<path>
    // is a FIFO".
    for (const char* kind : {"a folder", "a FIFO"}) {
        SCOPED_TRACE(kind);
        // Clears the folder left by the first pass, since mkfifo fails when the name is taken. On
        // the first pass nothing is there, which remove_all accepts.
        std::filesystem::remove_all(file);
        // Compares the characters; == on two const char pointers would compare addresses.
        if (std::string_view(kind) == "a folder")
            std::filesystem::create_directory(file);
        else
            ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
        std::size_t cursor = Log::TotalWritten();
        EXPECT_TRUE(AdNetworkSettings::LoadFrom(dir).Fill(AdFormat::RewardedVideo));
        bool named = false;
        for (const LogLine& line : Log::TakeSince(cursor))
            named = named || line.text.find(file.string() + " is " + kind) != std::string::npos;
        EXPECT_TRUE(named);
    }
    std::filesystem::remove_all(dir);
}
