// The driver's `ad` command and the "adsReady" state field, on a started toolkit.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/driver/DriverHooks.h"
#include "tests/game/toolkit/ToolkitTestSupport.h"

using namespace toolkit_test;

namespace {
// Steers the simulated ad network through the driver's text command and checks the outcome in the
// command's reply, the state field and the toolkit's events. SetUp installs the hooks and looks up
// the command; Run passes it arguments and returns the JSON it filled in. Commands only change the
// network or its settings, so a test must step frames past the latency before a result shows.
class AdDriver : public ToolkitTest {
protected:
    void SetUp() override
    {
        ToolkitTest::SetUp();
        DriverHooks::InstallDriverHooks();
        m_ad = DriverHooks::FindCommand("ad");
        // A fatal failure here keeps the test body from running, so Run can use the pointer
        // unchecked.
        ASSERT_NE(m_ad, nullptr);
    }
    nlohmann::json Run(const std::vector<std::string>& args)
    {
        nlohmann::json reply = nlohmann::json::object();
        (*m_ad)(args, reply);
        return reply;
    }
    nlohmann::json AdsReady()
    {
        nlohmann::json state = nlohmann::json::object();
        DriverHooks::FillState(state);
        return state["adsReady"];
    }
    const DriverHooks::Command* m_ad = nullptr;
};
} // namespace

TEST_F(AdDriver, CommandsSteerTheNetworkAndBadOnesAreRefused)
{
    // Written before the toolkit is built, so the ad units are known by Init.
    WriteConfig(kUnitsConfig);
    QuorvelToolkit* toolkit = BuildToolkit({Wrappers::AdvertisingWrapperId::Mopub});
    toolkit->Init();
    Step(0.2f);
    AdvertisingHelper* ads = toolkit->Advertising();

    EXPECT_EQ(AdsReady(), (nlohmann::json{{"interstitial", false}, {"rewarded", false}}));
    Run({"fill", "rewarded", "off"});
    Run({"latency", "1.5"});
    ads->PreloadRewarded();
    // Just past the 1.5 s latency set above, so the request has been answered.
    Step(1.6f);
    EXPECT_EQ(AdsReady()["rewarded"], false) << "no fill";
    EXPECT_TRUE(Logged(LogLevel::Error, "Advertising request failed : unit-rewarded NO_FILL"));

    Run({"fill", "rewarded", "on"});
    ads->PreloadRewarded();
    Step(1.6f);
    EXPECT_EQ(AdsReady()["rewarded"], true);

    int rewards = 0;
    ads->OnAdRewardReceived.Subscribe([&](AdvertisingType) { ++rewards; });
    Run({"next", "noreward"});
    ads->ShowRewarded("next_level", "luggages");
    Frame();
    const nlohmann::json status = Run({"status"})["status"];
    EXPECT_EQ(status["showing"]["format"], "rewarded");
    EXPECT_EQ(status["showing"]["adUnit"], "unit-rewarded");
    EXPECT_EQ(status["toolkit"]["initialized"], true);
    EXPECT_EQ(Run({"close"})["format"], "rewarded");
    // Leaves time for a reward that came after the close to be counted.
    Step(2.0f);
    EXPECT_EQ(rewards, 0);
    EXPECT_TRUE(Run({"status"})["status"]["showing"].is_null());

    const std::vector<std::vector<std::string>> bad = {
        {},
        {"fill", "video", "on"},
        {"fill", "banner", "maybe"},
        {"latency", "-1"},
        {"latency", "soon"},
        {"next", "jackpot"},
        {"close"}, // nothing on screen
        {"gdpr", "perhaps"},
        {"dance"},
    };
    for (const auto& args : bad) {
        SCOPED_TRACE(args.empty() ? std::string("(none)") : args[0]);
        EXPECT_THROW(Run(args), DriverError);
    }
    // `fill banner maybe` names a valid format, so the banner's fill is where a half-applied
    // command would show.
    EXPECT_FALSE(m_network->Settings().Fill(Ads::AdFormat::Banner) == false) << "a refused command changes nothing";
}
