/*
 * Builds one fixed scene of three canvases and checks which element a screen point hits, how group
 * settings combine, and when a button accepts a click. Table cases each start from a rebuilt
 * scene, alter it through an optional setup function and compare the outcome. Hits are asked for
 * directly by point, clicks are requested by object path, and touches go through the input queue
 * and take effect when a frame is stepped.
 */
#include <functional>

#include "engine/input/EventSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/engine/ui/UIFixture.h"

namespace {
// Menu (order 0): full-screen Background, then Panel (a canvas group) holding Play at the
// centre. Popup (order 0, created later): a corner Badge. Overlay (order 1): a full-screen
// Veil under a group that lets hits through, as a fading transition does.
class HitTest : public UIFixture {
public:
    void SetUp() override
    {
        // The base set-up has to come first, because Build uses the fixture's scene and canvas
        // helpers.
        UIFixture::SetUp();
        Build();
    }
    // Gives a table case a fresh scene with no touch left over from the case before. Every member
    // pointer is reassigned by Build, so a pointer or a button listener obtained earlier belongs
    // to the cleared scene and must be set up again.
    void Rebuild()
    {
        scene.Clear();
        input->CancelAll();
        Build();
    }
    // Creation order is part of the set-up: Menu and Popup share order 0, so Popup has to be made
    // second for Badge to win over Background in the corner.
    void Build()
    {
        menu = MakeCanvas("Menu", 0);
        MakeFullScreenImage(menu->gameObject(), "Background");
        GameObject* panel = menu->gameObject()->CreateChild("Panel");
        RectTransform::Of(panel)->Stretch();
        panelGroup = panel->AddComponent<CanvasGroup>();
        play = MakeImage(panel, "Play", {0.5f, 0.5f}, {0, 0}, {300, 120});
        playButton = play->gameObject()->AddComponent<Button>();
        label = MakeImage(play->gameObject(), "Label", {0.5f, 0.5f}, {0, 0}, {200, 60});
        // Label lies over the middle of Play, so as a raycast target it would take the hits there
        // and the cases expecting "Play" would fail.
        label->SetRaycastTarget(false);

        popup = MakeCanvas("Popup", 0);
        // With anchor and pivot both at {0, 0}, the 100 x 100 badge extends inwards from the
        // screen corner and contains kCorner.
        MakeImage(popup->gameObject(), "Badge", {0, 0}, {0, 0}, {100, 100})->rectTransform()->SetPivot({0, 0});

        overlay = MakeCanvas("Overlay", 1);
        GameObject* veil = MakeFullScreenImage(overlay->gameObject(), "Veil")->gameObject();
        veilGroup = veil->AddComponent<CanvasGroup>();
        // Veil fills the screen on the highest canvas, so it would take every hit if its group
        // blocked. Cases about canvas order turn blocking on first.
        veilGroup->SetBlocksRaycasts(false);
    }

    std::string HitName(glm::vec2 p)
    {
        // A miss becomes an empty string, so a failed expectation prints a name comparison instead
        // of dereferencing null.
        Graphic* g = ui->RaycastGraphic(p);
        return g ? g->name() : "";
    }

    Canvas* menu = nullptr;
    Canvas* popup = nullptr;
    Canvas* overlay = nullptr;
    CanvasGroup* panelGroup = nullptr;
    CanvasGroup* veilGroup = nullptr;
    Image* play = nullptr;
    Image* label = nullptr;
    Button* playButton = nullptr;
};

// The middle of Play and also of its Label.
const glm::vec2 kCentre{540, 960};
const glm::vec2 kCorner{20, 20};
} // namespace

