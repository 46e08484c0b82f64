/*
 * Builds the day-flow screens as UI trees under a canvas and ties them to a plane that acts out a
 * take-off. The build helpers create a view, fill its safe area with panels and labels, and store
 * the pieces the view works with in its fields. The world is connected in a second pass: the plane
 * gets an animator that only keeps the clip's time, JetTakeOff turns that time into a pose, and
 * the same animator goes to two of the views. That pass looks up the plane and the views, so both
 * must exist first.
 */
#include "game/scene/DayFlowScene.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/meta/DayEndView.h"
#include "game/meta/DayReport.h"
#include "game/meta/DayReportView.h"
#include "game/meta/FinalTransitionView.h"
#include "game/meta/InBetweenPhasesView.h"
#include "game/meta/VIPRewardPopup.h"
#include "game/scene/MenuScene.h"
#include "game/scene/ProductIcons.h"

using namespace UiBuilder;
using namespace MenuStyle;

namespace {
// Seconds of the plane's take-off clip; the day-end screen starts it at 3.2 s, as the
// wheels leave the runway.
constexpr float kJetClipLength = 6.0f;
// Also the zero point of the roll: at this clip time the plane is exactly level with its parked
// spot. Changing it moves both the start of the roll and the point where the final transition
// picks up the clip.
constexpr float kLiftOff = 3.2f;

// Poses the plane from its animator: parked, or rolling and climbing along its nose.
class JetTakeOff : public Component {
public:
    // Assigned only after AddComponent has returned, so it can be empty at first; LateUpdate then
    // leaves the plane alone.
    Ref<Animator> animator;
    glm::vec3 parked{0.0f};
    glm::quat parkedRotation{1.0f, 0.0f, 0.0f, 0.0f};

