// The desktop front end in a real window under Xvfb (Mesa's software renderer): the game
// starts, draws and saves a screenshot that is a picture (not blank, varied colours), both
// from --screenshot and from the `screenshot` driver command of a --script; the pictures kept
// from frame to frame (drawn again only where they changed, shadows of still casters kept
// apart) are the frames drawn whole. Skipped when
// Xvfb or the desktop build is absent. No pixel-exact comparison: the scene changes as the
// game grows.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <sys/wait.h>
#include <vector>

#include "driver/DriverSupport.h"

namespace {
namespace fs = std::filesystem;

std::string Quote(const std::string& s)
{
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

bool HaveProgram(const char* name)
{
    return std::system(("command -v " + std::string(name) + " >/dev/null 2>&1").c_str()) == 0;
}

struct WindowedRun {
    int exitCode = -1;
    std::string out, err;
};

// The game in a window on a private X server. In sanitizer builds the leak check is off for
// this process only: Mesa's driver is unloaded before the check runs, so its allocations can
// be neither attributed nor suppressed. Address and undefined-behaviour checks stay on, and
// the headless tests check the game's own code for leaks.
WindowedRun RunWindowed(const fs::path& dir, const std::vector<std::string>& args,
                        const std::vector<std::string>& environment = {})
{
    std::random_device rd;
    const int display = 200 + static_cast<int>(rd() % 700);
    std::string cmd =
        "timeout 240 xvfb-run -a -n " + std::to_string(display) +
        " -s '-screen 0 1280x1024x24 -nolisten tcp' env LIBGL_ALWAYS_SOFTWARE=1 ASAN_OPTIONS=detect_leaks=0 " +
        Quote(AS_TEST_BINARY) + " --data-dir " + Quote((dir / "data").string()) + " --seed 1";
    for (const auto& e : environment)
        cmd.insert(cmd.find(" ASAN_OPTIONS="), " " + Quote(e));
    for (const auto& a : args)
        cmd += " " + Quote(a);
    cmd += " >" + Quote((dir / "out.txt").string()) + " 2>" + Quote((dir / "err.txt").string());
    WindowedRun run;
    const int status = std::system(cmd.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream out(dir / "out.txt"), err(dir / "err.txt");
    run.out.assign(std::istreambuf_iterator<char>(out), {});
    run.err.assign(std::istreambuf_iterator<char>(err), {});
    return run;
}

bool IsHeadlessOnly(const WindowedRun& run)
{
    return run.exitCode == 2 && run.err.find("no desktop front end") != std::string::npos;
}

// A PNG as the game writes it (8-bit RGB or RGBA, not interlaced), inflated with the
// system's zlib loaded at run time (the test program itself does not link it).
struct Picture {
    int width = 0, height = 0, channels = 0;
    std::vector<uint8_t> pixels; // unfiltered rows
};

uint32_t U32(const uint8_t* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

std::string ReadPng(const fs::path& file, Picture& pic)
{
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
    if (bytes.size() < 33 || std::memcmp(p + 1, "PNG", 3) != 0)
        return "not a PNG file";
    pic.width = static_cast<int>(U32(p + 16));
    pic.height = static_cast<int>(U32(p + 20));
    if (p[24] != 8 || (p[25] != 2 && p[25] != 6) || p[28] != 0)
        return "not an 8-bit RGB(A) picture";
    pic.channels = p[25] == 6 ? 4 : 3;
    std::string idat;
    for (std::size_t pos = 8; pos + 12 <= bytes.size();) {
        const uint32_t len = U32(p + pos);
        if (std::memcmp(p + pos + 4, "IDAT", 4) == 0)
            idat.append(bytes, pos + 8, len);
        pos += 12 + len;
    }
    void* zlib = dlopen("libz.so.1", RTLD_NOW);
    if (!zlib)
        return "cannot load libz.so.1 to read the picture";
    using Uncompress = int (*)(unsigned char*, unsigned long*, const unsigned char*, unsigned long);
    auto uncompress = reinterpret_cast<Uncompress>(dlsym(zlib, "uncompress"));
    const std::size_t stride = static_cast<std::size_t>(pic.width) * pic.channels;
    std::vector<uint8_t> raw((stride + 1) * pic.height);
    unsigned long size = raw.size();
    const int rc = uncompress
                       ? uncompress(raw.data(), &size, reinterpret_cast<const unsigned char*>(idat.data()), idat.size())
                       : -1;
    dlclose(zlib);
    if (rc != 0 || size != raw.size())
        return "the picture data does not inflate to its size";
    pic.pixels.assign(stride * pic.height, 0);
    std::vector<uint8_t> prev(stride, 0);
    const std::size_t bpp = pic.channels;
    for (int y = 0; y < pic.height; ++y) {
        const uint8_t filter = raw[y * (stride + 1)];
        uint8_t* cur = &raw[y * (stride + 1) + 1];
        for (std::size_t x = 0; x < stride; ++x) {
            const int a = x >= bpp ? cur[x - bpp] : 0, b = prev[x], c = x >= bpp ? prev[x - bpp] : 0;
            int pred = 0;
            switch (filter) {
            case 0: break;
            case 1: pred = a; break;
            case 2: pred = b; break;
            case 3: pred = (a + b) / 2; break;
            case 4: {
                const int pp = a + b - c, pa = std::abs(pp - a), pb = std::abs(pp - b), pc = std::abs(pp - c);
                pred = (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
                break;
            }
            default: return "unknown row filter";
            }
            cur[x] = static_cast<uint8_t>(cur[x] + pred);
        }
        std::memcpy(&pic.pixels[y * stride], cur, stride);
        std::memcpy(prev.data(), cur, stride);
    }
    return {};
}

// Colours in 4-bit steps: how many there are and the share of the most common one.
void ColourVariety(const Picture& pic, std::size_t& distinct, double& dominantShare)
{
    std::map<uint32_t, std::size_t> counts;
    for (std::size_t i = 0; i + 2 < pic.pixels.size(); i += pic.channels)
        ++counts[(uint32_t(pic.pixels[i] >> 4) << 8) | (uint32_t(pic.pixels[i + 1] >> 4) << 4) |
                 (pic.pixels[i + 2] >> 4)];
    std::size_t most = 0;
    for (auto& [c, n] : counts)
        most = std::max(most, n);
    distinct = counts.size();
    dominantShare = static_cast<double>(most) / (static_cast<double>(pic.width) * pic.height);
}

void ExpectAPicture(const fs::path& file, int width, int height)
{
    ASSERT_TRUE(fs::exists(file)) << file;
    Picture pic;
    const std::string error = ReadPng(file, pic);
    ASSERT_EQ(error, "") << file;
    EXPECT_EQ(pic.width, width);
    EXPECT_EQ(pic.height, height);
    std::size_t distinct = 0;
    double dominant = 1;
    ColourVariety(pic, distinct, dominant);
    EXPECT_GE(distinct, 24u) << "the screenshot has almost no colours: a blank frame?";
    EXPECT_LT(dominant, 0.8) << "one colour covers most of the screenshot: a blank frame?";
}

class DesktopScreenshot : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!HaveProgram("xvfb-run") || !HaveProgram("Xvfb"))
            GTEST_SKIP() << "Xvfb is not installed";
    }
    TempDir dir;
};
} // namespace

TEST_F(DesktopScreenshot, FirstScreenIsAPicture)
{
    const fs::path shot = dir.path() / "first.png";
    const WindowedRun run =
        RunWindowed(dir.path(), {"--size", "540x960", "--screenshot", shot.string(), "--screenshot-after", "1"});
    if (IsHeadlessOnly(run))
        GTEST_SKIP() << "this build has no desktop front end";
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("\"screenshot\""), std::string::npos) << run.out;
    ExpectAPicture(shot, 540, 960);
    // The terminal gets the game's own lines only: no sound-library noise while the audio
    // is probed, no rich-text tags.
    EXPECT_EQ(run.err.find("ALSA lib"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("<color="), std::string::npos) << run.err;
}

TEST_F(DesktopScreenshot, ScriptedScreenshotCommandAnswersAndWrites)
{
    const fs::path shot = dir.path() / "scripted.png";
    const fs::path script = dir.path() / "script.txt";
    std::ofstream(script) << "wait 3\nscreenshot " << shot.string() << "\nscreenshot "
                          << (dir.path() / "x.jpg").string() << "\nstate\n";
    const WindowedRun run = RunWindowed(dir.path(), {"--size", "360x640", "--script", script.string()});
    if (IsHeadlessOnly(run))
        GTEST_SKIP() << "this build has no desktop front end";
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<nlohmann::json> answers;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] == '{')
            answers.push_back(nlohmann::json::parse(line, nullptr, false));
    ASSERT_EQ(answers.size(), 4u) << run.out;
    EXPECT_EQ(answers[0].value("ok", false), true);
    EXPECT_EQ(answers[1].value("ok", false), true) << answers[1];
    EXPECT_EQ(answers[1].value("width", 0), 360);
    EXPECT_EQ(answers[2].value("ok", true), false) << "a picture must be saved as .png";
    EXPECT_NE(answers[2].value("error", "").find(".png"), std::string::npos);
    EXPECT_EQ(answers[3].value("ok", false), true);
    EXPECT_TRUE(answers[3].contains("frame"));
    ExpectAPicture(shot, 360, 640);
}