TEST_F(HitTest, TopmostRaycastTargetWinsFrontToBack)
{
    struct Case {
        const char* what;
        // Runs after the rebuild; null leaves the scene as built.
        std::function<void(HitTest&)> setup;
        glm::vec2 point;
        const char* expected;
    };
    // Two points lie under several elements: kCentre is on Background, Panel's subtree and Veil,
    // kCorner on Background, Badge and Veil. In the last case Play's parent is Panel, so moving it
    // first among its siblings puts Background in front of the whole button.
    const Case cases[] = {
        {"a non-blocking group lets the hit through to the later sibling", nullptr, kCentre, "Play"},
        {"the child label is no raycast target", nullptr, kCentre + glm::vec2(0, 10), "Play"},
        {"outside the button the background takes it", nullptr, {540, 300}, "Background"},
        {"a later canvas of equal order is in front", nullptr, kCorner, "Badge"},
        {"a blocking veil on the higher canvas covers everything",
         [](HitTest& t) { t.veilGroup->SetBlocksRaycasts(true); }, kCentre, "Veil"},
        {"a lower sorting order puts the blocking veil behind",
         [](HitTest& t) {
             // Blocking must be on here, otherwise Play would be hit whatever the sorting order
             // and the case would prove nothing. The two cases below need it for the same reason.
             t.veilGroup->SetBlocksRaycasts(true);
             t.overlay->SetSortingOrder(-1);
         },
         kCentre, "Play"},
        {"a disabled canvas takes no hits",
         [](HitTest& t) {
             t.veilGroup->SetBlocksRaycasts(true);
             t.overlay->SetEnabled(false);
         },
         kCentre, "Play"},
        {"a canvas without raycasting lets taps through",
         [](HitTest& t) {
             t.veilGroup->SetBlocksRaycasts(true);
             t.overlay->SetRaycastEnabled(false);
         },
         kCentre, "Play"},
        {"an inactive object takes no hits", [](HitTest& t) { t.play->gameObject()->SetActive(false); }, kCentre,
         "Background"},
        {"a disabled graphic takes no hits", [](HitTest& t) { t.play->SetEnabled(false); }, kCentre, "Background"},
        {"raycastTarget off lets it through", [](HitTest& t) { t.play->SetRaycastTarget(false); }, kCentre,
         "Background"},
        {"a group not blocking raycasts lets its subtree through",
         [](HitTest& t) { t.panelGroup->SetBlocksRaycasts(false); }, kCentre, "Background"},
        {"a group that is not interactable still blocks", [](HitTest& t) { t.panelGroup->SetInteractable(false); },
         kCentre, "Play"},
        {"a transparent group still blocks", [](HitTest& t) { t.panelGroup->SetAlpha(0); }, kCentre, "Play"},
        {"a later sibling is in front", [](HitTest& t) { t.play->gameObject()->parent()->SetAsFirstSibling(); },
         kCentre, "Background"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rebuild();
        // Calling an empty std::function throws, so cases without a setup have to be skipped.
        if (c.setup)
            c.setup(*this);
        EXPECT_EQ(HitName(c.point), c.expected);
    }
}

TEST_F(HitTest, IgnoringParentGroupsRestoresHitsAndAlphaMultipliesUpTheHierarchy)
{
    panelGroup->SetAlpha(0.5f);
    panelGroup->SetBlocksRaycasts(false);
    // The new group leaves its own raycast blocking at the default, yet the hit still falls
    // through to Background: a parent group that does not block overrides it. Alpha multiplies,
    // 0.5 * 0.5 = 0.25.
    auto* own = play->gameObject()->AddComponent<CanvasGroup>();
    own->SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(CanvasGroup::Resolve(play->gameObject()).alpha, 0.25f);
    EXPECT_EQ(HitName(kCentre), "Background");

    // The draw list gives the renderer the effective alpha, back to front.
    const std::vector<UIDrawItem> items = ui->DrawList();
    // The five items are Background, Play, Label, Badge and Veil. Label and Veil take no hits but
    // are still drawn. The assert stops the test before the indexing below.
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items.front().graphic->name(), "Background");
    EXPECT_EQ(items.back().graphic->name(), "Veil");
    EXPECT_EQ(items[2].graphic->name(), "Label");
    EXPECT_FLOAT_EQ(items[2].group.alpha, 0.25f) << "under both groups";

    // Panel's group no longer counts for Play, neither its alpha nor its refusal of raycasts, so
    // only the button's own 0.5 remains.
    own->SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(CanvasGroup::Resolve(play->gameObject()).alpha, 0.5f);
    EXPECT_EQ(HitName(kCentre), "Play");
}

