/*
 * Builds the contract selection screen under a canvas and returns its view with the widget fields
 * filled in. The header, the board and the waiting screen are created at once, while the contract
 * pages and their indicator dots are handed over as templates. The VIP parts are built together
 * with the ordinary ones and start hidden. The tutorial hand works apart from the view's layout:
 * an animator holds its state, and a small component reads that state each frame to swing the hand
 * or fade it out.
 */
#include "game/scene/ContractScene.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/meta/ContractView.h"
#include "game/presentation/BouncingScale.h"
#include "game/scene/MenuScene.h"

using namespace UiBuilder;
using namespace MenuStyle;

namespace {
// The height of the pages area. The 470 unit card of a page fits in it with 30 to spare.
constexpr float kPagesHeight = 500.0f;

// One contract page: a card with the plane badge on the left, the pay range and the
// passengers on the right, a VIP ribbon on top.
void BuildPage(GameObject& root)
{
    RectTransform::Of(&root);
    GameObject* page = &root;
    Panel(page, "Card", UiRect::At(UiAnchor::Center, {820.0f, 470.0f}), kPanel, 56.0f);

    // Centred on the badge: it spins about its own middle.
    UiRect shineRect = UiRect::At(UiAnchor::Left, {360.0f, 360.0f}, {300.0f, 0.0f});
    shineRect.pivot = UiAnchor::Center;
    Image* shine = Icon(page, "ShineEffect", shineRect, Shape("star"), kGold.WithAlpha(0.55f));
    shine->gameObject()->SetActive(false);
    // The shine, this disc and the plane icon share one centre, 300 from the page's left edge: the
    // shine by its centred pivot, the disc by 175 + 125 and the icon by 205 + 95. Resizing one of
    // them means shifting its offset by half the change.
    Image* badgeBack = AddImage(page, "BadgeBack", UiRect::At(UiAnchor::Left, {250.0f, 250.0f}, {175.0f, 0.0f}),
                                kPanelSoft, Shape("circle"));
    badgeBack->SetRaycastTarget(false);
    Icon(page, "LevelIndicator_ABQuick", UiRect::At(UiAnchor::Left, {190.0f, 190.0f}, {205.0f, 0.0f}), nullptr);

    GameObject* money = AddPanel(page, "Money", UiRect::At(UiAnchor::Right, {420.0f, 190.0f}, {-160.0f, 70.0f}));
    AddTranslatedLabel(money, "Title", UiRect::TopBand(60.0f), "contract_payment",
                       Label(40.0f, kInk, true, TextAnchor::MiddleLeft));
    // "$40 - $100": the two amounts lean on the dash between them, and a long amount shrinks
    // to stay on its one line.
    LabelStyle amount = Label(70.0f, kInk, true, TextAnchor::MiddleRight);
    amount.autoSize = true;
    amount.minFontSize = 36.0f;
    // The widths 180 + 60 + 180 fill the 420 unit panel exactly. This amount is aligned right and
    // MaxPayment left, so both stay next to the dash however short they are.
    AddLabel(money, "MinPayment", UiRect::At(UiAnchor::BottomLeft, {180.0f, 120.0f}, {0.0f, 0.0f}), "$0", amount);
    AddLabel(money, "Dash", UiRect::At(UiAnchor::Bottom, {60.0f, 120.0f}), "-", Label(70.0f));
    amount.alignment = TextAnchor::MiddleLeft;
    AddLabel(money, "MaxPayment", UiRect::At(UiAnchor::BottomRight, {180.0f, 120.0f}, {0.0f, 0.0f}), "$0", amount);

    GameObject* passengers =
        AddPanel(page, "ObjectsToScan", UiRect::At(UiAnchor::Right, {420.0f, 140.0f}, {-160.0f, -110.0f}));
    // Sliced drawing keeps the rounded corners in shape while the image stretches. As plain
    // decoration it takes no touches, so they reach whatever lies behind it.
    Image* line = AddImage(passengers, "Back", UiRect::Fill(), kPanelSoft, Rounded(40.0f));
    line->SetType(Image::Type::Sliced);
    line->SetRaycastTarget(false);
    Icon(passengers, "Icon", UiRect::At(UiAnchor::Left, {96.0f, 96.0f}, {24.0f, 0.0f}), Emoji("1f465"));
    AddTranslatedLabel(passengers, "Title", UiRect::At(UiAnchor::Top, {290.0f, 56.0f}, {50.0f, -8.0f}),
                       "contract_passengers", Label(34.0f, Color::Hex(0x4F5B6E), true));
    AddLabel(passengers, "Text", UiRect::At(UiAnchor::Bottom, {290.0f, 76.0f}, {50.0f, 8.0f}), "0 - 0", Label(52.0f));

    Image* ribbon =
        AddImage(page, "VipText", UiRect::At(UiAnchor::Top, {420.0f, 96.0f}, {0.0f, -4.0f}), kGold, Rounded(48.0f));
    ribbon->SetType(Image::Type::Sliced);
    ribbon->SetRaycastTarget(false);
    AddTranslatedLabel(ribbon->gameObject(), "Label", UiRect::Fill(8.0f), "contract_vip", Label(52.0f, kInk));
    // The ribbon and the shine both start hidden, so a fresh page looks like an ordinary contract
    // until they are switched on.
    ribbon->gameObject()->SetActive(false);
}

void BuildIndicator(GameObject& root)
{
    Image* dot = root.AddComponent<Image>();
    dot->SetSprite(Shape("circle"));
    dot->SetPreserveAspect(true);
    dot->SetRaycastTarget(false);
    RectTransform::Of(&root)->SetSizeDelta({46.0f, 46.0f});
}

// Created on the first call and kept until the program ends, so a view can hold its address, and
// all the views built here share it. The same goes for IndicatorTemplate.
const Template& PageTemplate()
{
    static const Template page("ContractPage", BuildPage);
    return page;
}

const Template& IndicatorTemplate()
{
    static const Template indicator("ContractPageIndicator", BuildIndicator);
    return indicator;
}

// The tutorial hand swinging towards the next button until its animator leaves "Swipe".
class HandSwipe : public Component {
public:
    // BuildContractView sets these four after adding the component. Without the animator or the
    // image LateUpdate does nothing, whereas the hint and its pill may be missing.
    Ref<Animator> animator;
    Ref<Image> image;
    Ref<Text> hint;      // fades with the hand
    Ref<Image> hintPill; // and the hint's pill too
    glm::vec2 home{0.0f};