    // Records the pose the scene build gave the plane. Each take-off pose is computed from this
    // one and not from the last frame's, so the motion neither drifts nor depends on the frame
    // rate.
    void Awake() override
    {
        parked = transform()->localPosition();
        parkedRotation = transform()->localRotation();
    }
    void LateUpdate() override
    {
        const Animator* a = animator.get();
        if (!a)
            return;
        const AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
        // Outside the take-off state the parked pose is written back, which also undoes an earlier
        // take-off.
        if (!info.IsName(DayEndView::kClip)) {
            transform()->SetLocalPosition(parked);
            transform()->SetLocalRotation(parkedRotation);
            return;
        }
        // The clamp holds the last pose once the clip has run out: t stays at 6, which puts the
        // plane 25.76 along its nose, 10.8 up and pitched by 14 degrees.
        const float t = std::clamp(info.normalizedTime, 0.0f, 1.0f) * kJetClipLength;
        // Rolling with a steady acceleration; climbing once past lift-off.
        const float along = 1.0f * (t * t - kLiftOff * kLiftOff);
        // The roll offset above is -10.24 at t = 0, so the plane starts that far behind its parked
        // spot and reaches it at 3.2. The climb begins slightly earlier, at 3.0, with no height
        // and no vertical speed, so there is no jerk; at 3.2 it has gained 0.048.
        const float climb = t > 3.0f ? 1.2f * (t - 3.0f) * (t - 3.0f) : 0.0f;
        // The nose rises by 9 degrees per second from t = 3 and reaches its limit of 14 at about t
        // = 4.56.
        const float pitch = t > 3.0f ? std::min(14.0f, (t - 3.0f) * 9.0f) : 0.0f;
        // Taken from the parked rotation and not the pitched one, so the run keeps its heading and
        // pitching adds no height. The nose is local +x, which is why the pitch turns about local
        // z and is multiplied on the right.
        const glm::vec3 nose = parkedRotation * glm::vec3(1.0f, 0.0f, 0.0f);
        transform()->SetLocalPosition(parked + nose * along + glm::vec3(0.0f, climb, 0.0f));
        transform()->SetLocalRotation(parkedRotation * glm::angleAxis(glm::radians(pitch), glm::vec3(0, 0, 1)));
    }
};

// Returns one controller, built on the first call and shared by later callers. Its states hold
// just a name and a length; JetTakeOff recognises the take-off by its name, so both must go on
// using DayEndView::kClip.
AnimatorControllerPtr JetController()
{
    static AnimatorControllerPtr controller = [] {
        auto c = std::make_shared<AnimatorController>("JetPassenger");
        c->AddState("Parked", 1.0f);
        c->AddState(DayEndView::kClip, kJetClipLength).SetLoop(false);
        return c;
    }();
    return controller;
}

// A header's title with, when `emoji` is given, its picture at the left end and the title
// in the room beside it.
void HeaderTitle(GameObject* band, float height, const char* titleId, const char* emoji)
{
    UiRect title = UiRect::Fill(12.0f);
    if (emoji) {
        const float side = height * 0.86f;
        Icon(band, "Icon", UiRect::At(UiAnchor::Left, {side, side}, {18.0f, 0.0f}), Emoji(emoji));
        // For a band 130 high the picture is 111.8 wide, so the title starts at 18 + 111.8 + 8 =
        // 137.8.
        const float inset = 18.0f + side + 8.0f;
        // The title stretches with the band, so its margins are given as a shift and a size
        // change: a shift of (137.8 - 24) / 2 = 56.9 and a width smaller by 161.8 leave 137.8 free
        // on the left and 24 on the right.
        title = UiRect{{0, 0}, {1, 1}, {0.5f, 0.5f}, {(inset - 24.0f) * 0.5f, 0.0f}, {-inset - 24.0f, -24.0f}};
    }
    AddTranslatedLabel(band, "Title", title, titleId, Label(66.0f, Color::White()));
}

// A card along the bottom of the screen with a title and a line of text.
GameObject* BottomCard(GameObject* safe, const char* titleId, const char* bodyId, const Color& accent,
                       const char* emoji = nullptr)
{
    Image* card = Panel(safe, "Card", UiRect::At(UiAnchor::Bottom, {960.0f, 360.0f}, {0.0f, 140.0f}), kPanel, 56.0f);
    Image* band = AddImage(card->gameObject(), "Header", UiRect::TopBand(130.0f), accent, Rounded(56.0f));
    band->SetType(Image::Type::Sliced);
    band->SetRaycastTarget(false);
    HeaderTitle(band->gameObject(), 130.0f, titleId, emoji);
    // A null bodyId gives a card with only a title, as the final transition uses it.
    if (bodyId)
        AddTranslatedLabel(card->gameObject(), "Body", UiRect::BottomBand(200.0f, 20.0f), bodyId,
                           Label(46.0f, kInk, false));
    return card->gameObject();
}

void BuildInBetween(GameObject* canvas)
{
    InBetweenPhasesView* view = AddView<InBetweenPhasesView>(canvas, "InBetweenPhasesView", UIView::IN_BETWEEN_PHASES);
    // This screen runs on a duration and gets no button.
    view->m_transitionDuration = 2.5f;
    GameObject* safe = AddSafeArea(view->gameObject());
    BottomCard(safe, "in_between_title", "in_between_body", kBlue, "1f46e");
}

// The figures of the last day recorded: a header band and six rows (three level kinds,
// coins, stars, time), or a line saying there is none yet.
DayReportCard* BuildDayReportCard(GameObject* parent, const UiRect& rect)
{
    Image* card = Panel(parent, "ReportCard", rect, kPanel, 48.0f);
    GameObject* root = card->gameObject();
    DayReportCard* report = root->AddComponent<DayReportCard>();
    Image* band = AddImage(root, "Header", UiRect::TopBand(110.0f), kBlue, Rounded(48.0f));
    band->SetType(Image::Type::Sliced);
    band->SetRaycastTarget(false);
    report->m_title = AddLabel(band->gameObject(), "Title", UiRect::Fill(10.0f), "", Label(54.0f, Color::White()));
    // Shift and size together leave 120 free at the top, which is 10 below the header, and 10 at
    // the bottom.
    GameObject* figures =
        AddPanel(root, "Figures", UiRect{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -55.0f}, {-60.0f, -130.0f}});
    report->m_figures = figures;
    struct Row {
        const char* name;
        const char* captionId;
        const char* emoji;
    };
    // The order is tied to the chain at the end of the loop: the first three rows become the kind
    // values in this order, the fourth is coins, the fifth stars and the rest time. Inserting or
    // moving a row means changing those indices too.
    const Row rows[] = {{"CheckIn", "report_kind_checkin", "1f9f3"},
                        {"Bags", "report_kind_bags", "1f392"},
                        {"Passengers", "report_kind_passengers", "1f6b6"},
                        {"Coins", "report_coins", "1fa99"},
                        {"Stars", "report_stars", "2b50"},
                        {"Time", "report_time", "23f1-fe0f"}};
    const float step = 1.0f / static_cast<float>(std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        // Rows are placed by fractions of the figures area, from the top down: the first spans
        // 0.833 to 1, the last 0 to 0.167. They fill the area whatever the card's height.
        const float top = 1.0f - step * static_cast<float>(i);
        GameObject* row = AddPanel(figures, rows[i].name, UiRect{{0, top - step}, {1, top}, {0.5f, 0.5f}, {}, {}});
        Icon(row, "Icon", UiRect::At(UiAnchor::Left, {60.0f, 60.0f}, {0.0f, 0.0f}), Emoji(rows[i].emoji));
        AddTranslatedLabel(row, "Label", UiRect{{0, 0}, {0.62f, 1}, {0.5f, 0.5f}, {40.0f, 0}, {-80.0f, 0}},
                           rows[i].captionId, Label(40.0f, kInk, false, TextAnchor::MiddleLeft));
        Text* value = AddLabel(row, "Value", UiRect{{0.6f, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}}, "",
                               Label(44.0f, kBlue, true, TextAnchor::MiddleRight));
        if (i < 3)
            report->m_kindValues.push_back(value);
        else if (i == 3)
            report->m_coins = value;
        else if (i == 4)
            report->m_stars = value;
        else
            report->m_time = value;
    }
    // Lies over the same area as the figures, so one can stand in for the other.
    Text* empty =
        AddTranslatedLabel(root, "Empty", UiRect{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -55.0f}, {-80.0f, -150.0f}},
                           "report_none", Label(44.0f, Color::Hex(0x55617A), false));
    report->m_empty = empty->gameObject();
    return report;
}

