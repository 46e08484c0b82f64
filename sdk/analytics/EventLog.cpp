/*
 * Keeps one process-wide record of analytics events in a bounded queue and, while a file is
 * attached, also appends each one to it as a JSON line. Record numbers an event, redacts it,
 * writes its line and then queues it, so file and memory hold the same redacted content. Readers
 * get copies of the queue, either whole or from a cursor based on the sequence number. The calls
 * share one LogState without a lock, and a secret has to be registered before an event containing
 * it is recorded.
 */
#include "sdk/analytics/EventLog.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace AnalyticsSdk {
namespace {
// A long session keeps only the recent events in memory (a few megabytes at most).
constexpr std::size_t kMaxEvents = 4000;
// Parts of an app secret can be one or two digits; redacting those would blank out
// ordinary numbers, so only texts of this length or more are kept out.
constexpr std::size_t kShortestSecret = 4;
const char* const kRedacted = "[redacted]";

struct LogState {
    std::deque<RecordedEvent> events;
    // Also the last sequence number given out. It counts dropped and cleared events too, so it can
    // exceed events.size().
    std::size_t total = 0;
    std::filesystem::path file;
    std::ofstream out;
    std::uintmax_t fileBytes = 0; // size of the attached file, for its rotation
    bool writeErrorReported = false;
    std::vector<std::string> secrets;
};

LogState& State()
{
    static LogState state;
    return state;
}

nlohmann::ordered_json ValueJson(const ParamValue& value)
{
    struct Visitor {
        nlohmann::ordered_json operator()(std::monostate) const { return nullptr; }
        nlohmann::ordered_json operator()(int v) const { return v; }
        nlohmann::ordered_json operator()(float v) const { return v; }
        nlohmann::ordered_json operator()(bool v) const { return v; }
        nlohmann::ordered_json operator()(const std::string& v) const { return v; }
    };
    return std::visit(Visitor{}, value.variant());
}

EventParams RedactParams(const EventParams& params)
{
    EventParams out;
    // Goes through Set, so two keys that read the same after redaction become one entry holding
    // the later value.
    for (const auto& [key, value] : params) {
        if (value.Is<std::string>())
            out.Set(EventLog::Redact(key), EventLog::Redact(value.Get<std::string>()));
        else
            out.Set(EventLog::Redact(key), value);
    }
    return out;
}

// Past its size limit the file becomes "<name>.1" (replacing an older one) and a new file
// starts, so the log never takes more than about twice the limit on disk.
void Rotate(LogState& s)
{
    s.out.close();
    std::filesystem::path old = s.file;
    old += ".1";
    std::error_code ec;
    std::filesystem::rename(s.file, old, ec);
    if (ec)
        Log::Warning("[EventLog] cannot rotate '" + s.file.string() + "' (" + ec.message() + "); it starts again");
    s.out.clear();
    // Truncation matters when the rename failed: the old content is still under this name, and
    // appending would let the file keep growing past the limit.
    s.out.open(s.file, std::ios::out | std::ios::trunc);
    s.fileBytes = 0;
}

void WriteLine(LogState& s, const RecordedEvent& event)
{
    if (!s.out.is_open())
        return;
    const std::string line = EventLog::ToJsonLine(event);
    // The extra 1 is the line break. With 4194200 bytes in the file and a 150-byte line, 4194351
    // exceeds 4194304 and the file rotates first. An empty file is not rotated, so a single
    // oversized line is still written.
    if (s.fileBytes > 0 && s.fileBytes + line.size() + 1 > EventLog::kMaxFileBytes)
        Rotate(s);
    // Rotate may have failed to reopen the file.
    if (!s.out.is_open())
        return;
    s.out << line << '\n';
    s.out.flush();
    s.fileBytes += line.size() + 1;
    if (!s.out && !s.writeErrorReported) {
        s.writeErrorReported = true;
        Log::Error("[EventLog] cannot write to '" + s.file.string() + "'; events are kept in memory only");
    }
}
} // namespace

