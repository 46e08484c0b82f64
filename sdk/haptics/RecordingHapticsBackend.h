#pragma once
// The headless and desktop back end: every haptic it plays is recorded (what, game time,
// frame) for the driver and the tests, and handed to the rumble handler when the front end
// has set one (Haptics::SetRumbleHandler: a game controller's rumble), otherwise described
// in one log line. The journal keeps the most recent records (a few thousand).
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "sdk/haptics/HapticsBackend.h"

namespace Haptics {

enum class HapticKind { Pattern, Vibrate, Continuous, Transient, StopContinuous };

struct HapticRecord {
    HapticKind kind = HapticKind::Pattern;
    HapticTypes type = HapticTypes::Selection; // Pattern only
    float intensity = 0.0f;                    // Continuous, Transient
    float sharpness = 0.0f;                    // Continuous, Transient
    float duration = 0.0f;                     // Continuous
    float time = 0.0f;                         // game time of the call
    int frame = 0;

    // The type's name for a pattern ("Failure"), else "Vibrate", "Continuous", "Transient"
    // or "StopContinuous".
    std::string Name() const;
};

class RecordingHapticsBackend : public HapticsBackend {
public:
    static constexpr std::size_t kJournalCap = 4096;

    void Haptic(HapticTypes type) override;
    void Vibrate() override;
    void ContinuousHaptic(float intensity, float sharpness, float duration) override;
    void StopContinuousHaptic() override;
    void TransientHaptic(float intensity, float sharpness) override;

    bool HapticsSupported() const override { return m_hapticsSupported; }
    bool HasVibrator() const override { return m_hasVibrator; }
    // The simulated device: by default not an iPhone, with a vibrator.
    void SetHapticsSupported(bool supported) { m_hapticsSupported = supported; }
    void SetHasVibrator(bool has) { m_hasVibrator = has; }

    // The kept records, oldest first.
    std::vector<HapticRecord> Records() const { return {m_journal.begin(), m_journal.end()}; }
    // Records made after the reader's cursor (those still kept); moves the cursor to the end.
    std::vector<HapticRecord> TakeSince(std::size_t& cursor) const;
    std::size_t TotalRecorded() const { return m_total; }
    void Clear() { m_journal.clear(); }

private:
    void Record(HapticRecord record, float strength, float seconds);

    std::deque<HapticRecord> m_journal;
    std::size_t m_total = 0;
    bool m_hapticsSupported = false;
    bool m_hasVibrator = true;
};

} // namespace Haptics