    // The swing is measured from the position found here, so the hand must be in its place before
    // Start runs. Moving it later has no lasting effect during the swing, which sets the position
    // anew each frame.
    void Start() override { home = RectTransform::Of(gameObject())->anchoredPosition(); }
    void LateUpdate() override
    {
        const Animator* a = animator.get();
        Image* i = image.get();
        if (!a || !i)
            return;
        const AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
        float alpha = 1.0f;
        if (info.IsName("Swipe")) {
            // One pass through the state is one full swing: 60 units right at a phase of 0.25,
            // back home at 0.5, 60 units left at 0.75. The sine is zero at both ends, so the loop
            // restarts without a jump.
            const float p = info.Phase();
            RectTransform::Of(gameObject())
                ->SetAnchoredPosition(home + glm::vec2(std::sin(p * 6.2831853f) * 60.0f, 0.0f));
        } else {
            // Any state other than "Swipe" fades the hand where it stopped. At a normalized time
            // of 0.25 the alpha is 0.5, and from 0.5 on it is 0, the max keeping it from going
            // negative.
            alpha = std::max(0.0f, 1.0f - info.normalizedTime * 2.0f);
        }
        i->SetAlpha(alpha);
        if (Text* h = hint.get())
            h->SetAlpha(alpha);
        if (Image* pill = hintPill.get())
            pill->SetAlpha(alpha);
    }
};

// Built once and shared by the hands that use it. The "ok" trigger leads from "Swipe" to "Done",
// and no transition leads back, so a dismissed hand stays faded. The name "Swipe" must match the
// one HandSwipe tests, or the hand would fade at once instead of swinging.
AnimatorControllerPtr HandController()
{
    static AnimatorControllerPtr controller = [] {
        auto c = std::make_shared<AnimatorController>("ContractHand");
        c->AddParameter("ok", AnimatorControllerParameterType::Trigger);
        AnimatorState& swipe = c->AddState("Swipe", 1.4f);
        c->AddState("Done", 0.5f).SetLoop(false);
        swipe.AddTransition("Done").If("ok");
        return c;
    }();
    return controller;
}
} // namespace