// While the camera blends into the scanner's view and bags ride the belt through the scanner,
// each frame drawn only where it changed, over the kept pictures (the screen's, restored under
// the UI where the window kept it or copied in whole, and the X-ray camera's) and with the still
// casters' shadows kept apart, is the frame drawn whole with every shadow again. A benchmark run
// steps the game by its fixed step and its script
// waits count those steps, so both runs show the same moments.
TEST_F(DesktopScreenshot, KeptPicturesAreTheWholeFrames)
{
    const auto shots = [&](const std::string& name, const std::vector<std::string>& environment) {
        const fs::path run = dir.path() / name;
        fs::create_directories(run);
        std::ofstream script(run / "script.txt");
        // The start tap blends the camera into the scanner's view: four shots on the way, while
        // the shadow map is fitted again every frame and the X-ray picture keeps its own.
        script << "advance 5\ntap InstructionsView/SafeArea/Clipboard/StartButton\n";
        for (int i = 10; i < 14; ++i)
            script << "wait 0.1\nscreenshot " << (run / ("shot" + std::to_string(i) + ".png")).string() << "\n";
        script << "advance 2.6\nwait 0.5\npress approve\n";
        for (int i = 0; i < 6; ++i)
            script << "wait 0.15\nscreenshot " << (run / ("shot" + std::to_string(i) + ".png")).string() << "\n";
        script << "press reject\n";
        for (int i = 6; i < 10; ++i)
            script << "wait 0.2\nscreenshot " << (run / ("shot" + std::to_string(i) + ".png")).string() << "\n";
        script << "wait 5\n";
        script.close();
        return RunWindowed(run,
                           {"--size", "270x480", "--script", (run / "script.txt").string(), "--bench-frames", "400"},
                           environment);
    };
    const WindowedRun kept = shots("kept", {});
    if (IsHeadlessOnly(kept))
        GTEST_SKIP() << "this build has no desktop front end";
    ASSERT_EQ(kept.exitCode, 0) << kept.err;
    // This software window keeps its back buffer, so the first run takes the path that copies
    // back only what the UI covered.
    EXPECT_NE(kept.err.find("the window keeps its back buffer"), std::string::npos) << kept.err;
    // Kept too where the window is not trusted to keep its back buffer (copied in whole).
    const WindowedRun copied = shots("copied", {"AS_KEEP_WINDOW=0"});
    ASSERT_EQ(copied.exitCode, 0) << copied.err;
    const WindowedRun whole = shots("whole", {"AS_KEEP_SCREEN=0", "AS_SHADOW_CACHE=0"});
    ASSERT_EQ(whole.exitCode, 0) << whole.err;
    for (const char* run : {"kept", "copied"})
        for (int i = 0; i < 14; ++i) {
            const std::string name = "shot" + std::to_string(i) + ".png";
            Picture a, b;
            ASSERT_EQ(ReadPng(dir.path() / run / name, a), "") << run << "/" << name;
            ASSERT_EQ(ReadPng(dir.path() / "whole" / name, b), "") << name;
            ASSERT_EQ(a.pixels.size(), b.pixels.size()) << run << "/" << name;
            std::size_t differ = 0, first = 0;
            for (std::size_t p = 0; p < a.pixels.size(); ++p)
                if (a.pixels[p] != b.pixels[p] && differ++ == 0)
                    first = p / a.channels;
            EXPECT_EQ(differ, 0u) << run << "/" << name << ": first at x " << first % a.width << ", y "
                                  << first / a.width;
        }
}

