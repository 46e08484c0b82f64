/*
 * Records a run as lines of JSON and plays it back, comparing a digest of the game's state after
 * each frame. Input reaches the one registered Recorder through Record and is stamped with the
 * number of frames finished so far; unusual frame times and changed digests get lines of their
 * own. For playback, Load and Prepare come before the game launches, then NextFrame, a step and
 * CheckFrame repeat, and Finish compares the end. Both sides pin the wall clock, and the header
 * carries the save, settings, seed and content digest the run started from. The player walks its
 * lists forward once, so lines have to stand in frame order.
 */
#include "frontends/headless/Replay.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/Application.h"
#include "engine/platform/BackButton.h"
#include "engine/platform/Screen.h"
#include "engine/render/ScreenSize.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UISystem.h"
#include "frontends/headless/Bot.h"
#include "frontends/headless/Driver.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/core/SaveManager.h"
#include "game/core/StateManager.h"
#include "game/levels/ButtonFeedback.h"
#include "sdk/ads/SimulatedAdNetwork.h"

using nlohmann::json;

namespace Replay {
namespace {
// Load refuses a file with any other number, so a change to the meaning of the lines needs a new
// one.
constexpr int kFormat = 1;
// Settings files of the data dir a run reads at launch, kept whole in the header.
constexpr std::uintmax_t kMaxSettingsFile = 256 * 1024;

// Not owned. The constructor of a Recorder sets it, and Finish or the destructor clears it if it
// still points to that recorder; null means nothing is recorded.
Recorder* g_recorder = nullptr;
int g_applying = 0; // > 0 while an input is applied: what it causes is not recorded again

// Holds g_applying up for a scope. The destructor lowers it even when an input with a malformed
// number throws, since otherwise nothing would be recorded afterwards; a counter rather than a
// flag lets scopes nest.
struct Applying {
    Applying() { ++g_applying; }
    ~Applying() { --g_applying; }
    Applying(const Applying&) = delete;
    Applying& operator=(const Applying&) = delete;
};

// Xor before multiply is the FNV-1a order. Taking `h` in and giving it back lets calls be chained,
// and a change to any step here changes each digest, so existing recordings would no longer match.
uint64_t Fnv(uint64_t h, const void* data, std::size_t size)
{
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

// Hashes the bytes of the value as they lie in memory, so T must have no padding, and its width is
// part of the result.
template <typename T>
uint64_t FnvValue(uint64_t h, T value)
{
    return Fnv(h, &value, sizeof value);
}

// Sixteen digits padded with zeros, plus the terminator: 255 becomes 00000000000000ff.
std::string Hex(uint64_t v)
{
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

// At most 16 digits fit 64 bits, so the conversion cannot overflow, and text left over after the
// digits makes it fail. A missing key reaches this as null and is refused as not being a string.
bool ParseHex(const json& j, uint64_t& out)
{
    if (!j.is_string())
        return false;
    const std::string& s = j.get_ref<const std::string&>();
    if (s.empty() || s.size() > 16)
        return false;
    char* end = nullptr;
    out = std::strtoull(s.c_str(), &end, 16);
    return end && *end == '\0';
}

// The type goes beside the value, so that playback restores the key with the same kind of setter
// and Load can refuse a value that does not fit it.
json EntryJson(const PrefEntry& e)
{
    json v;
    switch (e.type) {
    case PrefType::Int: v = e.intValue; break;
    case PrefType::Float: v = e.floatValue; break;
    case PrefType::String: v = e.stringValue; break;
    }
    return {{"type", PrefTypeName(e.type)}, {"value", v}};
}

// The settings files a launch reads from its data dir (ad-network.json and its kind).
std::vector<std::pair<std::string, std::string>> SettingsFiles(const std::filesystem::path& dir)
{
    std::vector<std::pair<std::string, std::string>> files;
    std::error_code ec;
    // A folder that cannot be opened gives an empty list instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        // When the size cannot be read, file_size answers the largest possible value, which is
        // over the limit, so that file is skipped too.
        if (!entry.is_regular_file(ec) || entry.path().extension() != ".json" || entry.file_size(ec) > kMaxSettingsFile)
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        files.emplace_back(entry.path().filename().string(), text.str());
    }
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

// Nine significant digits are enough for a float to come back exactly: 0.1f is written as
// 0.100000001, and stof reads the same bits again. Fewer digits could shift a touch during
// playback.
std::string Number(float v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
    return text;
}

namespace {
std::vector<std::string> Words(std::string_view text)
{
    std::vector<std::string> words;
    std::istringstream in{std::string(text)};
    std::string w;
    while (in >> w)
        words.push_back(w);
    return words;
}
} // namespace

// Input that arises while Apply runs is dropped, because the input that caused it will cause it
// again; recording both would double it in the next playback.
void Record(std::string_view kind, std::string_view payload)
{
    if (g_recorder && g_applying == 0)
        g_recorder->Add(kind, payload);
}

bool IsRecording() { return g_recorder != nullptr; }

// Recorded only once Input has accepted it, so a refused touch is not in the file. The order of
// the words (phase, x, y, finger) is the one Apply reads.
bool QueueTouch(TouchPhase phase, float x, float y, int finger)
{
    if (!Input::QueueTouch(phase, x, y, finger))
        return false;
    Record(kTouch, EnumName(phase) + " " + Number(x) + " " + Number(y) + " " + std::to_string(finger));
    return true;
}

bool QueuePointerMove(float x, float y)
{
    if (!Input::QueuePointerMove(x, y))
        return false;
    Record(kPointer, Number(x) + " " + Number(y));
    return true;
}

bool QueueKey(KeyCode key)
{
    if (!Input::QueueKey(key))
        return false;
    Record(kKey, KeyCodeName(key));
    return true;
}

// Folds together the values that show whether two runs have parted. The state of the random
// generator is among them, so one extra draw is noticed even before it changes anything visible.
// Floats go in as bits, without rounding. A manager that does not exist adds nothing. Adding or
// reordering a value here makes existing recordings fail.
uint64_t GameDigest()
{
    uint64_t h = 1469598103934665603ull;
    h = FnvValue(h, Random::StateDigest());
    h = FnvValue(h, std::bit_cast<uint32_t>(Time::timeScale()));
    if (const StateManager* states = StateManager::Instance())
        h = FnvValue(h, static_cast<int32_t>(states->CurrentState()));
    if (const GameManager* gm = GameManager::Instance()) {
        h = FnvValue(h, std::bit_cast<uint32_t>(gm->GetMoney()));
        h = FnvValue(h, gm->Score());
        h = FnvValue(h, static_cast<uint8_t>(gm->MoveObjects()));
    }
    h = FnvValue(h, SaveManager::GetLevel());
    return h;
}

// Covers the relative name, bytes and size of each file found. Names use forward slashes on all
// platforms, and the root itself does not count, so the same content in another folder gives the
// same digest.
std::string ContentDigest(const std::filesystem::path& root)
{
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        const std::filesystem::path rel = it->path().lexically_relative(root);
        // Pictures rendered by the set-up step differ between machines and never change play.
        if (it->is_directory() && rel.generic_string() == "resources/Icons/generated") {
            // Without this the iterator would still go down into the folder on its next increment,
            // and `continue` alone would skip just the folder entry.
            it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file())
            files.push_back(rel);
    }
    // The walk gives files in no fixed order, and the digest depends on the order.
    std::sort(files.begin(), files.end());
    uint64_t h = 1469598103934665603ull;
    std::vector<char> buffer;
    for (const auto& rel : files) {
        const std::string name = rel.generic_string();
        // The extra byte is the terminator of the name. It keeps name and content apart: file "a"
        // holding "bc" must not hash like file "ab" holding "c". The size after the content marks
        // where a file ends in the same way.
        h = Fnv(h, name.data(), name.size() + 1);
        std::ifstream in(root / rel, std::ios::binary);
        buffer.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        h = Fnv(h, buffer.data(), buffer.size());
        h = FnvValue(h, buffer.size());
    }
    return Hex(h);
}

// --- Recorder -------------------------------------------------------------------------------

struct Recorder::Impl {
    // Empty for a run kept in memory, which Save can write out later.
    std::filesystem::path file;
    std::ofstream out;
    std::string error;
    // Limits only a run kept in memory; a recording to a file ignores it.
    std::size_t maxLines = 0;
    std::vector<std::string> lines; // the whole run, for Save
    bool overflow = false;
    bool finished = false;
    // Frames finished so far. An input marked 5 came after the fifth frame and before the sixth,
    // and Player counts m_frame the same way.
    int frame = 0;
    uint64_t digest = 0;
    // Needed because any 64-bit value can be a real digest, so no value of `digest` can stand for
    // none yet.
    bool haveDigest = false;
};

// Input is taken from here on, but Load wants the header on the first line, so Launched has to run
// before the first input or frame is recorded. A file that cannot be opened does not throw; Ok
// reports it.
Recorder::Recorder(std::filesystem::path file, std::size_t maxLines) : m_impl(std::make_unique<Impl>())
{
    m_impl->file = std::move(file);
    m_impl->maxLines = maxLines;
    if (!m_impl->file.empty()) {
        m_impl->out.open(m_impl->file, std::ios::binary | std::ios::trunc);
        if (!m_impl->out)
            m_impl->error = "cannot write the replay file '" + m_impl->file.string() + "'";
    }
    g_recorder = this;
}

// The check leaves a newer recorder registered. Finish does not release the clock pinned by
// Launched, so that happens here.
Recorder::~Recorder()
{
    if (g_recorder == this)
        g_recorder = nullptr;
    if (WallClock::IsPinned())
        WallClock::Unpin();
}

// Overwrites `error` in either case, with an empty text while nothing has failed.
bool Recorder::Ok(std::string& error) const
{
    error = m_impl->error;
    return error.empty();
}

void Recorder::Write(const std::string& line)
{
    if (m_impl->out.is_open()) {
        m_impl->out << line << '\n';
        // Keeps the first failure; later lines fail for the same cause.
        if (!m_impl->out && m_impl->error.empty())
            m_impl->error = "writing the replay file '" + m_impl->file.string() + "' failed";
    }
    if (m_impl->file.empty() && !m_impl->overflow) {
        // A run with a gap cannot be replayed, so at the limit the whole run is given up: with
        // maxLines 3 the fourth line drops the other three. `overflow` stays set, and Write keeps
        // nothing more.
        if (m_impl->lines.size() >= m_impl->maxLines) {
            m_impl->overflow = true;
            m_impl->lines.clear();
            // clear alone keeps the capacity, and the point here is to hand the memory back.
            m_impl->lines.shrink_to_fit();
            Log::Warning("[Replay] the run is too long to keep in memory; it can no longer be saved");
            return;
        }
        m_impl->lines.push_back(line);
    } else if (!m_impl->file.empty()) {
        // A file recording keeps only the header in memory, for Save.
        if (m_impl->lines.empty())
            m_impl->lines.push_back(line);
    }
}

// Writes the header, the starting point of the run. `store` has to hold the save as it is at the
// start, because Prepare builds the replay's save from these entries.
void Recorder::Launched(GameApp& app, const PrefsStore& store)
{
    // One reading serves both the pin and the header, so that playback can pin the time this run
    // sees.
    const auto now = std::chrono::system_clock::now();
    WallClock::Pin(now);
    json save = json::object();
    for (const PrefEntry& e : store.Entries())
        save[e.key] = EntryJson(e);
    json files = json::object();
    if (!app.options().dataDir.empty())
        for (auto& [name, text] : SettingsFiles(app.options().dataDir))
            files[name] = text;
    json header = {
        {"replay", kFormat},
        {"version", GameApp::kVersion},
        {"seed", app.options().seed.value_or(0)},
        {"lang", app.options().lang},
        {"contentDigest", ContentDigest(Resources::ContentRoot())},
        {"wallClock", std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count()},
        {"save", std::move(save)},
        {"files", std::move(files)},
    };
    Write(header.dump(-1, ' ', false, json::error_handler_t::replace));
}

// Comes before the frame is counted, so the first frame's line carries 0. Only a frame that
// departs from the fixed step gets a line, and NextFrame assumes the fixed step for the others.
// The comparison is exact on purpose, as any difference in the step can change play.
void Recorder::BeforeFrame(GameApp& /*app*/, float delta, float realDelta)
{
    if (delta != GameApp::kFixedStep || realDelta != delta)
        Write(json{{"f", m_impl->frame}, {"dt", delta}, {"rdt", realDelta}}.dump());
}

// Counts first, so the digest of the first frame carries 1 while the inputs before it carry 0. A
// digest is written only when it differs from the last one, and CheckFrame carries the last one
// forward.
void Recorder::AfterFrame(GameApp& /*app*/)
{
    ++m_impl->frame;
    const uint64_t digest = GameDigest();
    if (!m_impl->haveDigest || digest != m_impl->digest) {
        m_impl->digest = digest;
        m_impl->haveDigest = true;
        Write(json{{"f", m_impl->frame}, {"h", Hex(digest)}}.dump());
    }
}

void Recorder::Add(std::string_view kind, std::string_view payload)
{
    if (m_impl->finished)
        return;
    Write(json{{"f", m_impl->frame}, {"k", kind}, {"a", payload}}.dump(-1, ' ', false, json::error_handler_t::replace));
}

// The digest is taken now, after inputs that came later than the last frame, and Player::Finish
// applies those before it compares. A second call does nothing, and inputs added afterwards are
// ignored.
void Recorder::Finish(GameApp& /*app*/)
{
    if (m_impl->finished)
        return;
    Write(json{{"end", m_impl->frame}, {"h", Hex(GameDigest())}}.dump());
    m_impl->finished = true;
    if (m_impl->out.is_open())
        m_impl->out.close();
    if (g_recorder == this)
        g_recorder = nullptr;
}

// Works only for a run kept in memory. It may be called in the middle of a run: the file then gets
// an end line for this moment, while the recorder carries on unchanged.
bool Recorder::Save(const std::filesystem::path& file, std::string& error) const
{
    if (!m_impl->file.empty()) {
        error = "this run is recorded to '" + m_impl->file.string() + "'";
        return false;
    }
    if (m_impl->overflow || m_impl->lines.empty()) {
        error = m_impl->overflow ? "the run was too long to keep in memory" : "nothing was recorded";
        return false;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    for (const std::string& line : m_impl->lines)
        out << line << '\n';
    if (!m_impl->finished)
        out << json{{"end", m_impl->frame}, {"h", Hex(GameDigest())}}.dump() << '\n';
    // Closed before the test, because buffered text may only reach the disk here, and a full disk
    // would otherwise go unnoticed.
    out.close();
    if (!out) {
        error = "cannot write '" + file.string() + "'";
        return false;
    }
    return true;
}

// --- Player ---------------------------------------------------------------------------------

Player::Player() = default;
Player::~Player()
{
    if (WallClock::IsPinned())
        WallClock::Unpin();
}

// Reads the whole file before anything is launched and names the file and line of the first
// problem. The members are filled along the way, so after false the player holds part of a run and
// must not be used.
bool Player::Load(const std::filesystem::path& file, const std::filesystem::path& contentRoot, std::string& error)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read the replay '" + file.string() + "'";
        return false;
    }
    std::string line;
    int number = 0;
    auto bad = [&](const std::string& what) {
        error = file.string() + ":" + std::to_string(number) + ": " + what;
        return false;
    };
    bool haveEnd = false;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty())
            continue;
        // With exceptions off, broken JSON gives a discarded value, which is not an object and so
        // fails the test below.
        json j = json::parse(line, nullptr, false);
        if (!j.is_object())
            return bad("not a replay line (a JSON object was expected)");
        // Blank lines are counted too, so the header has to be the very first line of the file.
        if (number == 1) {
            if (!j.contains("replay"))
                return bad("not a replay file (its first line has no \"replay\")");
            if (j["replay"] != kFormat)
                return bad("replay format " + j["replay"].dump() + " is not the format this game plays (" +
                           std::to_string(kFormat) + ")");
            if (j.value("version", std::string()) != GameApp::kVersion)
                return bad("recorded by version " + j.value("version", json("none")).dump() + "; this is version " +
                           GameApp::kVersion);
            const std::string recorded = j.value("contentDigest", std::string());
            const std::string here = ContentDigest(contentRoot);
            if (recorded != here)
                return bad("recorded with other content (digest " + recorded + ", here " + here + " in " +
                           contentRoot.string() + ")");
            // A missing seed is caught as well: operator[] adds a null for it, and null is not a
            // number.
            if (!j["seed"].is_number_unsigned())
                return bad("\"seed\" must be a whole number");
            m_seed = j["seed"].get<uint32_t>();
            m_lang = j.value("lang", std::string());
            m_wallClock = j.value("wallClock", int64_t{0});
            if (j.contains("save") && j["save"].is_object()) {
                for (auto& [key, v] : j["save"].items()) {
                    PrefEntry e;
                    e.key = key;
                    const auto type = PrefTypeFromName(v.value("type", std::string()));
                    if (!type || !v.contains("value"))
                        return bad("saved key '" + key + "' has no type or value");
                    e.type = *type;
                    // The value has to fit the type named beside it. A float may be written as a
                    // whole number, but an int may not have a fraction.
                    const json& value = v["value"];
                    if (e.type == PrefType::Int && value.is_number_integer())
                        e.intValue = value.get<int>();
                    else if (e.type == PrefType::Float && value.is_number())
                        e.floatValue = value.get<float>();
                    else if (e.type == PrefType::String && value.is_string())
                        e.stringValue = value.get<std::string>();
                    else
                        return bad("saved key '" + key + "' holds a value of another type");
                    m_save.push_back(std::move(e));
                }
            }
            if (j.contains("files") && j["files"].is_object())
                for (auto& [name, text] : j["files"].items()) {
                    // Prepare joins this name to the data dir. A name with a folder part, such as
                    // "a/b.json", differs from its own file name and is refused, and the test for
                    // a leading dot refuses "..", so the file lands in that folder itself.
                    const std::filesystem::path p(name);
                    if (!text.is_string() || p.filename() != p || name.empty() || name[0] == '.')
                        return bad("settings file '" + name + "' is not a plain file name with text");
                    m_files.emplace_back(name, text.get<std::string>());
                }
            continue;
        }
        if (haveEnd)
            return bad("a line after the end line");
        // Tested before "f", because an end line has none. Further down "k", "dt" and "h" tell the
        // other lines apart, in that order.
        if (j.contains("end")) {
            if (!j["end"].is_number_integer() || !ParseHex(j["h"], m_endDigest))
                return bad("the end line needs \"end\" (frames) and \"h\" (digest)");
            m_endFrame = j["end"].get<int>();
            haveEnd = true;
            continue;
        }
        if (!j.contains("f") || !j["f"].is_number_integer() || j["f"].get<int>() < 0)
            return bad("\"f\" (a frame number) is missing");
        const int frame = j["f"].get<int>();
        if (j.contains("k")) {
            if (!j["k"].is_string() || !j.value("a", json("")).is_string())
                return bad("an input needs \"k\" and \"a\" as text");
            m_inputs.push_back({frame, j["k"].get<std::string>(), j.value("a", std::string())});
        } else if (j.contains("dt")) {
            if (!j["dt"].is_number() || !j.value("rdt", json(0)).is_number())
                return bad("\"dt\" and \"rdt\" must be numbers");
            // Without "rdt" the real time is taken to be the same as "dt".
            m_deltas.push_back({frame, j["dt"].get<float>(), j.value("rdt", j["dt"].get<float>())});
        } else if (j.contains("h")) {
            uint64_t value = 0;
            if (!ParseHex(j["h"], value))
                return bad("\"h\" must be a digest in hexadecimal");
            m_digests.push_back({frame, value});
        } else {
            return bad("a line that is neither an input, a delta nor a digest");
        }
    }
    if (number == 0)
        return bad("the file is empty");
    // Only Finish or Save writes an end line, so a recording whose process died early is refused.
    if (!haveEnd)
        return bad("the run has no end line (the recording was cut short)");
    return true;
}

