/*
 * Checks that rich text tags are stripped from a line bound for the terminal.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"

TEST(Log, TheTerminalGetsLinesWithoutRichTextTags)
{
    // Only known tags go: a comparison, an unknown tag and a bracket that never closes stay as
    // written.
    const struct {
        const char* line;
        const char* shown;
    } cases[] = {
        {"<color=orange>[Warning]</color> Unknown wrapper : Firebase", "[Warning] Unknown wrapper : Firebase"},
        {"<color=#ff8800><b>[QuorvelToolkit]</b></color> ready", "[QuorvelToolkit] ready"},
        {"<size=20>small</size> and <i>slanted</i>", "small and slanted"},
        {"x < 3 and y > 2, a <tag> kept, <unclosed", "x < 3 and y > 2, a <tag> kept, <unclosed"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Log::TerminalText(c.line), c.shown) << c.line;
}