// The last 14 days: per day a bar of accuracy and a bar of coins, with the day under them.
DayReportChart* BuildDayReportChart(GameObject* parent, const UiRect& rect)
{
    Image* card = Panel(parent, "Chart", rect, kPanel, 48.0f);
    GameObject* root = card->gameObject();
    DayReportChart* chart = root->AddComponent<DayReportChart>();
    AddTranslatedLabel(root, "Title", UiRect::At(UiAnchor::Top, {880.0f, 80.0f}, {0, -14.0f}), "report_history",
                       Label(50.0f, kInk));
    AddTranslatedLabel(root, "AccuracyCaption", UiRect::At(UiAnchor::Top, {880.0f, 50.0f}, {0, -92.0f}),
                       "report_chart_accuracy", Label(34.0f, kGreen, true));
    AddTranslatedLabel(root, "CoinsCaption", UiRect::At(UiAnchor::Top, {880.0f, 50.0f}, {0, -392.0f}),
                       "report_chart_coins", Label(34.0f, Color::Hex(0x8A5A00), true));
    constexpr float kWidth = 60.0f;
    constexpr float kGap = 4.0f;
    // Centre of the first column, chosen so that the row is centred on the card. With 14 days the
    // row is 14 * 64 - 4 = 892 wide, and the centres run from -416 to 416. A card 960 wide has
    // room for 15 such columns at most.
    const float left = -0.5f * (DayReportManager::kHistoryDays * (kWidth + kGap) - kGap) + kWidth * 0.5f;
    // Builds one bar, a track with its filling on top, and hands back the two parts that change
    // through the reference parameters. The value label is 40 high and starts 42 above the track,
    // so it ends 2 above it.
    const auto bar = [&](GameObject* column, const char* name, float y, const Color& color, Ref<Image>& fill,
                         Ref<Text>& value) {
        Image* track =
            AddImage(column, name + std::string("Track"), UiRect::At(UiAnchor::Top, {kWidth - 14.0f, 200.0f}, {0, y}),
                     kPanelSoft, Rounded(12.0f));
        track->SetType(Image::Type::Sliced);
        track->SetRaycastTarget(false);
        Image* filled = AddImage(track->gameObject(), name, UiRect::Fill(), color, nullptr);
        filled->SetType(Image::Type::Filled);
        filled->SetFillMethod(Image::FillMethod::Vertical);
        filled->SetFillOrigin(0);
        // The amount is a fraction of the track's height; zero keeps the bar empty until there are
        // figures.
        filled->SetFillAmount(0.0f);
        filled->SetRaycastTarget(false);
        fill = filled;
        value =
            AddLabel(column, name + std::string("Value"),
                     UiRect::At(UiAnchor::Top, {kWidth + 4.0f, 40.0f}, {0, y + 42.0f}), "", Label(24.0f, kInk, true));
    };
    for (int i = 0; i < DayReportManager::kHistoryDays; ++i) {
        GameObject* column = AddPanel(
            root, "Day" + std::to_string(i + 1),
            UiRect::At(UiAnchor::Top, {kWidth, 700.0f}, {left + static_cast<float>(i) * (kWidth + kGap), -150.0f}));
        DayReportChart::Column c;
        c.root = column;
        // Measured from the column's top, the accuracy track covers 40 to 240, the coins track 340
        // to 540, and the day number starts at 548. The space between the tracks also holds the
        // coins caption, which belongs to the card: 392 below the card's top is 242 in the column.
        bar(column, "Accuracy", -40.0f, kGreen, c.accuracy, c.accuracyValue);
        bar(column, "Coins", -340.0f, kGold, c.coins, c.coinsValue);
        c.day = AddLabel(column, "DayNumber", UiRect::At(UiAnchor::Top, {kWidth + 4.0f, 44.0f}, {0, -548.0f}), "",
                         Label(30.0f, Color::Hex(0x55617A), true));
        // The column is copied here, so its references must be filled in before this point.
        chart->m_columns.push_back(c);
    }
    Text* empty = AddTranslatedLabel(root, "Empty", UiRect::At(UiAnchor::Center, {820.0f, 120.0f}), "report_none",
                                     Label(40.0f, Color::Hex(0x55617A), false));
    chart->m_empty = empty->gameObject();
    return chart;
}

