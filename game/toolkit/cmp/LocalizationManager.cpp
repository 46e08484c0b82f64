/*
 * Loads one language's text table and fills popup labels from it. Init picks the table from the
 * system language, LoadLocalizedText replaces the whole map, and each LocalizedText asks the
 * manager for its key when its object is enabled. A label enabled before the table is ready waits
 * for a later enable.
 */
#include "game/toolkit/cmp/LocalizationManager.h"

#include <nlohmann/json.hpp>

#include "engine/platform/Application.h"
#include "engine/resources/ContentError.h"
#include "engine/resources/JsonAsset.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/toolkit/QuorvelDebug.h"
#include "game/toolkit/QuorvelToolkit.h"

namespace QuorvelGames::CMP {
// The match is exact: "fr" gives the French table, but "FR" or "fr-CA" falls through to English.
std::string LocalizationManager::PathForLanguage(std::string_view language)
{
    for (const char* code : {"fr", "de", "it", "pt", "ru", "es"})
        if (language == code)
            return std::string("Quorvel/Locales/") + code;
    return "Quorvel/Locales/en";
}

void LocalizationManager::Init() { LoadLocalizedText(PathForLanguage(Application::systemLanguage())); }

void LocalizationManager::LoadLocalizedText(const std::string& fileName)
{
    m_localizedText.clear();
    const std::optional<std::string> text = Resources::LoadText(fileName);
    if (!text) {
        QuorvelDebug::LogError("Cannot find localization file : " + fileName);
    } else {
        try {
            const nlohmann::json json = Resources::ParseJson(*text, fileName);
            const Resources::JsonReader root(json, fileName);
            const Resources::JsonReader items = root.At("items");
            // If a key appears twice, the later entry wins.
            for (std::size_t i = 0; i < items.Size(); ++i)
                m_localizedText[items.At(i).At("key").String()] = items.At(i).At("value").String();
        } catch (const ContentError& e) {
            // Drops the entries read before the error, so a table is either complete or empty.
            m_localizedText.clear();
            QuorvelDebug::LogError(std::string("Cannot read localization file : ") + e.what());
        }
    }
    // Set after a failed load too; otherwise the labels would keep their template text instead of
    // showing the missing-text message.
    m_isReady = true;
}

std::string LocalizationManager::GetLocalizedValue(const std::string& key) const
{
    const auto it = m_localizedText.find(key);
    std::string text = it != m_localizedText.end() ? it->second : std::string(m_missingTextString);
    const std::string& product = Application::productName();
    // The search resumes behind the inserted name, so a product name that itself contains "%s"
    // cannot loop forever. With the name "Abc", "%s uses %s" becomes "Abc uses %s", the search
    // goes on from 3, finds 9 and gives "Abc uses Abc".
    for (std::size_t at = text.find("%s"); at != std::string::npos; at = text.find("%s", at + product.size()))
        text.replace(at, 2, product);
    return text;
}

void LocalizedText::OnEnable()
{
    if (m_translated)
        return;
    QuorvelToolkit* toolkit = QuorvelToolkit::Instance();
    AbstractLocalizationManager* table = toolkit ? toolkit->Localization<AbstractLocalizationManager>() : nullptr;
    // Returning without setting m_translated lets the next enable try again.
    if (!table || !table->IsReady())
        return;
    if (Text* label = gameObject()->GetComponent<Text>()) {
        label->SetText(table->GetLocalizedValue(m_key));
        m_translated = true;
    }
}
} // namespace QuorvelGames::CMP
