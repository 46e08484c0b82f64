/*
 * Runs the fixed-step simulation, raises trigger events and answers scene queries. Each frame's
 * time is cut into steps; a step moves the bodies, brings the per-collider entries up to date,
 * pushes solid shapes apart, compares trigger overlaps with the tracked pairs and lastly calls the
 * handlers. Entries and boxes share the order of m_colliders, which is creation order, and are
 * rebuilt when a collider is added or removed; otherwise only queued colliders and the shapes that
 * contacts push are read again. Queries walk the colliders themselves, so they see placements
 * changed since the last step.
 */
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ITriggerHandler.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace {
constexpr int kContactPasses = 4;             // pushing-out passes per step
constexpr int kPointIterations = 8;           // impulse iterations over a contact patch
constexpr float kSlop = 0.001f;               // penetration left in place so resting contacts persist
constexpr float kMoveTolerance = 1e-6f;       // below this a collider has not moved
constexpr float kSupportedSpinDamping = 2.0f; // per second, for bodies resting on something
constexpr float kContactMargin = 0.01f;       // corners this close to a surface already hold on it
constexpr float kBroadPhaseMargin = 0.5f;     // how far the passes may push a body in one step

// Gives 0 for a frozen axis and 1 for a free one, to multiply into a vector. The x, y and z flags
// are three neighbouring bits from firstBit up, so with only the second set the result is (1, 0,
// 1).
glm::vec3 FreezeMask(uint32_t constraints, uint32_t firstBit)
{
    return {(constraints & firstBit) ? 0.0f : 1.0f, (constraints & (firstBit << 1)) ? 0.0f : 1.0f,
            (constraints & (firstBit << 2)) ? 0.0f : 1.0f};
}

// The body's inverse inertia applied to a world torque; `inertia` is in the body's frame.
glm::vec3 InverseInertiaTimes(const glm::quat& rotation, const glm::vec3& inertia, const glm::vec3& torque)
{
    return rotation * ((glm::inverse(rotation) * torque) / inertia);
}

struct ContactPoint {
    glm::vec3 point;
    float gap; // distance left before touching (0 when inside)
    float normalImpulse = 0.0f;
    glm::vec3 frictionImpulse{0.0f};
};

// Where shape `a` (pushed along n) touches `b`: a box's corners inside b or within
// `kContactMargin` of it, a sphere's lowest point along -n, or failing those the point of b
// nearest to a's centre. Several corners hold a resting box steady on its face.
std::vector<ContactPoint> ContactPoints(const WorldShape& a, const WorldShape& b, const glm::vec3& n)
{
    if (a.kind == WorldShape::Kind::Sphere)
        return {{a.center - n * a.radius, 0.0f}};
    std::vector<ContactPoint> out;
    const glm::mat3 axes = glm::mat3_cast(a.rotation);
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i choose the sign on each axis: i = 5 (binary 101) is the corner
        // at +x, -y, +z.
        const glm::vec3 corner = a.center + axes[0] * (i & 1 ? a.halfExtents.x : -a.halfExtents.x) +
                                 axes[1] * (i & 2 ? a.halfExtents.y : -a.halfExtents.y) +
                                 axes[2] * (i & 4 ? a.halfExtents.z : -a.halfExtents.z);
        const float gap = Geometry::Distance(b, corner);
        if (gap <= kContactMargin)
            out.push_back({corner, gap});
    }
    // Happens when b touches the middle of a face, such as a large box resting on a small sphere:
    // no corner of a is near, so one point stands for the contact.
    if (out.empty())
        out.push_back({Geometry::ClosestPoint(b, a.center), 0.0f});
    return out;
}

