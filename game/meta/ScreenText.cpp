#include "game/meta/ScreenText.h"

#include <cmath>
#include <cstdio>

#include "game/meta/TranslationManager.h"

std::string NumberText(float value) { return TranslationValue(value).Text(); }

namespace {
std::string LanguageCode()
{
    const TranslationManager* translations = TranslationManager::Instance();
    return translations ? translations->RequestedLangCode() : std::string("en");
}

// English writes the sign before the amount and the 12-hour clock; the other languages of
// the game write the sign after it, kept on the amount's line by a no-break space, and the
// 24-hour clock.
bool EnglishForms(const std::string& code) { return code.empty() || code == "en"; }
} // namespace

// Coins are whole: a sum of float coins shows no rounding noise ("$30", not "$30.000002").
std::string MoneyText(float value)
{
    const std::string amount = NumberText(std::round(value));
    return EnglishForms(LanguageCode()) ? "$" + amount : amount + "\u00A0$";
}

std::string ClockText(int hour, int minute)
{
    char text[16];
    if (EnglishForms(LanguageCode())) {
        // The game's English clock: "08:00AM", "12:00PM" for noon, "05:00PM".
        const int twelve = hour % 12 == 0 ? 12 : hour % 12;
        std::snprintf(text, sizeof text, "%02d:%02d%s", twelve, minute, hour < 12 ? "AM" : "PM");
    } else {
        std::snprintf(text, sizeof text, "%02d:%02d", hour, minute);
    }
    return text;
}
