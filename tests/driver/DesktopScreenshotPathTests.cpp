// F12 screenshots never overwrite one another, even two in the same second. (The rule lives
// in the desktop's SDL-free library.)
#include <gtest/gtest.h>

#include <fstream>

#include "driver/DriverSupport.h"
#include "frontends/desktop/sdlfree/ScreenshotPath.h"

TEST(DesktopScreenshotPath, ASecondShotInTheSameSecondGetsItsOwnFile)
{
    TempDir dir;
    const std::string stamp = "20261225-190000";
    std::vector<std::filesystem::path> taken;
    for (int i = 0; i < 3; ++i) {
        const std::filesystem::path path = FreeScreenshotPath(dir.path(), stamp);
        ASSERT_FALSE(std::filesystem::exists(path)) << path;
        std::ofstream(path) << i;
        taken.push_back(path);
    }
    EXPECT_EQ(taken[0].filename(), "screenshot-20261225-190000.png");
    EXPECT_EQ(taken[1].filename(), "screenshot-20261225-190000-2.png");
    EXPECT_EQ(taken[2].filename(), "screenshot-20261225-190000-3.png");
    EXPECT_EQ(FreeScreenshotPath(dir.path(), "20261225-190001").filename(), "screenshot-20261225-190001.png");
}
