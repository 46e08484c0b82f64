/*
 * Lays out the screens that follow a level: success, failure and unlock progression, plus the
 * extra coins and rating popups. Each builder creates its view under the canvas, adds the
 * pictures, labels and buttons, and stores in the view's fields the pieces it has to change later;
 * amounts, stars and messages start empty or neutral. Some buttons are connected to view methods
 * here, others are merely handed over to the view. BuildResultsScene runs all five builders and,
 * when there is a managers object, adds the ProgressionManager with its loaded unlock data.
 */
#include "game/scene/ResultsScene.h"

#include <string>

#include "engine/fx/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ContentDatabase.h"
#include "game/meta/ExtraCoinsView.h"
#include "game/meta/FailView.h"
#include "game/meta/ObjectsUnlockView.h"
#include "game/meta/PreNotationView.h"
#include "game/meta/ProgressionManager.h"
#include "game/meta/SuccessView.h"
#include "game/presentation/AutoEnableChildren.h"
#include "game/presentation/BouncingScale.h"
#include "game/scene/ScreenStyle.h"

using namespace ScreenStyle;
using UiBuilder::AddPanel;
using UiBuilder::AddSafeArea;
using UiBuilder::AddView;

namespace {
// A rect between two anchors with a margin: the common "band" of a panel.
UiRect Band(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 offset = {}, glm::vec2 size = {})
{
    // The size is added to the span between the anchors, so a negative one is a margin: with a
    // centred pivot, -30 in x leaves 15 free on each side.
    return UiRect{anchorMin, anchorMax, {0.5f, 0.5f}, offset, size};
}

SpritePtr VideoIcon() { return Emoji("1f3ac"); }

// A light wash from the top of a full-screen background down to its middle.
void Shade(GameObject* root)
{
    Picture(root, "Shade", UiRect{{0.0f, 0.45f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {}, {}}, Named("gradient"),
            Color(1.0f, 1.0f, 1.0f, 0.28f))
        ->SetPreserveAspect(false);
}

// A caption over a value on a white card; the value label is answered.
Text* ResultCard(GameObject* parent, const std::string& name, const std::string& valueName, const UiRect& rect,
                 const std::string& captionId, const Color& valueColor, SpritePtr icon = nullptr)
{
    // The success and fail screens drop the label this returns, so the object name given as
    // valueName is all that is left to find it by; keep names such as "FinalScore" stable.
    Image* card = Panel(parent, name, rect, kPaper, 34.0f);
    GameObject* root = card->gameObject();
    Title(root, "Caption", Band({0.0f, 0.62f}, {1.0f, 1.0f}, {0, -6.0f}, {-30.0f, 0.0f}), captionId, 36.0f,
          Color::Hex(0x4F5B6E));
    // Reaches up to 0.66 while the caption starts at 0.62: the two bands overlap slightly, which
    // leaves the large digits more height.
    UiRect valueRect = Band({0.0f, 0.0f}, {1.0f, 0.66f}, {0, 8.0f}, {-30.0f, 0.0f});
    if (icon) {
        // The value in the room right of the icon (x 40 to 112), never under it.
        Picture(root, "Icon", UiRect::At({0.0f, 0.33f}, {72.0f, 72.0f}, {40.0f, 6.0f}), std::move(icon));
        // 124 is the icon's right edge at 112 plus a gap of 12. On a 440 wide card the value gets
        // 440 - 139 = 301 units, and its centre moves right by (124 - 15) / 2 = 54.5, so it spans
        // 124 to 425.
        const float left = 124.0f, right = 15.0f;
        valueRect.position.x = (left - right) * 0.5f;
        valueRect.size.x = -(left + right);
    }
    return Value(root, valueName, valueRect, "", 66.0f, valueColor);
}

// One star of the results: its picture with its two effects as children.
Image* ResultStar(GameObject* stars, int index, float x, float y, float size, ParticleSystem*& on, ParticleSystem*& off)
{
    // The socket is added before the star, so it lies behind it and remains as a faint disc at the
    // same spot. Names count from 1 although the index starts at 0.
    Picture(stars, "Socket" + std::to_string(index + 1), UiRect::At(UiAnchor::Center, {size, size}, {x, y}),
            Named("circle"), Color(0.0f, 0.0f, 0.0f, 0.16f));
    // Starts dark and translucent, the look of a star not yet earned.
    Image* star = Picture(stars, "Star" + std::to_string(index + 1), UiRect::At(UiAnchor::Center, {size, size}, {x, y}),
                          Named("star"), Color(0.1f, 0.1f, 0.2f, 0.35f));
    // As children of the star the bursts share its place and scale. They leave through the
    // reference parameters because the view stores them in separate fields.
    on = Burst(star->gameObject(), "OnFx", kYellow, 24, 380.0f, 0.7f);
    off = Burst(star->gameObject(), "OffFx", Color::Hex(0xB8C0CC), 8, 120.0f, 0.5f);
    return star;
}
} // namespace

// --- results --------------------------------------------------------------------------------

SuccessView* BuildSuccessView(GameObject* canvas)
{
    SuccessView* view = AddView<SuccessView>(canvas, "SuccessView", UIView::SUCCESS);
    GameObject* root = view->gameObject();
    // Starts in the view's own colour for a good result, so the tint is defined in one place, the
    // view.
    Image* background = UiBuilder::AddImage(root, "BGdegrade", UiRect::Fill(), view->m_goodResultColor, Named("white"));
    // Fills the screen and catches touches, so that they do not reach what lies behind the
    // results.
    background->SetRaycastTarget(true);
    Shade(root);
    Picture(root, "Glow", UiRect::At(UiAnchor::Top, {1400.0f, 1400.0f}, {0, 200.0f}), Named("glow"),
            Color(1.0f, 1.0f, 1.0f, 0.22f));

    GameObject* safe = AddSafeArea(root);
    // The badges belong to the safe area, clear of notches and rounded corners; the ribbon, stars
    // and cards below hang directly on the full-screen root.
    view->dateText = DayBadge(safe, "Day", UiRect::At(UiAnchor::TopLeft, {220.0f, 130.0f}, {40.0f, -40.0f}));
    view->coinsText = CoinsBadge(safe, "Coins", UiRect::At(UiAnchor::TopRight, {380.0f, 104.0f}, {-40.0f, -52.0f}));

    // White on a navy ribbon, readable on every destination's pale colour.
    Panel(root, "MessageRibbon", UiRect::At(UiAnchor::Top, {760.0f, 140.0f}, {0, -180.0f}), kBadge, 70.0f);
    // Built without text, since the wording depends on the result.
    Text* header = Value(root, "Message", UiRect::At(UiAnchor::Top, {700.0f, 130.0f}, {0, -185.0f}), "", 100.0f);
    header->SetFontStyle(Text::FontStyle::Bold);

    // The stars, the middle one higher and bigger, as on a podium.
    GameObject* stars = AddPanel(root, "Stars", UiRect::At(UiAnchor::Top, {760.0f, 260.0f}, {0, -335.0f}));
    // Filled by the three ResultStar calls and then copied into the view's named fields. Index 0
    // is the left star, 1 the raised middle one and 2 the right one; mixing them up would fire an
    // effect on the wrong star.
    ParticleSystem* on[3] = {};
    ParticleSystem* off[3] = {};
    view->m_starImages[0] = ResultStar(stars, 0, -240.0f, -20.0f, 180.0f, on[0], off[0]);
    view->m_starImages[1] = ResultStar(stars, 1, 0.0f, 15.0f, 220.0f, on[1], off[1]);
    view->m_starImages[2] = ResultStar(stars, 2, 240.0f, -20.0f, 180.0f, on[2], off[2]);
    view->m_starOneOn = on[0];
    view->m_starTwoOn = on[1];
    view->m_starThreeOn = on[2];
    view->m_starOneOff = off[0];
    view->m_starTwoOff = off[1];
    view->m_starThreeOff = off[2];
    // The two pictures for an earned and a missed star, both at 256 so that swapping them does not
    // change the resolution.
    view->m_validStarSprite = Emoji("2b50", 256.0f);
    view->m_unvalidStarSprite = Named("star", 256.0f);

    // The destination's picture in a white frame.
    Panel(root, "AirportFrame", UiRect::At(UiAnchor::Center, {820.0f, 560.0f}, {0, 90.0f}), kPaper, 44.0f);
    // The Paris picture is a starting value under a white tint, so the image is not blank before a
    // destination is set.
    Image* airport =
        UiBuilder::AddImage(root, "PhoneAndAirport", UiRect::At(UiAnchor::Center, {780.0f, 520.0f}, {0, 90.0f}),
                            Color::White(), Named("success_paris", 512.0f));
    airport->SetRaycastTarget(false);

    // The level's mistakes, over the picture when there were any.
    Image* mistakes = Panel(root, "Mistakes", UiRect::At(UiAnchor::Center, {820.0f, 560.0f}, {0, 90.0f}),
                            Color(1.0f, 1.0f, 1.0f, 0.96f), 44.0f);
    // Panel answers the image, but rows are added to the object and the view switches the object,
    // so that is what is kept.
    GameObject* list = mistakes->gameObject();
    Title(list, "Title", UiRect::At(UiAnchor::Top, {760.0f, 80.0f}, {0, -24.0f}), "mistakes_title", 46.0f, kRed);
    // One style serves all the rows and is then altered for the line below them. Shrinking text
    // down to 20 lets a long translation stay on its single row.
    LabelStyle line;
    line.fontSize = 34.0f;
    line.color = kInk;
    line.alignment = TextAnchor::MiddleLeft;
    line.autoSize = true;
    line.minFontSize = 20.0f;
    constexpr int kLines = 5;
    // Rows step down by 78, from -116 to -428, and are stored from top to bottom. A sixth would
    // start at -506 and, being 72 high, run past the panel's 560.
    for (int i = 0; i < kLines; ++i)
        view->m_mistakeLines.push_back(UiBuilder::AddLabel(
            list, "Line" + std::to_string(i + 1),
            UiRect::At(UiAnchor::Top, {760.0f, 72.0f}, {0, -116.0f - 78.0f * static_cast<float>(i)}), "", line));
    line.color = Color::Hex(0x6B7A90);
    line.alignment = TextAnchor::MiddleCenter;
    // A separate label at the panel's bottom edge, next to the fixed number of rows; it starts
    // empty.
    view->m_mistakesMore =
        UiBuilder::AddLabel(list, "More", UiRect::At(UiAnchor::Bottom, {760.0f, 56.0f}, {0, 14.0f}), "", line);
    view->m_mistakesPanel = list;
    // The panel covers exactly the destination's frame, so it has to start hidden or the picture
    // would not be seen.
    list->SetActive(false);

    ResultCard(root, "Score", "FinalScore", UiRect::At(UiAnchor::Center, {440.0f, 170.0f}, {-240.0f, -300.0f}),
               "result_score", kInk);
    ResultCard(root, "Money", "FinalMoney", UiRect::At(UiAnchor::Center, {440.0f, 170.0f}, {240.0f, -300.0f}),
               "result_earned", kGreen, Emoji("1fa99"));
    // Uses the same position as the Money card above, so the coins burst out of that card; move
    // both together.
    Burst(root, "cashBlast", kYellow, 40, 700.0f, 1.0f)->transform()->SetLocalPosition({240.0f, -300.0f, 0.0f});

    Button* multiply = BigButton(root, "BtMultiply", UiRect::At(UiAnchor::Bottom, {880.0f, 170.0f}, {0, 360.0f}),
                                 "result_multiply", kOrange, VideoIcon(), 50.0f, true, 150.0f);
    // Without loaded content the multiplier falls back to the default in GameData, so the screen
    // can be built on its own.
    const ContentDatabase* content = ContentDatabase::Current();
    const int factor = content ? content->Game().successCoinsMultiplier : GameData{}.successCoinsMultiplier;
    Image* badge = Panel(multiply->gameObject(), "Factor", UiRect::At(UiAnchor::Right, {130.0f, 96.0f}, {-24.0f, 0}),
                         kPaper, 48.0f);
    // Written once while building: a factor of 3 reads "x3". A multiplier that changes afterwards
    // does not update this text.
    Value(badge->gameObject(), "Value", UiRect::Fill(6.0f), "x" + std::to_string(factor), 50.0f, kOrange);
    // No listener is added here, unlike on the Next button; the view receives the button itself.
    view->rewardCoinsBtn = multiply;
    // The offer to multiply the coins pulses (and rests while it cannot be pressed).
    {
        // Grows the button by up to 6 percent, enough to draw the eye without touching its
        // neighbours.
        auto* pulse = multiply->gameObject()->AddComponent<BouncingScale>();
        pulse->m_bounceAmplitude = 1.06f;
        pulse->m_idleTime = 0.8f;
    }

    Button* next =
        BigButton(root, "BtNext", UiRect::At(UiAnchor::Bottom, {640.0f, 150.0f}, {0, 170.0f}), "general_next", kGreen);
    // The listener holds the bare view pointer. The button is a descendant of that view, so the
    // two belong to one hierarchy.
    next->onClick().AddListener(view, &SuccessView::OnNextLevelButtonClick);
    return view;
}

// A smaller sibling of the success screen: it stores no parts in the view, and its texts are
// translated by id. What changes is the score card, which has the same object name as on the
// success screen.
FailView* BuildFailView(GameObject* canvas)
{
    FailView* view = AddView<FailView>(canvas, "FailView", UIView::FAIL);
    GameObject* root = view->gameObject();
    Image* background = UiBuilder::AddImage(root, "Background", UiRect::Fill(), Color::Hex(0xE8505B), Named("white"));
    background->SetRaycastTarget(true);
    Shade(root);
    GameObject* safe = AddSafeArea(root);
    Title(safe, "Title", UiRect::At(UiAnchor::Top, {960.0f, 150.0f}, {0, -260.0f}), "fail_title", 100.0f);
    Picture(safe, "Face", UiRect::At(UiAnchor::Center, {360.0f, 360.0f}, {0, 300.0f}), Emoji("1f635", 256.0f));
    Title(safe, "Body", UiRect::At(UiAnchor::Center, {880.0f, 200.0f}, {0, 20.0f}), "fail_body", 52.0f);
    ResultCard(root, "Score", "FinalScore", UiRect::At(UiAnchor::Center, {480.0f, 180.0f}, {0, -220.0f}),
               "result_score", kRed);
    Button* retry = BigButton(safe, "RetryButton", UiRect::At(UiAnchor::Bottom, {700.0f, 170.0f}, {0, 260.0f}),
                              "fail_retry", kOrange);
    // The single way on from this screen that is built here.
    retry->onClick().AddListener(view, &FailView::OnRetryGameButtonClicked);
    return view;
}

// --- popups ---------------------------------------------------------------------------------

ExtraCoinsView* BuildExtraCoinsView(GameObject* canvas)
{
    // A modal card over a backdrop. Amount and message are placeholders that the view can replace
    // through m_moneyText and m_bodyText, while title and button captions come from translation
    // ids.
    ExtraCoinsView* view = AddView<ExtraCoinsView>(canvas, "ExtraCoinsView", UIView::EXTRA_COINS_POPUP);
    view->m_fadingTime = 0.25f;
    GameObject* root = view->gameObject();
    // Added before the card so that it lies beneath it and covers the rest of the screen.
    Backdrop(root);
    GameObject* card =
        Panel(root, "Card", UiRect::At(UiAnchor::Center, {900.0f, 1080.0f}), kPaper, 60.0f, true)->gameObject();
    // Wider than the card by 40 on each side and raised 50 above its top. In ribbon units the
    // title spans 30 to 810, and the close button begins at 850, which leaves a gap of 40.
    Image* ribbon = Panel(card, "Ribbon", UiRect::At(UiAnchor::Top, {980.0f, 170.0f}, {0, 50.0f}), kYellow, 50.0f);
    // The close cross sits on the ribbon's right end: the title keeps clear of it.
    Title(ribbon->gameObject(), "Title", UiRect{{0, 0}, {1, 1}, {0.5f, 0.5f}, {-70.0f, 0}, {-200.0f, -32.0f}},
          "extra_coins_title", 72.0f, kInk);
    Picture(card, "Coins", UiRect::At(UiAnchor::Center, {330.0f, 330.0f}, {0, 190.0f}), Emoji("1f4b0", 256.0f));
    view->m_moneyText =
        Value(card, "Amount", UiRect::At(UiAnchor::Center, {700.0f, 130.0f}, {0, -40.0f}), "$0", 110.0f, kGreen);
    LabelStyle body;
    body.fontSize = 48.0f;
    body.color = kInk;
    body.autoSize = true;
    // Autosizing stops at 28, below which the body would be hard to read.
    body.minFontSize = 28.0f;
    view->m_bodyText =
        UiBuilder::AddLabel(card, "Body", UiRect::At(UiAnchor::Center, {780.0f, 150.0f}, {0, -170.0f}), "", body);
    Button* reward = BigButton(card, "RewardButton", UiRect::At(UiAnchor::Bottom, {740.0f, 170.0f}, {0, 90.0f}),
                               "general_watch_video", kGreen, VideoIcon());
    reward->onClick().AddListener(view, &ExtraCoinsView::OnRewardClick);
    // The view keeps the button in addition to the click listener, so it can also change its
    // state.
    view->m_rewardedButton = reward;
    // The video offer pulses.
    {
        auto* pulse = reward->gameObject()->AddComponent<BouncingScale>();
        pulse->m_bounceAmplitude = 1.06f;
        pulse->m_idleTime = 0.8f;
    }
    Button* close = CloseButton(card, "CloseButton", UiRect::At(UiAnchor::TopRight, {120.0f, 120.0f}, {30.0f, 60.0f}));
    close->onClick().AddListener(view, &ExtraCoinsView::ClosePopup);
    return view;
}

PreNotationView* BuildPreNotationView(GameObject* canvas)
{
    // Asks for a rating and offers three ways out, each tied to a view method: rate now, close for
    // the moment, or close and disable the popup.
    PreNotationView* view = AddView<PreNotationView>(canvas, "PreNotationView", UIView::PRE_NOTATION_POPUP);
    view->m_fadingTime = 0.25f;
    GameObject* root = view->gameObject();
    Backdrop(root);
    GameObject* card =
        Panel(root, "Card", UiRect::At(UiAnchor::Center, {900.0f, 1180.0f}), kPaper, 60.0f, true)->gameObject();
    Image* ribbon = Panel(card, "Ribbon", UiRect::At(UiAnchor::Top, {980.0f, 170.0f}, {0, 50.0f}), kBlue, 50.0f);
    Title(ribbon->gameObject(), "Title", UiRect::Fill(16.0f), "prenotation_title", 66.0f);
    // Five stars at (i - 2) * 150, so -300 to 300 around the middle. Each is 130 wide, which
    // leaves gaps of 20 and a total of 730 inside the 800 panel. They are decoration and take no
    // input from this code.
    GameObject* stars = AddPanel(card, "Stars", UiRect::At(UiAnchor::Center, {800.0f, 150.0f}, {0, 300.0f}));
    for (int i = 0; i < 5; ++i)
        Picture(stars, "Star" + std::to_string(i + 1),
                UiRect::At(UiAnchor::Center, {130.0f, 130.0f}, {(static_cast<float>(i) - 2.0f) * 150.0f, 0}),
                Emoji("2b50"));
    Title(card, "Body", UiRect::At(UiAnchor::Center, {780.0f, 200.0f}, {0, 110.0f}), "prenotation_body", 48.0f, kInk);
    Button* yes = BigButton(card, "YesButton", UiRect::At(UiAnchor::Bottom, {740.0f, 160.0f}, {0, 390.0f}),
                            "prenotation_yes", kGreen);
    yes->onClick().AddListener(view, &PreNotationView::DisplayRatePopup);
    Button* later = BigButton(card, "LaterButton", UiRect::At(UiAnchor::Bottom, {740.0f, 140.0f}, {0, 210.0f}),
                              "prenotation_later", kBlue, nullptr, 50.0f);
    later->onClick().AddListener(view, &PreNotationView::ClosePreNotationPopup);
    // A fully transparent background makes the refusal look like plain text, less prominent than
    // the two coloured buttons, while it stays a real button.
    ButtonStyle plain;
    plain.background = Color(1.0f, 1.0f, 1.0f, 0.0f);
    Button* never = UiBuilder::AddButton(card, "NeverButton",
                                         UiRect::At(UiAnchor::Bottom, {500.0f, 100.0f}, {0, 70.0f}), "", plain);
    // The button's own text is empty; the caption is a child label, because it is translated by
    // id.
    Title(never->gameObject(), "Label", UiRect::Fill(8.0f), "prenotation_never", 42.0f, Color::Hex(0x5B6678));
    never->onClick().AddListener(view, &PreNotationView::CloseAndDisableNotationPopup);
    return view;
}

// --- unlock progression ---------------------------------------------------------------------

namespace {
// An entry icon's picture: the kind's emoji under a name of its own per state.
SpritePtr KindSprite(const std::string& kind, const std::string& state, const std::string& codePoints)
{
    SpritePtr base = Emoji(codePoints);
    // Copies the emoji's sprite before renaming it, so a sprite that others may share keeps its
    // name. The three states of a kind show the same picture and differ in name:
    // "unlock_coin_yellow", "unlock_coin_green", "unlock_coin_grey".
    auto sprite = std::make_shared<Sprite>(*base);
    sprite->name = "unlock_" + kind + "_" + state;
    return sprite;
}

std::shared_ptr<const Template> DotTemplate(const char* name, float size)
{
    // The size is captured by value because the template keeps the lambda after this function has
    // returned. No sprite is set: the view holds one for on and one for off.
    return std::make_shared<Template>(name, [size](GameObject& root) {
        RectTransform::Of(&root)->SetSizeDelta({size, size});
        Image* image = root.AddComponent<Image>();
        image->SetPreserveAspect(true);
        image->SetRaycastTarget(false);
    });
}

std::shared_ptr<const Template> BigDotTemplate()
{
    // The dot is inset by 8 on each side, so 48 of the 64 units are filled and the rest shows as a
    // pale ring.
    return std::make_shared<Template>("BigIndicator", [](GameObject& root) {
        RectTransform::Of(&root)->SetSizeDelta({64.0f, 64.0f});
        Image* ring = root.AddComponent<Image>();
        ring->SetSprite(Named("circle"));
        ring->SetColor(kPaper);
        ring->SetRaycastTarget(false);
        Picture(&root, "Dot", UiRect::Fill(8.0f), Emoji("1f7e1"));
    });
}

std::shared_ptr<const Template> EntryTemplate()
{
    // One step of the track that stands for a reward. Its icon is null and the disc has no colour
    // yet, as both depend on the entry's kind and state; "Icon" is the child to look for when
    // filling it.
    return std::make_shared<Template>("ObjectIndicator", [](GameObject& root) {
        RectTransform::Of(&root)->SetSizeDelta({118.0f, 118.0f});
        Image* disc = root.AddComponent<Image>();
        disc->SetSprite(Named("circle"));
        disc->SetRaycastTarget(false);
        Picture(&root, "Icon", UiRect::Fill(20.0f), nullptr);
    });
}
} // namespace

ObjectsUnlockView* BuildObjectsUnlockView(GameObject* canvas)
{
    // Three layers make up this screen: the reward in the middle, the bar with its percentage, and
    // the track of steps. The builder supplies templates and sprites for the track but creates
    // none of its steps.
    ObjectsUnlockView* view = AddView<ObjectsUnlockView>(canvas, "ObjectsUnlockView", UIView::UNLOCKPROGRESSION);
    GameObject* root = view->gameObject();
    Image* background = UiBuilder::AddImage(root, "Background", UiRect::Fill(), Color::Hex(0x5B4BDB), Named("white"));
    background->SetRaycastTarget(true);
    Shade(root);
    GameObject* safe = AddSafeArea(root);
    view->dateText = DayBadge(safe, "Day", UiRect::At(UiAnchor::TopLeft, {220.0f, 130.0f}, {40.0f, -40.0f}));
    view->coinsText = CoinsBadge(safe, "Coins", UiRect::At(UiAnchor::TopRight, {380.0f, 104.0f}, {-40.0f, -52.0f}));

    GameObject* titles =
        AddPanel(safe, "ProgressionTextsParent", UiRect::At(UiAnchor::Top, {980.0f, 240.0f}, {0, -230.0f}));
    // Two halves of the titles panel, with no pointer kept in the view; the numbered names are
    // what identifies them.
    Value(titles, "ProgressionText_1", Band({0.0f, 0.5f}, {1.0f, 1.0f}), "", 84.0f, kYellow);
    Value(titles, "ProgressionText_2", Band({0.0f, 0.0f}, {1.0f, 0.5f}), "", 60.0f);

    // The reward grows out of light rays in the middle of the screen.
    GameObject* reward = AddPanel(safe, "Reward", UiRect::At(UiAnchor::Center, {900.0f, 900.0f}, {0, 170.0f}));
    // Alpha 0 makes the rays invisible at first, so they can be faded in without switching the
    // object on.
    view->m_shineEffect =
        Picture(reward, "Shine", UiRect::Fill(), Named("glow", 512.0f), Color(1.0f, 0.92f, 0.55f, 0.0f));
    // Pictures are 256 px: drawn at 512 canvas units they show pixel for pixel on a 540 px wide
    // screen, sharp.
    view->m_objectUnlockedImg = Picture(reward, "RewardImage", UiRect::At(UiAnchor::Center, {512.0f, 512.0f}), nullptr);
    // Sparkles around the reward as the screen opens, going out one after another.
    GameObject* sparkles = AddPanel(reward, "Sparkles", UiRect::Fill());
    // Offset from the reward's centre and size of each sparkle. The order matters as well, since
    // the index sets how long one lasts.
    const struct {
        glm::vec2 at;
        float size;
    } kSparkles[] = {{{-330.0f, 230.0f}, 90.0f}, {{330.0f, 200.0f}, 70.0f},  {{-280.0f, -250.0f}, 60.0f},
                     {{300.0f, -270.0f}, 90.0f}, {{-170.0f, 270.0f}, 56.0f}, {{-380.0f, 0.0f}, 50.0f}};
    // (All below the titles, which take two lines in some languages.)
    for (std::size_t i = 0; i < std::size(kSparkles); ++i) {
        // Each star gets a full-size holder of its own, because AutoEnableChildren sits on the
        // parent of what it switches. With one shared holder all the stars would have a single
        // lifetime.
        GameObject* holder = AddPanel(sparkles, "Sparkle" + std::to_string(i), UiRect::Fill());
        Picture(holder, "Star", UiRect::At(UiAnchor::Center, glm::vec2(kSparkles[i].size), kSparkles[i].at),
                Named("star"), kYellow);
        auto* twinkle = holder->AddComponent<AutoEnableChildren>();
        twinkle->m_stateForActivation = GameState::UNLOCKPROGRESSION;
        // Lifetimes rise by 0.3 per sparkle, from 0.9 for the first to 2.4 for the sixth, so they
        // go out in the order of the table.
        twinkle->m_lifetime = 0.9f + 0.3f * static_cast<float>(i);
    }

    // The bar towards the next reward, with the gift that waits at its end.
    Image* bar = Panel(safe, "Bar", UiRect::At(UiAnchor::Center, {860.0f, 96.0f}, {0, -260.0f}),
                       Color(0.05f, 0.05f, 0.15f, 0.45f), 48.0f);
    Image* fill = Panel(bar->gameObject(), "Fill", UiRect::Fill(12.0f), kGreen, 36.0f);
    // Filled mode is what makes the fill amount count: the image is cropped along the bar instead
    // of being resized. It starts at 0, an empty bar.
    fill->SetType(Image::Type::Filled);
    fill->SetFillMethod(Image::FillMethod::Horizontal);
    fill->SetFillOrigin(0);
    fill->SetFillAmount(0.0f);
    view->m_progressionImg = fill;
    // A child of the bar, yet drawn far above it: -260 + 430 = 170, the centre of the Reward
    // panel. It has the reward image's size too, so gift and reward occupy the same place; moving
    // the bar moves the gift.
    Picture(bar->gameObject(), "Teaser", UiRect::At(UiAnchor::Center, {512.0f, 512.0f}, {0, 430.0f}),
            Emoji("1f381", 256.0f));
    view->m_percentageText =
        Value(safe, "Percentage", UiRect::At(UiAnchor::Center, {400.0f, 80.0f}, {0, -170.0f}), "0%", 60.0f);

    GameObject* track = AddPanel(safe, "Track", UiRect::At(UiAnchor::Center, {1000.0f, 130.0f}, {0, -410.0f}));
    // The layout group spaces and centres whatever is put into the track, so steps need a size but
    // no position.
    auto* row = track->AddComponent<HorizontalLayoutGroup>();
    row->SetSpacing(10.0f);
    row->SetChildAlignment(TextAnchor::MiddleCenter);
    view->m_progressBarParent = track;
    view->m_smallIndicator = DotTemplate("SmallIndicator", 34.0f);
    view->m_bigIndicator = BigDotTemplate();
    view->m_objectIndicator = EntryTemplate();
    view->m_smallIndicatorOnSprite = Emoji("1f7e2");
    view->m_smallIndicatorOffSprite = Emoji("26aa");
    // One row per kind of reward: the name used in the sprite names, the emoji, and the addresses
    // of the three view fields to fill. A new kind needs a row here and three fields in the view.
    // The pointers are used in the loop below and not kept.
    const struct {
        const char* kind;
        const char* emoji;
        SpritePtr* yellow;
        SpritePtr* green;
        SpritePtr* grey;
    } kinds[] = {
        {"coin", "1fa99", &view->m_coinIndicatorSpriteYellow, &view->m_coinIndicatorSpriteGreen,
         &view->m_coinIndicatorSpriteGrey},
        {"scanner", "1f6c2", &view->m_scannerIndicatorSpriteYellow, &view->m_scannerIndicatorSpriteGreen,
         &view->m_scannerIndicatorSpriteGrey},
        {"gate", "1f6aa", &view->m_gateIndicatorSpriteYellow, &view->m_gateIndicatorSpriteGreen,
         &view->m_gateIndicatorSpriteGrey},
        {"bagscanner", "1f9f3", &view->m_bagScannerIndicatorSpriteYellow, &view->m_bagScannerIndicatorSpriteGreen,
         &view->m_bagScannerIndicatorSpriteGrey},
        {"destination", "2708-fe0f", &view->m_destinationIndicatorSpriteYellow,
         &view->m_destinationIndicatorSpriteGreen, &view->m_destinationIndicatorSpriteGrey},
    };
    for (const auto& k : kinds) {
        *k.yellow = KindSprite(k.kind, "yellow", k.emoji);
        *k.green = KindSprite(k.kind, "green", k.emoji);
        *k.grey = KindSprite(k.kind, "grey", k.emoji);
    }

    // Shares its place with the claim button, 400 above the bottom: they are alternatives for the
    // same spot, so the view has to show one at a time.
    view->m_rewardedButton = BigButton(safe, "VideoButton", UiRect::At(UiAnchor::Bottom, {820.0f, 170.0f}, {0, 400.0f}),
                                       "progression_get_item", kGreen, VideoIcon());
    ButtonStyle plain;
    plain.background = Color(1.0f, 1.0f, 1.0f, 0.14f);
    Button* skip = UiBuilder::AddButton(safe, "SkipButton", UiRect::At(UiAnchor::Bottom, {520.0f, 110.0f}, {0, 220.0f}),
                                        "", plain);
    // A radius of 55 is half the height of 110, which gives fully round ends. Sliced mode
    // stretches the middle and leaves the corners in shape.
    skip->GetComponent<Image>()->SetSprite(Rounded(55.0f));
    skip->GetComponent<Image>()->SetType(Image::Type::Sliced);
    Title(skip->gameObject(), "Label", UiRect::Fill(10.0f), "general_no_thanks", 46.0f);
    view->m_skipButton = skip;
    // The variant without a video; like the other two buttons it reaches the view without a
    // listener.
    view->m_noRewardedClaimButton =
        BigButton(safe, "ClaimButton", UiRect::At(UiAnchor::Bottom, {720.0f, 170.0f}, {0, 400.0f}), "general_claim",
                  kOrange, Emoji("1fa99"));
    return view;
}

// --- all of it ------------------------------------------------------------------------------

ResultsScene BuildResultsScene(GameObject* canvas, GameObject* managers)
{
    // Gathers the views so the caller can connect them to the rest of the game. The full screens
    // are created first and the popups after them.
    ResultsScene out;
    out.success = BuildSuccessView(canvas);
    out.fail = BuildFailView(canvas);
    out.unlock = BuildObjectsUnlockView(canvas);
    out.extraCoins = BuildExtraCoinsView(canvas);
    out.preNotation = BuildPreNotationView(canvas);
    // Without a managers object the screens are still built, but no ProgressionManager is created
    // and no unlock data is loaded.
    if (managers) {
        out.progression = managers->CreateChild("ProgressionManager")->AddComponent<ProgressionManager>();
        // The unlock list is content: a bad file stops the start with the loader's message.
        out.progression->m_progressionData = ProgressionData::Load();
    }
    return out;
}
