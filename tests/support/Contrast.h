#pragma once
// The contrast ratio of two colours as text legibility is judged (relative luminance of the
// sRGB channels): 1 for the same colour, 21 for black on white; 4.5 is the least body text
// needs.
#include <algorithm>
#include <cmath>

#include "engine/core/Color.h"

inline float ContrastRatio(const Color& a, const Color& b)
{
    const auto channel = [](float c) { return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
    const auto luminance = [&](const Color& c) {
        return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
    };
    const float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