// Contacts with a surface that does not give way: no bounce (a point may still close the
// gap it has left this step) and Coulomb friction against the surface's own velocity. The
// points are solved together by iterating impulses that accumulate per point and never pull,
// so a flat landing stops without spin and a body on an edge or a corner tips onto a face.
void SolveContactPatch(Rigidbody& body, const glm::mat3& inverseInertia, std::vector<ContactPoint>& points,
                       const glm::vec3& n, const glm::vec3& surfaceVelocity, float friction, float dt)
{
    const float invMass = 1.0f / body.mass();
    const glm::vec3 linearMask = FreezeMask(body.constraints(), FreezePositionX);
    const glm::vec3 angularMask = FreezeMask(body.constraints(), FreezeRotationX);
    // Velocity of the body's point at offset r as seen from the surface. Taking off the surface's
    // own velocity is what lets a moving belt carry a body: friction works towards the belt's
    // speed, not towards rest.
    auto velocityAt = [&](const glm::vec3& r) {
        return body.velocity() + glm::cross(body.angularVelocity(), r) - surfaceVelocity;
    };
    auto apply = [&](const glm::vec3& r, const glm::vec3& impulse) {
        body.SetVelocity(body.velocity() + impulse * invMass * linearMask);
        body.SetAngularVelocity(body.angularVelocity() + (inverseInertia * glm::cross(r, impulse)) * angularMask);
    };
    // The impulse along dir needed to change the point's speed in that direction by 1. For mass 2
    // pushed through its centre, k is 0.5 and the result 2. When frozen axes leave nothing to
    // move, k is 0 and so is the result, which gives no impulse instead of a division by zero.
    auto effectiveMass = [&](const glm::vec3& r, const glm::vec3& dir) {
        const glm::vec3 turn = glm::cross((inverseInertia * glm::cross(r, dir)) * angularMask, r);
        const float k = glm::dot(dir * linearMask, dir) * invMass + glm::dot(dir, turn);
        return k > 1e-9f ? 1.0f / k : 0.0f;
    };

    const glm::vec3 centre = body.position();
    for (ContactPoint& p : points) {
        p.normalImpulse = 0.0f;
        p.frictionImpulse = glm::vec3(0.0f);
    }
    for (int iteration = 0; iteration < kPointIterations; ++iteration) {
        for (ContactPoint& p : points) {
            const glm::vec3 r = p.point - centre;
            const float vn = glm::dot(velocityAt(r), n);
            // A point that still has a gap may approach just fast enough to close it in this step:
            // gap 0.005 at dt 0.02 allows -0.25.
            const float allowed = -p.gap / dt;
            // The clamp is on the total, not on this round's change, so a round may take back part
            // of an earlier impulse but the sum never pulls. With effective mass 2, gap 0 and vn
            // -3, the first total is 6 and the point's normal speed becomes 0.
            const float total = std::max(0.0f, p.normalImpulse + (allowed - vn) * effectiveMass(r, n));
            apply(r, n * (total - p.normalImpulse));
            p.normalImpulse = total;

            const glm::vec3 v = velocityAt(r);
            const glm::vec3 vt = v - n * glm::dot(v, n);
            const float speed = glm::length(vt);
            glm::vec3 wanted = p.frictionImpulse;
            if (speed > 1e-7f)
                wanted -= vt * effectiveMass(r, vt / speed);
            // Friction is bounded by the normal impulse gathered so far, which is why the normal
            // part is solved first. At friction 0.5 and normal impulse 4 the limit is 2, so a
            // wanted 5 is scaled to 2 with its direction kept.
            const float limit = friction * p.normalImpulse;
            const float size = glm::length(wanted);
            if (size > limit)
                wanted *= limit / size;
            apply(r, wanted - p.frictionImpulse);
            p.frictionImpulse = wanted;
        }
    }
}
} // namespace

// What a step knows of one collider. Entry i describes m_colliders[i] and m_boxes[i]; it outlives
// the step, so the fields of colliders that did not change are reused in the next one.
struct PhysicsSystem::Entry {
    Collider* collider;
    WorldShape shape;
    Bounds aabb;
    Rigidbody* body;
    bool dynamic;
    bool moved;
    glm::vec3 surfaceVelocity;
    bool trigger = false;
    bool refreshed = false; // its shape was made afresh this step
    // What the comparison with the previous step gives while the shape stays as it is (not
    // always "not moved": a rotation off unit length, or a NaN, never compares equal).
    bool stillMoved = false;
    glm::vec3 stillVelocity{0.0f};
};

PhysicsSystem::PhysicsSystem() = default;
PhysicsSystem::~PhysicsSystem() = default;

PhysicsSystem* PhysicsSystem::Of(Scene* scene)
{
    if (!scene)
        return nullptr;
    if (auto* system = scene->GetSystem<PhysicsSystem>())
        return system;
    return scene->AddSystem<PhysicsSystem>();
}

void PhysicsSystem::SetFixedDeltaTime(float dt)
{
    // Written as a negated comparison so that NaN is refused as well as zero and negative values.
    if (!(dt > 0.0f) || !std::isfinite(dt)) {
        Log::Error("Physics: fixed time step " + std::to_string(dt) + " is not positive; kept " +
                   std::to_string(m_fixedDeltaTime));
        return;
    }
    m_fixedDeltaTime = dt;
}

