/*
 * Keeps raw, non-owning pointers to a scene's live renderers, cameras and lights. A renderer
 * stores its own list position, so adding and removing it take constant time; cameras and lights
 * are searched for linearly and keep their order. Adding an entry twice or removing an absent one
 * changes nothing.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

RenderSystem* RenderSystem::Of(Scene* scene)
{
    if (!scene)
        return nullptr;
    if (auto* system = scene->GetSystem<RenderSystem>())
        return system;
    return scene->AddSystem<RenderSystem>();
}

std::vector<Camera*> RenderSystem::CamerasByDepth() const
{
    std::vector<Camera*> sorted = m_cameras;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    return sorted;
}

Camera* RenderSystem::MainCamera() const
{
    // With several tagged cameras the earliest registered wins, whatever its depth.
    for (Camera* c : m_cameras)
        if (c->gameObject()->CompareTag("MainCamera"))
            return c;
    return nullptr;
}

void RenderSystem::Add(Renderer* renderer)
{
    if (renderer->m_registryIndex != SIZE_MAX)
        return;
    renderer->m_registryIndex = m_renderers.size();
    m_renderers.push_back(renderer);
}

void RenderSystem::Remove(Renderer* renderer)
{
    const std::size_t i = renderer->m_registryIndex;
    // An unregistered renderer holds SIZE_MAX and fails the range test.
    if (i >= m_renderers.size() || m_renderers[i] != renderer)
        return;
    // Removing A from [A, B, C] gives [C, B] with C's index now 0. The last entry replaces itself,
    // so SIZE_MAX must be written afterwards.
    m_renderers[i] = m_renderers.back();
    m_renderers[i]->m_registryIndex = i;
    m_renderers.pop_back();
    renderer->m_registryIndex = SIZE_MAX;
}

void RenderSystem::Add(Camera* camera)
{
    if (std::find(m_cameras.begin(), m_cameras.end(), camera) == m_cameras.end())
        m_cameras.push_back(camera);
}

void RenderSystem::Remove(Camera* camera) { std::erase(m_cameras, camera); }

void RenderSystem::Add(Light* light)
{
    if (std::find(m_lights.begin(), m_lights.end(), light) == m_lights.end())
        m_lights.push_back(light);
}

void RenderSystem::Remove(Light* light) { std::erase(m_lights, light); }
