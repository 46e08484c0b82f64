/*
 * Lays out a level's screens under the canvas and builds the destination landmarks in the 3D
 * scene. An intro is a banner with a hint; an instruction screen is a clipboard whose builder
 * answers the paper sheet, onto which the caller puts its own content; the HUD is a top bar,
 * answer banners and a mistake line. BuildLevelViews makes the five views and returns pointers to
 * them, the clipboard buttons and labels being stored in the views as they are built.
 * BuildInGameGraphs works alone: it runs a table of landmark builders, hides each result and lists
 * it by destination in an InGameGraphs component.
 */
#include "game/scene/LevelViewsScene.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/render/Mesh.h"
#include "game/core/GameManager.h"
#include "game/presentation/InGameGraphs.h"
#include "game/presentation/InstructionsView.h"
#include "game/presentation/IntroPassengersView.h"
#include "game/presentation/LuggagesScanIntro.h"
#include "game/presentation/PassengerView.h"
#include "game/presentation/PassengersInstructionsView.h"
#include "game/presentation/StarProgressBar.h"
#include "game/scene/SceneryParts.h"
#include "game/presentation/BouncingScale.h"
#include "game/scene/ScreenStyle.h"

using namespace ScreenStyle;
using UiBuilder::AddPanel;
using UiBuilder::AddSafeArea;
using UiBuilder::AddView;

namespace {
const Color kHudPanel = ScreenStyle::kBadge; // opaque: the sky must not show through

// --- intros -------------------------------------------------------------------------------

// The banner of an intro over the camera's flight, and the hint that a tap skips it.
void BuildIntroLayout(GameObject* root, const std::string& titleId, const std::string& emoji, const Color& color)
{
    GameObject* safe = AddSafeArea(root);
    Image* banner = Panel(safe, "Banner", UiRect::At(UiAnchor::Top, {940.0f, 200.0f}, {0, -150.0f}), color, 60.0f);
    Picture(banner->gameObject(), "Icon", UiRect::At(UiAnchor::Left, {150.0f, 150.0f}, {40.0f, 0}), Emoji(emoji));
    // The title is 940 - 220 = 720 wide and moved 80 right, so it runs from 190, where the icon
    // ends, to 910.
    Title(banner->gameObject(), "Title", UiRect{{0, 0}, {1, 1}, {0.5f, 0.5f}, {80.0f, 0}, {-220.0f, -30.0f}}, titleId,
          76.0f);
    Image* hint =
        Panel(safe, "Hint", UiRect::At(UiAnchor::Bottom, {560.0f, 96.0f}, {0, 160.0f}), ScreenStyle::kBadge, 48.0f);
    Title(hint->gameObject(), "Label", UiRect::Fill(10.0f), "general_tap_to_skip", 44.0f);
}

// --- clipboards ---------------------------------------------------------------------------

// The clipboard card: a board with a paper sheet, a metal clip, the title and the day line,
// and the start button below. Answers the paper.
GameObject* BuildClipboard(GameObject* root, const std::string& titleId, Text*& daytime, Button*& start)
{
    GameObject* safe = AddSafeArea(root);
    Image* board = Panel(safe, "Clipboard", UiRect::At(UiAnchor::Center, {940.0f, 1240.0f}, {0, -120.0f}),
                         Color::Hex(0xA86B3C), 56.0f, true);
    GameObject* clipboard = board->gameObject();
    // The sheet is 870 by 910, moved 60 up: 105 of board shows above it and 225 below, where the
    // start button goes.
    Image* paper = Panel(clipboard, "Paper", UiRect{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 60.0f}, {-70.0f, -330.0f}},
                         Color::Hex(0xFFFDF6), 30.0f);
    Panel(clipboard, "Clip", UiRect::At(UiAnchor::Top, {320.0f, 110.0f}, {0, 40.0f}), Color::Hex(0xB8C2CC), 30.0f);
    Panel(clipboard, "ClipHole", UiRect::At(UiAnchor::Top, {110.0f, 40.0f}, {0, 10.0f}), Color::Hex(0x6B7785), 20.0f);
    GameObject* sheet = paper->gameObject();
    Title(sheet, "Title", UiRect::At(UiAnchor::Top, {760.0f, 110.0f}, {0, -60.0f}), titleId, 70.0f, kInk);
    Panel(sheet, "Rule", UiRect::At(UiAnchor::Top, {740.0f, 6.0f}, {0, -225.0f}), Color::Hex(0xD7DCE3), 3.0f);
    // The day line sits on the sheet, under the title (the sheet's top is 105 below the
    // board's).
    daytime = Value(sheet, "Daytime", UiRect::At(UiAnchor::Top, {760.0f, 70.0f}, {0, -170.0f}), "", 44.0f,
                    Color::Hex(0x2F6DB5));
    start = BigButton(clipboard, "StartButton", UiRect::At(UiAnchor::Bottom, {700.0f, 170.0f}, {0, 70.0f}),
                      "instructions_start", kGreen);
    // The button that starts play pulses, and rests once pressed (it is then not interactable).
    auto* pulse = start->gameObject()->AddComponent<BouncingScale>();
    pulse->m_bounceAmplitude = 1.06f;
    pulse->m_idleTime = 0.9f;
    return sheet;
}

