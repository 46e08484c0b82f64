#pragma once
// The consent popup's text tables, one per language: French "Quorvel/Locales/fr", German
// "de", Italian "it", Portuguese "pt", Russian "ru", Spanish "es", every other language
// "Quorvel/Locales/en". A table is JSON text {"items":[{"key":..., "value":...}, ...]}.
//
// A missing table logs "Cannot find localization file : " + path, a malformed one names the
// file and the place; the manager is ready in every case, and an unknown key answers
// "Localized text not found". Every "%s" of a text is replaced by the product name.
#include <map>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "game/toolkit/AbstractLocalizationManager.h"

namespace QuorvelGames::CMP {
class LocalizationManager : public AbstractLocalizationManager {
public:
    static constexpr const char* m_missingTextString = "Localized text not found";

    void Init() override;
    bool IsReady() const override { return m_isReady; }
    std::string GetLocalizedValue(const std::string& key) const override;
    void LoadLocalizedText(const std::string& fileName);

    // The table's resource path for a two-letter language code.
    static std::string PathForLanguage(std::string_view language);
    std::size_t Size() const { return m_localizedText.size(); }

private:
    std::map<std::string, std::string> m_localizedText;
    bool m_isReady = false;
};

// A label that takes its text from the toolkit's text table, once, the first time its
// object is enabled while the table is ready.
class LocalizedText : public Component {
public:
    std::string m_key;

    void OnEnable() override;
    bool Translated() const { return m_translated; }

private:
    bool m_translated = false;
};
} // namespace QuorvelGames::CMP
