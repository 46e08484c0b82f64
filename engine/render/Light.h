/*
 * Stores the settings of one light. The setters write a field, some after clamping, and touch
 * nothing else, so a reader sees a change when it next calls the getters. The enable and disable
 * hooks, defined in Light.cpp, are what tie the light to the render system.
 */
#pragma once
// A light as data. Directional lights shine along the object's forward axis; point and spot
// lights sit at its position.
#include <cstdint>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };

class Light : public Component {
public:
    LightType type() const { return m_type; }
    void SetType(LightType type) { m_type = type; }
    const Color& color() const { return m_color; }
    void SetColor(const Color& color) { m_color = color; }
    float intensity() const { return m_intensity; }
    // Negative input becomes 0; there is no upper limit.
    void SetIntensity(float intensity) { m_intensity = intensity < 0 ? 0 : intensity; }
    LightShadows shadows() const { return m_shadows; }
    void SetShadows(LightShadows shadows) { m_shadows = shadows; }
    float shadowStrength() const { return m_shadowStrength; }
    // Kept in [0, 1]: 1.4 is stored as 1.
    void SetShadowStrength(float strength) { m_shadowStrength = strength < 0 ? 0 : (strength > 1 ? 1 : strength); }
    float range() const { return m_range; }
    void SetRange(float range) { m_range = range < 0 ? 0 : range; }
    float spotAngle() const { return m_spotAngle; }
    // Taken as given, in degrees, with no clamping.
    void SetSpotAngle(float degrees) { m_spotAngle = degrees; }
    uint32_t cullingMask() const { return m_cullingMask; }
    void SetCullingMask(uint32_t mask) { m_cullingMask = mask; }

    void OnEnable() final;
    void OnDisable() final;

private:
    LightType m_type = LightType::Directional;
    Color m_color = Color::White();
    float m_intensity = 1.0f;
    LightShadows m_shadows = LightShadows::None;
    float m_shadowStrength = 1.0f;
    float m_range = 10.0f;
    float m_spotAngle = 30.0f;
    uint32_t m_cullingMask = 0xFFFFFFFFu;
};
