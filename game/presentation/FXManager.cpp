/*
 * Looks up an effect's template by id, instantiates it either at a world position or under a given
 * parent, and passes the copy to Finish, which checks it and sets how it ends.
 */
#include "game/presentation/FXManager.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/Scene.h"

const Template* FXManager::GetParticleTemplate(ParticleId id) const
{
    // The list is searched in order, so with duplicate ids the first entry counts, even if its
    // template is null.
    for (const ParticleData& data : m_particlesList)
        if (data.m_id == id)
            return data.m_template;
    return nullptr;
}

ParticleSystem* FXManager::CreateParticle(ParticleId id, const glm::vec3& position, bool selfDestruct)
{
    const Template* source = GetParticleTemplate(id);
    Scene* s = scene();
    if (!source || !s)
        return nullptr;
    GameObject* copy = s->Instantiate(*source, position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), gameObject());
    return Finish(copy, selfDestruct);
}

ParticleSystem* FXManager::CreateParticle(ParticleId id, Transform* parent, const glm::vec3& localPosition,
                                          bool selfDestruct)
{
    const Template* source = GetParticleTemplate(id);
    Scene* s = scene();
    if (!source || !s)
        return nullptr;
    GameObject* copy = s->Instantiate(*source);
    // Parented first, so that the position, scale and rotation set below are relative to the new
    // parent.
    copy->SetParent(parent ? parent->gameObject() : nullptr, false);
    Transform* t = copy->transform();
    t->SetLocalPosition(localPosition);
    t->SetLocalScale(glm::vec3(1.0f));
    t->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    return Finish(copy, selfDestruct);
}

ParticleSystem* FXManager::Finish(GameObject* copy, bool selfDestruct) const
{
    auto* system = copy->GetComponent<ParticleSystem>();
    if (!system) {
        Log::Error("[FXManager] particle template '" + copy->name() + "' has no ParticleSystem on its root");
        // The caller gets null and could not remove the copy itself.
        Destroy(copy);
        return nullptr;
    }
    // Without selfDestruct the stop action stays as the template has it, and the caller looks
    // after the effect.
    if (selfDestruct)
        system->main().stopAction = ParticleSystemStopAction::Destroy;
    return system;
}
