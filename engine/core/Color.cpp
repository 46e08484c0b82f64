/*
 * Parses HTML-style hex colours in two passes: every digit is checked and decoded first, then
 * digits are combined into channels. Bad input gives an empty result, never a partly filled
 * colour.
 */
#include "engine/core/Color.h"

namespace {
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
} // namespace

std::optional<Color> Color::ParseHtml(std::string_view text)
{
    if (text.empty() || text.front() != '#')
        return std::nullopt;
    text.remove_prefix(1);
    const std::size_t n = text.size();
    if (n != 3 && n != 4 && n != 6 && n != 8)
        return std::nullopt;
    int digits[8] = {};
    for (std::size_t i = 0; i < n; ++i)
        if ((digits[i] = HexDigit(text[i])) < 0)
            return std::nullopt;
    // Alpha starts at 1, so forms without an alpha part come out opaque.
    float channel[4] = {1, 1, 1, 1};
    const bool shortForm = n <= 4;
    const std::size_t count = shortForm ? n : n / 2;
    for (std::size_t i = 0; i < count; ++i) {
        // A short digit stands for itself doubled: 8 gives 8 * 17 = 136, the same as "88".
        const int v = shortForm ? digits[i] * 17 : digits[2 * i] * 16 + digits[2 * i + 1];
        channel[i] = static_cast<float>(v) / 255.0f;
    }
    return Color(channel[0], channel[1], channel[2], channel[3]);
}