// The content folder comes from the caller, because the replay holds only its digest. The seed is
// set even when it is 0, so the launch gets one from the recording.
LaunchOptions Player::Options(const std::filesystem::path& dataDir, const std::filesystem::path& contentDir,
                              bool headless) const
{
    LaunchOptions o;
    o.dataDir = dataDir;
    o.contentDir = contentDir;
    o.seed = m_seed;
    o.lang = m_lang;
    o.headless = headless;
    return o;
}

// Has to run before the game launches, which reads the save and settings from this folder and the
// time from the pinned clock. A missing folder is made; one with anything in it is refused, since
// a leftover file could change the run.
bool Player::Prepare(const std::filesystem::path& dataDir, std::string& error) const
{
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    // The result of create_directories is not needed: what counts is that a folder is there now.
    // If is_empty fails below, it answers false, and the folder is refused as well.
    if (!std::filesystem::is_directory(dataDir, ec)) {
        error = "cannot make the replay's data dir '" + dataDir.string() + "'";
        return false;
    }
    if (!std::filesystem::is_empty(dataDir, ec)) {
        error = "the replay's data dir '" + dataDir.string() +
                "' is not empty; a replay starts from its own save in an empty folder";
        return false;
    }
    for (const auto& [name, text] : m_files) {
        std::ofstream out(dataDir / name, std::ios::binary);
        out << text;
        if (!out) {
            error = "cannot write '" + (dataDir / name).string() + "'";
            return false;
        }
    }
    PrefsStore store;
    if (const PrefsOpenResult r = store.Open(dataDir / PrefsStore::kFileName); !r) {
        error = "cannot make the replay's save: " + r.reason;
        return false;
    }
    for (const PrefEntry& e : m_save) {
        switch (e.type) {
        case PrefType::Int: store.SetInt(e.key, e.intValue); break;
        case PrefType::Float: store.SetFloat(e.key, e.floatValue); break;
        case PrefType::String: store.SetString(e.key, e.stringValue); break;
        }
    }
    // Written to disk here, because the game opens the save from the folder and does not see this
    // store.
    store.Save();
    WallClock::Pin(std::chrono::system_clock::time_point(std::chrono::milliseconds(m_wallClock)));
    return true;
}

