// The star bar's star icons: a star punches once when it appears, not again while it stays.
#include <gtest/gtest.h>

#include <glm/vec3.hpp>

#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "game/presentation/StarProgressBar.h"

TEST(StarProgressBar, AStarPunchesWhenItAppearsAndStaysStillWhileProgressRisesFurther)
{
    Scene scene;
    StarProgressBar* bar = nullptr;
    GameObject* star2 = nullptr;
    {
        Scene::BuildScope build(scene);
        GameObject* root = scene.CreateObject("Bar");
        star2 = root->CreateChild("Star2");
        root->CreateChild("Star3");
        root->CreateChild("Dot2");
        root->CreateChild("Dot3");
        root->CreateChild("Progress")->AddComponent<Image>();
        bar = root->AddComponent<StarProgressBar>();
    }
    const auto frames = [&](int n) {
        for (int i = 0; i < n; ++i)
            scene.Frame(1.0f / 60.0f);
    };
    bar->Reset();
    bar->SetProgressMax(8);
    for (int i = 0; i < 4; ++i)
        bar->OnGoodAnswer(); // 0.5: the second star appears
    frames(6);
    EXPECT_TRUE(star2->activeSelf());
    EXPECT_NE(star2->transform()->localScale(), glm::vec3(1.0f)) << "punching";
    frames(40);
    ASSERT_EQ(star2->transform()->localScale(), glm::vec3(1.0f)) << "a punch ends at rest";

    bar->OnGoodAnswer(); // 0.625: still two stars
    frames(6);
    EXPECT_EQ(star2->transform()->localScale(), glm::vec3(1.0f)) << "a star already shown does not punch again";

    bar->OnBadAnswer();
    bar->OnBadAnswer(); // 0.375: the star goes
    EXPECT_FALSE(star2->activeSelf());
    bar->OnGoodAnswer(); // 0.5 again: it comes back with a punch
    frames(6);
    EXPECT_TRUE(star2->activeSelf());
    EXPECT_NE(star2->transform()->localScale(), glm::vec3(1.0f));
}
