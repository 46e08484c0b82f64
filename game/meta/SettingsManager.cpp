/*
 * Keeps the player's settings in the save store and puts them in force on the engine's text scale,
 * listener volume, music source and translations. The static setters write the store first and
 * then go through Changed, which applies everything on the live component and raises
 * OnSettingsChanged. Nothing but the last applied language is cached: each apply step reads the
 * store again. Awake handles language and text size, while audio waits for Start.
 */
#include "game/meta/SettingsManager.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/core/SaveManager.h"
#include "game/meta/TranslationManager.h"

namespace {
constexpr const char* kLog = "[Settings] ";

// Snaps a volume to the nearest step: 0.34 is 3.4 steps, rounds to 3 and gives 0.3. Repeated steps
// up or down therefore do not pile up float error.
float Stepped(float volume)
{
    const float steps = std::round(std::clamp(volume, 0.0f, 1.0f) / SettingsManager::kVolumeStep);
    // The product of steps and step size is a float again, so the second clamp keeps the result
    // inside the range whatever the rounding.
    return std::clamp(steps * SettingsManager::kVolumeStep, 0.0f, 1.0f);
}

bool IsSupportedCode(std::string_view code)
{
    const std::vector<std::string>& codes = TranslationManager::SupportedLangCodes();
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}
} // namespace

// --- reading ------------------------------------------------------------------------------

bool SettingsManager::SoundOn() { return SaveManager::GetBool(SettingsKeys::Sound, true); }

float SettingsManager::Volume()
{
    const float v = SaveManager::GetFloat(SettingsKeys::Volume, 1.0f);
    // The finite check is needed because clamp lets NaN through: its comparisons with both bounds
    // are false.
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
}

bool SettingsManager::MusicOn() { return SaveManager::GetBool(SettingsKeys::Music, true); }

std::string SettingsManager::Language()
{
    std::string code = SaveManager::GetString(SettingsKeys::Language, "");
    // A stored code that has no table reads as "", the phone's language, so callers only see "" or
    // a supported code.
    return code.empty() || IsSupportedCode(code) ? code : std::string();
}

TextSize SettingsManager::GetTextSize()
{
    // Any stored number other than 1 counts as normal.
    return SaveManager::GetInt(SettingsKeys::TextSize, 0) == 1 ? TextSize::LARGE : TextSize::NORMAL;
}

bool SettingsManager::ReducedMotion() { return SaveManager::GetBool(SettingsKeys::ReducedMotion, false); }

SuitcaseSymbols SettingsManager::GetSuitcaseSymbols()
{
    return SaveManager::GetInt(SettingsKeys::SuitcaseSymbols, 0) == 1 ? SuitcaseSymbols::ALWAYS
                                                                      : SuitcaseSymbols::ON_DEMAND;
}

std::vector<std::string> SettingsManager::LanguageChoices()
{
    std::vector<std::string> out{""};
    for (const std::string& code : TranslationManager::SupportedLangCodes())
        out.push_back(code);
    return out;
}

std::string SettingsManager::LanguageName(std::string_view code)
{
    static const std::pair<const char*, const char*> kNames[] = {
        {"en", "English"},  {"fr", "Français"},  {"de", "Deutsch"}, {"es", "Español"},
        {"it", "Italiano"}, {"pt", "Português"}, {"ru", "Русский"},
    };
    for (const auto& [c, name] : kNames)
        if (code == c)
            return name;
    // A code missing from the table above is shown as it is.
    return std::string(code);
}

// --- writing ------------------------------------------------------------------------------

void SettingsManager::Changed(bool language)
{
    // Without a live component the value is stored but nothing is applied and no event is raised;
    // the next component picks it up from the store in Awake and Start.
    SettingsManager* self = Instance();
    if (!self)
        return;
    // The language goes first, so that listeners of the event below already read texts in the new
    // one.
    if (language)
        self->ApplyLanguage();
    self->ApplyAll();
    self->OnSettingsChanged.Raise();
}