// Performs one recorded input, and the guard keeps what it causes out of any recording under way.
// False means that it had no effect; ApplyUpTo does not look at this, and a miss that matters
// shows in the digest. An input with the wrong number of words matches no case and ends at the
// warning.
bool Player::Apply(GameApp& app, const RecordedInput& input)
{
    Applying guard;
    if (!app.running())
        return false;
    Scene& scene = app.scene();
    const std::vector<std::string> words = Words(input.payload);
    if (input.kind == kDriver) {
        // Kept for the rest of the run, so that the driver's log cursor carries over from one
        // command to the next, as in a live session.
        if (!m_driver)
            m_driver = std::make_unique<Driver>(app);
        bool quit = false;
        // Neither the answer nor `quit` is used: the length of the run is set by the end line.
        m_driver->Execute(input.payload, quit);
        return true;
    }
    if (input.kind == kClick)
        return static_cast<bool>(UISystem::For(scene)->Click(input.payload));
    if (input.kind == kPress) {
        GameObject* object = scene.Find(input.payload);
        ButtonFeedback* button = object ? object->GetComponent<ButtonFeedback>() : nullptr;
        return button && button->Press();
    }
    if (input.kind == kShortcut && words.size() == 2) {
        const auto state = EnumFromName<GameState>(words[0]);
        return state && BotShortcut(*state, std::stoi(words[1]));
    }
    if (input.kind == kMessage && words.size() >= 2) {
        // The words after the first two are joined again with single spaces; a message of just two
        // words gets an empty argument.
        std::string arg;
        for (std::size_t i = 2; i < words.size(); ++i)
            arg += (i > 2 ? " " : "") + words[i];
        AndroidBridge::SendMessage(words[0], words[1], arg);
        return true;
    }
    if (input.kind == kTouch && words.size() == 4) {
        const auto phase = EnumFromName<TouchPhase>(words[0]);
        return phase && static_cast<bool>(
                            Input::QueueTouch(*phase, std::stof(words[1]), std::stof(words[2]), std::stoi(words[3])));
    }
    if (input.kind == kPointer && words.size() == 2)
        return static_cast<bool>(Input::QueuePointerMove(std::stof(words[0]), std::stof(words[1])));
    if (input.kind == kBack) {
        BackButton::Press();
        return true;
    }
    if (input.kind == kPause && words.size() == 1) {
        Application::NotifyPause(words[0] == "1");
        return true;
    }
    if (input.kind == kFocus && words.size() == 1) {
        Application::NotifyFocus(words[0] == "1");
        return true;
    }
    if (input.kind == kScreen && words.size() == 3) {
        // Width, height and dpi. Screen, ScreenSize and the UI system each hold the size, so all
        // three are set here.
        const int w = std::stoi(words[0]), h = std::stoi(words[1]);
        Screen::SetResolution(w, h);
        Screen::SetDpi(std::stof(words[2]));
        Screen::SetSafeAreaInsets(0, 0, 0, 0);
        ScreenSize::Set(w, h);
        UISystem* ui = UISystem::For(scene);
        ui->SetScreenSize({static_cast<float>(w), static_cast<float>(h)});
        ui->ResetSafeArea();
        return true;
    }
    if (input.kind == kKey && words.size() == 1) {
        // The prefix is four characters long; it is cut off, and the flag tells the lookup that a
        // pad key is meant.
        const bool pad = words[0].rfind("pad.", 0) == 0;
        const auto key = KeyCodeFromName(pad ? words[0].substr(4) : words[0], pad);
        return key && static_cast<bool>(Input::QueueKey(*key));
    }
    if (input.kind == kCancel) {
        if (InputSystem* system = InputSystem::Find(&scene))
            system->CancelAll();
        return true;
    }
    if (input.kind == kAd && words.size() == 1) {
        Ads::SimulatedAdNetwork* network = scene.GetSystem<Ads::SimulatedAdNetwork>();
        if (!network)
            return false;
        return words[0] == "close" ? network->Close() : network->Click();
    }
    Log::Warning("[Replay] frame " + std::to_string(input.frame) + ": unknown input '" + input.kind + " " +
                 input.payload.substr(0, 80) + "'");
    return false;
}