TEST_F(HitTest, ButtonsListsUsableButtonsAndClickExplainsRefusals)
{
    int clicks = 0;
    playButton->onClick().AddListener([&] { ++clicks; });

    std::vector<UIButtonInfo> buttons = ui->Buttons();
    ASSERT_EQ(buttons.size(), 1u);
    // The path starts below the canvas, so "Menu" is not part of it.
    EXPECT_EQ(buttons[0].path, "Panel/Play");
    EXPECT_TRUE(buttons[0].reachable);
    // Play is 300 x 120 around (540, 960): 540 - 150 = 390 and 960 - 60 = 900.
    ExpectRectNear(buttons[0].screenRect, {390, 900, 300, 120});

    EXPECT_TRUE(ui->Click("Panel/Play"));
    EXPECT_EQ(clicks, 1);

    struct Refusal {
        std::function<void(HitTest&)> setup;
        const char* path;
        // Matched as a part of the error text, so the wording around it may change.
        const char* reason;
    };
    const Refusal refusals[] = {
        {nullptr, "Panel/Nope", "no UI object at 'Panel/Nope'"},
        {nullptr, "Background", "has no button"},
        {[](HitTest& t) { t.playButton->SetInteractable(false); }, "Panel/Play", "not interactable"},
        {[](HitTest& t) { t.panelGroup->SetInteractable(false); }, "Panel/Play",
         "canvas group that is not interactable"},
        {[](HitTest& t) { t.panelGroup->SetAlpha(0); }, "Panel/Play", "invisible"},
        {[](HitTest& t) { t.play->gameObject()->SetActive(false); }, "Panel/Play", "inactive"},
        {[](HitTest& t) { t.veilGroup->SetBlocksRaycasts(true); }, "Panel/Play", "covered by 'Veil'"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.reason);
        Rebuild();
        clicks = 0;
        // The rebuild made a new button, so the counter has to be attached again, and before the
        // setup runs.
        playButton->onClick().AddListener([&] { ++clicks; });
        if (r.setup)
            r.setup(*this);
        const RequestResult result = ui->Click(r.path);
        EXPECT_FALSE(result);
        EXPECT_NE(result.error.find(r.reason), std::string::npos) << result.error;
        EXPECT_EQ(clicks, 0);
        // The other two paths leave Play usable, so it is rightly listed as reachable there. For
        // Play itself, being left out of the list and being listed as unreachable both pass.
        if (std::string(r.path) == "Panel/Play") {
            for (const UIButtonInfo& b : ui->Buttons()) {
                EXPECT_FALSE(b.path == "Panel/Play" && b.reachable) << "listed as usable";
            }
        }
    }
}

