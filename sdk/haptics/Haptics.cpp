/*
 * Forwards haptic calls to one replaceable back end, after testing the switch and clamping
 * intensity and sharpness. One process-wide state holds the back end, the switch, the rumble
 * handler and the end time of the current continuous haptic. No timer ends that haptic here: the
 * end time is compared with the game clock when somebody asks, and stopping asks first.
 */
#include "sdk/haptics/Haptics.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace Haptics {
namespace {
struct PackageState {
    std::unique_ptr<HapticsBackend> backend = std::make_unique<RecordingHapticsBackend>();
    RumbleHandler rumble;
    bool active = true;
    bool continuousPlaying = false;
    double continuousEnd = 0.0; // game time
};

PackageState& State()
{
    static PackageState state;
    return state;
}

float Unit(float value) { return std::clamp(value, 0.0f, 1.0f); }
} // namespace

void Haptic(HapticTypes type)
{
    if (State().active)
        State().backend->Haptic(type);
}

void Vibrate()
{
    if (State().active)
        State().backend->Vibrate();
}

void ContinuousHaptic(float intensity, float sharpness, float duration)
{
    PackageState& s = State();
    // Written as a negated test so that a NaN duration is rejected along with zero and negative
    // ones.
    if (!s.active || !(duration > 0.0f))
        return;
    s.continuousPlaying = true;
    // Started at 10.0 for 0.5 s, it counts as playing until 10.5, where the query already answers
    // false.
    s.continuousEnd = Time::preciseTime() + duration;
    s.backend->ContinuousHaptic(Unit(intensity), Unit(sharpness), duration);
}

bool ContinuousHapticPlaying()
{
    PackageState& s = State();
    if (s.continuousPlaying && Time::preciseTime() >= s.continuousEnd)
        s.continuousPlaying = false;
    return s.continuousPlaying;
}

void StopContinuousHaptic()
{
    // A haptic that ran out by itself gets no stop call, so the recording back end journals none.
    if (!ContinuousHapticPlaying())
        return;
    State().continuousPlaying = false;
    State().backend->StopContinuousHaptic();
}

void TransientHaptic(float intensity, float sharpness)
{
    if (State().active)
        State().backend->TransientHaptic(Unit(intensity), Unit(sharpness));
}

void SetHapticsActive(bool active)
{
    if (!active)
        StopContinuousHaptic();
    State().active = active;
}

bool HapticsActive() { return State().active; }
bool HapticsSupported() { return State().backend->HapticsSupported(); }
bool DeviceHasVibrator() { return State().backend->HasVibrator(); }

HapticsBackend& Backend() { return *State().backend; }

void SetBackend(std::unique_ptr<HapticsBackend> backend)
{
    PackageState& s = State();
    s.backend = backend ? std::move(backend) : std::make_unique<RecordingHapticsBackend>();
    // The flag goes with the old back end; otherwise a later stop would reach one that never
    // started the haptic.
    s.continuousPlaying = false;
}

RecordingHapticsBackend* Recording() { return dynamic_cast<RecordingHapticsBackend*>(State().backend.get()); }

void SetRumbleHandler(RumbleHandler handler) { State().rumble = std::move(handler); }
const RumbleHandler& GetRumbleHandler() { return State().rumble; }

void Reset()
{
    PackageState& s = State();
    s.backend = std::make_unique<RecordingHapticsBackend>();
    s.rumble = nullptr;
    s.active = true;
    s.continuousPlaying = false;
    s.continuousEnd = 0.0;
}

} // namespace Haptics
