/*
 * Passes haptic requests on to the package, with m_canVibrate deciding whether patterns, transient
 * and continuous haptics are played. The named methods all go through CallVibration, which plays
 * and then logs. The pulse is separate: it is a timer that calls HapticLightImpact by its
 * registered name, so Awake must have run before a pulse starts. The on/off setting lives in
 * SaveManager and is handed to the package in Start and at each change.
 */
#include "game/presentation/MobileHapticManager.h"

#include "engine/core/Log.h"
#include "game/core/SaveManager.h"
#include "sdk/haptics/Haptics.h"

void MobileHapticManager::Awake()
{
    SingletonMB<MobileHapticManager>::Awake();
    if (IsDuplicate())
        return;
    // InvokeRepeating finds the method by this name, so the name registered here and the one used
    // to start and cancel the pulse must stay the same.
    RegisterInvocable(kPulseName, [this] { HapticLightImpact(); });
}

void MobileHapticManager::Start()
{
    if (IsDuplicate())
        return;
    m_canVibrate = Haptics::HapticsSupported();
    if (!m_canVibrate)
        LogMessage("no Iphone device. Haptic vibration desactivated.");
    m_canVibrate = ResolveAndroidDevice();
    LogMessage(std::string("Haptics status on current device : ") + (m_canVibrate ? "True" : "False"));
    Haptics::SetHapticsActive(GetHapticsActive());
}

void MobileHapticManager::CallVibration(HapticTypes type)
{
    if (m_canVibrate)
        Haptics::Haptic(type);
    LogMessage("Haptic vibration : " + EnumName(type));
}

void MobileHapticManager::HapticSelection() { CallVibration(HapticTypes::Selection); }
void MobileHapticManager::HapticSuccess() { CallVibration(HapticTypes::Success); }
void MobileHapticManager::HapticWarning() { CallVibration(HapticTypes::Warning); }
void MobileHapticManager::HapticFailure() { CallVibration(HapticTypes::Failure); }
void MobileHapticManager::HapticLightImpact() { CallVibration(HapticTypes::LightImpact); }
void MobileHapticManager::HapticMediumImpact() { CallVibration(HapticTypes::MediumImpact); }
void MobileHapticManager::HapticHeavyImpact() { CallVibration(HapticTypes::HeavyImpact); }

void MobileHapticManager::StartCustomContinuousHaptic(float interval)
{
    // Written as a negation so that NaN is refused along with zero and negative intervals.
    if (!(interval > 0.0f)) {
        Log::Warning("[Haptic Manager] StartCustomContinuousHaptic: the interval must be positive, got " +
                     std::to_string(interval));
        return;
    }
    // The timer first fires after one interval, so this call supplies the impact at time 0: an
    // interval of 0.5 gives impacts at 0, 0.5 and 1 s.
    HapticLightImpact();
    InvokeRepeating(kPulseName, interval, interval);
}

void MobileHapticManager::StopContinuousHaptic()
{
    CancelInvoke(kPulseName);
    Haptics::StopContinuousHaptic();
}

void MobileHapticManager::StartContinuousHaptic(float intensity, float sharpness, float duration)
{
    if (m_canVibrate)
        Haptics::ContinuousHaptic(intensity, sharpness, duration);
}

void MobileHapticManager::TransientHaptic(float intensity, float sharpness)
{
    if (m_canVibrate)
        Haptics::TransientHaptic(intensity, sharpness);
}

// Ends the package's continuous haptic only; pulse timers go on until StopContinuousHaptic.
void MobileHapticManager::CancelVibration() { Haptics::StopContinuousHaptic(); }

void MobileHapticManager::Vibrate()
{
    if (m_canVibrate)
        Haptics::Vibrate();
    LogMessage("Standard vibration");
}

void MobileHapticManager::SetHapticsActive(bool active)
{
    // The package is switched at once and the choice saved, so that Start can apply it again.
    Haptics::SetHapticsActive(active);
    SaveManager::SetHapticsStatus(active);
}

bool MobileHapticManager::GetHapticsActive() const { return SaveManager::GetHapticsStatus(); }

bool MobileHapticManager::ResolveAndroidDevice() const { return Haptics::DeviceHasVibrator(); }

void MobileHapticManager::LogMessage(const std::string& message) const
{
    if (m_verbose)
        Log::Info("[Haptic Manager] " + message);
}