void BuildDayReportPopup(GameObject* canvas)
{
    DayReportView* view = AddView<DayReportView>(canvas, "DayReportView", UIView::DAY_REPORT_POPUP);
    view->m_fadingTime = 0.25f;
    // Added before the safe area and outside it, so that it covers the whole screen and lies
    // behind the content.
    AddImage(view->gameObject(), "Dim", UiRect::Fill(), kDim);
    GameObject* safe = AddSafeArea(view->gameObject());
    // The card takes 60 to 660 from the top and the chart starts at 690; a change to one height
    // means moving the other.
    view->m_card = BuildDayReportCard(safe, UiRect::At(UiAnchor::Top, {960.0f, 600.0f}, {0.0f, -60.0f}));
    view->m_chart = BuildDayReportChart(safe, UiRect::At(UiAnchor::Top, {960.0f, 820.0f}, {0.0f, -690.0f}));
    Button* close = BigButton(safe, "CloseButton", UiRect::At(UiAnchor::Bottom, {520.0f, 150.0f}, {0.0f, 80.0f}),
                              "general_close", kOrange, 58.0f);
    close->onClick().AddListener(view, &DayReportView::ClosePopup);
}

void BuildDayEnd(GameObject* canvas)
{
    DayEndView* view = AddView<DayEndView>(canvas, "DayEndView", UIView::DAY_END);
    GameObject* safe = AddSafeArea(view->gameObject());
    Image* card = Panel(safe, "Card", UiRect::At(UiAnchor::Top, {960.0f, 330.0f}, {0.0f, -120.0f}), kPanel, 56.0f);
    Image* band = AddImage(card->gameObject(), "Header", UiRect::TopBand(140.0f), kGreen, Rounded(56.0f));
    band->SetType(Image::Type::Sliced);
    band->SetRaycastTarget(false);
    HeaderTitle(band->gameObject(), 140.0f, "day_end_title", "1f6eb");
    AddTranslatedLabel(card->gameObject(), "Body", UiRect::BottomBand(180.0f, 10.0f), "day_end_body",
                       Label(46.0f, kInk, false));
    // The day's report, under the take-off.
    BuildDayReportCard(safe, UiRect::At(UiAnchor::Bottom, {960.0f, 600.0f}, {0.0f, 100.0f}));
}

