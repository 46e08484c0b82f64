/*
 * Provides a small colour value type whose operations, apart from text parsing, can run at compile
 * time. Constructors store components as given, so keeping them in range is up to the caller.
 */
#pragma once
// RGBA colour with components in [0, 1], as the engine's colour type.
#include <cstdint>
#include <optional>
#include <string_view>

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    // Black with zero alpha, so a blend towards White passes through grey: halfway is 0.5 in all
    // four components.
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    // Not pure yellow, so it does not compare equal to a parsed "#FFFF00".
    static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    // 0xRRGGBB or 0xRRGGBBAA when `hasAlpha`
    static constexpr Color Hex(uint32_t rgb, bool hasAlpha = false)
    {
        // With alpha, 0xFF800040 reads as FF, 80, 00, 40; without it the top byte is ignored and
        // the same number reads as 80, 00, 40.
        if (hasAlpha)
            return {((rgb >> 24) & 0xFF) / 255.0f, ((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f,
                    (rgb & 0xFF) / 255.0f};
        return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, 1.0f};
    }

    // "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA"; none for anything else.
    static std::optional<Color> ParseHtml(std::string_view text);

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static constexpr Color Lerp(const Color& x, const Color& y, float t)
    {
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    static constexpr Color LerpUnclamped(const Color& x, const Color& y, float t)
    {
        // Outside [0, 1] this extrapolates: from 0.2 to 0.6 at t = 1.5 gives 0.8.
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    // Exact float comparison, so colours that differ only by rounding are unequal.
    constexpr bool operator==(const Color&) const = default;
};