// Each call makes a new template. Its builder captures nothing, so it can run long after this
// function has returned, once for each line wanted.
std::shared_ptr<const Template> ObjectiveTemplate()
{
    return std::make_shared<Template>("ObjectiveLine", [](GameObject& root) {
        RectTransform::Of(&root)->SetSizeDelta({760.0f, 120.0f});
        Image* card = root.AddComponent<Image>();
        card->SetSprite(Rounded(30.0f));
        card->SetType(Image::Type::Sliced);
        card->SetColor(Color::Hex(0xFFF1F1));
        card->SetRaycastTarget(false);
        Picture(&root, "Icon", UiRect::At(UiAnchor::Left, {96.0f, 96.0f}, {20.0f, 0}), nullptr);
        Value(&root, "Label", UiRect{{0, 0}, {1, 1}, {0.5f, 0.5f}, {60.0f, 0}, {-160.0f, -16.0f}}, "", 44.0f,
              Color::Hex(0xC92A2A), TextAnchor::MiddleLeft);
    });
}
} // namespace

// The layout itself is local to this unit; this gives code elsewhere the same banner and hint.
void BuildLevelIntroLayout(GameObject* root, const std::string& titleId, const std::string& emoji, const Color& color)
{
    BuildIntroLayout(root, titleId, emoji, color);
}

GameObject* BuildLevelClipboard(GameObject* root, const std::string& titleId, Text*& daytime, Button*& start)
{
    return BuildClipboard(root, titleId, daytime, start);
}

std::shared_ptr<const Template> LevelObjectiveTemplate() { return ObjectiveTemplate(); }

// Expects the sheet from BuildClipboard, whose 870 by 910 size the offsets are made for. The body
// text takes 250 to 330 below the sheet's top; the objectives panel is 810 by 520, moved 140 down,
// and so starts at 335.
GameObject* BuildLevelRulesSheet(GameObject* sheet, const std::string& bodyId, Text*& text)
{
    LabelStyle body;
    body.fontSize = 40.0f;
    body.color = Color::Hex(0x4A5568);
    body.autoSize = true;
    body.minFontSize = 24.0f;
    text = UiBuilder::AddTranslatedLabel(sheet, "Text", UiRect::At(UiAnchor::Top, {760.0f, 80.0f}, {0, -250.0f}),
                                         bodyId, body);
    GameObject* objectives =
        AddPanel(sheet, "Objectives", UiRect{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -140.0f}, {-60.0f, -390.0f}});
    auto* column = objectives->AddComponent<VerticalLayoutGroup>();
    column->SetSpacing(18.0f);
    column->SetChildAlignment(TextAnchor::UpperCenter);
    return objectives;
}

LuggagesScanIntro* BuildLuggagesScanIntro(GameObject* canvas)
{
    LuggagesScanIntro* view = AddView<LuggagesScanIntro>(canvas, "LuggagesScanIntroView", UIView::LUGGAGES_SCAN_INTRO);
    BuildIntroLayout(view->gameObject(), "intro_bag_scan", "1f9f3", kBlue);
    return view;
}

IntroPassengersView* BuildIntroPassengersView(GameObject* canvas)
{
    IntroPassengersView* view = AddView<IntroPassengersView>(canvas, "IntroPassengersView", UIView::PASSENGERS_INTRO);
    BuildIntroLayout(view->gameObject(), "intro_passengers", "1f6c2", kPurple);
    return view;
}

InstructionsView* BuildInstructionsView(GameObject* canvas)
{
    InstructionsView* view = AddView<InstructionsView>(canvas, "InstructionsView", UIView::INSTRUCTIONS);
    Text* daytime = nullptr;
    Button* start = nullptr;
    // The clipboard comes first, as its sheet is the parent of the rules and objectives.
    GameObject* sheet = BuildClipboard(view->gameObject(), "instructions_bag_title", daytime, start);
    Text* body = nullptr;
    view->m_objectivesParent = BuildLevelRulesSheet(sheet, "instructions_bag_body", body);
    view->m_clipboardText = body;
    view->m_objective = ObjectiveTemplate();
    view->m_clipboardDaytime = daytime;
    view->m_clipboardButton = start;
    return view;
}

