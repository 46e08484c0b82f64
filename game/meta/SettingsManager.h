#pragma once
// The player's settings beyond vibrations: sound and its volume, music, the language, the
// text size, reduced motion and the colour-blind symbols on suitcases. Each is kept in the
// preference store under a key of its own (below; wiped by a version change like the rest)
// and applied the moment it is set, and again when the scene starts.
//
//   sound, volume    the listener's volume: volume when the sound is on, 0 when off
//   music            the menu music loop (m_music), playing while music and sound are on
//   language         "" follows the phone's language (the default), else one of the seven
//                    table codes; the table is reloaded and every translated label redone
//   text size        normal or large (every label 1.2 times, auto-sized ones still fit)
//   reduced motion   no camera shake, no flicker on a wrong object (the mark stays)
//   suitcase symbols on demand (the default) or always shown; read by the check-in
//                    suitcases through SuitcaseSymbolsAlways()
//
// The getters are static and read the store, so they work with or without the component
// (tests, the driver); the setters store, then apply through the component when it exists.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "game/core/SingletonMB.h"

class AudioSource;

namespace SettingsKeys {
inline constexpr const char* Sound = "SettingsSound";                     // bool (int 1/0)
inline constexpr const char* Volume = "SettingsVolume";                   // float in [0, 1]
inline constexpr const char* Music = "SettingsMusic";                     // bool
inline constexpr const char* Language = "SettingsLanguage";               // string: "" or a code
inline constexpr const char* TextSize = "SettingsTextSize";               // int: 0 normal, 1 large
inline constexpr const char* ReducedMotion = "SettingsReducedMotion";     // bool
inline constexpr const char* SuitcaseSymbols = "SettingsSuitcaseSymbols"; // int: 0 on demand, 1 always
} // namespace SettingsKeys

enum class TextSize : int { NORMAL = 0, LARGE = 1 };
enum class SuitcaseSymbols : int { ON_DEMAND = 0, ALWAYS = 1 };

class SettingsManager : public SingletonMB<SettingsManager> {
public:
    static constexpr float kLargeTextScale = 1.2f;
    static constexpr float kVolumeStep = 0.1f;
    static constexpr float kMusicVolume = 0.35f;

    // --- scene values --------------------------------------------------------------------
    Ref<AudioSource> m_music; // a looping source; started and stopped by the music setting

    void Awake() override;
    void Start() override;
    // The text scale and the listener's volume are the engine's, global: they go back to
    // their defaults with the component.
    void OnDestroy() override;

    // --- the settings (read from the store; a stored value out of range reads as default) --
    static bool SoundOn();
    static float Volume();
    static bool MusicOn();
    static std::string Language(); // "" for the phone's language
    static ::TextSize GetTextSize();
    static bool ReducedMotion();
    static ::SuitcaseSymbols GetSuitcaseSymbols();
    static bool SuitcaseSymbolsAlways() { return GetSuitcaseSymbols() == ::SuitcaseSymbols::ALWAYS; }

    static void SetSoundOn(bool on);
    static void SetVolume(float volume); // clamped to [0, 1], to the nearest step
    static void SetMusicOn(bool on);
    // "" or a supported code ("fr"); anything else is refused with a warning (false).
    static bool SetLanguage(std::string_view code);
    static void SetTextSize(::TextSize size);
    static void SetReducedMotion(bool reduced);
    static void SetSuitcaseSymbols(::SuitcaseSymbols symbols);

    // The language choices in the order the settings cycle through them: "" then the codes.
    static std::vector<std::string> LanguageChoices();
    // A language's own name ("Français"); "" gives "".
    static std::string LanguageName(std::string_view code);

    // Raised after any setting has been stored and applied.
    Event<> OnSettingsChanged;

    // Puts every setting in force (the scene start and each setter run it).
    void ApplyAll();

private:
    void ApplyAudio();
    void ApplyLanguage();
    static void Changed(bool language);
    std::string m_appliedLanguage = "?";
};