// ---------------------------------------------------------------------------------------
// Registration

void PhysicsSystem::Add(Collider* collider)
{
    if (collider->m_registered)
        return;
    collider->m_registered = true;
    collider->m_system = this;
    collider->gameObject()->AddWorldWatcher();
    m_entriesStale = true;
    // Taking the present placement as the last one means a collider does not count as moved just
    // because it was enabled.
    collider->m_lastShape = collider->worldShape();
    // Inserted by serial, so the order does not depend on when colliders were enabled; entries,
    // overlap results and hits at equal distance all follow it.
    auto at = std::lower_bound(m_colliders.begin(), m_colliders.end(), collider,
                               [](const Collider* a, const Collider* b) { return a->serial() < b->serial(); });
    m_colliders.insert(at, collider);
}

void PhysicsSystem::Remove(Collider* collider)
{
    if (!collider->m_registered)
        return;
    collider->m_registered = false;
    collider->m_system = nullptr;
    collider->gameObject()->RemoveWorldWatcher();
    // The queue holds bare pointers, so the collider must leave it now, before it can be
    // destroyed.
    if (collider->m_queued) {
        collider->m_queued = false;
        std::erase(m_queued, collider);
    }
    m_entriesStale = true;
    std::erase(m_colliders, collider);
    // These pairs go without an Exit event, and FindTriggerPairs can no longer reach the collider
    // through them.
    std::erase_if(m_pairs,
                  [collider](const auto& p) { return p.second.trigger == collider || p.second.other == collider; });
}

void PhysicsSystem::Add(Rigidbody* body)
{
    if (body->m_registered)
        return;
    body->m_registered = true;
    // attachedRigidbody accepts only registered bodies, so colliders must drop the body, or the
    // lack of one, that they looked up before.
    Collider::BodiesChanged();
    m_bodies.push_back(body);
}

void PhysicsSystem::Remove(Rigidbody* body)
{
    if (!body->m_registered)
        return;
    body->m_registered = false;
    Collider::BodiesChanged();
    std::erase(m_bodies, body);
}

// ---------------------------------------------------------------------------------------
// Stepping

void PhysicsSystem::PreUpdate()
{
    // Time left over is carried to the next frame: a frame of 0.05 at a step of 0.02 runs two
    // steps and keeps 0.01.
    m_accumulator += Time::deltaTime();
    int steps = 0;
    // The small tolerance lets a step run when rounding has left the sum a hair short.
    while (m_accumulator >= m_fixedDeltaTime - 1e-9) {
        // Reached only when another step is still due after the limit. The backlog is thrown away,
        // since carrying it over would load the next frames with it as well; the warning is given
        // once.
        if (steps == kMaxStepsPerFrame) {
            if (!m_warnedDrop) {
                m_warnedDrop = true;
                Log::Warning("Physics: frame of more than " + std::to_string(kMaxStepsPerFrame) +
                             " fixed steps; the rest of the frame's time is not simulated");
            }
            m_accumulator = 0;
            break;
        }
        Simulate(m_fixedDeltaTime);
        m_accumulator -= m_fixedDeltaTime;
        ++steps;
    }
}

