#pragma once
// The scene's physics: colliders and bodies, the fixed-step simulation and the queries
// behind `Physics::`.
//
// Stepping: in PreUpdate the game time of the frame (scaled, so time scale 0 stops physics and
// 100 runs it faster) is added to an accumulator, and fixed steps of `fixedDeltaTime` (1/50 s)
// run while it lasts, at most `kMaxStepsPerFrame` a frame (the rest is dropped with a
// warning). One step:
//   1. bodies: pending forces and impulses, gravity, drag, constraints, then integration
//      (kinematic bodies take their MovePosition / MoveRotation)
//   2. contacts: each dynamic body is pushed out of the solid colliders it overlaps along the
//      axis of least penetration, loses its velocity into the surface and gets friction
//      against the surface's own motion; a few passes settle resting contacts (no stacking
//      precision is promised)
//   3. triggers: pairs of a trigger and another collider start, keep or end overlapping;
//      a pair is considered when one side has a rigid body or has moved since the previous
//      step (so a bag carried by a transform-moved belt fires triggers, and two static
//      colliders never do)
//   4. trigger events are delivered (enter, stay, exit), in creation order of the colliders
// Handlers may destroy, disable or reparent objects; a collider that is gone is skipped.
// What a step knows of each collider (shape, box, body, trigger or not) is kept for the next:
// a collider whose world placement goes stale or whose shape or trigger flag changes queues
// itself, and only those are looked at again, so a still scene costs little per collider.
//
// The first collider or body enabled in a scene adds the system.
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/physics/Shape.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneSystem.h"

class Collider;
class Rigidbody;
class Scene;

class PhysicsSystem : public SceneSystem {
public:
    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr int kMaxStepsPerFrame = 200;

    PhysicsSystem();
    ~PhysicsSystem() override;
    static PhysicsSystem* Of(Scene* scene);

    float fixedDeltaTime() const { return m_fixedDeltaTime; }
    void SetFixedDeltaTime(float dt);
    // Friction between bodies and surfaces (Coulomb coefficient).
    float friction() const { return m_friction; }
    void SetFriction(float friction) { m_friction = friction < 0 ? 0 : friction; }

    void PreUpdate() override;
    // One fixed step of `dt` seconds, events included.
    void Simulate(float dt);
    int stepCount() const { return m_stepCount; }

    const std::vector<Collider*>& colliders() const { return m_colliders; }
    const std::vector<Rigidbody*>& rigidbodies() const { return m_bodies; }

    // Queries (see Physics.h).
    bool Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers,
                 RaycastHit* hit) const;
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask,
                                       QueryTriggerInteraction triggers) const;
    bool SphereCast(const Ray& ray, float radius, float maxDistance, uint32_t layerMask,
                    QueryTriggerInteraction triggers, RaycastHit* hit) const;
    std::vector<Collider*> OverlapSphere(const glm::vec3& position, float radius, uint32_t layerMask,
                                         QueryTriggerInteraction triggers) const;

    // Engine side: called by the components' OnEnable / OnDisable.
    void Add(Collider* collider);
    void Remove(Collider* collider);
    void Add(Rigidbody* body);
    void Remove(Rigidbody* body);

private:
    struct Entry; // a collider's state for one step
    enum class TriggerPhase { Enter, Stay, Exit };
    struct TriggerEvent {
        TriggerPhase phase;
        Ref<Collider> trigger;
        Ref<Collider> other;
    };
    struct Pair {
        Collider* trigger;
        Collider* other;
        bool touching;
    };

    bool Accepts(const Collider* c, uint32_t layerMask, QueryTriggerInteraction triggers) const;
    void StepBodies(float dt);
    void ResolveContacts(std::vector<Entry>& entries, float dt);
    void FindTriggerPairs(const std::vector<Entry>& entries);
    void MarkRefreshed(std::size_t entry);
    void Deliver(const std::vector<TriggerEvent>& events);

    float m_fixedDeltaTime = kFixedDeltaTime;
    float m_friction = 0.6f;
    double m_accumulator = 0;
    int m_stepCount = 0;
    bool m_warnedDrop = false;
    std::vector<Collider*> m_colliders;                    // creation (serial) order
    std::vector<Rigidbody*> m_bodies;                      // registration order
    std::map<std::pair<uint64_t, uint64_t>, Pair> m_pairs; // (trigger serial, other serial)
    std::vector<TriggerEvent> m_events;
    // The colliders' step entries, in m_colliders order, kept between steps: a step refreshes
    // only the colliders queued since (moved, reshaped, made a trigger or not) unless the
    // colliders, the hierarchy or the bodies changed, when it makes them all again.
    std::vector<Entry> m_entries;
    std::vector<Bounds> m_boxes;                // the entries' boxes, close together for the trigger scan
    std::vector<std::size_t> m_triggerEntries;  // the entries of triggers
    std::vector<std::size_t> m_bodyEntries;     // the entries of colliders with a body
    std::vector<std::size_t> m_refreshed;       // the entries refreshed this step
    std::vector<std::size_t> m_refreshedBefore; // and in the previous step
    std::vector<Collider*> m_queued;
    bool m_entriesStale = true;
    uint64_t m_entriesHierarchyVersion = 0;
    uint64_t m_entriesBodiesVersion = 0;
    friend class Collider; // queues itself
};
