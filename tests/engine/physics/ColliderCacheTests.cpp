// A collider keeps its world shape, its box and its body between changes: every way of moving
// the objects above it, changing its own description or the bodies around it must show at
// once in what it reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"

namespace {
// Root (a body) > Mid > Leaf (a box and a sphere); Carrier (a body) stands apart.
struct Rig {
    // Has to stay the first member: the objects below are created from it by their initialisers,
    // which run in order of declaration.
    Scene scene;
    GameObject* root = scene.CreateObject("Root");
    GameObject* mid = root->CreateChild("Mid");
    GameObject* leaf = mid->CreateChild("Leaf");
    GameObject* carrier = scene.CreateObject("Carrier");
    BoxCollider* box = nullptr;
    SphereCollider* sphere = nullptr;

    Rig()
    {
        // Kinematic and without gravity, so that the only movement is the one a change makes.
        for (GameObject* o : {root, carrier}) {
            auto* body = o->AddComponent<Rigidbody>();
            body->SetIsKinematic(true);
            body->SetUseGravity(false);
        }
        // Away from the root, so that moving Mid under the carrier changes the colliders' place as
        // well as their body.
        carrier->transform()->SetPosition({-6, 2, 0});
        mid->transform()->SetLocalPosition({0, 1, 0});
        // Puts Leaf at (1, 1, 0) in the world; with the box's centre offset of (0, 0, 1) the box
        // starts at (1, 1, 1).
        leaf->transform()->SetLocalPosition({1, 0, 0});
        box = leaf->AddComponent<BoxCollider>();
        box->SetCenter({0, 0, 1});
        box->SetSize({1, 2, 3});
        sphere = leaf->AddComponent<SphereCollider>();
        sphere->SetRadius(0.25f);
    }
};

struct Change {
    // Shown in the trace, so that a failure tells which row it came from.
    const char* name;
    std::function<void(Rig&)> apply;
    const char* body; // the object that should own the colliders' body, "" for none
};

bool Near(const glm::vec3& a, const glm::vec3& b) { return glm::length(a - b) < 1e-4f; }

// The world matrix, rotation and scale composed from the local values up the chain.
struct Composed {
    glm::mat4 matrix{1.0f};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1.0f};
};
// Works only from local values and keeps nothing, so it cannot share a stale world value with the
// colliders it is compared with. Scales are simply multiplied per axis, which is exact as long as
// no rotation sits below an uneven scale; no row of the table combines the two.
Composed Compose(const GameObject* o)
{
    Composed c;
    // Goes from the object up to the top, so each parent is multiplied in on the left of what has
    // been gathered. Within one level the scale applies first, then the rotation, then the
    // translation.
    for (; o; o = o->parent()) {
        const Transform& t = *o->transform();
        c.matrix = glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                   glm::scale(glm::mat4(1.0f), t.localScale()) * c.matrix;
        c.rotation = t.localRotation() * c.rotation;
        c.scale = t.localScale() * c.scale;
    }
    return c;
}

// Gives "" when there is no body, to match the table's entry for none.
std::string BodyName(const Collider& c)
{
    const Rigidbody* body = c.attachedRigidbody();
    return body ? body->gameObject()->name() : "";
}
} // namespace