void PhysicsSystem::Simulate(float dt)
{
    ++m_stepCount;
    // Bodies move first: their new transforms queue their colliders, which the code below then
    // reads.
    StepBodies(dt);

    std::vector<Entry>& entries = m_entries;
    const uint64_t hierarchy = GameObject::hierarchyVersion();
    const uint64_t bodies = Collider::s_bodiesVersion;
    // Starts true on a rebuild because the trigger list holds entry indices, which can shift even
    // if no flag changed.
    bool triggersChanged = m_entriesStale;
    // Against the shape of the previous step: a collider that was not queued has not changed.
    auto refresh = [&](std::size_t i, const WorldShape& last) {
        Entry& e = entries[i];
        e.shape = e.collider->worldShape();
        e.aabb = m_boxes[i] = e.collider->worldBounds();
        const bool trigger = e.collider->isTrigger();
        triggersChanged |= trigger != e.trigger;
        e.trigger = trigger;
        MarkRefreshed(i);
        e.moved = !e.shape.SameAs(last, kMoveTolerance);
        // A collider moved by its transform or by a kinematic body gets the speed of its centre as
        // surface velocity: 0.04 in a step of 0.02 is 2 per second. Dynamic bodies get zero, as
        // contacts between them use the bodies' own velocities.
        e.surfaceVelocity = e.dynamic ? glm::vec3(0.0f) : (e.shape.center - last.center) / dt;
        // Comparing the shape with itself finds out once what an unchanged collider yields in
        // later steps, so settle can restore it without reading the shape again.
        e.stillMoved = !e.shape.SameAs(e.shape, kMoveTolerance);
        e.stillVelocity = (e.shape.center - e.shape.center) / dt;
    };
    // Back to what a collider that does not change compares as.
    auto settle = [&entries](std::size_t i) {
        Entry& e = entries[i];
        e.dynamic = e.body && !e.body->isKinematic();
        e.refreshed = false;
        e.moved = e.stillMoved;
        e.surfaceVelocity = e.dynamic ? glm::vec3(0.0f) : e.stillVelocity;
    };
    auto listBodies = [this, &entries] {
        m_bodyEntries.clear();
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].body)
                m_bodyEntries.push_back(i);
    };
    m_refreshed.clear();
    if (m_entriesStale) {
        entries.clear();
        entries.resize(m_colliders.size());
        m_boxes.resize(m_colliders.size());
        for (std::size_t i = 0; i < m_colliders.size(); ++i) {
            Collider* c = m_colliders[i];
            c->m_entryIndex = i;
            c->m_queued = false;
            Entry& e = entries[i];
            e.collider = c;
            e.body = c->attachedRigidbody();
            e.dynamic = e.body && !e.body->isKinematic();
            // The old entries are gone, so movement is measured from the shape kept on the
            // collider itself.
            refresh(i, c->m_lastShape);
        }
        listBodies();
        m_queued.clear();
        m_entriesStale = false;
    } else {
        // A changed hierarchy or set of bodies can give any collider another owner, so all of them
        // are looked up again.
        if (hierarchy != m_entriesHierarchyVersion || bodies != m_entriesBodiesVersion) {
            for (std::size_t i = 0; i < entries.size(); ++i) {
                entries[i].body = entries[i].collider->attachedRigidbody();
                settle(i);
            }
            listBodies();
        } else {
            // Only what the previous step refreshed, and the bodies (one may have turned
            // kinematic), differ from a collider that does not change.
            for (std::size_t i : m_refreshedBefore)
                settle(i);
            for (std::size_t i : m_bodyEntries)
                settle(i);
        }
        // A collider queued during this loop (none should be) waits for the next step.
        std::vector<Collider*> queued;
        queued.swap(m_queued);
        for (Collider* c : queued) {
            c->m_queued = false;
            // A copy, because refresh overwrites the entry's shape before comparing.
            const WorldShape last = entries[c->m_entryIndex].shape;
            refresh(c->m_entryIndex, last);
        }
        queued.clear();
        if (m_queued.empty())
            m_queued.swap(queued); // keeps the memory
    }
    m_entriesHierarchyVersion = hierarchy;
    m_entriesBodiesVersion = bodies;
    if (triggersChanged) {
        m_triggerEntries.clear();
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].trigger)
                m_triggerEntries.push_back(i);
    }

    ResolveContacts(entries, dt);
    FindTriggerPairs(entries);
    // Stored after the contacts, so that a rebuild in the next step measures movement from where
    // the shapes ended up.
    for (std::size_t i : m_refreshed)
        entries[i].collider->m_lastShape = entries[i].shape;
    m_refreshedBefore.swap(m_refreshed);

    // Delivery comes last and works on its own list: handlers may enable, disable or destroy
    // colliders, which changes the pairs and the queue.
    std::vector<TriggerEvent> events;
    events.swap(m_events);
    Deliver(events);
}

void PhysicsSystem::MarkRefreshed(std::size_t i)
{
    // The flag keeps an index in the list once, though contact passes may refresh the same shape
    // many times.
    if (!m_entries[i].refreshed) {
        m_entries[i].refreshed = true;
        m_refreshed.push_back(i);
    }
}

