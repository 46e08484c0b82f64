/*
 * Supplies the curve of a camera change and picks which blend applies to it. FindBlend chooses a
 * definition by camera names, and Evaluate turns its normalised time into a weight.
 */
#include "engine/camera/CameraBlend.h"

#include "engine/scene/Transform.h"

float CameraBlendDefinition::Evaluate(float t) const
{
    t = Math::Clamp01(t);
    const float u = 1.0f - t;
    // Apart from Cut, the curves run from 0 to 1. At t = 0.25, EaseInOut gives 0.156, EaseIn
    // 0.0625 and EaseOut 0.4375.
    switch (m_Style) {
    case Style::Cut: return 1.0f;
    case Style::EaseInOut: return t * t * (3.0f - 2.0f * t);
    case Style::EaseIn: return t * t;
    case Style::EaseOut: return 1.0f - u * u;
    case Style::HardIn: return t * t * t;
    case Style::HardOut: return 1.0f - u * u * u;
    case Style::Linear: return t;
    }
    return t;
}

CameraBlendDefinition FindBlend(const std::vector<CustomBlend>& custom, const CameraBlendDefinition& fallback,
                                std::string_view from, std::string_view to)
{
    const CustomBlend* anyFrom = nullptr;
    const CustomBlend* anyTo = nullptr;
    for (const CustomBlend& b : custom) {
        const bool fromMatches = b.m_From == from, toMatches = b.m_To == to;
        if (fromMatches && toMatches)
            return b.m_Blend;
        // Only the first wildcard entry of each kind is kept, and the scan goes on because an
        // exact pair may still follow. A wildcard "from" later beats a wildcard "to".
        if (!anyFrom && b.m_From == kAnyCamera && toMatches)
            anyFrom = &b;
        if (!anyTo && fromMatches && b.m_To == kAnyCamera)
            anyTo = &b;
    }
    if (anyFrom)
        return anyFrom->m_Blend;
    if (anyTo)
        return anyTo->m_Blend;
    return fallback;
}
