/*
 * Each test gets its own scene holding an input and a UI system, and builds its object tree
 * through the helpers: a canvas at the root, then rects and images as children of a given object.
 * Tests then read the layout directly or advance a frame first, and compare rectangles within a
 * tolerance.
 */
#pragma once
// A scene with a UI system at a chosen screen size and helpers to build canvases and rects.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

class UIFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Time is static, so values left by an earlier test would carry over into this one.
        Time::Reset();
        input = scene.AddSystem<InputSystem>();
        ui = scene.AddSystem<UISystem>();
    }

    Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0)
    {
        GameObject* go = scene.CreateObject(name);
        Canvas* canvas = go->AddComponent<Canvas>();
        canvas->SetSortingOrder(sortingOrder);
        return canvas;
    }

    // A child rect with anchors and pivot at `anchor`, placed at `position` with `size`.
    static RectTransform* MakeRect(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                                   glm::vec2 size)
    {
        GameObject* go = parent->CreateChild(name);
        RectTransform* rt = RectTransform::Of(go);
        // With anchor {1, 1}, position {-20, -30} and size {200, 100}, the rect spans 220 to 20
        // units in from the parent's right edge.
        rt->Place(anchor, position, size);
        return rt;
    }

    static Image* MakeImage(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                            glm::vec2 size)
    {
        return MakeRect(parent, name, anchor, position, size)->gameObject()->AddComponent<Image>();
    }

    static Image* MakeFullScreenImage(GameObject* parent, const std::string& name)
    {
        GameObject* go = parent->CreateChild(name);
        RectTransform::Of(go)->Stretch();
        return go->AddComponent<Image>();
    }

    // The fixed delta keeps results independent of real time.
    void Step() { scene.Frame(1.0f / 60.0f); }

    Scene scene;
    InputSystem* input = nullptr;
    UISystem* ui = nullptr;
};

// The tolerance is absolute and applies to each component separately; a mismatch doesn't stop the
// test.
inline void ExpectRectNear(const Rect& actual, const Rect& expected, float eps = 0.01f)
{
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.width, expected.width, eps);
    EXPECT_NEAR(actual.height, expected.height, eps);
}
