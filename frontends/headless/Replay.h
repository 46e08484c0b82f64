#pragma once
// Deterministic replays: a recorded run can be played again, in headless or in the window,
// and reaches the same state frame for frame.
//
//   what a run depends on   the version, the seed, the language, a digest of the content,
//                           the starting save (every key, before the scene's creation hooks
//                           ran), the data dir's settings files, the calendar time
//   the input stream        everything that reaches the game from outside, frame by frame:
//                           driver command lines, the bot's taps, presses and steps, touches,
//                           pointer moves, the back key, pause and focus, the screen size,
//                           ad overlay and rate dialog answers; and every frame's delta when
//                           it is not the fixed step (the window)
//   the check               a digest of the game (state, money, score, day, time scale, the
//                           random generator) whenever it changes; the player compares each
//                           one and stops at the first frame that differs
//
// File: JSON lines. The header {"replay": 1, "version", "seed", "lang", "contentDigest",
// "wallClock", "save", "files"}; then {"f": frame, "k": kind, "a": payload} for an input,
// {"f": frame, "dt": d, "rdt": r} for a frame's deltas, {"f": frame, "h": digest} for a
// digest, and last {"end": frames, "h": digest}. An input recorded at frame N reaches the
// game before the frame N+1 is stepped (after N frames), where the recorded run got it.
//
// Input sources call Replay::Record; it costs nothing when nothing records.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/prefs/PrefsStore.h"
#include "game/scene/GameApp.h"

class Driver;

namespace Replay {
// Kinds of input (the "k" of a line).
inline constexpr std::string_view kDriver = "driver";     // a driver command line
inline constexpr std::string_view kClick = "click";       // a UI button path, as `tap`
inline constexpr std::string_view kPress = "press";       // a world answer button's scene path
inline constexpr std::string_view kShortcut = "shortcut"; // the bot's step for a state: "STATE PICK"
inline constexpr std::string_view kMessage = "message";   // a bridge message: "OBJECT METHOD [ARG]"
inline constexpr std::string_view kTouch = "touch";       // "PHASE X Y FINGER"
inline constexpr std::string_view kPointer = "pointer";   // "X Y"
inline constexpr std::string_view kBack = "back";         // the back key
inline constexpr std::string_view kPause = "pause";       // "1" or "0"
inline constexpr std::string_view kFocus = "focus";       // "1" or "0"
inline constexpr std::string_view kScreen = "screen";     // "WIDTH HEIGHT DPI"
inline constexpr std::string_view kAd = "ad";             // "close" or "click" on the ad on screen
inline constexpr std::string_view kKey = "key";           // a key or pad button: "left", "pad.a", ...
inline constexpr std::string_view kCancel = "cancel";     // every touch cancelled (the window lost focus)

// Records one input when a recorder runs. While an input is applied (a driver line, a
// replayed input), the inputs it causes are not recorded again.
void Record(std::string_view kind, std::string_view payload = {});
bool IsRecording();

// A touch, a pointer move or a key queued for the game (Input::Queue...) and recorded when
// it was taken: the way every front end and the bot feed them.
bool QueueTouch(TouchPhase phase, float x, float y, int finger = 0);
bool QueuePointerMove(float x, float y);
bool QueueKey(KeyCode key);

// A coordinate or delta as text that reads back to the same float.
std::string Number(float v);

// Digest of the running game, the value a replay checks frame by frame.
uint64_t GameDigest();
// Digest of the content folder (every file but generated pictures, by relative path).
std::string ContentDigest(const std::filesystem::path& root);

// Writes a run as it goes: to a file (`--record`), or kept in memory for the desktop's
// "save the replay" key. Attach before the app's Launch.
class Recorder final : public GameAppObserver {
public:
    // An empty `file` keeps the run in memory only (at most `maxLines` lines of input and
    // digests; past that the run is no longer kept and Save says so).
    explicit Recorder(std::filesystem::path file, std::size_t maxLines = 2'000'000);
    ~Recorder() override;
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // False (with `error`) when the file cannot be written.
    bool Ok(std::string& error) const;
    // Writes the end line and closes the file; the in-memory run stays.
    void Finish(GameApp& app);
    // Writes the run so far, with its end line, to `file`.
    bool Save(const std::filesystem::path& file, std::string& error) const;

    void Launched(GameApp& app, const PrefsStore& store) override;
    void BeforeFrame(GameApp& app, float delta, float realDelta) override;
    void AfterFrame(GameApp& app) override;

    void Add(std::string_view kind, std::string_view payload);

private:
    void Write(const std::string& line);

    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// Plays a recorded run back.
class Player {
public:
    // Reads and checks the file: its format, the game's version and content (against the
    // content folder `contentRoot`). False with a clear `error` when it cannot be replayed.
    bool Load(const std::filesystem::path& file, const std::filesystem::path& contentRoot, std::string& error);

    // The launch options of the recorded run, on `dataDir`: an empty folder (created) into
    // which Prepare writes the starting save and the settings files.
    LaunchOptions Options(const std::filesystem::path& dataDir, const std::filesystem::path& contentDir,
                          bool headless) const;
    bool Prepare(const std::filesystem::path& dataDir, std::string& error) const;

    // One frame: applies the inputs recorded before it and answers its deltas; false at the
    // end of the recorded frames.
    bool NextFrame(GameApp& app, float& delta, float& realDelta);
    // After the frame NextFrame answered has been stepped: checks its digest. False at the
    // first frame whose digest differs (see Divergence).
    bool CheckFrame(GameApp& app);
    // After the last frame: the inputs recorded after it, then the end digest.
    bool Finish(GameApp& app);

    // Empty, or what differed and at which frame.
    const std::string& Divergence() const { return m_divergence; }
    int Frame() const { return m_frame; }
    int EndFrame() const { return m_endFrame; }

    ~Player();
    Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Plays the whole run headless. Writes one JSON line to `out`: {"ok", "frames",
    // "state", "money", "day", "digest"} or {"ok": false, "error"}. Answers the exit code.
    // `contentDir` empty: the game's own content.
    static int RunHeadless(const std::filesystem::path& file, const std::filesystem::path& dataDir,
                           const std::filesystem::path& contentDir, std::ostream& out);

private:
    struct RecordedInput {
        int frame = 0;
        std::string kind;
        std::string payload;
    };
    struct Delta {
        int frame = 0;
        float delta = 0;
        float realDelta = 0;
    };
    struct Digest {
        int frame = 0;
        uint64_t value = 0;
    };
    bool Apply(GameApp& app, const RecordedInput& input);
    void ApplyUpTo(GameApp& app, int frame);

    std::string m_version;
    uint32_t m_seed = 0;
    std::string m_lang;
    int64_t m_wallClock = 0; // milliseconds since the epoch
    std::vector<PrefEntry> m_save;
    std::vector<std::pair<std::string, std::string>> m_files; // name, text
    std::vector<RecordedInput> m_inputs;
    std::vector<Delta> m_deltas;
    std::vector<Digest> m_digests;
    int m_endFrame = 0;
    uint64_t m_endDigest = 0;

    std::size_t m_nextInput = 0, m_nextDelta = 0, m_nextDigest = 0;
    int m_frame = 0;
    uint64_t m_lastDigest = 0;
    bool m_haveLast = false;
    std::string m_divergence;
    std::unique_ptr<Driver> m_driver;
};
} // namespace Replay