TEST_F(HitTest, TouchClicksOnlyWhenDownAndUpLandOnTheSameInteractableButton)
{
    // Outside Play's rectangle, so a touch here lands on Background.
    const glm::vec2 away{540, 300};
    using Steps = std::vector<std::pair<TouchPhase, glm::vec2>>;
    struct Case {
        const char* what;
        std::function<void(HitTest&)> setup;
        Steps steps;
        int clicks;
    };
    // What counts is where the touch begins and ends, not the path between: dragging off and back
    // still clicks once, while a press begun elsewhere never does.
    const Case cases[] = {
        {"down and up on the button", nullptr, {{TouchPhase::Began, kCentre}, {TouchPhase::Ended, kCentre}}, 1},
        {"dragged off before the release",
         nullptr,
         {{TouchPhase::Began, kCentre}, {TouchPhase::Moved, away}, {TouchPhase::Ended, away}},
         0},
        {"dragged off and back",
         nullptr,
         {{TouchPhase::Began, kCentre},
          {TouchPhase::Moved, away},
          {TouchPhase::Moved, kCentre},
          {TouchPhase::Ended, kCentre}},
         1},
        {"pressed elsewhere, released on it",
         nullptr,
         {{TouchPhase::Began, away}, {TouchPhase::Moved, kCentre}, {TouchPhase::Ended, kCentre}},
         0},
        {"cancelled by the system", nullptr, {{TouchPhase::Began, kCentre}, {TouchPhase::Canceled, kCentre}}, 0},
        {"not interactable",
         [](HitTest& t) { t.playButton->SetInteractable(false); },
         {{TouchPhase::Began, kCentre}, {TouchPhase::Ended, kCentre}},
         0},
        {"under a non-interactable group",
         [](HitTest& t) { t.panelGroup->SetInteractable(false); },
         {{TouchPhase::Began, kCentre}, {TouchPhase::Ended, kCentre}},
         0},
        {"covered by a blocking veil",
         [](HitTest& t) { t.veilGroup->SetBlocksRaycasts(true); },
         {{TouchPhase::Began, kCentre}, {TouchPhase::Ended, kCentre}},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rebuild();
        int clicks = 0;
        playButton->onClick().AddListener([&] { ++clicks; });
        if (c.setup)
            c.setup(*this);
        for (const auto& [phase, point] : c.steps) {
            // Each phase gets a frame of its own, so the button sees the press, the moves and the
            // release one after another.
            ASSERT_TRUE(input->QueueTouch(phase, point));
            Step();
        }
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(HitTest, PressTintsTheTargetGraphicAndInteractabilityCanChangeMidPress)
{
    int clicks = 0;
    playButton->onClick().AddListener([&] { ++clicks; });
    const ColorBlock colors = playButton->colors();
    EXPECT_EQ(play->tint(), colors.normalColor);

    ASSERT_TRUE(input->QueueTouch(TouchPhase::Began, kCentre));
    Step();
    // The touch was queued without an id and is looked up as pointer 0.
    EXPECT_TRUE(EventSystem::Current()->IsPointerOverUI(0));
    EXPECT_EQ(EventSystem::Current()->PressTarget(0), play->gameObject());
    play->tint(); // the renderer reads the tint every frame; the fade runs from here
    // The comparison below is exact, so the fade has to be finished within these ten frames.
    for (int i = 0; i < 10; ++i)
        Step();
    EXPECT_EQ(play->tint(), colors.pressedColor);

    // Made unusable while held: no click, and it shows the disabled colour.
    playButton->SetInteractable(false);
    // The release lands on the same button as the press and would click if the button were still
    // interactable.
    ASSERT_TRUE(input->QueueTouch(TouchPhase::Ended, kCentre));
    Step();
    EXPECT_EQ(clicks, 0);
    // Read once so that the fade to the new colour starts here, as with the press above.
    play->tint();
    for (int i = 0; i < 10; ++i)
        Step();
    EXPECT_EQ(play->tint(), colors.disabledColor);

    // A listener may remove every listener while being invoked (a one-time action).
    playButton->SetInteractable(true);
    // Drops the counter added at the start, which would otherwise count both clicks below as well.
    playButton->onClick().RemoveAllListeners();
    playButton->onClick().AddListener([&] {
        ++clicks;
        // Removal comes last in the listener, so nothing it captured is read afterwards.
        playButton->onClick().RemoveAllListeners();
    });
    EXPECT_TRUE(ui->Click("Panel/Play"));
    // The click is still accepted with no listener left; only the count shows that the action ran
    // once.
    EXPECT_TRUE(ui->Click("Panel/Play"));
    EXPECT_EQ(clicks, 1);
}
