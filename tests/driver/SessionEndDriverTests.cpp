// The end of a headless session, by `quit` or by the end of the script: every answer reaches
// standard output, the store is saved (its write-ahead log checkpointed into the file) and
// closed, and the data dir is free for the next game at once.
#include <gtest/gtest.h>

#include <system_error>

#include "driver/DriverSupport.h"
#include "engine/prefs/PrefsStore.h"

namespace fs = std::filesystem;

TEST(SessionEnd, AnswersAreFlushedAndTheStoreIsSavedAndReleased)
{
    struct Case {
        const char* name;
        const char* ending; // appended to the script
        std::size_t answers;
    };
    const Case cases[] = {
        {"quit", "quit\n", 4},
        {"end of the script", "", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path data = dir.path();
        const DriverRun run = RunDriver(data, std::string("frames 3\npref.set SessionEndMark int 41\n"
                                                          "pref.set SessionEndMark int 42\n") +
                                                  c.ending);
        EXPECT_EQ(run.exitCode, 0) << run.stderrText;
        ASSERT_EQ(run.answers.size(), c.answers) << run.stderrText;
        for (const auto& answer : run.answers)
            EXPECT_TRUE(answer.value("ok", false)) << answer.dump();

        // Saved: nothing is left in the write-ahead log, the file itself holds the value.
        std::error_code ec;
        const fs::path wal = data / (std::string(PrefsStore::kFileName) + "-wal");
        EXPECT_TRUE(!fs::exists(wal, ec) || fs::file_size(wal, ec) == 0);
        {
            PrefsStore store;
            store.Open(data / PrefsStore::kFileName);
            EXPECT_EQ(store.GetInt("SessionEndMark", 0), 42);
        }

        // Released: a second game starts on the same data dir without being told to.
        const DriverRun next = RunDriver(data, "state\nquit\n");
        EXPECT_EQ(next.exitCode, 0) << next.stderrText;
    }
}
