#include "game/meta/SettingsPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Text.h"
#include "game/meta/SettingsManager.h"
#include "game/meta/TranslationManager.h"

namespace {
std::string Tr(const char* id)
{
    const TranslationManager* tm = TranslationManager::Instance();
    return tm ? tm->GetText(id) : std::string(id);
}

void Write(const Ref<Text>& label, const std::string& text)
{
    if (Text* t = label.get())
        t->SetText(text);
}
} // namespace

void SettingsPanel::OnEnable()
{
    if (!m_subscribed) {
        if (SettingsManager* settings = SettingsManager::Instance())
            settings->OnSettingsChanged.Subscribe(this, &SettingsPanel::Refresh);
        if (TranslationManager* tm = TranslationManager::Instance())
            tm->OnLanguageChanged.Subscribe(this, &SettingsPanel::Refresh);
        m_subscribed = true;
    }
    Refresh();
}

void SettingsPanel::OnDisable()
{
    if (!m_subscribed)
        return;
    if (SettingsManager* settings = SettingsManager::Instance())
        settings->OnSettingsChanged.Unsubscribe(this, &SettingsPanel::Refresh);
    if (TranslationManager* tm = TranslationManager::Instance())
        tm->OnLanguageChanged.Unsubscribe(this, &SettingsPanel::Refresh);
    m_subscribed = false;
}

void SettingsPanel::Refresh()
{
    const auto onOff = [](bool on) { return Tr(on ? "general_on" : "general_off"); };
    Write(m_soundValue, onOff(SettingsManager::SoundOn()));
    Write(m_volumeValue, std::to_string(static_cast<int>(std::lround(SettingsManager::Volume() * 100.0f))) + "%");
    Write(m_musicValue, onOff(SettingsManager::MusicOn()));
    const std::string language = SettingsManager::Language();
    Write(m_languageValue, language.empty() ? Tr("settings_language_system") : SettingsManager::LanguageName(language));
    Write(m_textSizeValue,
          Tr(SettingsManager::GetTextSize() == TextSize::LARGE ? "settings_text_large" : "settings_text_normal"));
    Write(m_motionValue, onOff(SettingsManager::ReducedMotion()));
    Write(m_symbolsValue,
          Tr(SettingsManager::SuitcaseSymbolsAlways() ? "settings_symbols_always" : "settings_symbols_on_demand"));
}

void SettingsPanel::ToggleSound() { SettingsManager::SetSoundOn(!SettingsManager::SoundOn()); }
void SettingsPanel::VolumeDown() { SettingsManager::SetVolume(SettingsManager::Volume() - SettingsManager::kVolumeStep); }
void SettingsPanel::VolumeUp() { SettingsManager::SetVolume(SettingsManager::Volume() + SettingsManager::kVolumeStep); }
void SettingsPanel::ToggleMusic() { SettingsManager::SetMusicOn(!SettingsManager::MusicOn()); }

void SettingsPanel::NextLanguage()
{
    const std::vector<std::string> choices = SettingsManager::LanguageChoices();
    const auto at = std::find(choices.begin(), choices.end(), SettingsManager::Language());
    const std::size_t next = at == choices.end() ? 0 : (static_cast<std::size_t>(at - choices.begin()) + 1) % choices.size();
    SettingsManager::SetLanguage(choices[next]);
}

void SettingsPanel::ToggleTextSize()
{
    SettingsManager::SetTextSize(SettingsManager::GetTextSize() == TextSize::LARGE ? TextSize::NORMAL : TextSize::LARGE);
}

void SettingsPanel::ToggleReducedMotion() { SettingsManager::SetReducedMotion(!SettingsManager::ReducedMotion()); }

void SettingsPanel::ToggleSuitcaseSymbols()
{
    SettingsManager::SetSuitcaseSymbols(SettingsManager::SuitcaseSymbolsAlways() ? SuitcaseSymbols::ON_DEMAND
                                                                                 : SuitcaseSymbols::ALWAYS);
}