ContractView* BuildContractView(GameObject* canvas)
{
    ContractView* view = AddView<ContractView>(canvas, "ContractView", UIView::CONTRACT);
    GameObject* root = view->gameObject();
    // Deep enough a blue for the white title and texts on it (a contrast above 4.5:1).
    AddImage(root, "Background", UiRect::Fill(), Color::Hex(0x1C5FB8));
    // Plain fills: the board keeps its colour on the VIP page, which its ribbon, shine and
    // gold button set apart.
    view->m_bg = view->m_vipBg = nullptr;
    // The background above belongs to the root and so covers the whole view, while the header, the
    // board and the waiting screen go inside the safe area.
    GameObject* safe = AddSafeArea(root);

    // --- header --------------------------------------------------------------------------
    Button* home = RoundButton(safe, "HomeButton", UiAnchor::TopLeft, {40.0f, -40.0f}, 130.0f, kPanel, Emoji("1f3e0"));
    view->m_homeButton = home;
    AddTranslatedLabel(safe, "Title", UiRect::At(UiAnchor::Top, {620.0f, 130.0f}, {0.0f, -40.0f}), "contract_title",
                       Label(70.0f, Color::White()));
    // The header's second row. The home button and the title end 170 below the top, this row takes
    // 200 to 300, and the picture frame starts at 340, so a taller row needs the frame moved down.
    Image* day =
        Panel(safe, "DayPanel", UiRect::At(UiAnchor::TopLeft, {300.0f, 100.0f}, {40.0f, -200.0f}), kPanel, 50.0f);
    AddTranslatedLabel(day->gameObject(), "DayLabel", UiRect::At(UiAnchor::Left, {160.0f, 80.0f}, {24.0f, 0.0f}),
                       "general_day", Label(38.0f, Color::Hex(0x4F5B6E), true, TextAnchor::MiddleLeft));
    view->m_dayIndex =
        AddLabel(day->gameObject(), "DayIndex", UiRect::At(UiAnchor::Right, {110.0f, 90.0f}, {-24.0f, 0.0f}), "1",
                 Label(58.0f, kBlue, true, TextAnchor::MiddleRight));
    Image* cash =
        Panel(safe, "CashPanel", UiRect::At(UiAnchor::TopRight, {340.0f, 100.0f}, {-40.0f, -200.0f}), kGold, 50.0f);
    Icon(cash->gameObject(), "Coin", UiRect::At(UiAnchor::Left, {80.0f, 80.0f}, {12.0f, 0.0f}), Shape("coin"));
    view->m_cashText =
        AddLabel(cash->gameObject(), "CashText", UiRect::At(UiAnchor::Right, {230.0f, 90.0f}, {-20.0f, 0.0f}), "$0",
                 Label(52.0f, kInk, true, TextAnchor::MiddleRight));

    // --- the board -----------------------------------------------------------------------
    GameObject* board = AddPanel(safe, "ContractScreen", UiRect::Fill());
    view->m_contractScreen = board;
    Image* frame =
        Panel(board, "PictureFrame", UiRect::At(UiAnchor::Top, {960.0f, 540.0f}, {0.0f, -340.0f}), kPanel, 56.0f);
    view->m_airportBackground = AddImage(frame->gameObject(), "AirportPicture", UiRect::Fill(20.0f), Color::White());
    // The half-transparent dark band keeps the white destination name readable over a bright
    // airport picture.
    Image* nameBand = AddImage(frame->gameObject(), "NameBand", UiRect::BottomBand(130.0f, 20.0f),
                               Color::Hex(0x0B2545).WithAlpha(0.6f), Rounded(30.0f));
    nameBand->SetType(Image::Type::Sliced);
    nameBand->SetRaycastTarget(false);
    view->m_destinationName =
        AddLabel(nameBand->gameObject(), "DestinationName", UiRect::Fill(10.0f), "", Label(76.0f, Color::White()));

    // Anchored to both sides with a width of 0, the area is as wide as the board, while its height
    // is fixed. The offset of -230 is the same as that of the two arrow buttons, so they have to
    // move together.
    UiRect pagesRect;
    pagesRect.anchorMin = {0.0f, 0.5f};
    pagesRect.anchorMax = {1.0f, 0.5f};
    pagesRect.position = {0.0f, -230.0f};
    pagesRect.size = {0.0f, kPagesHeight};
    GameObject* pages = AddPanel(board, "Pages", pagesRect);
    // The view gets the inner strip, not the outer area: shifting the strip carries the pages
    // along while "Pages" stays in place.
    view->m_contractInfosParentRT = RectTransform::Of(AddPanel(pages, "Strip", UiRect::Fill()));

    Button* previous =
        RoundButton(board, "PreviousButton", UiAnchor::Left, {14.0f, -230.0f}, 110.0f, kPanel, Shape("arrow"));
    // Only the icon is turned, so one arrow sprite serves both directions and the button's face is
    // left alone. This and the recolouring below rely on RoundButton naming its picture "Icon".
    previous->transform()->Find("Icon")->SetLocalEulerAngles({0.0f, 0.0f, 180.0f});
    Button* next = RoundButton(board, "NextButton", UiAnchor::Right, {-14.0f, -230.0f}, 110.0f, kPanel, Shape("arrow"));
    for (Button* arrow : {previous, next})
        arrow->transform()->Find("Icon")->gameObject()->GetComponent<Image>()->SetColor(kBlue);
    view->m_previousContractButton = previous;
    view->m_nextContractButton = next;
    // The ordinary and the VIP fields get the same sprite, so these buttons keep their shape on a
    // VIP page. The accept button's two sprites are treated the same way.
    view->m_leftSprite = view->m_vipLeftSprite = view->m_rightSprite = view->m_vipRightSprite = Shape("circle");

    UiRect dotsRect = UiRect::At(UiAnchor::Center, {700.0f, 60.0f}, {0.0f, -525.0f});
    GameObject* dots = AddPanel(board, "Indicators", dotsRect);
    HorizontalLayoutGroup* row = dots->AddComponent<HorizontalLayoutGroup>();
    row->SetSpacing(26.0f);
    row->SetChildAlignment(TextAnchor::MiddleCenter);
    // The row neither resizes nor stretches the dots, so they keep the 46 units set in
    // BuildIndicator. With gaps of 26, three dots take 3 * 46 + 2 * 26 = 190 units, and ten take
    // 694, the most that fit in the 700 unit row.
    row->SetChildControlSize(false, false);
    row->SetChildForceExpand(false);
    view->m_indexIndicatorsParent = dots;
    view->m_activePageIndicator = Shape("circle");
    view->m_unactivePageIndicator = Shape("ring");
    view->m_vipActivePageIndicator = Shape("star");

    Button* accept = BigButton(board, "AcceptButton", UiRect::At(UiAnchor::Bottom, {780.0f, 210.0f}, {0.0f, 150.0f}),
                               "", Color::White(), 70.0f);
    view->m_acceptButton = accept;
    // Taking the flight invites a tap.
    {
        auto* pulse = accept->gameObject()->AddComponent<BouncingScale>();
        pulse->m_bounceAmplitude = 1.04f;
        pulse->m_idleTime = 1.0f;
    }
    view->m_acceptBtnSprite = view->m_vipAcceptBtnSprite = Rounded(80.0f);
    // The button has two faces of the same size: this green one with its label, and the gold
    // "ApplyTextVip" added after it, which covers it when shown. Both are inset by 10, leaving the
    // white button as a rim, and neither takes touches itself.
    Image* contour = AddImage(accept->gameObject(), "APPLY_contour", UiRect::Fill(10.0f), kGreen, Rounded(72.0f));
    contour->SetType(Image::Type::Sliced);
    contour->SetRaycastTarget(false);
    AddTranslatedLabel(accept->gameObject(), "APPLY", UiRect::Fill(20.0f), "contract_accept",
                       Label(74.0f, Color::White()));
    Image* vip = AddImage(accept->gameObject(), "ApplyTextVip", UiRect::Fill(10.0f), kGold, Rounded(72.0f));
    vip->SetType(Image::Type::Sliced);
    vip->SetRaycastTarget(false);
    Icon(vip->gameObject(), "Video", UiRect::At(UiAnchor::Left, {110.0f, 110.0f}, {30.0f, 0.0f}), Emoji("1f3ac"));
    AddTranslatedLabel(vip->gameObject(), "Label", UiRect::At(UiAnchor::Right, {560.0f, 160.0f}, {-30.0f, 0.0f}),
                       "contract_accept_vip", Label(62.0f, kInk));
    vip->gameObject()->SetActive(false);

    view->m_circleSmall = Emoji("1f6e9-fe0f");
    view->m_circleMedium = Emoji("2708-fe0f");
    view->m_circleLarge = Emoji("1f6eb");
    view->m_circleVIP = Emoji("1f451");
    view->m_vipMoneySprite = Shape("coin");
    view->m_vipPassengerSprite = Emoji("1f465");

    Image* hand =
        Icon(board, "HandTuto", UiRect::At(UiAnchor::Center, {140.0f, 140.0f}, {440.0f, -390.0f}), Emoji("1f446"));
    Animator* handAnimator = hand->gameObject()->AddComponent<Animator>();
    handAnimator->SetController(HandController());
    HandSwipe* swipe = hand->gameObject()->AddComponent<HandSwipe>();
    swipe->animator = handAnimator;
    swipe->image = hand;
    view->m_handTutoAnimator = handAnimator;
    // On a dark pill (white on the board's blue is too faint), with room for two lines so a
    // long translation wraps instead of shrinking to nothing; left of the hand, so that the
    // hand's swing never takes it past the screen's edge.
    Image* hintPill =
        AddImage(hand->gameObject(), "HintPill", UiRect::At(UiAnchor::Bottom, {640.0f, 120.0f}, {-330.0f, -132.0f}),
                 Color::Hex(0x1E2A3A), Rounded(40.0f));
    hintPill->SetType(Image::Type::Sliced);
    hintPill->SetRaycastTarget(false);
    // The pill and the hint are children of the hand and so follow its swing, but the alpha is set
    // on each graphic separately, so the component needs both to fade them along with the hand.
    swipe->hintPill = hintPill;
    swipe->hint = AddTranslatedLabel(hand->gameObject(), "Hint",
                                     UiRect::At(UiAnchor::Bottom, {600.0f, 110.0f}, {-330.0f, -127.0f}),
                                     "tutorial_contract_swipe", Label(36.0f, Color::White()));

    // --- the waiting screen ----------------------------------------------------------------
    GameObject* waiting = AddPanel(safe, "WaitingScreen", UiRect::Fill());
    view->m_waitingScreen = waiting;
    // The plane is a child of the ring, so whatever turns or scales the spinner moves both.
    Image* spinner =
        Icon(waiting, "Spinner", UiRect::At(UiAnchor::Center, {260.0f, 260.0f}, {0.0f, 60.0f}), Shape("ring"));
    Icon(spinner->gameObject(), "Plane", UiRect::Fill(70.0f), Emoji("2708-fe0f"));
    view->m_waitingScreenFeedback = spinner->gameObject();
    AddTranslatedLabel(waiting, "Label", UiRect::At(UiAnchor::Center, {900.0f, 120.0f}, {0.0f, -180.0f}),
                       "contract_searching", Label(60.0f, Color::White()));
    // The waiting screen and the board cover the same area, and only the board starts visible. The
    // header belongs to neither, so it stays when the two are swapped.
    waiting->SetActive(false);

    // The view receives plain pointers to the shared static templates and must not delete them.
    view->m_contractInfosTemplate = &PageTemplate();
    view->m_indexIndicator = &IndicatorTemplate();
    return view;
}