void EventLog::Record(std::string_view service, std::string_view name, const EventParams& params)
{
    LogState& s = State();
    RecordedEvent event;
    event.seq = ++s.total;
    event.service = std::string(service);
    event.name = Redact(name);
    event.params = s.secrets.empty() ? params : RedactParams(params);
    event.frame = Time::frameCount();
    event.time = Time::time();
    // Has to come before the move below, which takes the event's contents.
    WriteLine(s, event);
    s.events.push_back(std::move(event));
    if (s.events.size() > kMaxEvents)
        s.events.pop_front();
}

std::vector<RecordedEvent> EventLog::Events()
{
    const LogState& s = State();
    return {s.events.begin(), s.events.end()};
}

std::vector<RecordedEvent> EventLog::TakeSince(std::size_t& cursor)
{
    const LogState& s = State();
    std::vector<RecordedEvent> out;
    // With a cursor of 10 and 13 events recorded, this returns 11, 12 and 13 and leaves the cursor
    // at 13. Events already dropped or cleared are passed over without notice.
    for (const RecordedEvent& e : s.events)
        if (e.seq > cursor)
            out.push_back(e);
    cursor = s.total;
    return out;
}

std::size_t EventLog::TotalRecorded() { return State().total; }

void EventLog::Clear() { State().events.clear(); }

bool EventLog::AttachFile(const std::filesystem::path& file)
{
    LogState& s = State();
    // Testing the stream as well lets the same path be attached again after a rotation failed to
    // reopen it.
    if (s.out.is_open() && s.file == file)
        return true;
    DetachFile();
    std::error_code ec;
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), ec);
    s.out.open(file, std::ios::out | std::ios::app);
    // Content already in the file counts towards the rotation limit.
    s.fileBytes = std::filesystem::file_size(file, ec);
    if (ec)
        s.fileBytes = 0;
    if (!s.out.is_open()) {
        Log::Error("[EventLog] cannot open '" + file.string() + "' for appending; events are kept in memory only");
        return false;
    }
    s.file = file;
    s.writeErrorReported = false;
    return true;
}

void EventLog::DetachFile()
{
    LogState& s = State();
    if (s.out.is_open())
        s.out.close();
    s.out.clear();
    s.file.clear();
}

const std::filesystem::path& EventLog::AttachedFile() { return State().file; }

std::string EventLog::ToJsonLine(const RecordedEvent& event)
{
    nlohmann::ordered_json params = nlohmann::ordered_json::array();
    for (const auto& [key, value] : event.params)
        params.push_back(nlohmann::ordered_json::array({key, ValueJson(value)}));
    nlohmann::ordered_json line;
    line["seq"] = event.seq;
    line["service"] = event.service;
    line["name"] = event.name;
    line["params"] = params;
    line["frame"] = event.frame;
    line["time"] = event.time;
    // Replacement of invalid UTF-8 keeps a bad name from stopping the log.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void EventLog::AddSecret(std::string_view secret)
{
    if (secret.size() < kShortestSecret)
        return;
    auto& secrets = State().secrets;
    // Registering a text again, as a restarted service does, must not lengthen the list that
    // Redact walks.
    for (const std::string& s : secrets)
        if (s == secret)
            return;
    secrets.emplace_back(secret);
    // Longest first, so a secret that contains another is replaced whole.
    std::sort(secrets.begin(), secrets.end(),
              [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
}

void EventLog::ClearSecrets() { State().secrets.clear(); }

std::string EventLog::Redact(std::string_view text)
{
    std::string out(text);
    for (const std::string& secret : State().secrets) {
        // The search resumes after the inserted marker; otherwise a secret such as "redacted"
        // would match inside it forever. With the secret "abcd", "id=abcd;abcd" is replaced at 3,
        // searched again from 13, and ends as "id=[redacted];[redacted]".
        for (std::size_t at = out.find(secret); at != std::string::npos;
             at = out.find(secret, at + std::strlen(kRedacted)))
            out.replace(at, secret.size(), kRedacted);
    }
    return out;
}
} // namespace AnalyticsSdk
