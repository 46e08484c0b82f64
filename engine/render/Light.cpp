/*
 * Registers a light with its scene's RenderSystem when it is enabled and removes it on disable.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderSystem.h"
#include "engine/scene/Scene.h"

void Light::OnEnable()
{
    if (auto* system = RenderSystem::Of(scene()))
        system->Add(this);
}

void Light::OnDisable()
{
    if (auto* system = scene() ? scene()->GetSystem<RenderSystem>() : nullptr)
        system->Remove(this);
}
