/*
 * Builds two shop views from one set of parts: a shared frame (top bar, tabs, icon panel), a
 * shared icon template and a shared grid. BuildFrame creates the objects and returns pointers to
 * them in a ShopFrame. BuildShopView and BuildShopCustoView then connect the clicks and copy those
 * pointers into their view's fields. The icons themselves are not made here: a view gets the
 * template, the parent object and the grid. The Scene form of BuildShopScene looks up the canvas
 * and the officer by path, so it has to run after both exist.
 */
#include "game/scene/ShopScene.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/meta/Player.h"
#include "game/meta/ShopCustoView.h"
#include "game/meta/ShopData.h"
#include "game/meta/ShopIcon.h"
#include "game/meta/ShopView.h"
#include "game/scene/CameraRig.h"
#include "game/scene/CanvasScene.h"
#include "game/scene/ScreenStyle.h"

using namespace UiBuilder;
using namespace ScreenStyle;

namespace {
// Smaller than a grid cell (244 x 262, see Grid), which leaves gaps of 24 across and 26 down
// between neighbouring icons.
constexpr glm::vec2 kIconSize{220.0f, 236.0f};
constexpr float kAreaWidth = 1040.0f;
constexpr float kAreaHeight = 830.0f;
const Color kGrey = Color::Hex(0x56606E); // white text reads on it at better than 4.5:1

// Lets the text shrink to half of `size` before it runs out of room: a price goes from 38 down to
// 19, a translated caption from 32 down to 16.
LabelStyle BannerLabel(float size)
{
    LabelStyle style;
    style.fontSize = size;
    style.color = Color::White();
    style.fontStyle = Text::FontStyle::Bold;
    style.autoSize = true;
    style.minFontSize = size * 0.5f;
    return style;
}

// A banner along the icon's bottom edge: a coloured pill with a picture and a label.
GameObject* Banner(GameObject* icon, const std::string& name, const Color& color, SpritePtr picture,
                   const std::string& textId, Text** label = nullptr)
{
    // The radius of 33 is half the height of 66, so the ends of the pill are half circles.
    Image* pill = Panel(icon, name, UiRect::At(UiAnchor::Bottom, {204.0f, 66.0f}, {0.0f, 8.0f}), color, 33.0f);
    GameObject* root = pill->gameObject();
    Picture(root, "Icon", UiRect::At(UiAnchor::Left, {48.0f, 48.0f}, {10.0f, 0.0f}), std::move(picture));
    // Stretched over the pill, then made 70 narrower and moved 26 to the right: the text is 204 -
    // 70 = 134 wide and starts 61 from the left edge, just past the picture, which ends at 10 + 48
    // = 58. A change to the picture's size or offset needs new numbers here.
    const UiRect textRect{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {26.0f, 0.0f}, {-70.0f, -8.0f}};
    // A caller that passes `label` gets a plain text to write itself, and `textId` is then
    // ignored. Without it the caption is translated from `textId` and the caller gets no pointer
    // to it.
    if (label)
        *label = AddLabel(root, "PriceText", textRect, "$0", BannerLabel(38.0f));
    else
        AddTranslatedLabel(root, "Label", textRect, textId, BannerLabel(32.0f));
    // The four banners of an icon share one rectangle, so they start hidden; showing more than one
    // would stack them.
    root->SetActive(false);
    return root;
}

// Fills the empty root of one icon. The card image, the button and the ShopIcon sit on the root
// itself, and the ShopIcon gets pointers to the parts that change, so a new banner needs both an
// object here and a field there.
void BuildIcon(GameObject& root)
{
    RectTransform::Of(&root)->SetSizeDelta(kIconSize);
    Image* card = root.AddComponent<Image>();
    card->SetSprite(Rounded(34.0f));
    card->SetType(Image::Type::Sliced);
    Button* button = root.AddComponent<Button>();
    ShopIcon* icon = root.AddComponent<ShopIcon>();
    root.AddComponent<ShopIconButton>();
    icon->m_iconButton = button;
    // Starts without a sprite, because the template does not know which item it will show. The
    // aspect is kept so that pictures of other proportions are not stretched into the square.
    Image* picture = Picture(&root, "Picture", UiRect::At(UiAnchor::Top, {140.0f, 140.0f}, {0.0f, -16.0f}), nullptr);
    picture->SetPreserveAspect(true);
    icon->m_iconImage = picture;
    icon->m_equippedBanner = Banner(&root, "EquippedBanner", kGreen, Emoji("2705"), "shop_equipped");
    icon->m_rewardedBanner = Banner(&root, "RewardedBanner", kPurple, Emoji("1f3ac"), "general_free");
    Text* price = nullptr;
    icon->m_priceBanner = Banner(&root, "PriceBanner", kOrange, Emoji("1fa99"), "", &price);
    icon->m_priceText = price;
    icon->m_lockedBanner = Banner(&root, "LockedBanner", kGrey, Emoji("1f512"), "shop_locked");
}

// The template is made on the first call and lives until the program ends. Both views store its
// address, which a local or a temporary would leave dangling.
const Template& IconTemplate()
{
    static const Template icon("ShopIcon", BuildIcon);
    return icon;
}

// Both sprites are made once and then shared, so tabs with the same look hold the same pointer.
SpritePtr TabSprite(bool active)
{
    // Drawn as rounded panels; the two looks differ by the tint the shop gives them.
    static const SpritePtr sprites[2] = {[] {
                                             // The name is written to a copy, so the sprite that
                                             // Rounded returned keeps its own.
                                             auto s = std::make_shared<Sprite>(*Rounded(36.0f));
                                             s->name = "shop_tab";
                                             return s;
                                         }(),
                                         [] {
                                             auto s = std::make_shared<Sprite>(*Rounded(36.0f));
                                             s->name = "shop_tab_active";
                                             return s;
                                         }()};
    return sprites[active ? 1 : 0];
}

// What one tab needs. The text fields are bare pointers and nothing copies them here, so they must
// point at text that outlives the spec, as the literals below do.
struct TabSpec {
    CustomizationCategory id;
    const char* emoji;
    const char* textId;
    Color background;
};

// Makes one button per spec, from left to right in the order of `specs`, and returns the matching
// ShopCategory entries in that same order.
std::vector<ShopCategory> BuildTabs(GameObject* area, const std::vector<TabSpec>& specs)
{
    GameObject* tabs = AddPanel(area, "Tabs", UiRect::At(UiAnchor::Top, {kAreaWidth - 40.0f, 170.0f}, {0.0f, -22.0f}));
    std::vector<ShopCategory> out;
    // The row of 1000 units is shared out evenly: 200 for each of five tabs, about 333 for each of
    // three.
    const float width = (kAreaWidth - 40.0f) / static_cast<float>(specs.size());
    for (std::size_t i = 0; i < specs.size(); ++i) {
        const TabSpec& spec = specs[i];
        ButtonStyle style;
        style.background = Color::White();
        // Offset of the tab's centre from the centre of the row. With five tabs the first is at
        // 0.5 * 200 - 500 = -400, the third at 0 and the last at 400.
        const float x = (static_cast<float>(i) + 0.5f) * width - (kAreaWidth - 40.0f) * 0.5f;
        Button* tab = AddButton(tabs, EnumName(spec.id),
                                UiRect::At(UiAnchor::Center, {width - 14.0f, 160.0f}, {x, 0.0f}), "", style);
        // While taps wait for a video the tabs keep their look (a half-transparent tab would
        // read as neither chosen nor not).
        ColorBlock colors = tab->colors();
        colors.disabledColor = colors.normalColor;
        tab->SetColors(colors);
        Image* face = tab->GetComponent<Image>();
        // Every tab starts with the inactive look, so none is marked as chosen until the view
        // applies a category's activeSprite.
        face->SetSprite(TabSprite(false));
        face->SetType(Image::Type::Sliced);
        Picture(tab->gameObject(), "Icon", UiRect::At(UiAnchor::Top, {76.0f, 76.0f}, {0.0f, -10.0f}),
                Emoji(spec.emoji));
        // Room for two lines, so a long caption ("Борода и усы") wraps instead of shrinking.
        LabelStyle caption;
        caption.fontSize = 28.0f;
        caption.color = kInk;
        caption.fontStyle = Text::FontStyle::Bold;
        caption.autoSize = true;
        caption.minFontSize = 24.0f;
        // The caption takes the lowest 4 + 68 = 72 of the tab's 160 units and the icon the top 10
        // + 76 = 86. That leaves 2 units between them, so neither can grow without the other
        // giving way.
        Text* label = AddTranslatedLabel(tab->gameObject(), "Label",
                                         UiRect::At(UiAnchor::Bottom, {width - 20.0f, 68.0f}, {0.0f, 4.0f}),
                                         spec.textId, caption);
        ShopCategory category;
        category.id = spec.id;
        category.categoryButton = tab;
        category.label = label;
        category.activeSprite = TabSprite(true);
        category.unactiveSprite = TabSprite(false);
        category.backgroundColor = spec.background;
        out.push_back(std::move(category));
    }
    return out;
}

// The parts both shops share: the top bar with the coins and the close button, and the
// sliding panel with its tabs and icons. Answers the safe area.
struct ShopFrame {
    GameObject* safe = nullptr;
    Text* money = nullptr;
    Button* coins = nullptr;
    Button* close = nullptr;
    RectTransform* area = nullptr;
    Image* iconsBackground = nullptr;
    GameObject* icons = nullptr;
    std::vector<ShopCategory> categories;
};

// Adds no click listeners, so the caller must connect `coins` and `close` to its own view. The
// order of creation is also the drawing order: a shadow comes before its pill, and the card before
// the tabs and icons.
ShopFrame BuildFrame(GameObject* viewRoot, const std::string& titleId, const std::vector<TabSpec>& tabs)
{
    ShopFrame f;
    f.safe = AddSafeArea(viewRoot);
    GameObject* bar = AddPanel(f.safe, "TopBar", UiRect::TopBand(170.0f, 36.0f));
    // The top bar as on the level screens: opaque dark pills with white text, raised by a
    // shadow, never faded.
    Panel(bar, "CoinsButtonShadow", UiRect::At(UiAnchor::TopLeft, {380.0f, 130.0f}, {40.0f, -30.0f}), kShadow, 65.0f);
    ButtonStyle coinStyle;
    coinStyle.background = Color::White();
    f.coins =
        AddButton(bar, "CoinsButton", UiRect::At(UiAnchor::TopLeft, {380.0f, 130.0f}, {40.0f, -20.0f}), "", coinStyle);
    LiveTint(f.coins);
    Image* pill = f.coins->GetComponent<Image>();
    pill->SetSprite(Rounded(65.0f));
    pill->SetType(Image::Type::Sliced);
    pill->SetColor(kBadge);
    Picture(f.coins->gameObject(), "Coin", UiRect::At(UiAnchor::Left, {104.0f, 104.0f}, {14.0f, 0.0f}), Named("coin"));
    // Between the coin and the plus, shrinking to fit ("1 250 $").
    f.money = Value(f.coins->gameObject(), "Money",
                    UiRect{{0, 0}, {1, 1}, {0.5f, 0.5f}, {17.0f, 0.0f}, {-214.0f, -30.0f}}, "$0", 56.0f, kPaper);
    // With wrapping off a long sum stays on one line and shrinks from 56 to no less than 30. The
    // field is 380 - 214 = 166 wide and runs from 124 to 290, between the coin's end at 118 and
    // the plus's start at 296.
    f.money->SetWrap(false);
    f.money->SetAutoSize(true);
    f.money->SetAutoSizeRange(30.0f, 56.0f);
    Image* plus = AddImage(f.coins->gameObject(), "Plus", UiRect::At(UiAnchor::Right, {70.0f, 70.0f}, {-14.0f, 0.0f}),
                           kGreen, Named("circle"));
    // Picture switches taps off by itself, but this image comes from AddImage, so it is done here;
    // the plus is then no tap target of its own on top of the coins button.
    plus->SetRaycastTarget(false);
    Value(plus->gameObject(), "Text", UiRect::Fill(), "+", 56.0f);
    Panel(bar, "TitleShadow", UiRect::At(UiAnchor::Top, {330.0f, 110.0f}, {90.0f, -40.0f}), kShadow, 55.0f);
    Image* title = Panel(bar, "Title", UiRect::At(UiAnchor::Top, {330.0f, 110.0f}, {90.0f, -30.0f}), kBadge, 55.0f);
    Title(title->gameObject(), "Text", UiRect::Fill(10.0f), titleId, 56.0f);
    f.close = CloseButton(bar, "CloseButton", UiRect::At(UiAnchor::TopRight, {130.0f, 130.0f}, {-40.0f, -20.0f}));
    LiveTint(f.close);

    GameObject* area =
        AddPanel(f.safe, "ShopArea", UiRect::At(UiAnchor::Bottom, {kAreaWidth, kAreaHeight}, {0.0f, 0.0f}));
    f.area = RectTransform::Of(area);
    // The card reaches 60 units below the area while its top edge stays in place: it is 890 high
    // with its centre 30 lower. Its lower rounded corners, also 60, therefore fall outside the
    // area. It takes taps, so a tap between the icons does not go through to what lies behind the
    // panel.
    Panel(area, "Card", UiRect{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -30.0f}, {0, 60.0f}}, kPaper, 60.0f, true);
    f.categories = BuildTabs(area, tabs);
    // The panel is 830 - 230 = 600 high and its centre is 95 below the middle, so it starts 210
    // from the top of the area. The tabs end at 22 + 170 = 192, which leaves 18 units between
    // them; a taller tab row needs both numbers changed.
    f.iconsBackground = Panel(area, "IconsBackground",
                              UiRect{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0.0f, -95.0f}, {-40.0f, -230.0f}}, kPaper, 44.0f);
    f.icons = AddPanel(f.iconsBackground->gameObject(), "Icons", UiRect::Fill(10.0f));
    return f;
}

