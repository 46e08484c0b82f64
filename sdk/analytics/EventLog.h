#pragma once
// The local event log: every event an analytics stand-in receives, with the service, the
// event name and the parameters in order, kept in memory for the whole process (across
// restarts of the game) and appended as one JSON object a line to a file once one is
// attached (the game attaches <data dir>/events.jsonl):
//
//   {"seq":12,"service":"facebook","name":"level_started","params":[["step",1],["tries",1]],
//    "frame":340,"time":5.65}
//
// Parameter values keep their kind: none -> null, int and float -> numbers, bool -> true or
// false, text -> string. Each line is flushed when written, so a line survives the process
// being killed right after the event. A file that cannot be opened or written is reported
// once in the engine log and the memory log goes on. The file is rotated by size
// (kMaxFileBytes) and memory keeps only the most recent events.
//
// Secrets (an attribution token, an app secret) registered with AddSecret never reach the
// log: names, keys and text values have them replaced by "[redacted]" before recording.
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/analytics/EventParams.h"

namespace AnalyticsSdk {
struct RecordedEvent {
    std::size_t seq = 0; // 1 for the first event of the process
    std::string service; // "facebook", "gameanalytics", "engine", "firebase", "adjust"
    std::string name;
    EventParams params;
    int frame = 0;
    float time = 0.0f; // game time
};

class EventLog {
public:
    static constexpr const char* kFileName = "events.jsonl";
    // A file that would grow past this many bytes is renamed "<file>.1" (the previous one
    // is replaced) and a fresh file goes on.
    static constexpr std::uintmax_t kMaxFileBytes = 4 * 1024 * 1024;

    static void Record(std::string_view service, std::string_view name, const EventParams& params = {});

    // The events in memory, oldest first (bounded: the oldest are dropped past a large cap).
    static std::vector<RecordedEvent> Events();
    // Events recorded after the reader's cursor; moves the cursor to the end. A cursor of 0
    // reads everything still in memory.
    static std::vector<RecordedEvent> TakeSince(std::size_t& cursor);
    static std::size_t TotalRecorded();
    // Forgets the events in memory (the file keeps its lines; the sequence goes on).
    static void Clear();

    // Appends to `file` from now on (its folder is created when missing); answers false,
    // with an error in the engine log, when it cannot be opened. Attaching the file already
    // attached does nothing.
    static bool AttachFile(const std::filesystem::path& file);
    static void DetachFile();
    static const std::filesystem::path& AttachedFile();

    // One event as its JSON line (without the line break).
    static std::string ToJsonLine(const RecordedEvent& event);

    // Text kept out of the log; empty and very short texts are ignored.
    static void AddSecret(std::string_view secret);
    static void ClearSecrets();
    static std::string Redact(std::string_view text);
};
} // namespace AnalyticsSdk