// Shares the clipboard with InstructionsView but not the rules sheet: a picture and one fixed text
// take its place, so there is no objectives column or template to store.
PassengersInstructionsView* BuildPassengersInstructionsView(GameObject* canvas)
{
    PassengersInstructionsView* view =
        AddView<PassengersInstructionsView>(canvas, "PassengersInstructionsView", UIView::PASSENGERSINSTRUCTIONS);
    Text* daytime = nullptr;
    Button* start = nullptr;
    GameObject* sheet = BuildClipboard(view->gameObject(), "instructions_passengers_title", daytime, start);
    Picture(sheet, "Scanner", UiRect::At(UiAnchor::Center, {300.0f, 300.0f}, {0, 60.0f}), Emoji("1f6c2", 256.0f));
    Title(sheet, "Text", UiRect::At(UiAnchor::Center, {740.0f, 260.0f}, {0, -200.0f}), "instructions_passengers_body",
          46.0f, kInk);
    view->m_clipboardDaytime = daytime;
    view->m_clipboardButton = start;
    return view;
}

// --- the level HUD --------------------------------------------------------------------------

GameObject* AddMistakeLine(GameObject* safe, const UiRect& rect)
{
    // The caller picks the place, so one builder serves HUDs of different shape. The text is 150
    // narrower than the panel and moved 50 right, which leaves 125 on the left for the icon,
    // ending at 108, and 25 on the right.
    Image* mistake = Panel(safe, "MistakeReason", rect, Color(0.08f, 0.10f, 0.16f, 0.9f), 40.0f);
    Picture(mistake->gameObject(), "Icon", UiRect::At(UiAnchor::Left, {84.0f, 84.0f}, {24.0f, 0}), Emoji("1f4a1"));
    LabelStyle reason;
    reason.fontSize = 42.0f;
    reason.fontStyle = Text::FontStyle::Bold;
    reason.alignment = TextAnchor::MiddleLeft;
    reason.autoSize = true;
    reason.minFontSize = 24.0f;
    UiBuilder::AddLabel(mistake->gameObject(), "Text",
                        UiRect{{0, 0}, {1, 1}, {0.5f, 0.5f}, {50.0f, 0}, {-150.0f, -16.0f}}, "", reason);
    mistake->gameObject()->SetActive(false);
    return mistake->gameObject();
}

