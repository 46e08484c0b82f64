// The UI lays out only what changed since its last pass. Whatever a change is, the frame's
// pass must leave every object exactly where a full layout of the whole tree puts it: a change
// that forgets to mark the object shows up here as a stale neighbour, child or sibling.
#include <functional>
#include <vector>

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/UILayout.h"
#include "tests/engine/ui/UIFixture.h"

namespace {
struct Placement {
    std::string path;
    glm::vec3 localPosition, localScale;
    glm::vec2 anchorMin, anchorMax, anchoredPosition, sizeDelta;
    bool operator==(const Placement&) const = default;
};

void Collect(GameObject& node, std::vector<Placement>& out)
{
    Placement p{node.Path(), node.transform()->localPosition(), node.transform()->localScale(), {}, {}, {}, {}};
    if (RectTransform* rt = node.GetComponent<RectTransform>())
        p = {p.path,          p.localPosition,        p.localScale,   rt->anchorMin(),
             rt->anchorMax(), rt->anchoredPosition(), rt->sizeDelta()};
    out.push_back(p);
    for (const auto& child : node.children())
        Collect(*child, out);
}

struct Tree {
    Canvas* canvas;
    GameObject* list; // a vertical layout group of three items
    GameObject* items[3];
    GameObject* label;   // under the middle item
    GameObject* plain;   // a grouping object without a rect transform
    GameObject* box;     // under the plain object
    GameObject* hidden;  // an inactive view
    GameObject* overlay; // a nested canvas drawn on its own
};

struct ChangeCase {
    const char* name;
    std::function<void(Scene&, UISystem&, Tree&)> change;
};

class LayoutChangeTest : public UIFixture, public ::testing::WithParamInterface<ChangeCase> {
protected:
    Tree Build()
    {
        Tree t{};
        t.canvas = MakeCanvas("Canvas");
        GameObject* root = t.canvas->gameObject();
        GameObject* safe = root->CreateChild("Safe");
        safe->AddComponent<SafeArea>();
        t.list = MakeRect(safe, "List", {0.5f, 0.5f}, {0, 100}, {600, 900})->gameObject();
        auto* group = t.list->AddComponent<VerticalLayoutGroup>();
        group->SetSpacing(10);
        group->SetChildControlSize(true, false);
        for (int i = 0; i < 3; ++i)
            t.items[i] =
                MakeRect(t.list, "Item" + std::to_string(i), {0, 1}, {0, 0}, {100, 120.0f + 10 * i})->gameObject();
        t.label = MakeRect(t.items[1], "Label", {1, 0.5f}, {-20, 0}, {200, 60})->gameObject();
        t.plain = safe->CreateChild("Plain");
        t.plain->transform()->SetLocalPosition({50, -40, 0});
        t.box = MakeRect(t.plain, "Box", {0, 0}, {30, 30}, {80, 80})->gameObject();
        t.hidden = MakeRect(safe, "Hidden", {0.5f, 0.5f}, {0, 0}, {400, 400})->gameObject();
        MakeRect(t.hidden, "Inside", {1, 1}, {-10, -10}, {50, 50});
        t.hidden->SetActive(false);
        t.overlay = MakeRect(root, "Overlay", {0.5f, 0}, {0, 200}, {300, 300})->gameObject();
        Canvas* nested = t.overlay->AddComponent<Canvas>();
        nested->SetOverrideSorting(true);
        MakeRect(t.overlay, "Badge", {1, 1}, {0, 0}, {40, 40});
        return t;
    }
};

TEST_P(LayoutChangeTest, TheFramesPassMatchesAFullLayout)
{
    ASSERT_TRUE(ui->SetScreenSize({1080, 2340}));
    ASSERT_TRUE(ui->SetSafeArea({0, 80, 1080, 2200}));
    Tree tree = Build();
    Step();
    Step();

    GetParam().change(scene, *ui, tree);
    Step();
    std::vector<Placement> incremental;
    Collect(*tree.canvas->gameObject(), incremental);

    UILayout::RefreshTree(*tree.canvas->gameObject());
    std::vector<Placement> full;
    Collect(*tree.canvas->gameObject(), full);
    ASSERT_EQ(incremental.size(), full.size());
    for (std::size_t i = 0; i < full.size(); ++i)
        EXPECT_EQ(incremental[i], full[i]) << full[i].path;
}

RectTransform* Rt(GameObject* o) { return o->GetComponent<RectTransform>(); }

INSTANTIATE_TEST_SUITE_P(
    Changes, LayoutChangeTest,
    ::testing::Values(
        ChangeCase{"ResizeAListItem", [](Scene&, UISystem&, Tree& t) { Rt(t.items[0])->SetSizeDelta({0, 300}); }},
        ChangeCase{"HideAListItem", [](Scene&, UISystem&, Tree& t) { t.items[0]->SetActive(false); }},
        ChangeCase{"Spacing", [](Scene&, UISystem&, Tree& t) { t.list->GetComponent<LayoutGroup>()->SetSpacing(40); }},
        ChangeCase{"Padding",
                   [](Scene&, UISystem&, Tree& t) { t.list->GetComponent<LayoutGroup>()->SetPadding({5, 6, 70, 8}); }},
        ChangeCase{"Alignment",
                   [](Scene&, UISystem&, Tree& t) {
                       t.list->GetComponent<LayoutGroup>()->SetChildAlignment(TextAnchor::LowerCenter);
                   }},
        ChangeCase{"ForceExpand",
                   [](Scene&, UISystem&, Tree& t) {
                       auto* g = t.list->GetComponent<LayoutGroup>();
                       g->SetChildControlSize(true, true);
                       g->SetChildForceExpand(true);
                   }},
        ChangeCase{"DisableTheLayoutGroup",
                   [](Scene&, UISystem&, Tree& t) { t.list->GetComponent<LayoutGroup>()->SetEnabled(false); }},
        ChangeCase{"AddAListItem",
                   [](Scene&, UISystem&, Tree& t) { RectTransform::Of(t.list->CreateChild("New"))->SetSizeDelta({10, 77}); }},
        ChangeCase{"AddABareChildToTheList",
                   [](Scene&, UISystem&, Tree& t) { t.list->CreateChild("Bare")->AddComponent<RectTransform>(); }},
        ChangeCase{"DestroyAListItem", [](Scene& s, UISystem&, Tree& t) { s.DestroyImmediate(t.items[1]); }},
        ChangeCase{"ReorderTheList", [](Scene&, UISystem&, Tree& t) { t.items[2]->SetAsFirstSibling(); }},
        ChangeCase{"ReparentIntoTheList", [](Scene&, UISystem&, Tree& t) { t.box->SetParent(t.list, false); }},
        ChangeCase{"ReparentOutOfTheList", [](Scene&, UISystem&, Tree& t) { t.items[0]->SetParent(t.plain, false); }},
        ChangeCase{"MoveAPlainGroup",
                   [](Scene&, UISystem&, Tree& t) { t.plain->transform()->SetLocalPosition({-70, 12, 0}); }},
        ChangeCase{"ScaleAPlainGroup",
                   [](Scene&, UISystem&, Tree& t) { t.plain->transform()->SetLocalScale({2, 0.5f, 1}); }},
        ChangeCase{"SlideALabelThroughItsTransform",
                   [](Scene&, UISystem&, Tree& t) { t.label->transform()->Translate({25, 5, 0}); }},
        ChangeCase{"ResizeInsideTheHiddenViewThenShowIt",
                   [](Scene&, UISystem&, Tree& t) {
                       Rt(t.hidden)->SetAnchors({0, 0}, {1, 1});
                       t.hidden->SetActive(true);
                   }},
        ChangeCase{"ScreenSize", [](Scene&, UISystem& ui, Tree&) { ASSERT_TRUE(ui.SetScreenSize({1440, 2560})); }},
        ChangeCase{"SafeArea", [](Scene&, UISystem& ui, Tree&) { ASSERT_TRUE(ui.SetSafeArea({40, 0, 1000, 2340})); }},
        ChangeCase{"CanvasScaler", [](Scene&, UISystem&, Tree& t) { t.canvas->SetMatchWidthOrHeight(0); }},
        ChangeCase{"MoveTheNestedCanvas", [](Scene&, UISystem&, Tree& t) { Rt(t.overlay)->SetPivot({0, 0}); }},
        ChangeCase{"PlaceAnItem", [](Scene&, UISystem&, Tree& t) { Rt(t.items[2])->Place({0.5f, 0.5f}, {9, 9}, {50, 50}); }},
        ChangeCase{"StretchTheBox", [](Scene&, UISystem&, Tree& t) { Rt(t.box)->Stretch(); }}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

// Records where its object stands when it wakes.
struct WakePosition : Component {
    glm::vec3 seen{-1.0f};
    void Awake() override { seen = transform()->localPosition(); }
};

// A UI made inside a scene build is laid out once as the build closes, not at each setter:
// it must end where the same UI built outside a build stands, and a component waking in that
// build already sees its object in place.
TEST_F(LayoutChangeTest, AUiBuiltInABuildIsInPlaceBeforeItWakes)
{
    // The whole screen is safe, and the overlay is in no layout group: a safe area and a group
    // apply themselves only once enabled, after Awake.
    ASSERT_TRUE(ui->SetScreenSize({1080, 2340}));
    Tree eager = Build();
    std::vector<Placement> expected;
    Collect(*eager.canvas->gameObject(), expected);
    const glm::vec3 overlayAt = eager.overlay->transform()->localPosition();
    eager.canvas->gameObject()->SetActive(false);

    WakePosition* wake = nullptr;
    Tree built{};
    {
        Scene::BuildScope build(scene);
        built = Build();
        wake = built.overlay->AddComponent<WakePosition>();
        // A frame read during the build is resolved on its own.
        EXPECT_EQ(Rt(built.box)->rect().size(), glm::vec2(80, 80));
    }
    EXPECT_EQ(wake->seen, overlayAt);
    std::vector<Placement> placed;
    Collect(*built.canvas->gameObject(), placed);
    ASSERT_EQ(placed.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(placed[i], expected[i]) << expected[i].path;
}

// The frame's pass clears the marks, and objects outside the UI never mark a canvas, so a frame
// in which only the 3D scene moves lays nothing out.
TEST_F(UIFixture, OnlyChangesUnderACanvasCallForALayoutPass)
{
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* rt = MakeRect(canvas->gameObject(), "Box", {0, 0}, {10, 10}, {20, 20});
    Step();
    EXPECT_FALSE(canvas->transform()->layoutChangedBelow());
    EXPECT_FALSE(rt->transform()->layoutChanged());

    // Moving an object outside the UI marks nothing under the canvas.
    scene.CreateObject("Bag")->transform()->SetLocalPosition({1, 2, 3});
    Step();
    EXPECT_FALSE(canvas->transform()->layoutChangedBelow());

    rt->transform()->Translate({40, 0, 0});
    EXPECT_TRUE(canvas->transform()->layoutChangedBelow());
    Step();
    EXPECT_FALSE(canvas->transform()->layoutChangedBelow());
    EXPECT_EQ(rt->anchoredPosition(), glm::vec2(50, 10));
}
} // namespace
