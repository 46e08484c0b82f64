#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/scene/Scene.h"

namespace {
struct Clickable {
    virtual ~Clickable() = default;
    virtual int Clicks() const = 0;
};
class Shape : public Component {};
class Box : public Shape {};
class Ball final : public Shape, public Clickable {
public:
    int Clicks() const override { return 3; }
};
class Other : public Component {};
} // namespace

// Lookups by the concrete class, by a base class and by an interface that is not a component,
// in the order the components were added, skipping destroyed ones; the answers are learned
// per pair of classes, so asking again (and on another object) must give the same answers.
TEST(ComponentLookup, ByClassBaseAndInterfaceInAddedOrder)
{
    Time::Reset();
    Scene scene;
    for (int round = 0; round < 2; ++round) {
        GameObject* go = scene.CreateObject("Thing" + std::to_string(round));
        Other* other = go->AddComponent<Other>();
        Box* box = go->AddComponent<Box>();
        Ball* ball = go->AddComponent<Ball>();

        EXPECT_EQ(go->GetComponent<Other>(), other);
        EXPECT_EQ(go->GetComponent<Shape>(), box);
        EXPECT_EQ(go->GetComponent<Ball>(), ball);
        EXPECT_EQ(go->GetComponent<Clickable>(), static_cast<Clickable*>(ball));
        EXPECT_EQ(go->GetComponent<Clickable>()->Clicks(), 3);
        EXPECT_EQ(go->GetComponents<Shape>(), (std::vector<Shape*>{box, ball}));
        EXPECT_EQ(go->GetComponents<Component>().size(), 3u);
        EXPECT_EQ(other->GetComponent<const Ball>(), ball);

        GameObject* child = go->CreateChild("Child");
        EXPECT_EQ(child->GetComponent<Shape>(), nullptr);
        EXPECT_EQ(child->GetComponentInParent<Shape>(), box);

        scene.Destroy(box);
        scene.Frame(0.0f);
        EXPECT_EQ(go->GetComponent<Shape>(), ball);
        EXPECT_EQ(go->GetComponent<Box>(), nullptr);
    }
}