// Four columns of 244 take 976 units, which fits the 1040 - 40 = 1000 of the icons' background. A
// fifth column would not fit without narrower cells. Both shops use these values.
ShopIconGrid Grid()
{
    ShopIconGrid grid;
    grid.columns = 4;
    grid.cellWidth = 244.0f;
    grid.cellHeight = 262.0f;
    grid.top = 22.0f;
    return grid;
}

// `officer` goes into the view as it is, null included. The order of the specs is the order of the
// tabs on the screen.
ShopView* BuildShopView(GameObject* canvas, GameObject* officer)
{
    ShopView* view = AddView<ShopView>(canvas, "ShopView", UIView::SHOP);
    view->m_shopData = ShopData::Shared();
    const std::vector<TabSpec> tabs = {
        {CustomizationCategory::BADGES, "1f4db", "shop_badges", Color::Hex(0xFFF3BF)},
        {CustomizationCategory::HATS, "1f3a9", "shop_hats", Color::Hex(0xD0EBFF)},
        {CustomizationCategory::GLASSES, "1f453", "shop_glasses", Color::Hex(0xD3F9D8)},
        {CustomizationCategory::FACIALHAIR, "1f9d4", "shop_facial_hair", Color::Hex(0xFFE8CC)},
        {CustomizationCategory::SUITS, "1f454", "shop_suits", Color::Hex(0xE5DBFF)},
    };
    ShopFrame f = BuildFrame(view->gameObject(), "shop_title", tabs);
    f.coins->onClick().AddListener(view, &ShopView::OnCoinsButtonClicked);
    f.close->onClick().AddListener(view, &ShopView::OnCloseButtonClick);
    // The bar is found by the name BuildFrame gave it, so the two must change together. The button
    // hangs below the close button in the same column: that one ends at 20 + 130 = 150 and this
    // one starts at 180.
    Button* gender = UiBuilder::AddButton(f.safe->Find("TopBar"), "GenderButton",
                                          UiRect::At(UiAnchor::TopRight, {130.0f, 130.0f}, {-40.0f, -180.0f}), "");
    LiveTint(gender);
    gender->GetComponent<Image>()->SetSprite(Named("circle"));
    gender->GetComponent<Image>()->SetColor(kPaper);
    gender->onClick().AddListener(view, &ShopView::SwitchSex);
    // Left without a sprite here; the view gets both logos below and picks the one to show.
    view->m_genderButtonImg = Picture(gender->gameObject(), "Icon", UiRect::Fill(20.0f), nullptr);
    view->m_maleLogoSprite = Emoji("1f46e-200d-2642-fe0f");
    view->m_femaleLogoSprite = Emoji("1f46e-200d-2640-fe0f");

    view->m_moneyText = f.money;
    view->m_shopArea = f.area;
    view->m_iconTemplate = &IconTemplate();
    view->m_iconsParent = f.icons;
    view->m_iconsBackground = f.iconsBackground;
    view->m_playerCharacter = officer;
    // Moved out of the frame, so `f.categories` must not be read after this line.
    view->categories = std::move(f.categories);
    view->m_iconGrid = Grid();
    return view;
}