// A passenger level from a save of the fifth day: the queue stands idle (arms and heads move,
// so do their shadows), passengers step forward now and then, and the UI over it stays as it
// is, so the window keeps it from the frame before; each shot is the frame drawn whole.
TEST_F(DesktopScreenshot, IdleQueueKeptIsTheWholeFrames)
{
    const fs::path save = dir.path() / "day5";
    const std::string bot = Quote(AS_TEST_BINARY) + " --headless --seed 1 --data-dir " + Quote(save.string()) +
                            " --bot perfect --bot-seconds 305 >/dev/null 2>&1";
    ASSERT_EQ(std::system(bot.c_str()), 0);
    const auto shots = [&](const std::string& name, const std::vector<std::string>& environment) {
        const fs::path run = dir.path() / name;
        fs::create_directories(run);
        fs::copy(save, run / "data", fs::copy_options::recursive);
        std::ofstream script(run / "script.txt");
        script << "advance 3\ntap MainMenuView/SafeArea/PlayButton\nadvance 3\ntap PreNotationView/Card/LaterButton\n"
               << "advance 1\n";
        for (int i = 0; i < 2; ++i)
            script << "tap ContractView/SafeArea/ContractScreen/NextButton\nadvance 0.6\n";
        script << "tap ContractView/SafeArea/ContractScreen/AcceptButton\nadvance 5\n"
               << "tap PassengersInstructionsView/SafeArea/Clipboard/StartButton\nadvance 3\n";
        for (int i = 0; i < 8; ++i)
            script << "wait 0.5\nscreenshot " << (run / ("shot" + std::to_string(i) + ".png")).string() << "\n";
        script << "quit\n";
        script.close();
        return RunWindowed(run,
                           {"--size", "270x480", "--script", (run / "script.txt").string(), "--bench-frames", "1000"},
                           environment);
    };
    const WindowedRun kept = shots("kept", {});
    if (IsHeadlessOnly(kept))
        GTEST_SKIP() << "this build has no desktop front end";
    ASSERT_EQ(kept.exitCode, 0) << kept.err;
    const WindowedRun whole = shots("whole", {"AS_KEEP_SCREEN=0", "AS_SHADOW_CACHE=0"});
    ASSERT_EQ(whole.exitCode, 0) << whole.err;
    for (int i = 0; i < 8; ++i) {
        const std::string name = "shot" + std::to_string(i) + ".png";
        Picture a, b;
        ASSERT_EQ(ReadPng(dir.path() / "kept" / name, a), "") << name;
        ASSERT_EQ(ReadPng(dir.path() / "whole" / name, b), "") << name;
        EXPECT_TRUE(a.pixels == b.pixels) << name << " differs from the frame drawn whole";
    }
}

