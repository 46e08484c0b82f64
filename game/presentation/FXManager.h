#pragma once
// A table of particle effects, instantiated by identifier. The table is a scene value
// (m_particlesList); each entry's template must have a ParticleSystem on its root.
//
// CreateParticle answers the new system's root ParticleSystem, or null when the identifier
// has no entry (or its template has no particle system, which is reported and the copy
// removed). With `selfDestruct` the copy destroys itself once it has stopped and its last
// particle has died, so only effects that stop by themselves (not looping) should use it.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/EnumNames.h"
#include "game/core/SingletonMB.h"

class ParticleSystem;
class Template;
class Transform;

#define PARTICLE_ID_LIST(X)                                                                                            \
    X(EXPLOSION, 0)                                                                                                    \
    X(FIREWORK, 1)
enum class ParticleId : int32_t { PARTICLE_ID_LIST(ENUM_MEMBER) };

NAMED_ENUM(ParticleId, PARTICLE_ID_LIST);
#undef PARTICLE_ID_LIST

struct ParticleData {
    ParticleId m_id = ParticleId::EXPLOSION;
    const Template* m_template = nullptr; // a particle-system template
};

class FXManager : public SingletonMB<FXManager> {
public:
    std::vector<ParticleData> m_particlesList;

    // At world `position`, without rotation, as a child of this manager.
    ParticleSystem* CreateParticle(ParticleId id, const glm::vec3& position, bool selfDestruct);
    // Under `parent` (the scene root when null) at `localPosition`, with local scale one
    // and no local rotation.
    ParticleSystem* CreateParticle(ParticleId id, Transform* parent, const glm::vec3& localPosition, bool selfDestruct);
    // The template of the first entry with that identifier, or null.
    const Template* GetParticleTemplate(ParticleId id) const;

private:
    ParticleSystem* Finish(GameObject* copy, bool selfDestruct) const;
};
