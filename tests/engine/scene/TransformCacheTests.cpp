// World placement is cached between changes: every way of changing a transform or its
// parent must show at once in the world values of the object and of its children.
#include <gtest/gtest.h>

#include <functional>

#include "engine/scene/Scene.h"

namespace {
// One row of the table below: a named way to disturb a small hierarchy. A row gets all three
// objects and leaves alone those it does not need, so one loop can run moves of the parent and a
// change of parent alike.
struct Change {
    const char* name;
    std::function<void(GameObject& parent, GameObject& child, GameObject& other)> apply;
};

// Compares by distance, since the values come from chains of float products. An exact comparison
// would fail on rounding.
bool Near(const glm::vec3& a, const glm::vec3& b) { return glm::length(a - b) < 1e-4f; }
} // namespace

TEST(TransformCache, EveryChangeShowsAtOnceInTheWorldValuesBelowIt)
{
    const Change changes[] = {
        {"parent local position",
         [](GameObject& p, GameObject&, GameObject&) {
             p.transform()->SetLocalPosition({4, 0, 0});
         }},
        {"parent local rotation",
         [](GameObject& p, GameObject&, GameObject&) {
             p.transform()->SetLocalRotation(Math::Euler({0, 90, 0}));
         }},
        {"parent local Euler angles",
         [](GameObject& p, GameObject&, GameObject&) {
             p.transform()->SetLocalEulerAngles({0, 0, 45});
         }},
        {"parent local scale",
         [](GameObject& p, GameObject&, GameObject&) {
             p.transform()->SetLocalScale({2, 2, 2});
         }},
        {"parent world position",
         [](GameObject& p, GameObject&, GameObject&) {
             p.transform()->SetPosition({0, 3, 0});
         }},
        {"parent world rotation",
         [](GameObject& p, GameObject&, GameObject&) {
             p.transform()->SetRotation(Math::Euler({30, 0, 0}));
         }},
        {"parent rotated locally",
         [](GameObject& p, GameObject&, GameObject&) {
             p.transform()->Rotate({0, 45, 0});
         }},
        {"parent translated",
         [](GameObject& p, GameObject&, GameObject&) {
             p.transform()->Translate({0, 0, 2}, true);
         }},
        {"child moved to another parent", [](GameObject&, GameObject& c, GameObject& o) { c.SetParent(&o, false); }},
    };
    // A fresh scene for each row, so the caches a row meets were filled by the reads below and not
    // by an earlier change.
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        Scene scene;
        GameObject* parent = scene.CreateObject("Parent");
        GameObject* other = scene.CreateObject("Other");
        // The second parent is moved and turned, so a stale world value cannot match by chance. A
        // child at local (1, 0, 0) under it lands at (-5, 2, 0), against (1, 0, 0) before.
        other->transform()->SetLocalPosition({-5, 1, 0});
        other->transform()->SetLocalRotation(Math::Euler({0, 0, 90}));
        GameObject* child = parent->CreateChild("Child");
        child->transform()->SetLocalPosition({1, 0, 0});
        // Read once, so that the world values are cached.
        EXPECT_TRUE(Near(child->transform()->position(), {1, 0, 0}));
        EXPECT_TRUE(Near(child->transform()->TransformPoint({0, 1, 0}), {1, 1, 0}));
        EXPECT_EQ(child->transform()->rotation(), glm::quat(1, 0, 0, 0));
        change.apply(*parent, *child, *other);
        // What an uncached walk of the hierarchy gives.
        const Transform* up = child->transform()->parent();
        const glm::mat4 local = glm::translate(glm::mat4(1.0f), child->transform()->localPosition()) *
                                glm::mat4_cast(child->transform()->localRotation()) *
                                glm::scale(glm::mat4(1.0f), child->transform()->localScale());
        // The parent's local matrix stands for its world matrix, which holds because neither
        // possible parent is itself given a parent. A deeper hierarchy would need the product of
        // all its ancestors.
        const glm::mat4 parentWorld = glm::translate(glm::mat4(1.0f), up->localPosition()) *
                                      glm::mat4_cast(up->localRotation()) *
                                      glm::scale(glm::mat4(1.0f), up->localScale());
        // Built from local values read after the change. With the parent scaled by 2, the child at
        // (1, 0, 0) is expected at (2, 0, 0), and its point (0, 1, 0) at (2, 2, 0).
        const glm::vec3 expected = glm::vec3(parentWorld * local * glm::vec4(0, 0, 0, 1));
        EXPECT_TRUE(Near(child->transform()->position(), expected));
        // Position alone would miss a turn about x, because the child sits on that axis and stays
        // at (1, 0, 0). A point off the axis moves: after 30 degrees its y is 0.866 instead of 1.
        EXPECT_TRUE(Near(child->transform()->TransformPoint({0, 1, 0}),
                         glm::vec3(parentWorld * local * glm::vec4(0, 1, 0, 1))));
        const glm::quat rotation = up->localRotation() * child->transform()->localRotation();
        // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1,
        // and its absolute value is what has to be 1.
        EXPECT_NEAR(std::abs(glm::dot(child->transform()->rotation(), rotation)), 1.0f, 1e-5f);
    }
}