void SettingsManager::SetSoundOn(bool on)
{
    SaveManager::SetBool(SettingsKeys::Sound, on);
    Changed(false);
}

void SettingsManager::SetVolume(float volume)
{
    // NaN or infinity is stored as full volume, the same value Volume() gives for such a stored
    // number.
    SaveManager::SetFloat(SettingsKeys::Volume, std::isfinite(volume) ? Stepped(volume) : 1.0f);
    Changed(false);
}

void SettingsManager::SetMusicOn(bool on)
{
    SaveManager::SetBool(SettingsKeys::Music, on);
    Changed(false);
}

bool SettingsManager::SetLanguage(std::string_view code)
{
    // Refused before the store is touched, so the previous choice stays and no event is raised.
    if (!code.empty() && !IsSupportedCode(code)) {
        Log::Warning(std::string(kLog) + "no translation table for the language '" + std::string(code) +
                     "'; the language stays as it is");
        return false;
    }
    SaveManager::SetString(SettingsKeys::Language, code);
    Changed(true);
    return true;
}

void SettingsManager::SetTextSize(TextSize size)
{
    SaveManager::SetInt(SettingsKeys::TextSize, static_cast<int>(size));
    Changed(false);
}

void SettingsManager::SetReducedMotion(bool reduced)
{
    SaveManager::SetBool(SettingsKeys::ReducedMotion, reduced);
    Changed(false);
}

void SettingsManager::SetSuitcaseSymbols(SuitcaseSymbols symbols)
{
    SaveManager::SetInt(SettingsKeys::SuitcaseSymbols, static_cast<int>(symbols));
    Changed(false);
}

// --- applying -----------------------------------------------------------------------------

void SettingsManager::Awake()
{
    SingletonMB<SettingsManager>::Awake();
    // A duplicate must not touch the global text scale or the translations.
    if (IsDuplicate())
        return;
    // Before any label is laid out or translated: the language and the text size.
    ApplyLanguage();
    Text::SetGlobalScale(GetTextSize() == TextSize::LARGE ? kLargeTextScale : 1.0f);
}

void SettingsManager::Start() { ApplyAll(); }

void SettingsManager::OnDestroy()
{
    // A duplicate going away must not reset the globals that the surviving instance has set.
    if (IsDuplicate())
        return;
    Text::SetGlobalScale(1.0f);
    AudioListener::SetVolume(1.0f);
}

void SettingsManager::ApplyAll()
{
    Text::SetGlobalScale(GetTextSize() == TextSize::LARGE ? kLargeTextScale : 1.0f);
    ApplyAudio();
}

void SettingsManager::ApplyAudio()
{
    // Sound off mutes the listener and leaves the stored volume alone, so switching it on again
    // brings the old level back.
    AudioListener::SetVolume(SoundOn() ? Volume() : 0.0f);
    AudioSource* music = m_music.get();
    if (!music)
        return;
    // This runs after every setting change, so the source is touched only when its state has to
    // flip; otherwise changing the text size, say, would restart the loop.
    const bool play = MusicOn() && SoundOn();
    if (play && !music->isPlaying()) {
        music->SetLoop(true);
        music->SetVolume(kMusicVolume);
        music->Play();
    } else if (!play && music->isPlaying()) {
        music->Stop();
    }
}

void SettingsManager::ApplyLanguage()
{
    const std::string chosen = Language();
    if (chosen == m_appliedLanguage)
        return;
    // "?" is never returned by Language(), so the first call always gets past the comparison
    // above. Starting with "fr" loads that table; starting with "" loads nothing; going from "fr"
    // back to "" later does call UseLanguage.
    const bool first = m_appliedLanguage == "?";
    m_appliedLanguage = chosen;
    // The table loaded at creation already follows the phone's language.
    if (first && chosen.empty())
        return;
    if (TranslationManager* translations = TranslationManager::Instance())
        translations->UseLanguage(chosen);
}