void PhysicsSystem::StepBodies(float dt)
{
    const glm::vec3 g = Physics::gravity();
    for (Rigidbody* b : m_bodies) {
        Transform* t = b->transform();
        // Requested moves are placed directly, for kinematic and dynamic bodies alike, and are
        // used up by one step.
        if (b->m_hasMovePosition)
            t->SetPosition(b->m_movePosition);
        if (b->m_hasMoveRotation)
            t->SetRotation(b->m_moveRotation);
        b->m_hasMovePosition = b->m_hasMoveRotation = false;

        if (!b->isKinematic()) {
            const float invMass = 1.0f / b->mass();
            glm::vec3 v = b->m_velocity;
            // Forces and accelerations act over dt, impulses and velocity changes at once; only
            // forces and impulses are divided by mass. At mass 2, a force of 10 over 0.02 adds
            // 0.1, an impulse of 10 adds 5.
            v += (b->m_force * invMass + b->m_acceleration + (b->useGravity() ? g : glm::vec3(0.0f))) * dt;
            v += b->m_impulse * invMass + b->m_deltaVelocity;
            glm::vec3 w = b->m_angularVelocity;
            if (b->m_torque != glm::vec3(0.0f) || b->m_angularImpulse != glm::vec3(0.0f))
                w += InverseInertiaTimes(b->rotation(), b->inertiaTensor(), b->m_torque * dt + b->m_angularImpulse);
            w += b->m_angularAcceleration * dt + b->m_deltaAngular;

            // The clamp makes heavy drag stop the body rather than reverse it: at dt 0.02, drag 2
            // leaves 0.96 of the speed and drag 60 leaves none.
            v *= std::max(0.0f, 1.0f - b->drag() * dt);
            w *= std::max(0.0f, 1.0f - b->angularDrag() * dt);
            v *= FreezeMask(b->constraints(), FreezePositionX);
            w *= FreezeMask(b->constraints(), FreezeRotationX);
            const float spin = glm::length(w);
            if (spin > b->maxAngularVelocity())
                w *= b->maxAngularVelocity() / spin;

            b->m_velocity = v;
            b->m_angularVelocity = w;
            // Uses the velocity just updated, not the one from before the step, which keeps the
            // motion steadier: from rest under -9.81 for 0.02 the speed becomes -0.1962 and the
            // drop 0.003924.
            t->SetPosition(t->position() + v * dt);
            const float angle = glm::length(w) * dt;
            // The new turn goes on the left, as w is in world axes; the test avoids dividing by a
            // zero length.
            if (angle > 0.0f)
                t->SetRotation(glm::angleAxis(angle, w / glm::length(w)) * t->rotation());
        }
        // Cleared for kinematic bodies as well, so what was added while kinematic does not burst
        // out when the body turns dynamic.
        b->m_force = b->m_acceleration = b->m_impulse = b->m_deltaVelocity = glm::vec3(0.0f);
        b->m_torque = b->m_angularAcceleration = b->m_angularImpulse = b->m_deltaAngular = glm::vec3(0.0f);
    }
}

