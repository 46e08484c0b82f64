#include <cmath>

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/SafeArea.h"
#include "tests/engine/ui/UIFixture.h"

namespace {
struct ScreenCase {
    glm::vec2 screen;
    float scale; // expected scale factor with match 0.5
};

class RectLayoutTest : public UIFixture, public ::testing::WithParamInterface<ScreenCase> {};
} // namespace

// The same authored layout on the reference screen and on screens of other sizes and aspects:
// corner anchoring, stretching with offsets, nesting with a scaled parent, and the transform
// that the layout drives.
TEST_P(RectLayoutTest, AnchorsPivotAndScaleFollowTheScreen)
{
    const ScreenCase c = GetParam();
    ASSERT_TRUE(ui->SetScreenSize(c.screen));
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* root = canvas->gameObject();
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
    const float s = c.scale;
    const glm::vec2 units = c.screen / s;
    EXPECT_NEAR(canvas->size().x, units.x, 0.01f);
    EXPECT_NEAR(canvas->size().y, units.y, 0.01f);

    // Top-right corner, 20 in from the right and 30 down, 200 x 100.
    RectTransform* corner = MakeRect(root, "Corner", {1, 1}, {-20, -30}, {200, 100});
    ExpectRectNear(corner->ScreenRect(), {c.screen.x - 220 * s, c.screen.y - 130 * s, 200 * s, 100 * s});

    // Stretched with edges 10 left, 20 bottom, 30 right, 40 top.
    GameObject* panelGo = root->CreateChild("Panel");
    RectTransform* panel = RectTransform::Of(panelGo);
    panel->SetAnchors({0, 0}, {1, 1});
    panel->SetOffsetMin({10, 20});
    panel->SetOffsetMax({-30, -40});
    ExpectRectNear(panel->ScreenRect(), {10 * s, 20 * s, c.screen.x - 40 * s, c.screen.y - 60 * s});
    EXPECT_NEAR(panel->rect().width, units.x - 40, 0.01f);

    // Nested: pivot at its own bottom-left, on the centre of a parent scaled by 2.
    panelGo->transform()->SetLocalScale({2, 2, 1});
    RectTransform* inner = MakeRect(panelGo, "Inner", {0.5f, 0.5f}, {0, 0}, {50, 25});
    inner->SetPivot({0, 0});
    const glm::vec2 panelCentre = panel->ScreenRect().center();
    ExpectRectNear(inner->ScreenRect(), {panelCentre.x, panelCentre.y, 100 * s, 50 * s});

    // The transform follows the layout: the world position is the pivot on the screen.
    const glm::vec3 p = corner->transform()->position();
    EXPECT_NEAR(p.x, c.screen.x - 20 * s, 0.01f);
    EXPECT_NEAR(p.y, c.screen.y - 30 * s, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Screens, RectLayoutTest,
                         ::testing::Values(ScreenCase{{1080, 1920}, 1.0f}, ScreenCase{{2160, 3840}, 2.0f},
                                           // a taller phone: sqrt(1 * 2340 / 1920)
                                           ScreenCase{{1080, 2340}, std::sqrt(2340.0f / 1920.0f)},
                                           // landscape: the two ratios cancel out
                                           ScreenCase{{1920, 1080}, 1.0f}));

// With the Expand match the whole reference layout fits on every screen: the canvas is the
// reference along the screen's shorter side and longer along the other, so a bar of pills
// laid out edge to edge at the reference still fits across a tall phone or a tablet.
TEST_F(UIFixture, AnExpandingCanvasHoldsTheWholeReferenceOnEveryScreen)
{
    const struct {
        glm::vec2 screen, canvas;
    } kCases[] = {
        {{540, 960}, {1080, 1920}},   // the reference's shape
        {{540, 1170}, {1080, 2340}},  // a taller phone: taller, as wide as the reference
        {{1536, 2048}, {1440, 1920}}, // a tablet: wider, as tall as the reference
        {{1920, 1080}, {3413.33f, 1920}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y));
        ASSERT_TRUE(ui->SetScreenSize(c.screen));
        Canvas* canvas = MakeCanvas("Canvas");
        canvas->SetScreenMatch(CanvasScreenMatch::Expand);
        EXPECT_NEAR(canvas->size().x, c.canvas.x, 0.01f);
        EXPECT_NEAR(canvas->size().y, c.canvas.y, 0.01f);
        // A full-width bar at the reference stays on screen.
        RectTransform* bar = MakeRect(canvas->gameObject(), "Bar", {0.5f, 1}, {0, -60}, {1080, 120});
        const Rect r = bar->ScreenRect();
        EXPECT_GE(r.x, -0.01f);
        EXPECT_LE(r.xMax(), c.screen.x + 0.01f);
    }
}