// Pictures nothing asked for are released and made again when a screen shows them once more:
// the instructions screen seen again after the level and a restart, with every released
// picture made anew, is the screen drawn from pictures kept all along.
TEST_F(DesktopScreenshot, PicturesMadeAgainLookTheSame)
{
    const auto run = [&](const std::string& name, const std::string& grace, nlohmann::json& bench) {
        const fs::path out = dir.path() / name;
        fs::create_directories(out);
        std::ofstream script(out / "script.txt");
        script << "advance 5\nwait 0.3\nscreenshot " << (out / "before.png").string()
               << "\ntap InstructionsView/SafeArea/Clipboard/StartButton\nadvance 3\nwait 2\nrestart\nadvance 5\n"
               << "wait 0.3\nscreenshot " << (out / "after.png").string() << "\nwait 5\n";
        script.close();
        WindowedRun r =
            RunWindowed(out, {"--size", "270x480", "--script", (out / "script.txt").string(), "--bench-frames", "400"},
                        {"AS_PICTURE_GRACE=" + grace});
        std::istringstream lines(r.out);
        for (std::string line; std::getline(lines, line);)
            if (line.find("\"bench\"") != std::string::npos)
                bench = nlohmann::json::parse(line, nullptr, false)["bench"];
        return r;
    };
    nlohmann::json released, kept;
    const WindowedRun a = run("released", "1", released);
    if (IsHeadlessOnly(a))
        GTEST_SKIP() << "this build has no desktop front end";
    ASSERT_EQ(a.exitCode, 0) << a.err;
    const WindowedRun b = run("kept", "0", kept);
    ASSERT_EQ(b.exitCode, 0) << b.err;
    ASSERT_TRUE(released.is_object() && kept.is_object()) << a.out << b.out;
    EXPECT_EQ(kept.value("pictures_released", -1), 0);
    EXPECT_GT(released.value("pictures_released", 0), 0);
    // Some of the released pictures were asked for again and made anew.
    EXPECT_GT(released.value("pictures_made", 0), kept.value("pictures_made", 0));
    for (const char* name : {"before.png", "after.png"}) {
        Picture x, y;
        ASSERT_EQ(ReadPng(dir.path() / "released" / name, x), "") << name;
        ASSERT_EQ(ReadPng(dir.path() / "kept" / name, y), "") << name;
        EXPECT_TRUE(x.pixels == y.pixels) << name << " differs once its pictures were made again";
    }
}