void Player::ApplyUpTo(GameApp& app, int frame)
{
    // Takes everything up to and including `frame`, in file order, so several inputs of one frame
    // keep their order.
    while (m_nextInput < m_inputs.size() && m_inputs[m_nextInput].frame <= frame) {
        try {
            Apply(app, m_inputs[m_nextInput]);
        } catch (const std::exception& e) {
            // A malformed number in a payload: the run cannot follow the recording.
            if (m_divergence.empty())
                m_divergence = "frame " + std::to_string(m_frame) + ": the input '" + m_inputs[m_nextInput].kind + " " +
                               m_inputs[m_nextInput].payload.substr(0, 80) + "' cannot be applied (" + e.what() + ")";
        }
        // Moves on after a failure too, or the loop would try the same input for ever.
        ++m_nextInput;
    }
}

// Applies the inputs before the step, where they came in the recorded run: an input marked 3 goes
// in when three frames are done, ahead of the fourth.
bool Player::NextFrame(GameApp& app, float& delta, float& realDelta)
{
    if (m_frame >= m_endFrame || !m_divergence.empty())
        return false;
    ApplyUpTo(app, m_frame);
    delta = realDelta = GameApp::kFixedStep;
    // Passes over deltas of frames already played, so that one of them cannot block those behind
    // it.
    while (m_nextDelta < m_deltas.size() && m_deltas[m_nextDelta].frame < m_frame)
        ++m_nextDelta;
    if (m_nextDelta < m_deltas.size() && m_deltas[m_nextDelta].frame == m_frame) {
        delta = m_deltas[m_nextDelta].delta;
        realDelta = m_deltas[m_nextDelta].realDelta;
    }
    // Asked last, because an input just applied may have stopped the game.
    return app.running();
}

