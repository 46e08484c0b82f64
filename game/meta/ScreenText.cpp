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

namespace {
char32_t UpperCodePoint(char32_t c)
{
    if (c >= U'a' && c <= U'z')
        return c - 0x20;
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7))
        return c - 0x20;
    if (c == 0xFF)
        return 0x178;
    // Latin Extended-A comes in (upper, lower) pairs: the lower case letter is the odd one
    // in 0100-0137 and 014A-0177, the even one in 0139-0148 and 0179-017E.
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
        return (c & 1) ? c - 1 : c;
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
        return (c & 1) ? c : c - 1;
    // Greek.
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2)
        return c - 0x20;
    // Cyrillic.
    if (c >= 0x430 && c <= 0x44F)
        return c - 0x20;
    if (c >= 0x450 && c <= 0x45F)
        return c - 0x50;
    return c;
}

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}
} // namespace

std::string UpperText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        char32_t c = lead;
        if (lead >= 0xF0)
            length = 4, c = lead & 0x07;
        else if (lead >= 0xE0)
            length = 3, c = lead & 0x0F;
        else if (lead >= 0xC0)
            length = 2, c = lead & 0x1F;
        bool valid = lead < 0x80 || (lead >= 0xC0 && i + length <= text.size());
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        if (!valid) {
            // Not UTF-8: the byte goes through unchanged.
            out += text[i];
            ++i;
            continue;
        }
        AppendUtf8(out, UpperCodePoint(c));
        i += length;
    }
    return out;
}