// Pushes the solid shapes of dynamic bodies out of what they overlap, in several passes because
// one push can cause another overlap. Two dynamic bodies share the push and the velocity change;
// anything else does not give way, and the body takes all of it.
void PhysicsSystem::ResolveContacts(std::vector<Entry>& entries, float dt)
{
    // The dynamic bodies, each with the solid colliders that belong to it.
    std::vector<Rigidbody*> bodies;
    std::vector<std::vector<std::size_t>> shapesOf;
    for (std::size_t i : m_bodyEntries) {
        const Entry& e = entries[i];
        if (!e.dynamic || e.trigger)
            continue;
        auto it = std::find(bodies.begin(), bodies.end(), e.body);
        int index = static_cast<int>(it - bodies.begin());
        if (it == bodies.end()) {
            bodies.push_back(e.body);
            shapesOf.emplace_back();
        }
        shapesOf[static_cast<std::size_t>(index)].push_back(i);
    }
    if (bodies.empty())
        return;
    // -1 marks entries that no contact moves: static and kinematic colliders, and triggers.
    std::vector<int> bodyOf(entries.size(), -1);
    for (std::size_t bi = 0; bi < shapesOf.size(); ++bi)
        for (std::size_t i : shapesOf[bi])
            bodyOf[i] = static_cast<int>(bi);

    // A push moves the whole body, so all its solid shapes and their boxes are read again before
    // the next pair is tested.
    auto refresh = [&](int body) {
        for (std::size_t i : shapesOf[static_cast<std::size_t>(body)]) {
            entries[i].shape = entries[i].collider->worldShape();
            entries[i].aabb = m_boxes[i] = entries[i].collider->worldBounds();
            MarkRefreshed(i);
        }
    };
    auto move = [&](int body, glm::vec3 delta) {
        Rigidbody* b = bodies[static_cast<std::size_t>(body)];
        delta *= FreezeMask(b->constraints(), FreezePositionX);
        if (delta == glm::vec3(0.0f))
            return;
        b->transform()->SetPosition(b->transform()->position() + delta);
        refresh(body);
    };

    // Rotations do not change while contacts are solved: world inverse inertias hold.
    std::vector<glm::mat3> inverseInertias;
    for (Rigidbody* b : bodies) {
        const glm::mat3 r = glm::mat3_cast(b->rotation());
        const glm::vec3 inv = 1.0f / b->inertiaTensor();
        inverseInertias.push_back(r * glm::mat3(inv.x, 0, 0, 0, inv.y, 0, 0, 0, inv.z) * glm::transpose(r));
    }
    // Broad phase, once per step: what each body shape may touch while the passes push it.
    std::vector<std::vector<std::size_t>> candidates(entries.size());
    for (int bi = 0; bi < static_cast<int>(bodies.size()); ++bi)
        for (std::size_t si : shapesOf[static_cast<std::size_t>(bi)]) {
            Bounds reach = entries[si].aabb;
            reach.extents += glm::vec3(kBroadPhaseMargin);
            for (std::size_t oi = 0; oi < entries.size(); ++oi) {
                const Entry& other = entries[oi];
                const int otherBody = bodyOf[oi];
                if (otherBody == bi || other.trigger)
                    continue;
                if (other.dynamic && otherBody < bi)
                    continue; // that body handles the pair
                if (reach.Intersects(other.aabb))
                    candidates[si].push_back(oi);
            }
        }

    // Marks bodies that some contact pushes mostly upwards; for a unit normal, n.y above 0.5 is
    // within 60 degrees of straight up. Their spin is damped at the end, by a factor of 0.96 at dt
    // 0.02.
    std::vector<bool> supported(bodies.size(), false);
    for (int pass = 0; pass < kContactPasses; ++pass) {
        bool any = false;
        for (int bi = 0; bi < static_cast<int>(bodies.size()); ++bi) {
            Rigidbody* body = bodies[static_cast<std::size_t>(bi)];
            for (std::size_t si : shapesOf[static_cast<std::size_t>(bi)]) {
                for (std::size_t oi : candidates[si]) {
                    Entry& other = entries[oi];
                    const int otherBody = bodyOf[oi];
                    // The candidates were found with widened boxes before any push, so the current
                    // boxes are tested first.
                    if (!entries[si].aabb.Intersects(other.aabb))
                        continue;
                    auto pen = Geometry::Penetrate(entries[si].shape, other.shape);
                    if (!pen || pen->depth <= kSlop)
                        continue;
                    any = true;
                    const glm::vec3 n = pen->normal;
                    const float correction = pen->depth - kSlop;
                    if (n.y > 0.5f)
                        supported[static_cast<std::size_t>(bi)] = true;

                    if (other.dynamic) {
                        Rigidbody* ob = bodies[static_cast<std::size_t>(otherBody)];
                        if (-n.y > 0.5f)
                            supported[static_cast<std::size_t>(otherBody)] = true;
                        const float wa = 1.0f / body->mass(), wb = 1.0f / ob->mass();
                        // The lighter body moves farther: masses 1 and 3 give shares of 0.75 and
                        // 0.25.
                        const float share = wa / (wa + wb);
                        move(bi, n * correction * share);
                        move(otherBody, -n * correction * (1.0f - share));
                        const glm::vec3 rel = body->m_velocity - ob->m_velocity;
                        const float vn = glm::dot(rel, n);
                        if (vn < 0.0f) {
                            // This impulse takes away just the closing speed, without bounce. With
                            // masses 1 and 3 and vn -4, j is 3: the first body gains 3 along n,
                            // the other loses 1, and the closing speed of 4 is gone.
                            const float j = -vn / (wa + wb);
                            body->m_velocity += n * (j * wa);
                            ob->m_velocity -= n * (j * wb);
                            const glm::vec3 relAfter = body->m_velocity - ob->m_velocity;
                            const glm::vec3 vt = relAfter - n * glm::dot(relAfter, n);
                            const float speed = glm::length(vt);
                            if (speed > 0.0f) {
                                // The first term is the impulse that would stop the sliding
                                // altogether, the second the Coulomb limit; the smaller one is
                                // used, so friction never reverses the slide.
                                const float jt = std::min(speed / (wa + wb), m_friction * j);
                                body->m_velocity -= vt / speed * (jt * wa);
                                ob->m_velocity += vt / speed * (jt * wb);
                            }
                        }
                        continue;
                    }

                    // Velocities once per step; later passes only finish pushing out.
                    if (pass > 0) {
                        move(bi, n * correction);
                        continue;
                    }
                    move(bi, n * correction);
                    auto points = ContactPoints(entries[si].shape, other.shape, n);
                    SolveContactPatch(*body, inverseInertias[static_cast<std::size_t>(bi)], points, n,
                                      other.surfaceVelocity, m_friction, dt);
                }
            }
        }
        if (!any)
            break;
    }
    // Contacts give no torque here; a resting body's spin dies down instead.
    for (std::size_t i = 0; i < bodies.size(); ++i)
        if (supported[i])
            bodies[i]->m_angularVelocity *= std::max(0.0f, 1.0f - kSupportedSpinDamping * dt);
}

