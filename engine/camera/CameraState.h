#pragma once
// What a virtual camera asks of the real one: a pose and a lens. Blends interpolate these.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

struct LensSettings {
    float fieldOfView = 60.0f; // vertical, degrees
    float orthographicSize = 5.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float dutch = 0.0f; // roll about the view axis, degrees

    static LensSettings Lerp(const LensSettings& a, const LensSettings& b, float t);
};

struct CameraState {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    LensSettings lens;

    // Position and lens linearly, rotation along the shortest arc.
    static CameraState Lerp(const CameraState& a, const CameraState& b, float t);
};
