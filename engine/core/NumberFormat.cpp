/*
 * Turns numbers into plain decimal text, handling NaN, infinities and zero before the general
 * conversion.
 */
#include "engine/core/NumberFormat.h"

#include <array>
#include <charconv>
#include <cmath>

namespace {
template <typename T>
std::string Format(T value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0)
        return "0"; // also for -0
    // Fixed notation can be long: the smallest doubles need over 320 characters.
    std::array<char, 400> buffer{};
    // Without a precision, to_chars writes the shortest digits for the value's own type, so 0.1f
    // gives "0.1".
    const std::to_chars_result result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    if (result.ec != std::errc())
        return std::to_string(value);
    return std::string(buffer.data(), result.ptr);
}
} // namespace

std::string FormatNumber(float value) { return Format(value); }
std::string FormatNumber(double value) { return Format(value); }
std::string FormatNumber(int value) { return std::to_string(value); }