// Clears the touching mark of each tracked pair, sets it again for those that still overlap and
// lets the rest exit. A new pair enters, a known one stays. Exits are queued after the step's
// enters and stays.
void PhysicsSystem::FindTriggerPairs(const std::vector<Entry>& entries)
{
    for (auto& [key, pair] : m_pairs)
        pair.touching = false;

    const std::size_t count = entries.size();
    for (std::size_t ti : m_triggerEntries) {
        const Entry& t = entries[ti];
        for (std::size_t oi = 0; oi < count; ++oi) {
            // Not overlapping boxes: not touching (a tracked pair exits below).
            if (!t.aabb.Intersects(m_boxes[oi]))
                continue;
            const Entry& o = entries[oi];
            if (o.collider == t.collider || o.collider->gameObject() == t.collider->gameObject())
                continue;
            if (t.body && t.body == o.body)
                continue;
            // Two triggers make one pair, keyed by the older one.
            if (o.trigger && o.collider->serial() < t.collider->serial())
                continue;
            const auto key = std::make_pair(t.collider->serial(), o.collider->serial());
            auto it = m_pairs.find(key);
            const bool tracked = it != m_pairs.end();
            // A new pair needs a body or a movement on one side: two static colliders that simply
            // lie in each other start nothing. A tracked pair skips this test and goes on staying
            // while both are still.
            if (!tracked && !t.body && !o.body && !t.moved && !o.moved)
                continue;
            if (!Geometry::Overlap(t.shape, o.shape))
                continue;
            if (tracked) {
                it->second.touching = true;
                m_events.push_back({TriggerPhase::Stay, t.collider, o.collider});
            } else {
                m_pairs.emplace(key, Pair{t.collider, o.collider, true});
                m_events.push_back({TriggerPhase::Enter, t.collider, o.collider});
            }
        }
    }

    for (auto it = m_pairs.begin(); it != m_pairs.end();) {
        if (!it->second.touching) {
            m_events.push_back({TriggerPhase::Exit, it->second.trigger, it->second.other});
            it = m_pairs.erase(it);
        } else {
            ++it;
        }
    }
}

// Tells both sides of each event, in the order raised: first the handlers around the trigger, then
// those around the other collider. Handlers can destroy components and colliders, so these are
// checked again before every call.
void PhysicsSystem::Deliver(const std::vector<TriggerEvent>& events)
{
    struct Target {
        ITriggerHandler* handler;
        std::weak_ptr<void> watch;
    };
    auto targetsOf = [](Collider* c) {
        std::vector<Target> out;
        auto collect = [&out](GameObject* o) {
            // The handlers are listed before the first call, so that a call which adds or removes
            // components does not change the list being walked.
            for (const auto& component : o->components())
                if (auto* h = dynamic_cast<ITriggerHandler*>(component.get()); h && !component->IsDestroyed())
                    out.push_back({h, component->LifeWatch()});
        };
        collect(c->gameObject());
        // A body on the collider's own object is already covered by the first collect; taking it
        // again would call its handlers twice.
        if (Rigidbody* body = c->attachedRigidbody(); body && body->gameObject() != c->gameObject())
            collect(body->gameObject());
        return out;
    };
    auto call = [](ITriggerHandler* h, TriggerPhase phase, Collider* other) {
        switch (phase) {
        case TriggerPhase::Enter: h->OnTriggerEnter(other); break;
        case TriggerPhase::Stay: h->OnTriggerStay(other); break;
        case TriggerPhase::Exit: h->OnTriggerExit(other); break;
        }
    };
    for (const TriggerEvent& e : events) {
        for (int side = 0; side < 2; ++side) {
            Collider* self = side == 0 ? e.trigger.get() : e.other.get();
            Collider* other = side == 0 ? e.other.get() : e.trigger.get();
            // With either collider gone neither side has a partner to report, so the whole event
            // is dropped.
            if (!self || !other)
                break;
            for (const Target& target : targetsOf(self)) {
                if (target.watch.expired() || !e.trigger.get() || !e.other.get())
                    continue;
                call(target.handler, e.phase, other);
            }
        }
    }
}