// Counts first, as Recorder::AfterFrame does, so the frame numbers match. With digests recorded at
// 1 and 5, frames 2 to 4 are held against the digest of 1: the state must not change where the
// recording says it stayed the same.
bool Player::CheckFrame(GameApp& /*app*/)
{
    ++m_frame;
    const uint64_t digest = GameDigest();
    uint64_t expected = m_lastDigest;
    bool haveExpected = m_haveLast;
    if (m_nextDigest < m_digests.size() && m_digests[m_nextDigest].frame == m_frame) {
        expected = m_digests[m_nextDigest].value;
        haveExpected = true;
        ++m_nextDigest;
    }
    m_lastDigest = expected;
    m_haveLast = haveExpected;
    // False comes back once, for the frame where the runs part; the text stays in m_divergence and
    // makes NextFrame and Finish fail too.
    if (haveExpected && digest != expected && m_divergence.empty()) {
        m_divergence = "frame " + std::to_string(m_frame) +
                       ": the game is in another state than the recorded run (digest " + Hex(digest) + ", recorded " +
                       Hex(expected) + ")";
        return false;
    }
    return true;
}

// Settles the verdict after the last frame. An earlier divergence or a game that stopped early
// fails at once; otherwise the inputs after the last frame go in first, since the recorded end
// digest includes their effect.
bool Player::Finish(GameApp& app)
{
    if (!m_divergence.empty())
        return false;
    if (m_frame < m_endFrame) {
        m_divergence = "the game stopped at frame " + std::to_string(m_frame) + " of " + std::to_string(m_endFrame);
        return false;
    }
    ApplyUpTo(app, m_endFrame);
    if (!m_divergence.empty())
        return false;
    const uint64_t digest = GameDigest();
    if (digest != m_endDigest) {
        m_divergence = "the run ends in another state than the recorded run (digest " + Hex(digest) + ", recorded " +
                       Hex(m_endDigest) + ")";
        return false;
    }
    return true;
}