void BuildFinalTransition(GameObject* canvas)
{
    FinalTransitionView* view = AddView<FinalTransitionView>(canvas, "FinalTransitionView", UIView::FINAL_TRANSITION);
    // Starting here shows the plane at its parked spot, 0.048 up and pitched by 1.8 degrees,
    // instead of 10.24 behind it.
    view->m_startingTimeForAirplaneAnimation = kLiftOff;
    view->m_transitionTime = 2.0f;
    GameObject* safe = AddSafeArea(view->gameObject());
    BottomCard(safe, "final_transition_title", nullptr, kPurple);
}

void BuildVipPopup(GameObject* canvas)
{
    VIPRewardPopup* view = AddView<VIPRewardPopup>(canvas, "VIPRewardPopup", UIView::VIP_REWARD_POPUP);
    view->m_fadingTime = 0.25f;
    AddImage(view->gameObject(), "Dim", UiRect::Fill(), kDim);
    GameObject* safe = AddSafeArea(view->gameObject());
    GameObject* body = AddPanel(safe, "Body", UiRect::At(UiAnchor::Center, {900.0f, 1180.0f}));
    // Body holds the card, the picture and the buttons, so scaling this one transform grows them
    // together while the dim keeps its size.
    view->m_transformToScaleUp = RectTransform::Of(body);
    Image* card = Panel(body, "Card", UiRect::Fill(), kPanel, 64.0f);
    Image* header = AddImage(card->gameObject(), "Header", UiRect::TopBand(170.0f), kGold, Rounded(64.0f));
    header->SetType(Image::Type::Sliced);
    header->SetRaycastTarget(false);
    AddTranslatedLabel(header->gameObject(), "Title", UiRect::Fill(14.0f), "vip_title", Label(76.0f, kInk));

    // Top to bottom without overlaps: the object on its halo, the text, the reward, the
    // video button (its sign beside the label), "No thanks".
    Image* halo = Icon(body, "Halo", UiRect::At(UiAnchor::Top, {400.0f, 400.0f}, {0.0f, -150.0f}), Shape("star"),
                       kGold.WithAlpha(0.45f));
    halo->SetRaycastTarget(false);
    // Shares the halo's centre: 210 + 140 and 150 + 200 both give 350 below the top.
    Image* disc = AddImage(body, "Disc", UiRect::At(UiAnchor::Top, {280.0f, 280.0f}, {0.0f, -210.0f}), kPanelSoft,
                           Shape("circle"));
    disc->SetRaycastTarget(false);
    // Has no sprite yet; the list filled below pairs each of these VIP products with its icon for
    // the view. A further VIP product needs an entry there.
    view->m_vipFeedbackImg = Icon(disc->gameObject(), "VipObject", UiRect::Fill(50.0f), nullptr);
    for (ProductId id :
         {ProductId::VIP_PIG, ProductId::VIP_JEWEL, ProductId::VIP_GOLDBAR, ProductId::VIP_GIFT, ProductId::VIP_STAR})
        view->vipSpritesList.push_back({id, ProductIcons::IconSprite(id)});

    AddTranslatedLabel(body, "Body", UiRect::At(UiAnchor::Center, {780.0f, 180.0f}, {0.0f, 10.0f}), "vip_body",
                       Label(46.0f, kInk, false));
    Image* reward = AddImage(body, "Reward", UiRect::At(UiAnchor::Center, {460.0f, 120.0f}, {0.0f, -150.0f}),
                             kGold.WithAlpha(0.25f), Rounded(65.0f));
    reward->SetType(Image::Type::Sliced);
    reward->SetRaycastTarget(false);
    Icon(reward->gameObject(), "Coin", UiRect::At(UiAnchor::Left, {100.0f, 100.0f}, {20.0f, 0.0f}), Shape("coin"));
    view->m_rewardedCoinsText =
        AddLabel(reward->gameObject(), "Coins", UiRect::At(UiAnchor::Right, {300.0f, 110.0f}, {-20.0f, 0.0f}), "$0",
                 Label(68.0f, kInk));

    Button* watch = BigButton(body, "RewardButton", UiRect::At(UiAnchor::Bottom, {700.0f, 180.0f}, {0.0f, 170.0f}),
                              "general_watch_video", kGreen, 62.0f, Emoji("1f3ac"));
    watch->onClick().AddListener(view, &VIPRewardPopup::OnRewardClick);
    // The button has an empty caption and a clear background, so what shows is the translated
    // label added as its child.
    ButtonStyle plain;
    plain.background = Color::Clear();
    Button* skip =
        AddButton(body, "SkipButton", UiRect::At(UiAnchor::Bottom, {500.0f, 110.0f}, {0.0f, 50.0f}), "", plain);
    AddTranslatedLabel(skip->gameObject(), "Label", UiRect::Fill(), "general_no_thanks",
                       Label(48.0f, Color::Hex(0x4F5B6E), true));
    skip->onClick().AddListener(view, &VIPRewardPopup::OnSkipButtonClick);
}
} // namespace