TEST_F(UIFixture, MovingTheTransformBecomesTheAnchoredPositionAndSurvivesAResize)
{
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* rt = MakeRect(canvas->gameObject(), "Box", {1, 0}, {-100, 50}, {80, 80});
    Transform* t = rt->transform();

    // A tween moving the local x (as a slide does) is read back as anchoredPosition.
    t->SetLocalPosition(t->localPosition() + glm::vec3(30, 0, 0));
    EXPECT_EQ(rt->anchoredPosition(), glm::vec2(-70, 50));

    // A wider screen keeps the anchored offset from the right edge.
    ASSERT_TRUE(ui->SetScreenSize({1440, 2560})); // scale 4/3
    EXPECT_EQ(rt->anchoredPosition(), glm::vec2(-70, 50));
    const float s = 4 / 3.0f;
    ExpectRectNear(rt->ScreenRect(), {1440 - 150 * s, 50 * s, 80 * s, 80 * s});

    // Widening the parent's anchors moves the children with it at once.
    RectTransform* strip = MakeRect(canvas->gameObject(), "Strip", {0, 0}, {0, 0}, {0, 0});
    strip->SetAnchors({0, 0}, {1, 1});
    RectTransform* page = MakeRect(strip->gameObject(), "Page2", {0.5f, 0.5f}, {0, 0}, {0, 0});
    page->SetAnchors({0.5f, 0}, {1, 1});
    const float before = page->transform()->position().x;
    strip->SetAnchorMax({2, 1}); // two screens wide
    EXPECT_NEAR(page->transform()->position().x - before, 1440 * 0.75f, 0.01f);

    // Bad values are refused and name what is wrong.
    const RequestResult bad = ui->SetScreenSize({0, 100});
    EXPECT_FALSE(bad);
    EXPECT_NE(bad.error.find("screen size"), std::string::npos);
    EXPECT_EQ(ui->ScreenSize(), glm::vec2(1440, 2560));
}

TEST_F(UIFixture, AHiddenSubtreeIsLaidOutAgainWhenItShows)
{
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* view = MakeRect(canvas->gameObject(), "View", {0, 0}, {0, 0}, {0, 0});
    view->SetAnchors({0, 0}, {1, 1});
    RectTransform* box = MakeRect(view->gameObject(), "Box", {1, 0}, {-100, 50}, {80, 80});
    view->gameObject()->SetActive(false);
    // While hidden: the screen changes and a slide moves the box.
    ASSERT_TRUE(ui->SetScreenSize({1440, 2560})); // scale 4/3
    box->transform()->SetLocalPosition(box->transform()->localPosition() + glm::vec3(30, 0, 0));
    Step();
    view->gameObject()->SetActive(true);
    Step();
    EXPECT_EQ(box->anchoredPosition(), glm::vec2(-70, 50));
    const float s = 4 / 3.0f;
    ExpectRectNear(box->ScreenRect(), {1440 - 150 * s, 50 * s, 80 * s, 80 * s});
}

TEST_F(UIFixture, SafeAreaFitsItsRectToTheSettableSafeRectangle)
{
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* go = canvas->gameObject()->CreateChild("SafeArea");
    go->AddComponent<SafeArea>();
    RectTransform* rt = RectTransform::Of(go);
    ExpectRectNear(rt->ScreenRect(), {0, 0, 1080, 1920});

    // A notch of 100 px at the top and 50 px of gesture bar at the bottom.
    ASSERT_TRUE(ui->SetSafeArea({0, 50, 1080, 1770}));
    ExpectRectNear(rt->ScreenRect(), {0, 50, 1080, 1770});
    EXPECT_FALSE(ui->SetSafeArea({2000, 0, 10, 10})) << "entirely off the screen";
    ExpectRectNear(ui->SafeArea(), {0, 50, 1080, 1770});

    ui->ResetSafeArea();
    ExpectRectNear(rt->ScreenRect(), {0, 0, 1080, 1920});
}

TEST_F(UIFixture, VerticalLayoutStacksActiveChildrenTopDown)
{
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* list = MakeRect(canvas->gameObject(), "List", {0, 0}, {100, 100}, {300, 400});
    list->SetPivot({0, 0});
    auto* layout = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    layout->SetPadding({10, 10, 20, 0});
    layout->SetSpacing(5);
    layout->SetChildControlSize(true, false);
    RectTransform* a = MakeRect(list->gameObject(), "A", {0.5f, 0.5f}, {0, 0}, {50, 40});
    RectTransform* hidden = MakeRect(list->gameObject(), "Hidden", {0.5f, 0.5f}, {0, 0}, {50, 40});
    RectTransform* b = MakeRect(list->gameObject(), "B", {0.5f, 0.5f}, {0, 0}, {50, 60});
    hidden->gameObject()->SetActive(false);
    ui->UpdateLayout();
    // List spans (100, 100)..(400, 500); inner area from x 110 to 390, top at 480.
    ExpectRectNear(a->ScreenRect(), {110, 440, 280, 40});
    ExpectRectNear(b->ScreenRect(), {110, 375, 280, 60});
}
