#pragma once
// What the toolkit needs of the consent popup's text tables (the consent module's
// LocalizationManager implements it).
#include <string>

namespace QuorvelGames::CMP {
class AbstractLocalizationManager {
public:
    virtual ~AbstractLocalizationManager() = default;
    // Loads the table of the device language.
    virtual void Init() = 0;
    virtual bool IsReady() const = 0;
    virtual std::string GetLocalizedValue(const std::string& key) const = 0;
};
} // namespace QuorvelGames::CMP
