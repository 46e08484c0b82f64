// The local event log the analytics stand-ins record to: the JSON line of an event (kinds
// of values kept, parameters in order), appending to the attached file across attaches, the
// reader's cursor, and the attribution secrets kept out of both the log and the engine log.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "sdk/analytics/EventLog.h"
#include "sdk/analytics/LocalAnalyticsServices.h"

namespace {
using namespace AnalyticsSdk;
namespace fs = std::filesystem;

class EventLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() / ("as-eventlog-" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        m_cursor = EventLog::TotalRecorded();
    }
    void TearDown() override
    {
        EventLog::DetachFile();
        EventLog::ClearSecrets();
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }
    std::vector<std::string> FileLines() const
    {
        std::ifstream in(m_dir / "sub" / EventLog::kFileName);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    fs::path m_dir;
    std::size_t m_cursor = 0;
};

TEST_F(EventLogTest, EventsAreAppendedAsJsonLinesWithOrderedTypedParameters)
{
    ASSERT_TRUE(EventLog::AttachFile(m_dir / "sub" / EventLog::kFileName)); // creates the folder
    EventLog::Record("facebook", "level_complete",
                     {{"step", 2}, {"ratio", 0.5f}, {"won", true}, {"type", "primary"}, {"nothing", ParamValue()}});
    EventLog::DetachFile();
    ASSERT_TRUE(EventLog::AttachFile(m_dir / "sub" / EventLog::kFileName)); // appends, keeps the first line
    EventLog::Record("engine", "get_resource", {{"details", R"([{"object_id":3}])"}});

    const std::vector<std::string> lines = FileLines();
    ASSERT_EQ(lines.size(), 2u);
    const nlohmann::json first = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(first["service"], "facebook");
    EXPECT_EQ(first["name"], "level_complete");
    EXPECT_EQ(first["params"].dump(), R"([["step",2],["ratio",0.5],["won",true],["type","primary"],["nothing",null]])");
    EXPECT_EQ(nlohmann::json::parse(lines[1])["params"][0][1], R"([{"object_id":3}])");

    std::vector<RecordedEvent> read = EventLog::TakeSince(m_cursor);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[1].seq, read[0].seq + 1);
    EXPECT_TRUE(EventLog::TakeSince(m_cursor).empty()); // the cursor moved to the end
}

TEST_F(EventLogTest, AttributionTokenAndSecretNeverReachTheEventLogNorTheEngineLog)
{
    Scene scene;
    std::size_t logCursor = Log::TotalWritten();
    auto* attribution = scene.AddSystem<LocalAttribution>();
    AttributionConfig config;
    config.appToken = "tok9x7q2secret";
    config.appSecret = std::array<std::int64_t, 5>{1, 418820521, 1735624370, 1204392734, 93821201};
    attribution->Start(config);
    // A caller that echoes its configuration by mistake still leaks nothing.
    EventLog::Record("adjust", "event", {{"event_token", "abc " + config.appToken}, {"note", "id 418820521"}});

    std::string recorded;
    for (const RecordedEvent& e : EventLog::TakeSince(m_cursor))
        recorded += EventLog::ToJsonLine(e) + "\n";
    std::string logged;
    for (const LogLine& line : Log::TakeSince(logCursor))
        logged += line.text + "\n";

    EXPECT_NE(recorded.find("\"start\""), std::string::npos);
    EXPECT_NE(recorded.find("[redacted]"), std::string::npos);
    for (const std::string& secret : {std::string("tok9x7q2secret"), std::string("418820521"),
                                      std::string("1735624370"), std::string("93821201")}) {
        EXPECT_EQ(recorded.find(secret), std::string::npos) << secret;
        EXPECT_EQ(logged.find(secret), std::string::npos) << secret;
    }
}
} // namespace

// A long session: the file is rotated by size (never more than about twice the limit on
// disk, every line whole and in order) and memory holds only the recent events.
TEST_F(EventLogTest, TheFileRotatesBySizeAndMemoryKeepsOnlyRecentEvents)
{
    const fs::path file = m_dir / "sub" / EventLog::kFileName;
    ASSERT_TRUE(EventLog::AttachFile(file));
    const std::string padding(1000, 'p');
    const std::size_t first = EventLog::TotalRecorded() + 1;
    const std::size_t count = EventLog::kMaxFileBytes / 1000 * 3; // three files' worth
    for (std::size_t i = 0; i < count; ++i)
        EventLog::Record("engine", "soak", {{"pad", padding}});
    EventLog::DetachFile();

    fs::path old = file;
    old += ".1";
    ASSERT_TRUE(fs::exists(old));
    EXPECT_LE(fs::file_size(file), EventLog::kMaxFileBytes);
    EXPECT_LE(fs::file_size(old), EventLog::kMaxFileBytes);
    // The newest lines are in the current file, continuing the rotated one.
    std::vector<std::size_t> seqs;
    for (const fs::path& f : {old, file}) {
        std::ifstream in(f);
        for (std::string line; std::getline(in, line);)
            seqs.push_back(nlohmann::json::parse(line)["seq"].get<std::size_t>());
    }
    ASSERT_FALSE(seqs.empty());
    EXPECT_EQ(seqs.back(), first + count - 1);
    for (std::size_t i = 1; i < seqs.size(); ++i)
        ASSERT_EQ(seqs[i], seqs[i - 1] + 1);

    const std::vector<RecordedEvent> kept = EventLog::Events();
    EXPECT_LT(kept.size(), 10000u);
    EXPECT_EQ(kept.back().seq, first + count - 1);
}