// Fills two of the view's fields, m_instructionsButton and m_skipBtn; the other elements are only
// left under `safe` by name. `bottomInset` raises the skip button alone, so a HUD with controls at
// the bottom can lift it clear.
void BuildHudTopBar(LevelGameplayView* view, GameObject* safe, float bottomInset)
{
    // Day and time: opaque pills (clouds and belts must not show through); the first label
    // under each is the one the HUD writes, one line, shrinking to fit ("12:00PM", "17:00").
    const auto corner = [&](const char* name, glm::vec2 anchor, glm::vec2 offset, const std::string& value,
                            const char* captionId) {
        Image* box = Panel(safe, name, UiRect::At(anchor, {290.0f, 120.0f}, offset), kHudPanel, 36.0f);
        LabelStyle valueStyle;
        valueStyle.fontSize = 50.0f;
        valueStyle.fontStyle = Text::FontStyle::Bold;
        valueStyle.autoSize = true;
        valueStyle.minFontSize = 28.0f;
        // Has to be added before the caption, as the HUD writes to the first label in the pill.
        Text* label = UiBuilder::AddLabel(box->gameObject(), "Value",
                                          UiRect::At(UiAnchor::Bottom, {270.0f, 70.0f}, {0, 10.0f}), value, valueStyle);
        label->SetWrap(false);
        if (captionId) {
            LabelStyle caption;
            caption.fontSize = 30.0f;
            caption.fontStyle = Text::FontStyle::Bold;
            caption.color = Color::Hex(0xA5D8FF);
            UiBuilder::AddTranslatedLabel(box->gameObject(), "Caption",
                                          UiRect::At(UiAnchor::Top, {270.0f, 40.0f}, {0, -8.0f}), captionId, caption);
        }
    };
    corner("date", UiAnchor::TopLeft, {36.0f, -36.0f}, "1", "general_day");
    corner("time", UiAnchor::TopRight, {-36.0f, -36.0f}, "08:00AM", nullptr);

    // The VIP mark, shown by the view while the contract is a VIP one.
    Image* vip =
        Panel(safe, "VipBadge", UiRect::At(UiAnchor::TopLeft, {250.0f, 80.0f}, {36.0f, -172.0f}), kYellow, 40.0f);
    Picture(vip->gameObject(), "Crown", UiRect::At(UiAnchor::Left, {64.0f, 64.0f}, {14.0f, 0}), Emoji("1f451"));
    Value(vip->gameObject(), "Label", UiRect{{0, 0}, {1, 1}, {0.5f, 0.5f}, {40.0f, 0}, {-100.0f, -12.0f}}, "VIP", 48.0f,
          kInk);
    vip->gameObject()->SetActive(false);

    // The star bar: a filled track with the dots at 50 % and 75 % that turn into stars.
    Image* bar =
        Panel(safe, "StarProgressBar", UiRect::At(UiAnchor::Top, {400.0f, 70.0f}, {0, -60.0f}), kHudPanel, 35.0f);
    GameObject* barObject = bar->gameObject();
    // Inset by 10 on each side, so the panel shows as a rim round the track. The image keeps its
    // full size, and the fill amount, 0 to begin with, decides how much of it is drawn from the
    // left.
    Image* progress = UiBuilder::AddImage(barObject, "Progress", UiRect::Fill(10.0f), kYellow, Named("white"));
    progress->SetType(Image::Type::Filled);
    progress->SetFillMethod(Image::FillMethod::Horizontal);
    progress->SetFillOrigin(0);
    progress->SetFillAmount(0.0f);
    progress->SetRaycastTarget(false);
    const auto marker = [&](const char* name, float at, const char* sprite, float size, const Color& color) {
        return Picture(barObject, name, UiRect::At({at, 0.5f}, {size, size}), Named(sprite, 100.0f), color)
            ->gameObject();
    };
    marker("Star1", 0.0f, "star", 84.0f, kYellow);
    // Dots and stars take their places from StarProgressBar's own thresholds, so a changed
    // threshold moves its marks too. The first star is lit from the start; the other two wait
    // hidden on the same spots as their dots.
    marker("Dot2", StarProgressBar::kTwoStars, "dot", 30.0f, Color::Hex(0xDEE2E6));
    marker("Dot3", StarProgressBar::kThreeStars, "dot", 30.0f, Color::Hex(0xDEE2E6));
    marker("Star2", StarProgressBar::kTwoStars, "star", 84.0f, kYellow)->SetActive(false);
    marker("Star3", StarProgressBar::kThreeStars, "star", 84.0f, kYellow)->SetActive(false);
    barObject->AddComponent<StarProgressBar>();

    view->m_instructionsButton =
        BigButton(safe, "InstructionsButton", UiRect::At(UiAnchor::TopRight, {220.0f, 100.0f}, {-36.0f, -180.0f}),
                  "hud_instructions", kBlue, nullptr, 40.0f);
    // A real button, like the others: raised, coloured, the video sign beside its label, wide
    // enough for the longer languages' label on one line ("Passer le niveau").
    Button* skip =
        BigButton(safe, "SkipButton", UiRect::At(UiAnchor::BottomLeft, {560.0f, 120.0f}, {36.0f, bottomInset}),
                  "hud_skip_level", kPurple, Emoji("1f3ac"), 44.0f);
    // Looks the manager up at the moment of the tap and captures nothing, so the button neither
    // keeps a stale pointer nor fails when there is no manager.
    skip->onClick().AddListener([] {
        if (GameManager* gm = GameManager::Instance())
            gm->SkipLevel();
    });
    view->m_skipBtn = skip->gameObject();
}

// All four banners share one rect, so at most one should be active at a time, or they cover each
// other. Half the height as corner radius makes the ends round: 140 high gives 70.
void AddAnswerBanners(GameObject* root, const UiRect& rect)
{
    const auto banner = [&](const char* name, const char* textId, const Color& color, const char* emoji) {
        Image* image = Panel(root, name, rect, color, rect.size.y * 0.5f);
        Picture(image->gameObject(), "Icon", UiRect::At(UiAnchor::Left, {100.0f, 100.0f}, {20.0f, 0}), Emoji(emoji));
        Title(image->gameObject(), "Label", UiRect{{0, 0}, {1, 1}, {0.5f, 0.5f}, {60.0f, 0}, {-160.0f, -24.0f}}, textId,
              64.0f);
        image->gameObject()->SetActive(false);
    };
    // Colours dark enough for the white text on them.
    banner("CorrectSideFeedback", "hud_correct", Color::Hex(0x1E7A34), "2705");
    banner("SpottedFeedback", "hud_spotted", Color::Hex(0x1E7A34), "1f50d");
    banner("FailSideFeedback", "hud_wrong", Color::Hex(0xC92A2A), "274c");
    banner("RejectFailFeedback", "hud_reject_fail", Color::Hex(0xB35900), "26a0-fe0f");
}

