#pragma once
// The scene's list of what is to be drawn, for the front end's renderer: the live renderers,
// cameras and lights. Components enter it when they become enabled and active, and leave it
// when they stop being so; templates' inert copies never enter it. Nothing here touches a GPU.
//
// The first renderer, camera or light of a scene adds the system to it, so scene assembly
// need not. Lists are valid until the next component is enabled or disabled; the renderer
// reads them once per frame from the scene's render hook.
#include <vector>

#include "engine/scene/SceneSystem.h"

class Camera;
class Light;
class Renderer;
class Scene;

class RenderSystem : public SceneSystem {
public:
    // The scene's system, added on first use.
    static RenderSystem* Of(Scene* scene);

    // Order is unspecified (removal swaps the last entry in); the renderer sorts.
    const std::vector<Renderer*>& Renderers() const { return m_renderers; }
    // In registration order.
    const std::vector<Camera*>& Cameras() const { return m_cameras; }
    // Depth order, stable for equal depths.
    std::vector<Camera*> CamerasByDepth() const;
    const std::vector<Light*>& Lights() const { return m_lights; }
    Camera* MainCamera() const;

    // Engine side: called by the components' OnEnable / OnDisable.
    void Add(Renderer* renderer);
    void Remove(Renderer* renderer);
    void Add(Camera* camera);
    void Remove(Camera* camera);
    void Add(Light* light);
    void Remove(Light* light);

private:
    std::vector<Renderer*> m_renderers;
    std::vector<Camera*> m_cameras;
    std::vector<Light*> m_lights;
};