TEST(ColliderCache, EveryChangeShowsAtOnceInShapeBoundsAndBody)
{
    // Each row is one way for kept values to go out of date: a transform at each level of the
    // chain, the collider's own settings, the hierarchy, and the bodies above it.
    const Change changes[] = {
        {"grandparent moved",
         [](Rig& r) {
             r.root->transform()->SetPosition({3, 0, -2});
         },
         "Root"},
        {"grandparent turned",
         [](Rig& r) {
             // Takes the box's centre from (1, 1, 1) to (-1, 1, 1), and its bounds have to turn
             // with it.
             r.root->transform()->SetLocalEulerAngles({0, 0, 90});
         },
         "Root"},
        {"parent scaled",
         [](Rig& r) {
             // An uneven scale tells the two shapes apart. The box's centre goes to (2, 1, 0.5)
             // and its half extents to (1, 1, 0.75), axis by axis, while the sphere takes the
             // largest factor: 0.25 * 2 = 0.5.
             r.mid->transform()->SetLocalScale({2, 1, 0.5f});
         },
         "Root"},
        {"own object turned",
         [](Rig& r) {
             r.leaf->transform()->Rotate({0, 45, 0});
         },
         "Root"},
        {"centres changed",
         [](Rig& r) {
             r.box->SetCenter({0, -1, 0});
             r.sphere->SetCenter({2, 0, 0});
         },
         "Root"},
        {"size and radius changed",
         [](Rig& r) {
             r.box->SetSize({4, 1, 1});
             r.sphere->SetRadius(1.5f);
         },
         "Root"},
        {"parent moved under another body", [](Rig& r) { r.mid->SetParent(r.carrier, false); }, "Carrier"},
        {"a nearer body added", [](Rig& r) { r.mid->AddComponent<Rigidbody>()->SetUseGravity(false); }, "Mid"},
        {"the body disabled", [](Rig& r) { r.root->GetComponent<Rigidbody>()->SetEnabled(false); }, ""},
        {"the body destroyed",
         [](Rig& r) {
             r.scene.Destroy(r.root->GetComponent<Rigidbody>());
             // The frame lets the destruction take effect before the checks; its zero length means
             // no time passes for anything else.
             r.scene.Frame(0.0f);
         },
         ""},
        {"taken out to the top", [](Rig& r) { r.leaf->SetParent(nullptr, true); }, ""},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        Time::Reset();
        // A new rig for each row, so that no change builds on the one before.
        Rig rig;
        // Read once, so that everything is kept.
        EXPECT_TRUE(Near(rig.box->worldShape().center, {1, 1, 1}));
        // Without these reads nothing would have been kept before the change, and a stale value
        // could not show up below.
        EXPECT_TRUE(Near(rig.sphere->bounds().extents, glm::vec3(0.25f)));
        EXPECT_EQ(BodyName(*rig.box), "Root");
        EXPECT_EQ(BodyName(*rig.sphere), "Root");

        // No frame is run between the change and the checks, except inside the row that destroys
        // the body, so the next read alone has to bring the new values.
        change.apply(rig);

        // What the colliders give when made afresh from the local values.
        const Composed w = Compose(rig.leaf);
        // Sizes take the scale without its sign, so a mirrored object would still have positive
        // extents and radius.
        const glm::vec3 scale = glm::abs(w.scale);
        const auto at = [&w](const glm::vec3& local) { return glm::vec3(w.matrix * glm::vec4(local, 1.0f)); };
        const WorldShape& box = rig.box->worldShape();
        EXPECT_TRUE(Near(box.center, at(rig.box->center())));
        // A quaternion and its negative are the same rotation, so a dot product of either 1 or -1
        // means they agree.
        EXPECT_NEAR(std::abs(glm::dot(box.rotation, w.rotation)), 1.0f, 1e-5f);
        EXPECT_TRUE(Near(box.halfExtents, rig.box->size() * scale * 0.5f));
        // The shape was compared with fresh values above, so bounds that match it must have been
        // brought up to date too.
        EXPECT_TRUE(Near(rig.box->bounds().center, box.Aabb().center));
        EXPECT_TRUE(Near(rig.box->bounds().extents, box.Aabb().extents));
        const WorldShape& sphere = rig.sphere->worldShape();
        EXPECT_TRUE(Near(sphere.center, at(rig.sphere->center())));
        EXPECT_NEAR(sphere.radius, rig.sphere->radius() * std::max({scale.x, scale.y, scale.z}), 1e-5f);
        EXPECT_TRUE(Near(rig.sphere->bounds().extents, glm::vec3(sphere.radius)));
        EXPECT_EQ(BodyName(*rig.box), change.body);
        EXPECT_EQ(BodyName(*rig.sphere), change.body);
    }
}