// The skip button sits 60 above the bottom. The banners run from 420 to 560 below the top, and the
// mistake line begins at 560, so the two can show together without overlap. The banners hang from
// the view's root, though, and the line from the safe area, so an inset at the top moves only the
// line, down and away from them.
void BuildLevelHud(LevelGameplayView* view)
{
    GameObject* root = view->gameObject();
    GameObject* safe = AddSafeArea(root);
    BuildHudTopBar(view, safe, 60.0f);

    // The four answer banners, seen for a second under the star bar.
    AddAnswerBanners(root, UiRect::At(UiAnchor::Top, {780.0f, 140.0f}, {0, -420.0f}));

    // Why the answer was wrong, one line under the banner.
    AddMistakeLine(safe, UiRect::At(UiAnchor::Top, {980.0f, 128.0f}, {0, -560.0f}));
}

PassengerView* BuildPassengerView(GameObject* canvas)
{
    PassengerView* view = AddView<PassengerView>(canvas, "PassengerView", UIView::PASSENGERS);
    BuildLevelHud(view);
    ParticleSystem* burst = Burst(view->gameObject(), "MoneyBurst", kYellow, 36, 650.0f, 1.0f);
    burst->transform()->SetLocalPosition({0.0f, 300.0f, 0.0f});
    view->m_moneyParticleSystem = burst;
    return view;
}

// Adds a new set of views with each call, so call it once for a canvas. The struct only points at
// them; they sit under the canvas.
LevelViewsScene BuildLevelViews(GameObject* canvas)
{
    LevelViewsScene out;
    out.bagIntro = BuildLuggagesScanIntro(canvas);
    out.bagInstructions = BuildInstructionsView(canvas);
    out.passengersIntro = BuildIntroPassengersView(canvas);
    out.passengersInstructions = BuildPassengersInstructionsView(canvas);
    out.passengersHud = BuildPassengerView(canvas);
    return out;
}

// --- scenery by destination -----------------------------------------------------------------

