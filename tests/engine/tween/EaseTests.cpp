/*
 * Checks the easing functions on their own, then through tweens that use them. The first two tests
 * call the evaluator directly, for the end points and for known values in between. The last steps
 * a scene by hand at 60 frames a second and reads the tweened floats, which ties the default ease
 * and a custom key curve to what a tween writes. The default ease is shared by later tweens, so a
 * test that changes it has to put it back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/tween/EaseCurve.h"
#include "engine/tween/Tweens.h"

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOneExactly)
{
    // Walks the enum by number, so it relies on the eases being contiguous from Linear to
    // InOutBounce. An ease added outside that range would go untested.
    for (int i = static_cast<int>(Ease::Linear); i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const Ease ease = static_cast<Ease>(i);
        EXPECT_EQ(Easing::Evaluate(ease, 0.0f), 0.0f) << Easing::Name(ease);
        EXPECT_EQ(Easing::Evaluate(ease, 1.0f), 1.0f) << Easing::Name(ease);
        // Close to the ends the curves are continuous (no jump onto the end value).
        EXPECT_NEAR(Easing::Evaluate(ease, 0.999f), 1.0f, 0.05f) << Easing::Name(ease);
        // The margin must allow for the steepest start. OutCirc at 0.001 is sqrt(1 - 0.999 *
        // 0.999), about 0.0447, just inside 0.05.
        EXPECT_NEAR(Easing::Evaluate(ease, 0.001f), 0.0f, 0.05f) << Easing::Name(ease);
    }
}

TEST(EaseTest, MidpointsFollowThePennerFormulas)
{
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The in-out eases are sampled at a quarter or three quarters, because at 0.5 they pass
    // through 0.5 and would tell little. InOutBounce at 0.25 is half of InBounce at 0.5: 0.234375
    // / 2 = 0.1171875.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 1.0f - std::cos(3.14159265f / 4)},
        {Ease::OutSine, 0.5f, std::sin(3.14159265f / 4)},
        {Ease::InOutSine, 0.25f, 0.14644661f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.25f, 0.015625f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::OutCirc, 0.5f, 0.8660254f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f) << Easing::Name(c.ease) << " at " << c.t;
    // Back's overshoot is a parameter.
    EXPECT_NEAR(Easing::Evaluate(Ease::OutBack, 0.5f, 0.0f), 0.875f, 1e-6f) << "no overshoot is a cubic";
}

TEST(EaseTest, TweensDefaultToOutQuadAndTakeCustomCurves)
{
    Time::Reset();
    Scene scene;
    float plain = 0, curved = 0;
    Tweens::To([&] { return plain; }, [&](float v) { plain = v; }, 1.0f, 1.0f);
    // Out and back: a curve may end anywhere, here at the start value.
    const EaseCurve there{{{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}}};
    // Halfway between keys of value 0 and 1 with flat tangents, the smooth curve is at 0.5.
    EXPECT_FLOAT_EQ(there.Evaluate(0.25f), 0.5f);
    Tweens::To([&] { return curved; }, [&](float v) { curved = v; }, 10.0f, 1.0f).SetEase(there.AsEase());
    for (int i = 0; i < 30; ++i)
        scene.Frame(1 / 60.f);
    // Thirty frames are 0.5 s, half of both tweens. OutQuad gives 1 - 0.5 * 0.5 = 0.75, while the
    // custom curve is at its peak of 1 and so puts the value on 10.
    EXPECT_NEAR(plain, 0.75f, 1e-4f);
    EXPECT_NEAR(curved, 10.0f, 1e-3f);
    for (int i = 0; i < 30; ++i)
        scene.Frame(1 / 60.f);
    EXPECT_FLOAT_EQ(plain, 1.0f);
    EXPECT_NEAR(curved, 0.0f, 1e-6f);

    Tweens::SetDefaultEase(Ease::Linear);
    float linear = 0;
    Tweens::To([&] { return linear; }, [&](float v) { linear = v; }, 1.0f, 1.0f);
    // Put back before any frame runs, which shows that a tween takes its default ease when it is
    // made. After 15 frames linear gives 0.25, where OutQuad would give 0.4375.
    Tweens::SetDefaultEase(Ease::OutQuad);
    for (int i = 0; i < 15; ++i)
        scene.Frame(1 / 60.f);
    EXPECT_NEAR(linear, 0.25f, 1e-4f);
}
