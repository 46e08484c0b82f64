// A rewarded video through the whole game, driven headless: asked through the ad manager,
// shown by the simulated network and rewarded, with its analytics events recorded by
// every back-end in order, read back with `events` and from events.jsonl.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "driver/DriverSupport.h"

using nlohmann::json;

namespace {
// "service name" (+ the design event's id), for the events of rewarded videos.
std::vector<std::string> RewardedSteps(const json& events)
{
    std::vector<std::string> out;
    for (const json& e : events) {
        const std::string name = e["name"];
        std::string id;
        for (const json& p : e["params"])
            if (p[0] == "event_id")
                id = p[1];
        if (name.find("rewarded") != std::string::npos || id.find("Rewarded") != std::string::npos)
            out.push_back(e["service"].get<std::string>() + " " + name + (id.empty() ? "" : " " + id));
    }
    return out;
}

TEST(RewardedDriver, AskedShownAndRewardedVideoIsRecordedByEveryBackEndInOrder)
{
    TempDir dir;
    const DriverRun run = RunDriver(dir.path(), R"(advance 3
events
rewarded multiply_coins
state
advance 8
events
events extra
rewarded
)");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    ASSERT_EQ(run.answers.size(), 8u);
    ASSERT_EQ(run.answers[2]["ok"], true) << run.answers[2].dump();
    EXPECT_EQ(run.answers[2]["ready"], true);
    EXPECT_EQ(run.answers[3]["adManager"]["placement"], "multiply_coins");
    EXPECT_EQ(run.answers[3]["adManager"]["toolkitReady"], true);

    const json& events = run.answers[5]["events"];
    EXPECT_EQ(RewardedSteps(events), (std::vector<std::string>{
                                         "facebook ad_rewarded_asked",
                                         "gameanalytics design Ads:Rewarded:multiply_coins:asked:Level001",
                                         "engine ad_rewarded_asked",
                                         "facebook ad_rewarded_started",
                                         "gameanalytics design Ads:Rewarded:multiply_coins:started:Level001",
                                         "engine ad_rewarded_started",
                                         "facebook ad_rewarded_complete",
                                         "gameanalytics design Ads:Rewarded:multiply_coins:complete:Level001",
                                         "engine ad_rewarded_complete",
                                     }));
    for (const json& e : events) {
        if (e["service"] == "facebook" && e["name"] == "ad_rewarded_complete") {
            EXPECT_EQ(e["params"].dump(), R"([["placement","multiply_coins"],["detail",""],["level_index",1]])");
        }
    }
    EXPECT_TRUE(RewardedSteps(run.answers[1]["events"]).empty()) << "each call reads only what is new";

    EXPECT_EQ(run.answers[6]["ok"], false);
    EXPECT_EQ(run.answers[7]["ok"], false);
    EXPECT_NE(run.answers[7]["error"].get<std::string>().find("placement"), std::string::npos);

    // The same events, line for line, in the data dir's event log.
    std::map<long long, json> lines;
    std::ifstream in(dir.path() / "events.jsonl");
    for (std::string line; std::getline(in, line);) {
        const json e = json::parse(line);
        lines[e["seq"].get<long long>()] = e;
    }
    ASSERT_FALSE(events.empty());
    for (const json& e : events)
        EXPECT_EQ(lines[e["seq"].get<long long>()], e);
}
} // namespace
