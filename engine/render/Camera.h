#pragma once
// A camera as data, and the conversions between world, viewport and screen points.
//
// Spaces:
//   screen     pixels of the camera's target (the screen, see ScreenSize.h, or its render
//              texture), origin at the bottom left, +y up; z is the distance in world
//              units in front of the camera
//   viewport   the camera's own rectangle normalised to [0, 1] x [0, 1] (bottom left origin)
//   camera     the object's frame without scale: +X right, +Y up, +Z forward (the view
//              direction)
// `worldToCameraMatrix` and `projectionMatrix` follow the OpenGL conventions the renderer
// uses (the camera looks down -Z, clip depth in [-1, 1]); the point conversions agree with
// them exactly.
//
// The main camera is the first live camera tagged "MainCamera" in the current scene (during the
// scene's creation hooks, the first enabled one on an active object).
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Ray.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Component {
public:
    static Camera* main();
    // Live cameras of the current scene in drawing order (depth, then creation).
    static std::vector<Camera*> allCameras();

    // --- projection ------------------------------------------------------------------
    // Vertical field of view in degrees, kept in [0.01, 179].
    float fieldOfView() const { return m_fieldOfView; }
    void SetFieldOfView(float degrees);
    float nearClipPlane() const { return m_near; }
    void SetNearClipPlane(float distance);
    float farClipPlane() const { return m_far; }
    void SetFarClipPlane(float distance);
    bool orthographic() const { return m_orthographic; }
    void SetOrthographic(bool orthographic) { m_orthographic = orthographic; }
    // Half the vertical size of the view in world units.
    float orthographicSize() const { return m_orthographicSize; }
    void SetOrthographicSize(float size);

    // --- output ----------------------------------------------------------------------
    // Normalised viewport rectangle (x, y, width, height) inside the target; clamped to it.
    const glm::vec4& rect() const { return m_rect; }
    void SetRect(const glm::vec4& rect);
    // Pixel rectangle (x, y, width, height) inside the target.
    glm::vec4 pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    RenderTexture* targetTexture() const { return m_targetTexture.get(); }
    void SetTargetTexture(RenderTexturePtr texture) { m_targetTexture = std::move(texture); }

    CameraClearFlags clearFlags() const { return m_clearFlags; }
    void SetClearFlags(CameraClearFlags flags) { m_clearFlags = flags; }
    const Color& backgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(const Color& color) { m_backgroundColor = color; }
    uint32_t cullingMask() const { return m_cullingMask; }
    void SetCullingMask(uint32_t mask) { m_cullingMask = mask; }
    // Drawing order: lower depth draws first.
    float depth() const { return m_depth; }
    void SetDepth(float depth) { m_depth = depth; }

    // --- matrices --------------------------------------------------------------------
    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 projectionMatrix() const;

    // --- conversions -----------------------------------------------------------------
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
    // From the near plane through the point, away from the camera.
    Ray ScreenPointToRay(const glm::vec2& screen) const;
    Ray ViewportPointToRay(const glm::vec2& viewport) const;

    void OnEnable() final;
    void OnDisable() final;

private:
    glm::vec2 TargetSize() const;
    glm::vec3 WorldToCamera(const glm::vec3& world) const;
    glm::vec3 CameraToWorld(const glm::vec3& local) const;

    float m_fieldOfView = 60.0f;
    float m_near = 0.3f;
    float m_far = 1000.0f;
    bool m_orthographic = false;
    float m_orthographicSize = 5.0f;
    glm::vec4 m_rect{0.0f, 0.0f, 1.0f, 1.0f};
    RenderTexturePtr m_targetTexture;
    CameraClearFlags m_clearFlags = CameraClearFlags::Skybox;
    Color m_backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    uint32_t m_cullingMask = 0xFFFFFFFFu;
    float m_depth = -1.0f;
};
