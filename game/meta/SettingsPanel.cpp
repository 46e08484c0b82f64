/*
 * Shows the current settings as labels and changes them through SettingsManager. The toggle and
 * step methods only call a setter; they do not write labels themselves. The setter raises
 * OnSettingsChanged, and Refresh, subscribed while the panel is enabled, rewrites every label from
 * the store. A language change reported by TranslationManager triggers the same Refresh.
 */
#include "game/meta/SettingsPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Text.h"
#include "game/meta/LabelText.h"
#include "game/meta/SettingsManager.h"
#include "game/meta/TranslationManager.h"

void SettingsPanel::OnEnable()
{
    // The flag keeps a second enable from subscribing twice, which would run Refresh more than
    // once per change.
    if (!m_subscribed) {
        if (SettingsManager* settings = SettingsManager::Instance())
            settings->OnSettingsChanged.Subscribe(this, &SettingsPanel::Refresh);
        if (TranslationManager* tm = TranslationManager::Instance())
            tm->OnLanguageChanged.Subscribe(this, &SettingsPanel::Refresh);
        m_subscribed = true;
    }
    // Settings may have changed while the panel was disabled and not listening.
    Refresh();
}

void SettingsPanel::OnDisable()
{
    if (!m_subscribed)
        return;
    // Each manager is looked up again, since either may be gone by the time the panel is disabled.
    if (SettingsManager* settings = SettingsManager::Instance())
        settings->OnSettingsChanged.Unsubscribe(this, &SettingsPanel::Refresh);
    if (TranslationManager* tm = TranslationManager::Instance())
        tm->OnLanguageChanged.Unsubscribe(this, &SettingsPanel::Refresh);
    m_subscribed = false;
}

void SettingsPanel::Refresh()
{
    const auto onOff = [](bool on) { return TranslatedText(on ? "general_on" : "general_off"); };
    WriteLabel(m_soundValue, onOff(SettingsManager::SoundOn()));
    // Rounded to the nearest percent, since a plain cast would cut a product just under a whole
    // number down by one; 0.3 shows as "30%".
    WriteLabel(m_volumeValue, std::to_string(static_cast<int>(std::lround(SettingsManager::Volume() * 100.0f))) + "%");
    WriteLabel(m_musicValue, onOff(SettingsManager::MusicOn()));
    const std::string language = SettingsManager::Language();
    // A chosen language appears under its own name, whatever the current language; only the
    // phone's-language choice has a translated label.
    WriteLabel(m_languageValue,
               language.empty() ? TranslatedText("settings_language_system") : SettingsManager::LanguageName(language));
    WriteLabel(m_textSizeValue,
               TranslatedText(SettingsManager::GetTextSize() == TextSize::LARGE ? "settings_text_large"
                                                                                : "settings_text_normal"));
    WriteLabel(m_motionValue, onOff(SettingsManager::ReducedMotion()));
    WriteLabel(m_symbolsValue, TranslatedText(SettingsManager::SuitcaseSymbolsAlways() ? "settings_symbols_always"
                                                                                       : "settings_symbols_on_demand"));
}

void SettingsPanel::ToggleSound() { SettingsManager::SetSoundOn(!SettingsManager::SoundOn()); }
void SettingsPanel::VolumeDown()
{
    // No lower check is needed here: at 0 this passes -0.1, which SetVolume clamps back to 0.
    // VolumeUp relies on the same clamp at 1.
    SettingsManager::SetVolume(SettingsManager::Volume() - SettingsManager::kVolumeStep);
}
void SettingsPanel::VolumeUp() { SettingsManager::SetVolume(SettingsManager::Volume() + SettingsManager::kVolumeStep); }
void SettingsPanel::ToggleMusic() { SettingsManager::SetMusicOn(!SettingsManager::MusicOn()); }

void SettingsPanel::NextLanguage()
{
    const std::vector<std::string> choices = SettingsManager::LanguageChoices();
    const auto at = std::find(choices.begin(), choices.end(), SettingsManager::Language());
    // Steps to the next choice and wraps at the end: with three choices, index 2 gives (2 + 1) % 3
    // = 0, the "" entry. A language that is not in the list also starts over at 0.
    const std::size_t next =
        at == choices.end() ? 0 : (static_cast<std::size_t>(at - choices.begin()) + 1) % choices.size();
    SettingsManager::SetLanguage(choices[next]);
}

void SettingsPanel::ToggleTextSize()
{
    SettingsManager::SetTextSize(SettingsManager::GetTextSize() == TextSize::LARGE ? TextSize::NORMAL
                                                                                   : TextSize::LARGE);
}

void SettingsPanel::ToggleReducedMotion() { SettingsManager::SetReducedMotion(!SettingsManager::ReducedMotion()); }

void SettingsPanel::ToggleSuitcaseSymbols()
{
    // Reads the stored choice and writes the opposite one, so the panel keeps no copy that could
    // drift from the store.
    SettingsManager::SetSuitcaseSymbols(SettingsManager::SuitcaseSymbolsAlways() ? SuitcaseSymbols::ON_DEMAND
                                                                                 : SuitcaseSymbols::ALWAYS);
}
