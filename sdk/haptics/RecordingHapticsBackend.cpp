/*
 * Turns each haptic into a record plus a strength and a length in seconds, then passes them
 * through Record(). That method stamps the record, adds it to a capped journal and either calls
 * the rumble handler or logs a line. Readers follow the journal with a cursor that counts records
 * ever made, not positions in the deque, so it stays valid when old records are dropped.
 */
#include "sdk/haptics/RecordingHapticsBackend.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "sdk/haptics/Haptics.h"

namespace Haptics {
namespace {
// How strongly and how long a controller rumbles for each pattern: short ticks for
// selection and the impacts, longer buzzes for the notifications, the failure strongest.
struct Rumble {
    float strength;
    float seconds;
};

Rumble PatternRumble(HapticTypes type)
{
    switch (type) {
    case HapticTypes::Selection: return {0.15f, 0.02f};
    case HapticTypes::Success: return {0.45f, 0.15f};
    case HapticTypes::Warning: return {0.6f, 0.2f};
    case HapticTypes::Failure: return {0.9f, 0.3f};
    case HapticTypes::LightImpact: return {0.25f, 0.04f};
    case HapticTypes::MediumImpact: return {0.5f, 0.06f};
    case HapticTypes::HeavyImpact: return {0.85f, 0.08f};
    }
    // Reached only by a value outside the enum's members, such as one cast from an integer.
    return {0.5f, 0.1f};
}

constexpr Rumble kVibrateRumble{1.0f, 0.4f};
constexpr float kTransientSeconds = 0.03f;
} // namespace

std::string HapticRecord::Name() const
{
    switch (kind) {
    case HapticKind::Pattern: return EnumName(type);
    case HapticKind::Vibrate: return "Vibrate";
    case HapticKind::Continuous: return "Continuous";
    case HapticKind::Transient: return "Transient";
    case HapticKind::StopContinuous: return "StopContinuous";
    }
    return "Unknown";
}

void RecordingHapticsBackend::Haptic(HapticTypes type)
{
    HapticRecord r;
    r.kind = HapticKind::Pattern;
    r.type = type;
    const Rumble rumble = PatternRumble(type);
    Record(r, rumble.strength, rumble.seconds);
}

void RecordingHapticsBackend::Vibrate()
{
    HapticRecord r;
    r.kind = HapticKind::Vibrate;
    Record(r, kVibrateRumble.strength, kVibrateRumble.seconds);
}

void RecordingHapticsBackend::ContinuousHaptic(float intensity, float sharpness, float duration)
{
    HapticRecord r;
    r.kind = HapticKind::Continuous;
    r.intensity = intensity;
    r.sharpness = sharpness;
    r.duration = duration;
    // Intensity doubles as the rumble strength; sharpness is only recorded.
    Record(r, intensity, duration);
}

void RecordingHapticsBackend::StopContinuousHaptic()
{
    HapticRecord r;
    r.kind = HapticKind::StopContinuous;
    // Zero strength tells the rumble handler to stop.
    Record(r, 0.0f, 0.0f);
}

void RecordingHapticsBackend::TransientHaptic(float intensity, float sharpness)
{
    HapticRecord r;
    r.kind = HapticKind::Transient;
    r.intensity = intensity;
    r.sharpness = sharpness;
    Record(r, intensity, kTransientSeconds);
}

void RecordingHapticsBackend::Record(HapticRecord record, float strength, float seconds)
{
    record.time = Time::time();
    record.frame = Time::frameCount();
    m_journal.push_back(record);
    // Keeps its value when old records are dropped or Clear() empties the journal; TakeSince()
    // relies on the difference.
    ++m_total;
    while (m_journal.size() > kJournalCap)
        m_journal.pop_front();

    // An empty handler tests false and falls through to the log line.
    if (const RumbleHandler& rumble = GetRumbleHandler()) {
        rumble(strength, seconds);
        return;
    }
    char line[128];
    if (record.kind == HapticKind::StopContinuous)
        std::snprintf(line, sizeof line, "[Haptics] StopContinuous (no rumble device)");
    else
        std::snprintf(line, sizeof line, "[Haptics] %s: strength %.2f for %.2f s (no rumble device)",
                      record.Name().c_str(), static_cast<double>(strength), static_cast<double>(seconds));
    Log::Info(line);
}

std::vector<HapticRecord> RecordingHapticsBackend::TakeSince(std::size_t& cursor) const
{
    // A cursor past the end comes from another journal (a replaced back end): all is new.
    const std::size_t dropped = m_total - m_journal.size();
    // With 5000 made and 4096 kept, 904 are gone: cursor 1000 starts at index 96, cursor 900 at 0
    // with the four lost records skipped, and cursor 5000 at the end, giving an empty result.
    const std::size_t first = (cursor > dropped && cursor <= m_total) ? cursor - dropped : 0;
    cursor = m_total;
    return {m_journal.begin() + static_cast<std::ptrdiff_t>(first), m_journal.end()};
}

} // namespace Haptics
