#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"

namespace {
constexpr int kArticleLayer = 9;

// A row of shapes along +Z in front of the origin:
//   "Near"    box at z = 4 on the default layer
//   "Trigger" trigger box at z = 6
//   "Article" sphere (radius 0.5) at z = 8 on the "Article" layer
//   "Far"     box at z = 12, turned 45 degrees about Y
//   "Side"    box at (0.9, 0, 20), off the axis by more than its half width
class PhysicsQueryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Time::Reset();
        Layers::Define(kArticleLayer, "Article");
        Box("Near", {0, 0, 4}, 0);
        Box("Trigger", {0, 0, 6}, 0)->SetIsTrigger(true);
        GameObject* article = scene.CreateObject("Article");
        article->SetLayer(kArticleLayer);
        article->transform()->SetPosition({0, 0, 8});
        article->AddComponent<SphereCollider>();
        Box("Far", {0, 0, 12}, 0)->transform()->SetEulerAngles({0, 45, 0});
        Box("Side", {0.9f, 0, 20}, 0);
    }
    BoxCollider* Box(const char* name, glm::vec3 position, int layer)
    {
        GameObject* o = scene.CreateObject(name);
        o->SetLayer(layer);
        o->transform()->SetPosition(position);
        return o->AddComponent<BoxCollider>();
    }
    Scene scene;
};

struct RayCase {
    const char* what;
    glm::vec3 origin;
    float maxDistance;
    uint32_t mask;
    QueryTriggerInteraction triggers;
    const char* expected; // nullptr: no hit
    float distance;
};
} // namespace

TEST_F(PhysicsQueryTest, RaycastFindsTheNearestColliderInTheMask)
{
    const uint32_t articles = Layers::GetMask({"Article"});
    const uint32_t everything = Physics::kAllLayers;
    const RayCase cases[] = {
        {"nearest of all", {0, 0, 0}, Physics::kInfinity, everything, QueryTriggerInteraction::UseGlobal, "Near", 3.5f},
        {"mask skips nearer ones", {0, 0, 0}, 100, articles, QueryTriggerInteraction::UseGlobal, "Article", 7.5f},
        {"too short", {0, 0, 0}, 3.4f, everything, QueryTriggerInteraction::UseGlobal, nullptr, 0},
        {"triggers are hit by default",
         {0, 0, 4.6f},
         100,
         everything,
         QueryTriggerInteraction::UseGlobal,
         "Trigger",
         0.9f},
        {"unless ignored", {0, 0, 4.6f}, 100, everything, QueryTriggerInteraction::Ignore, "Article", 2.9f},
        {"a start inside does not hit",
         {0, 0, 4.2f},
         100,
         ~articles,
         QueryTriggerInteraction::Ignore,
         "Far",
         12.0f - 4.2f - 0.70710678f},
        {"empty mask", {0, 0, 0}, 100, 0u, QueryTriggerInteraction::UseGlobal, nullptr, 0},
    };
    for (const RayCase& c : cases) {
        RaycastHit hit;
        const bool found = Physics::Raycast(c.origin, {0, 0, 1}, hit, c.maxDistance, c.mask, c.triggers);
        ASSERT_EQ(found, c.expected != nullptr) << c.what;
        if (!found)
            continue;
        EXPECT_EQ(hit.gameObject()->name(), c.expected) << c.what;
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.what;
        EXPECT_NEAR(hit.point.z, c.origin.z + c.distance, 1e-4f) << c.what;
        EXPECT_NEAR(hit.normal.z, c.expected == std::string("Far") ? -0.70710678f : -1.0f, 1e-4f) << c.what;
    }

    // The other argument order gives the same answer.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, articles, hit));
    EXPECT_EQ(hit.gameObject()->name(), "Article");

    // Every collider along the ray, nearest first; the side box is missed.
    std::vector<std::string> names;
    for (const RaycastHit& h : Physics::RaycastAll({0, 0, -1}, {0, 0, 1}))
        names.push_back(h.gameObject()->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Near", "Trigger", "Article", "Far"}));
}

TEST_F(PhysicsQueryTest, SphereCastSweepsAVolume)
{
    RaycastHit hit;
    // A thin ray passes beside the side box; a sphere of radius 0.5 clips its edge. The box's
    // near edge is at x = 0.4, z = 19.5: the sphere touches it when its centre, moving along
    // x = 0, is 0.5 from (0.4, 19.5), that is at z = 19.5 - 0.3.
    const glm::vec3 start{0, 0, 14};
    ASSERT_FALSE(Physics::Raycast(start, {0, 0, 1}, hit, 100));
    ASSERT_TRUE(Physics::SphereCast(start, 0.5f, {0, 0, 1}, hit, 100));
    EXPECT_EQ(hit.gameObject()->name(), "Side");
    EXPECT_NEAR(hit.distance, 19.2f - 14.0f, 1e-3f);
    EXPECT_NEAR(hit.point.x, 0.4f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 19.5f, 1e-3f);
    EXPECT_NEAR(glm::length(hit.normal - glm::normalize(glm::vec3(-0.4f, 0, -0.3f))), 0.0f, 1e-2f);

    // Straight on at a face: the centre stops one radius before it.
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.25f, {0, 0, 1}, hit, 100, Physics::kAllLayers));
    EXPECT_EQ(hit.gameObject()->name(), "Near");
    EXPECT_NEAR(hit.distance, 3.25f, 1e-3f);

    // The lens case: only the "Article" layer, from beside the sphere so a ray would miss.
    ASSERT_TRUE(Physics::SphereCast({0.7f, 0, 0}, 0.3f, {0, 0, 1}, hit, 150, Layers::GetMask({"Article"})));
    EXPECT_EQ(hit.gameObject()->name(), "Article");
    EXPECT_NEAR(glm::length(hit.point - glm::vec3(0, 0, 8)), 0.5f, 1e-3f) << "the point is on the sphere";
    EXPECT_FALSE(Physics::SphereCast({0.7f, 0, 0}, 0.3f, {0, 0, 1}, hit, 7.0f, Layers::GetMask({"Article"})));
    // A sphere that starts overlapping a collider does not report it.
    EXPECT_FALSE(Physics::SphereCast({0, 0.9f, 8}, 0.5f, {0, 1, 0}, hit, 100, Layers::GetMask({"Article"})));

    // Overlaps: centre at z = 5 touches the near box (face at 4.5) and the trigger (face at 5.5).
    std::vector<std::string> names;
    for (Collider* c : Physics::OverlapSphere({0, 0, 5}, 0.6f))
        names.push_back(c->gameObject()->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Near", "Trigger"}));
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 5}, 0.6f, Physics::kAllLayers, QueryTriggerInteraction::Ignore).size(), 1u);

    // Disabled colliders and inactive objects are not there.
    scene.Find("Near")->SetActive(false);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, Physics::kAllLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.gameObject()->name(), "Article");
}