// The same wiring as BuildShopView, but with no gender button and no character. In their place the
// view gets one camera name for each of its three tabs.
ShopCustoView* BuildShopCustoView(GameObject* canvas)
{
    ShopCustoView* view = AddView<ShopCustoView>(canvas, "ShopCustoView", UIView::SHOP_CUSTO);
    view->m_shopData = ShopData::Shared();
    const std::vector<TabSpec> tabs = {
        {CustomizationCategory::SCANNERS, "1f6c2", "shop_scanners", Color::Hex(0xD0EBFF)},
        {CustomizationCategory::GATES, "1f6aa", "shop_gates", Color::Hex(0xD3F9D8)},
        {CustomizationCategory::BAGSCANNERS, "1f9f3", "shop_bag_scanners", Color::Hex(0xFFE8CC)},
    };
    ShopFrame f = BuildFrame(view->gameObject(), "shop_custo_title", tabs);
    f.coins->onClick().AddListener(view, &ShopCustoView::OnCoinsButtonClicked);
    f.close->onClick().AddListener(view, &ShopCustoView::OnCloseButtonClick);
    view->m_moneyText = f.money;
    view->m_shopArea = f.area;
    view->m_iconTemplate = &IconTemplate();
    view->m_iconsParent = f.icons;
    view->m_iconsBackground = f.iconsBackground;
    view->categories = std::move(f.categories);
    // These names must match the cameras of the rig; taking them from CameraNames keeps both sides
    // on the same constants.
    view->m_scannerCameraName = CameraNames::kShopScanner;
    view->m_gateCameraName = CameraNames::kShopGate;
    view->m_bagScannerCameraName = CameraNames::kShopBagScanner;
    view->m_iconGrid = Grid();
    return view;
}
} // namespace

ShopScene BuildShopScene(GameObject* canvas, GameObject* officer)
{
    ShopScene out;
    out.shop = BuildShopView(canvas, officer);
    out.custo = BuildShopCustoView(canvas);
    return out;
}

// Without a canvas nothing is built: both pointers come back null and the Player component is not
// added either. A missing officer only logs a warning, and both shops are still made.
ShopScene BuildShopScene(Scene& scene)
{
    GameObject* canvas = scene.Find(kUiCanvasName);
    if (!canvas) {
        Log::Warning("[ShopScene] no UI canvas; the shops are not in the scene");
        return {};
    }
    GameObject* officer = scene.Find("World/HomeScenery/Officer");
    if (!officer)
        Log::Warning("[ShopScene] no officer in the home hall; the item shop dresses nobody");
    ShopScene out = BuildShopScene(canvas, officer);
    // Notices stay in front of every screen.
    if (GameObject* message = canvas->Find("MessageView"))
        message->SetAsLastSibling();
    // Skipped without a message when the scene has no "Cameras" object. There is no check for a
    // Player already there, so call this form once per scene.
    if (GameObject* rig = scene.Find("Cameras"))
        rig->AddComponent<Player>();
    return out;
}