// Plays a whole replay without a window and writes one JSON line. Answers 0 when the run matched
// and 1 when it diverged or could not start.
int Player::RunHeadless(const std::filesystem::path& file, const std::filesystem::path& dataDir,
                        const std::filesystem::path& contentDir, std::ostream& out)
{
    auto fail = [&](const std::string& error) {
        out << json{{"ok", false}, {"error", error}}.dump(-1, ' ', false, json::error_handler_t::replace) << '\n';
        return 1;
    };
    // Declared before the app and so destroyed after it, which keeps the clock pinned until the
    // game is gone.
    Player player;
    std::string error;
    // With no folder given, the digest is taken over the default content folder.
    if (!player.Load(file, contentDir.empty() ? GameApp::DefaultContentDir() : contentDir, error))
        return fail(error);
    if (!player.Prepare(dataDir, error))
        return fail(error);
    GameApp app(player.Options(dataDir, contentDir, true));
    if (!app.Launch(error))
        return fail(error);
    float delta = 0, realDelta = 0;
    while (player.NextFrame(app, delta, realDelta)) {
        app.Step(delta, realDelta);
        if (!player.CheckFrame(app))
            break;
    }
    const bool same = player.Finish(app);
    // Read after Finish, so the digest and the values below include the inputs applied at the very
    // end.
    json result = {{"ok", same}, {"frames", player.Frame()}, {"digest", Hex(GameDigest())}};
    // Without a manager its key is left out of the answer.
    if (const StateManager* states = StateManager::Instance())
        result["state"] = EnumName(states->CurrentState());
    if (const GameManager* gm = GameManager::Instance())
        result["money"] = gm->GetMoney();
    result["day"] = SaveManager::GetLevel();
    if (!same)
        result["error"] = player.Divergence();
    out << result.dump(-1, ' ', false, json::error_handler_t::replace) << '\n';
    return same ? 0 : 1;
}
} // namespace Replay