namespace {
using SceneryParts::Glow;
using SceneryParts::Group;
using SceneryParts::Paint;
using SceneryParts::Part;

void StatueOfLiberty(GameObject* root)
{
    const MaterialPtr copper = Paint(Color::Hex(0x7FC8A9), "LibertyCopper");
    const MaterialPtr stone = Paint(Color::Hex(0xC9B79C), "LibertyStone");
    Part(root, "Pedestal", Mesh::Box({3.2f, 4.0f, 3.2f}), stone, {0, 2.0f, 0});
    Part(root, "Plinth", Mesh::Box({2.2f, 1.2f, 2.2f}), stone, {0, 4.6f, 0});
    Part(root, "Robe", Mesh::Capsule(0.9f, 5.5f), copper, {0, 7.9f, 0});
    Part(root, "Head", Mesh::Sphere(0.9f), copper, {0, 11.0f, 0});
    // Fans five rays over the head: x goes from -0.6 to 0.6 as the tilt goes from 40 to -40
    // degrees, so the middle one stands upright at x = 0.
    for (int i = 0; i < 5; ++i)
        Part(root, "Ray" + std::to_string(i), Mesh::Box({0.12f, 0.8f, 0.12f}), copper,
             {-0.6f + 0.3f * static_cast<float>(i), 11.6f, 0}, {0, 0, 40.0f - 20.0f * static_cast<float>(i)});
    Part(root, "Arm", Mesh::Cylinder(0.25f, 3.0f), copper, {1.0f, 11.5f, 0}, {0, 0, -15.0f});
    // Placed at the arm's upper end: half of 3.0 along a 15 degree lean from (1.0, 11.5) comes to
    // about (1.39, 12.95).
    Part(root, "Flame", Mesh::Sphere(0.55f), Glow(Color::Hex(0xFFC53D), "LibertyFlame"), {1.4f, 13.2f, 0});
    const MaterialPtr tower = Paint(Color::Hex(0x8EA4C8), "Skyscraper");
    const MaterialPtr windows = Glow(Color::Hex(0xFFF3BF), "SkyscraperWindows");
    const float heights[] = {14.0f, 19.0f, 11.0f};
    for (int i = 0; i < 3; ++i) {
        // Towers stand at -9.0, -5.4 and -1.8; at 3.0 wide that leaves gaps of 0.6. A centre at
        // half the height puts each on the ground.
        const float x = -9.0f + 3.6f * static_cast<float>(i);
        Part(root, "Tower" + std::to_string(i), Mesh::Box({3.0f, heights[i], 3.0f}), tower,
             {x, heights[i] * 0.5f, 4.0f});
        // The lit block is hidden in the tower but for its depth, 3.05 against 3.0, which brings
        // it 0.025 out at front and back. Being 2 shorter, it leaves a margin of 1 at top and
        // bottom.
        Part(root, "Windows" + std::to_string(i), Mesh::Box({2.2f, heights[i] - 2.0f, 3.05f}), windows,
             {x, heights[i] * 0.5f, 4.0f}, {}, {1.0f, 1.0f, 1.0f});
    }
}

void EiffelTower(GameObject* root)
{
    const MaterialPtr iron = Paint(Color::Hex(0x9C7A57), "EiffelIron");
    for (int i = 0; i < 4; ++i) {
        // The two signs walk the four corners: leg 0 is at (-2.2, -2.2), leg 1 at (2.2, -2.2), leg
        // 2 at (-2.2, 2.2) and leg 3 at (2.2, 2.2).
        const float sx = (i % 2 == 0) ? -1.0f : 1.0f;
        const float sz = (i < 2) ? -1.0f : 1.0f;
        Part(root, "Leg" + std::to_string(i), Mesh::Box({0.8f, 7.0f, 0.8f}), iron, {sx * 2.2f, 3.2f, sz * 2.2f},
             {sz * 18.0f, 0, -sx * 18.0f});
    }
    // From here up, the next piece starts slightly inside the last, so no gap shows: this platform
    // ends at 6.65 and the middle starts at 6.6, then ends at 12.6 where the second platform has
    // begun at 12.5, and so on to the spire.
    Part(root, "Platform1", Mesh::Box({5.2f, 0.5f, 5.2f}), iron, {0, 6.4f, 0});
    Part(root, "Middle", Mesh::Box({2.2f, 6.0f, 2.2f}), iron, {0, 9.6f, 0});
    Part(root, "Platform2", Mesh::Box({3.0f, 0.4f, 3.0f}), iron, {0, 12.7f, 0});
    Part(root, "Upper", Mesh::Box({1.1f, 6.0f, 1.1f}), iron, {0, 15.8f, 0});
    Part(root, "Spire", Mesh::Cylinder(0.18f, 2.6f), iron, {0, 20.0f, 0});
    Part(root, "Arch", Mesh::Cylinder(1.8f, 0.4f), Paint(Color::Hex(0x7A5C3E), "EiffelArch"), {0, 5.6f, 0},
         {90.0f, 0, 0});
}

void Pyramids(GameObject* root)
{
    const MaterialPtr sand = Paint(Color::Hex(0xE5BE72), "PyramidSand");
    const MaterialPtr shade = Paint(Color::Hex(0xCFA35A), "PyramidShade");
    const struct {
        float x, z, base;
    } pyramids[] = {{-6.0f, 2.0f, 12.0f}, {5.0f, 0.0f, 9.0f}, {12.0f, 5.0f, 6.0f}};
    int n = 0;
    for (const auto& p : pyramids) {
        GameObject* pyramid = Group(root, "Pyramid" + std::to_string(n++), {p.x, 0, p.z});
        const int steps = 7;
        for (int s = 0; s < steps; ++s) {
            // The cast keeps the division from being done in whole numbers, where s / 7 would be 0
            // throughout. For a base of 12, the steps shrink from 12 to 12 / 7, about 1.71; s
            // stops at 6, so no width reaches 0.
            const float w = p.base * (1.0f - static_cast<float>(s) / steps);
            const float h = p.base * 0.11f;
            // Step s fills h * s to h * (s + 1). With a base of 12, h is 1.32 and seven steps
            // reach 9.24.
            Part(pyramid, "Step" + std::to_string(s), Mesh::Box({w, h, w}), s % 2 ? shade : sand,
                 {0, h * (static_cast<float>(s) + 0.5f), 0});
        }
    }
    Part(root, "Dune", Mesh::Sphere(6.0f), sand, {-14.0f, -3.5f, 8.0f}, {}, {3.0f, 1.0f, 1.5f});
}

void ChristTheRedeemer(GameObject* root)
{
    const MaterialPtr rock = Paint(Color::Hex(0x6E8B5B), "RioHill");
    const MaterialPtr statue = Paint(Color::Hex(0xF1EFE8), "RioStatue");
    // A sphere of radius 5 stretched by 1.6 in height tops out at 8.0; the base, from 7.8 to 9.0,
    // is set a little into it. Changing the scale alone would leave the statue floating or buried.
    Part(root, "Corcovado", Mesh::Sphere(5.0f), rock, {0, 0, 0}, {}, {1.4f, 1.6f, 1.2f});
    Part(root, "Base", Mesh::Box({1.4f, 1.2f, 1.4f}), statue, {0, 8.4f, 0});
    Part(root, "Body", Mesh::Capsule(0.6f, 4.2f), statue, {0, 10.9f, 0});
    Part(root, "Arms", Mesh::Box({6.0f, 0.5f, 0.5f}), statue, {0, 12.2f, 0});
    Part(root, "Head", Mesh::Sphere(0.55f), statue, {0, 13.4f, 0});
    Part(root, "SugarLoaf", Mesh::Sphere(4.0f), rock, {11.0f, 0, 6.0f}, {}, {1.0f, 2.2f, 1.0f});
    Part(root, "Sea", Mesh::Box({30.0f, 0.1f, 10.0f}), Glow(Color::Hex(0x4DABF7), "RioSea"), {4.0f, 0.05f, 10.0f});
}

void Pagoda(GameObject* root)
{
    const MaterialPtr red = Paint(Color::Hex(0xD9480F), "PagodaWalls");
    const MaterialPtr roof = Paint(Color::Hex(0x2B8A3E), "PagodaRoof");
    const MaterialPtr gold = Glow(Color::Hex(0xFCC419), "PagodaGold");
    Part(root, "Terrace", Mesh::Box({9.0f, 1.0f, 9.0f}), Paint(Color::Hex(0xE9ECEF), "PagodaTerrace"), {0, 0.5f, 0});
    // `y` is the floor of the current tier and starts on the terrace's top.
    float y = 1.0f;
    for (int tier = 0; tier < 5; ++tier) {
        const float w = 6.0f - 0.9f * static_cast<float>(tier);
        Part(root, "Tier" + std::to_string(tier), Mesh::Box({w, 2.2f, w}), red, {0, y + 1.1f, 0});
        Part(root, "Roof" + std::to_string(tier), Mesh::RoundedBox({w + 2.4f, 0.5f, w + 2.4f}, 0.2f), roof,
             {0, y + 2.45f, 0});
        // Walls take 2.2 and the roof the next 0.5, so the next tier starts 2.7 higher. After
        // five, y is 14.5, the top of the last roof, from which the finial and pearl are placed.
        y += 2.7f;
    }
    Part(root, "Finial", Mesh::Cylinder(0.2f, 2.4f), gold, {0, y + 1.0f, 0});
    Part(root, "Pearl", Mesh::Sphere(0.45f), gold, {0, y + 2.3f, 0});
}

void TokyoTower(GameObject* root)
{
    const MaterialPtr orange = Paint(Color::Hex(0xF76707), "TokyoOrange");
    const MaterialPtr white = Paint(Color::Hex(0xF8F9FA), "TokyoWhite");
    float y = 0.0f;
    for (int s = 0; s < 6; ++s) {
        // Narrows from 4.6 to 1.1 over six sections; a seventh would be 0.4 wide and an eighth
        // below zero.
        const float w = 4.6f - 0.7f * static_cast<float>(s);
        Part(root, "Section" + std::to_string(s), Mesh::Box({w, 3.0f, w}), s % 2 ? white : orange, {0, y + 1.5f, 0});
        y += 3.0f;
    }
    Part(root, "Deck", Mesh::Box({3.6f, 1.0f, 3.6f}), white, {0, 9.5f, 0});
    Part(root, "Antenna", Mesh::Cylinder(0.15f, 4.0f), orange, {0, y + 2.0f, 0});
    // A torii gate in front of the tower.
    GameObject* torii = Group(root, "Torii", {-8.0f, 0, -3.0f});
    const MaterialPtr vermilion = Paint(Color::Hex(0xE03131), "ToriiRed");
    Part(torii, "PillarL", Mesh::Cylinder(0.35f, 6.0f), vermilion, {-2.2f, 3.0f, 0});
    Part(torii, "PillarR", Mesh::Cylinder(0.35f, 6.0f), vermilion, {2.2f, 3.0f, 0});
    Part(torii, "Kasagi", Mesh::RoundedBox({6.8f, 0.6f, 0.8f}, 0.2f), Paint(Color::Hex(0x212529), "ToriiTop"),
         {0, 6.2f, 0});
    Part(torii, "Nuki", Mesh::Box({5.6f, 0.4f, 0.5f}), vermilion, {0, 5.0f, 0});
}

void IndiaGate(GameObject* root)
{
    const MaterialPtr sandstone = Paint(Color::Hex(0xE8A87C), "IndiaGateStone");
    Part(root, "PierL", Mesh::Box({2.4f, 9.0f, 2.4f}), sandstone, {-3.0f, 4.5f, 0});
    Part(root, "PierR", Mesh::Box({2.4f, 9.0f, 2.4f}), sandstone, {3.0f, 4.5f, 0});
    Part(root, "Lintel", Mesh::Box({8.4f, 2.2f, 2.4f}), sandstone, {0, 10.1f, 0});
    // Radius 1.8 is half the 3.6 opening between the piers, and 2.3 of length stays 0.05 inside
    // their faces, front and back, so the end faces do not share a plane with them.
    Part(root, "ArchTop", Mesh::Cylinder(1.8f, 2.3f), sandstone, {0, 8.6f, 0}, {90.0f, 0, 0});
    Part(root, "Attic", Mesh::Box({5.0f, 1.4f, 1.8f}), sandstone, {0, 11.9f, 0});
    Part(root, "Dome", Mesh::Sphere(0.9f), sandstone, {0, 12.8f, 0}, {}, {1.0f, 0.6f, 1.0f});
    Part(root, "Flame", Mesh::Sphere(0.35f), Glow(Color::Hex(0xFF922B), "EternalFlame"), {0, 0.5f, -3.0f});
}

void OnionDomes(GameObject* root)
{
    const struct {
        float x, h, r;
        Color color;
    } towers[] = {{-4.5f, 6.0f, 1.2f, Color::Hex(0xE03131)},
                  {-1.5f, 8.0f, 1.4f, Color::Hex(0x2F9E44)},
                  {1.8f, 10.5f, 1.7f, Color::Hex(0xFAB005)},
                  {4.8f, 7.0f, 1.3f, Color::Hex(0x1C7ED6)}};
    const MaterialPtr wall = Paint(Color::Hex(0xC92A2A), "KremlinWall");
    int n = 0;
    for (const auto& t : towers) {
        const std::string id = std::to_string(n++);
        Part(root, "Tower" + id, Mesh::Cylinder(t.r * 0.8f, t.h), wall, {t.x, t.h * 0.5f, 0});
        // Raised by 0.7 r and stretched to 1.35 r in height, the dome starts 0.65 r below the
        // tower's top and ends 2.05 r above it. For h = 6 and r = 1.2 that is 5.22 to 8.46.
        Part(root, "Dome" + id, Mesh::Sphere(t.r), Paint(t.color, "OnionDome" + id), {t.x, t.h + t.r * 0.7f, 0}, {},
             {1.0f, 1.35f, 1.0f});
        Part(root, "Spire" + id, Mesh::Cylinder(0.12f, 1.4f), Glow(Color::Hex(0xFFD43B), "DomeSpire"),
             {t.x, t.h + t.r * 2.0f, 0});
    }
    Part(root, "Wall", Mesh::Box({14.0f, 2.6f, 1.2f}), wall, {0, 1.3f, 2.5f});
}

// A builder gets an empty group and adds its parts around the origin, with y = 0 as the ground. It
// sets no visibility, which is left to BuildInGameGraphs.
struct Landmark {
    Destination dest;
    void (*build)(GameObject*);
};
constexpr Landmark kLandmarks[] = {
    {Destination::NY, StatueOfLiberty}, {Destination::PARIS, EiffelTower},
    {Destination::GIZA, Pyramids},      {Destination::RIO_DE_JANEIRO, ChristTheRedeemer},
    {Destination::BEIJING, Pagoda},     {Destination::TOKYO, TokyoTower},
    {Destination::NEWDELHI, IndiaGate}, {Destination::MOSCOW, OnionDomes},
};
} // namespace

