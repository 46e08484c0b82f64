#include "engine/ui/FontMetrics.h"

namespace {
std::shared_ptr<const FontMetrics>& Installed()
{
    static std::shared_ptr<const FontMetrics> metrics = std::make_shared<ApproximateFontMetrics>();
    return metrics;
}
unsigned g_generation = 1;
} // namespace

const FontMetrics& FontMetrics::Current() { return *Installed(); }

void FontMetrics::Install(std::shared_ptr<const FontMetrics> metrics)
{
    Installed() = metrics ? std::move(metrics) : std::make_shared<ApproximateFontMetrics>();
    ++g_generation;
}

unsigned FontMetrics::Generation() { return g_generation; }

bool FontMetrics::IsWide(char32_t c)
{
    return (c >= 0x1100 && c <= 0x115F) || // Hangul Jamo
           (c >= 0x2E80 && c <= 0x303E) || // CJK radicals, punctuation
           (c >= 0x3041 && c <= 0x33FF) || // kana, CJK compatibility
           (c >= 0x3400 && c <= 0x4DBF) || // CJK extension A
           (c >= 0x4E00 && c <= 0x9FFF) || // CJK unified ideographs
           (c >= 0xA000 && c <= 0xA4CF) || // Yi
           (c >= 0xAC00 && c <= 0xD7A3) || // Hangul syllables
           (c >= 0xF900 && c <= 0xFAFF) || // CJK compatibility ideographs
           (c >= 0xFE30 && c <= 0xFE4F) || // CJK compatibility forms
           (c >= 0xFF00 && c <= 0xFF60) || // full-width forms
           (c >= 0xFFE0 && c <= 0xFFE6) || //
           (c >= 0x20000 && c <= 0x3FFFD); // CJK extensions B and later
}

float ApproximateFontMetrics::Advance(char32_t codepoint, float size, bool /*bold*/) const
{
    if (codepoint == '\t')
        return 4 * kAdvance * size;
    return (IsWide(codepoint) ? kWideAdvance : kAdvance) * size;
}