void BuildDayFlowViews(GameObject* canvas)
{
    BuildInBetween(canvas);
    BuildDayEnd(canvas);
    BuildFinalTransition(canvas);
    BuildVipPopup(canvas);
    BuildDayReportPopup(canvas);
}

// Gives the plane its animator and pose component, then passes the animator to the views. Each
// call adds further components to the plane, so it belongs once in a scene's build. Without the
// plane it warns and leaves the views' fields unset; an absent view is just skipped.
void ConnectDayFlowWorld(Scene& scene)
{
    GameObject* plane = scene.Find("World/Workplace/ScanPassengersScenery/RunwayBackdrop/Plane");
    if (!plane) {
        Log::Warning("[DayFlowScene] no plane on the runway; the day end films an empty runway");
        return;
    }
    Animator* animator = plane->AddComponent<Animator>();
    animator->SetController(JetController());
    plane->AddComponent<JetTakeOff>()->animator = animator;
    // The argument includes inactive objects, so a view that is hidden during the build is found
    // too.
    if (DayEndView* dayEnd = scene.FindObjectOfType<DayEndView>(true))
        dayEnd->m_jetAnim = animator;
    if (FinalTransitionView* final = scene.FindObjectOfType<FinalTransitionView>(true))
        final->m_airplaneAnimation = animator;
}