// Needs World/Workplace to exist in the scene already. Without it nothing is created and the
// result is null, so a caller has to check before using it.
InGameGraphs* BuildInGameGraphs(Scene& scene)
{
    GameObject* workplace = scene.Find("World/Workplace");
    if (!workplace) {
        Log::Warning("BuildInGameGraphs: the scene has no World/Workplace; no destination scenery");
        return nullptr;
    }
    // Behind the belts, on the left of every level camera's view, in front of the skyline.
    GameObject* root = Group(workplace, "DestinationScenery", {-11.0f, 0.0f, 40.0f}, {0, 20.0f, 0});
    auto* graphs = root->AddComponent<InGameGraphs>();
    for (const Landmark& landmark : kLandmarks) {
        // Left at the root's origin, so that the root alone places and turns the landmarks, and
        // one group switches a whole landmark.
        GameObject* group = Group(root, "Landmark_" + EnumName(landmark.dest), {0, 0, 0});
        landmark.build(group);
        // Hidden as soon as it is built: the landmarks all stand on the same spot and would run
        // into each other.
        group->SetActive(false);
        // The inner list could hold several objects for a destination; the group is enough, as its
        // children follow it.
        graphs->m_countriesCustomization.push_back({landmark.dest, {Ref<GameObject>(group)}});
    }
    return graphs;
}
