// The configuration asset: defaults, errors that name the member, and the attribution
// secrets kept out of the log.
#include <gtest/gtest.h>

#include "engine/resources/ContentError.h"
#include "tests/game/toolkit/ToolkitTestSupport.h"

using namespace toolkit_test;

namespace {
using ToolkitConfig = ToolkitTest;

// The token and the secret's numbers are shared by what the tests write and what they search the
// log for, so both sides stay in step when a value changes.
constexpr const char* kToken = "q7xk2mtoken9";
constexpr const char* kSecretNumbers[] = {"1958200044", "1342556287", "2104637785", "1111239477"};
// Joins the four numbers into one bracketed string. They are also kept apart so that a test can
// look for each alone, since a log line could leak one number without the whole secret.
const std::string kSecret = std::string("(1, ") + kSecretNumbers[0] + ", " + kSecretNumbers[1] + ", " +
                            kSecretNumbers[2] + ", " + kSecretNumbers[3] + ")";

// Matches on text at any log level, unlike the fixture's Logged. An empty list gives false, so a
// check that something is absent proves little unless another check shows that lines were
// captured.
bool AnyLineContains(const std::vector<LogLine>& lines, const std::string& text)
{
    for (const LogLine& line : lines)
        if (line.text.find(text) != std::string::npos)
            return true;
    return false;
}
} // namespace

TEST_F(ToolkitConfig, ShippedAssetLoadsAndMembersAreChecked)
{
    // Replaces the temporary root made in SetUp; TearDown puts the earlier root back.
    Resources::SetContentRoot(AS_CONTENT_DIR);
    const auto shipped = QuorvelAdConfig::Load();
    ASSERT_TRUE(shipped.has_value()) << "content/resources/Quorvel/QuorvelAdConfig.json";
    EXPECT_FALSE(shipped->rewardedAdUnitAndroid.empty());
    EXPECT_TRUE(QuorvelRemoteConfig::Load().has_value());

    // An empty object parses, so every value checked below is a default and none is read from the
    // asset.
    const QuorvelAdConfig defaults = QuorvelAdConfig::Parse("{}", "c.json");
    EXPECT_TRUE(defaults.verbose);
    EXPECT_FALSE(defaults.sandboxMode);
    EXPECT_TRUE(defaults.consentCheckedByDefault);
    EXPECT_FLOAT_EQ(defaults.interstitialCappingTime, 30.0f);

    struct Bad {
        const char* text;
        const char* message;
    };
    // Each message is matched as a fragment. The misspelt member in the third case is the input
    // under test: spelt correctly it would be a known member.
    const Bad bads[] = {
        {R"({"verbose": "yes"})", "c.json: at /verbose: expected a boolean, found a string"},
        {R"({"interstitialCappingTime": -5})",
         "c.json: at /interstitialCappingTime: expected a capping time of 0 seconds or more"},
        {R"({"bannerAdUnitAndriod": "x"})", "unknown member \"bannerAdUnitAndriod\""},
        {R"([1])", "c.json: at /: expected an object"},
    };
    for (const Bad& bad : bads) {
        SCOPED_TRACE(bad.text);
        try {
            QuorvelAdConfig::Parse(bad.text, "c.json");
            // Reached only when Parse did not throw. The failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(bad.message), std::string::npos) << e.what();
        }
    }
    // The id is unique inside each array, so only a check across the arrays can refuse this text.
    EXPECT_THROW(QuorvelRemoteConfig::Parse(R"({"stringValues": [{"id": "a", "defaultValue": "x"}],
                                                "intValues": [{"id": "a", "defaultValue": 1}]})",
                                            "r.json"),
                 ContentError)
        << "keys are unique across the four arrays";
}

TEST_F(ToolkitConfig, AttributionTokenAndSecretNeverReachTheLog)
{
    WriteConfig(std::string(R"({"adjustToken": ")") + kToken + R"(", "adjustSecret": ")" + kSecret + R"(",
                   "rewardedAdUnitAndroid": "unit-rewarded"})");
    QuorvelToolkit* toolkit = BuildToolkit({Wrappers::AdvertisingWrapperId::Mopub});
    toolkit->Init();
    // Half a second is 30 frames, well past the 0.1 s the fixture's network takes to start.
    Step(0.5f);
    ASSERT_TRUE(toolkit->IsInitialized());
    ASSERT_NE(toolkit->GetConfig(), nullptr);
    EXPECT_EQ(toolkit->GetConfig()->adjustToken, kToken) << "the value is kept for the attribution wrapper";

    // Whatever the toolkit's code writes, the secrets come out blanked.
    QuorvelDebug::Log(std::string("starting attribution with ") + kToken);
    QuorvelDebug::LogError("app secret " + kSecret + " refused");
    // Logs one number without the rest, so blanking only the complete secret would not pass.
    QuorvelDebug::LogWarning(std::string("secret part ") + kSecretNumbers[2]);
    EXPECT_NE(QuorvelDebug::Redact(kToken), kToken);

    const std::vector<LogLine> lines = LogSinceStart();
    // Shows that the lines were captured, so the absence checks below cannot pass on an empty log.
    EXPECT_TRUE(AnyLineContains(lines, "starting attribution with [redacted]"));
    EXPECT_FALSE(AnyLineContains(lines, kToken));
    for (const char* number : kSecretNumbers)
        EXPECT_FALSE(AnyLineContains(lines, number)) << number;
}

TEST_F(ToolkitConfig, ABrokenAssetIsReportedWithoutQuotingIt)
{
    // The fault sits right after the token: a JSON parser's message would quote it.
    WriteConfig(std::string(R"({"adjustToken": ")") + kToken + R"(" "adjustSecret": "x"})");
    QuorvelToolkit* toolkit = BuildToolkit({});
    toolkit->Init();
    EXPECT_TRUE(toolkit->IsInitialized()) << "a bad asset leaves the toolkit unconfigured, not stuck";
    EXPECT_EQ(toolkit->GetConfig(), nullptr);
    EXPECT_TRUE(Logged(LogLevel::Error, "QuorvelAdConfig.json:1:"));
    EXPECT_TRUE(Logged(LogLevel::Warning, "No valid ad config found, please generate one"));
    EXPECT_FALSE(AnyLineContains(LogSinceStart(), kToken));
}
