#pragma once
// How the brain goes from one virtual camera to the next: a curve and a duration, and an
// optional table of blends for given pairs of cameras (by object name; "**ANY CAMERA**"
// matches any). A pair found in the table wins over the default; an exact pair wins over a
// wildcard one.
#include <string>
#include <string_view>
#include <vector>

struct CameraBlendDefinition {
    enum class Style { Cut, EaseInOut, EaseIn, EaseOut, HardIn, HardOut, Linear };
    Style m_Style = Style::EaseInOut;
    float m_Time = 2.0f; // seconds

    bool IsCut() const { return m_Style == Style::Cut || m_Time <= 0.0f; }
    // Weight of the incoming camera at normalised time t (clamped to [0, 1]).
    float Evaluate(float t) const;
};

struct CustomBlend {
    std::string m_From;
    std::string m_To;
    CameraBlendDefinition m_Blend;
};

constexpr std::string_view kAnyCamera = "**ANY CAMERA**";

// The blend for a change from `from` (empty when there was no camera) to `to`.
CameraBlendDefinition FindBlend(const std::vector<CustomBlend>& custom, const CameraBlendDefinition& fallback,
                                std::string_view from, std::string_view to);