// ---------------------------------------------------------------------------------------
// Queries

bool PhysicsSystem::Accepts(const Collider* c, uint32_t layerMask, QueryTriggerInteraction triggers) const
{
    const int layer = c->layer();
    // The range test comes before the shift, as shifting a 32-bit value by a negative count or by
    // 32 and more is undefined. A mask of binary 101 takes layers 0 and 2.
    if (layer < 0 || layer > 31 || !(layerMask & (1u << layer)))
        return false;
    if (c->isTrigger()) {
        if (triggers == QueryTriggerInteraction::Ignore)
            return false;
        if (triggers == QueryTriggerInteraction::UseGlobal && !Physics::queriesHitTriggers())
            return false;
    }
    return true;
}

std::vector<RaycastHit> PhysicsSystem::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask,
                                                  QueryTriggerInteraction triggers) const
{
    std::vector<RaycastHit> hits;
    // A NaN distance fails the comparison and is refused along with negative ones; infinity
    // passes.
    if (glm::length(ray.direction) <= 0.0f || !(maxDistance >= 0.0f))
        return hits;
    for (Collider* c : m_colliders) {
        if (!Accepts(c, layerMask, triggers))
            continue;
        if (auto cast = Geometry::Raycast(c->worldShape(), ray.origin, ray.direction, maxDistance))
            hits.push_back(RaycastHit{cast->point, cast->normal, cast->distance, c});
    }
    // Stable, so hits at equal distance stay in creation order.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

bool PhysicsSystem::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers,
                            RaycastHit* hit) const
{
    if (glm::length(ray.direction) <= 0.0f || !(maxDistance >= 0.0f))
        return false;
    bool found = false;
    RaycastHit best;
    for (Collider* c : m_colliders) {
        if (!Accepts(c, layerMask, triggers))
            continue;
        // After the first hit only nearer ones matter, so the best distance becomes the limit. On
        // a tie the strict comparison keeps the older collider.
        auto cast = Geometry::Raycast(c->worldShape(), ray.origin, ray.direction, found ? best.distance : maxDistance);
        if (cast && (!found || cast->distance < best.distance)) {
            best = RaycastHit{cast->point, cast->normal, cast->distance, c};
            found = true;
        }
    }
    if (found && hit)
        *hit = best;
    return found;
}

bool PhysicsSystem::SphereCast(const Ray& ray, float radius, float maxDistance, uint32_t layerMask,
                               QueryTriggerInteraction triggers, RaycastHit* hit) const
{
    if (glm::length(ray.direction) <= 0.0f || !(maxDistance >= 0.0f))
        return false;
    radius = std::fabs(radius);
    bool found = false;
    RaycastHit best;
    for (Collider* c : m_colliders) {
        if (!Accepts(c, layerMask, triggers))
            continue;
        const WorldShape shape = c->worldShape();
        const float limit = found ? best.distance : maxDistance;
        // Cheap rejection: the swept sphere's box against the collider's box.
        if (std::isfinite(limit)) {
            Bounds sweep = Bounds::FromMinMax(glm::min(ray.origin, ray.GetPoint(limit)),
                                              glm::max(ray.origin, ray.GetPoint(limit)));
            sweep.extents += glm::vec3(radius);
            if (!sweep.Intersects(shape.Aabb()))
                continue;
        }
        auto cast = Geometry::SphereCast(shape, ray.origin, radius, ray.direction, limit);
        if (cast && (!found || cast->distance < best.distance)) {
            best = RaycastHit{cast->point, cast->normal, cast->distance, c};
            found = true;
        }
    }
    if (found && hit)
        *hit = best;
    return found;
}

std::vector<Collider*> PhysicsSystem::OverlapSphere(const glm::vec3& position, float radius, uint32_t layerMask,
                                                    QueryTriggerInteraction triggers) const
{
    std::vector<Collider*> out;
    radius = std::fabs(radius);
    // The distance is 0 for a point inside a shape, so even a radius of 0 finds the colliders that
    // contain the position.
    for (Collider* c : m_colliders)
        if (Accepts(c, layerMask, triggers) && Geometry::Distance(c->worldShape(), position) <= radius)
            out.push_back(c);
    return out;
}
