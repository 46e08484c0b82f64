#pragma once
// The haptics package as the game's haptics manager calls it: pattern haptics, plain
// vibration, continuous and transient haptics, the on/off switch and the support tests.
//
//   Haptics::Haptic(HapticTypes::Failure);
//   Haptics::SetHapticsActive(false);   // from now on every call is silently dropped
//
// The switch belongs to the package and lasts for the process (on at start); switching it
// off also stops a continuous haptic that plays. Calls reach the current back end, which is
// global: a RecordingHapticsBackend unless one was set. Main thread only.
#include <functional>
#include <memory>

#include "sdk/haptics/HapticTypes.h"
#include "sdk/haptics/HapticsBackend.h"
#include "sdk/haptics/RecordingHapticsBackend.h"

namespace Haptics {

// --- playing -------------------------------------------------------------------------------
void Haptic(HapticTypes type);
void Vibrate();
// Intensity and sharpness in [0, 1] (clamped); a duration that is not positive plays nothing.
void ContinuousHaptic(float intensity, float sharpness, float duration);
// Stops the continuous haptic that plays; harmless when none does.
void StopContinuousHaptic();
void TransientHaptic(float intensity, float sharpness);
// Whether a continuous haptic started here still plays (its duration, on game time, is not
// over and it was not stopped).
bool ContinuousHapticPlaying();

// --- switch and support --------------------------------------------------------------------
void SetHapticsActive(bool active);
bool HapticsActive();
// The package's own test (pattern haptics engine present).
bool HapticsSupported();
// The device's answer (a vibrator present).
bool DeviceHasVibrator();

// --- back end ------------------------------------------------------------------------------
HapticsBackend& Backend();
// Null puts back a fresh recording back end.
void SetBackend(std::unique_ptr<HapticsBackend> backend);
// The current back end when it is the recording one, else null.
RecordingHapticsBackend* Recording();

// The desktop front end rumbles a game controller: `strength` in [0, 1] for `seconds`;
// strength 0 stops the rumble. Empty: no handler (the recording back end logs instead).
using RumbleHandler = std::function<void(float strength, float seconds)>;
void SetRumbleHandler(RumbleHandler handler);
const RumbleHandler& GetRumbleHandler();

// Back to the start of a process: switch on, a fresh recording back end, no rumble handler,
// no continuous haptic (tests).
void Reset();

} // namespace Haptics
