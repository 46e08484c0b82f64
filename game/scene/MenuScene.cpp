/*
 * Builds the main menu, the splash screen and the rate-dialog component as trees of UI objects,
 * with the shared look in MenuStyle: rounded panels, drop shadows, lipped buttons and shrinking
 * labels. Each builder creates its view or component, adds children and returns the pointer. Along
 * the way the menu's builders store labels, images and windows in the view's fields and connect
 * buttons to methods of MainMenuView or SettingsPanel, so taps run there and not here. Children
 * added later draw over earlier ones, so the order of the calls matters: shadows come before what
 * they shade, and the settings window comes last.
 */
#include "game/scene/MenuScene.h"

#include <map>

#include "engine/core/Utf8.h"
#include "engine/platform/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/UIManager.h"
#include "game/meta/MainMenuView.h"
#include "game/presentation/BouncingScale.h"
#include "game/meta/SettingsPanel.h"
#include "game/meta/SplashView.h"
#include "game/meta/ShopData.h"
#include "game/scene/ScreenStyle.h"
#include "game/services/RateboxManager.h"

using namespace UiBuilder;

// --- style -------------------------------------------------------------------------------------

namespace MenuStyle {
// Makes a sprite that carries only a name, a size and equal borders on all four sides, meant for
// images of type Sliced. Sprites are shared through the cache, so a change made to one returned
// sprite shows in every image that uses it.
SpritePtr Rounded(float radius)
{
    static std::map<int, SpritePtr> cache;
    // The key drops the fraction, so 65.0 and 65.9 share an entry and the first caller's radius
    // sets the border. Looking up a new key inserts an empty pointer, which the block below fills
    // through this reference.
    SpritePtr& sprite = cache[static_cast<int>(radius)];
    if (!sprite) {
        auto s = std::make_shared<Sprite>();
        s->name = "panel";
        s->size = {256, 256};
        // Borders on opposite sides must fit in the 256 size: the cap of 127 uses 254 and leaves a
        // strip of 2 in the middle to stretch.
        const float r = std::min(radius, 127.0f);
        s->border = {r, r, r, r};
        sprite = std::move(s);
    }
    return sprite;
}

SpritePtr Shape(const std::string& name) { return ScreenStyle::Named(name, 128.0f); }

// Takes the emoji's code points in lower-case hex joined by hyphens, as in "2708-fe0f".
SpritePtr Emoji(const std::string& codePoints) { return ScreenStyle::Emoji(codePoints, 64.0f); }

// The text may shrink to half the asked size before it stops fitting: a 72 label goes down to 36.
// Callers that need another floor change minFontSize on the returned style, as the splash title
// does.
LabelStyle Label(float size, const Color& color, bool bold, TextAnchor alignment)
{
    LabelStyle style;
    style.fontSize = size;
    style.color = color;
    style.fontStyle = bold ? Text::FontStyle::Bold : Text::FontStyle::Normal;
    style.alignment = alignment;
    style.autoSize = true;
    style.minFontSize = size * 0.5f;
    return style;
}

// Adds two siblings under the parent, the shadow first so that the panel covers it, and returns
// only the panel. The shadow is not a child of the panel, so hiding or moving the returned image
// leaves it behind; to hide both, hide the parent, as the settings window does.
Image* Panel(GameObject* parent, const std::string& name, const UiRect& rect, const Color& color, float radius)
{
    UiRect shadowRect = rect;
    shadowRect.position += glm::vec2(0.0f, -12.0f);
    Image* shadow = AddImage(parent, name + "Shadow", shadowRect, kShadow, Rounded(radius));
    // Slicing keeps the corners at their border size while the middle stretches, so a wide panel
    // does not get stretched corners.
    shadow->SetType(Image::Type::Sliced);
    shadow->SetRaycastTarget(false);
    Image* panel = AddImage(parent, name, rect, color, Rounded(radius));
    panel->SetType(Image::Type::Sliced);
    return panel;
}

namespace {
// Scales the three colour channels by 1 - by and keeps alpha: with 0.28 a channel of 0.5 becomes
// 0.36.
Color Darker(const Color& c, float by) { return Color(c.r * (1 - by), c.g * (1 - by), c.b * (1 - by), c.a); }
} // namespace

// Stacks the lip and the face over the button's own image, then the icon and label over those. An
// empty textId adds no label, which lets callers such as ValueButton put in one of their own; a
// null icon leaves the label the full width less its margins.
Button* BigButton(GameObject* parent, const std::string& name, const UiRect& rect, const std::string& textId,
                  const Color& color, float fontSize, SpritePtr icon)
{
    // Half the height gives fully round ends, up to a limit of 80: a button 100 high gets 50,
    // while the play button at 220 gets 80 and not 110.
    const float radius = std::min(rect.size.y * 0.5f, 80.0f);
    ButtonStyle style;
    style.background = color;
    Button* button = AddButton(parent, name, rect, "", style);
    if (Image* image = button->GetComponent<Image>()) {
        image->SetSprite(Rounded(radius));
        image->SetType(Image::Type::Sliced);
    }
    // The lip and the face are children, so they show and hide with the button; the face,
    // drawn over the lip, is what a press tints.
    Image* lip = AddImage(button->gameObject(), "Lip", UiRect{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -14.0f}, {0, 0}},
                          Darker(color, 0.28f), Rounded(radius));
    lip->SetType(Image::Type::Sliced);
    // The lip and the face both ignore raycasts, so a tap goes to the button's own image under
    // them and not to a child.
    lip->SetRaycastTarget(false);
    Image* face = AddImage(button->gameObject(), "Face", UiRect::Fill(), color, Rounded(radius));
    face->SetType(Image::Type::Sliced);
    face->SetRaycastTarget(false);
    button->SetTargetGraphic(face);
    UiRect labelRect = UiRect::Fill(18.0f);
    if (icon) {
        // Icon and label side by side: the icon at the left end, the label in the rest.
        const float side = std::min(rect.size.y * 0.62f, 150.0f);
        // For the play button, 800 by 220, left is 48.4 and side 136.4, so inset is 200.8. The
        // label is then shifted by 91.4 and made 218.8 narrower than the button, which puts it
        // from 200.8 to 782: clear of the icon by 16 and 18 short of the right end.
        const float left = rect.size.y * 0.22f;
        Icon(button->gameObject(), "Icon", UiRect::At(UiAnchor::Left, {side, side}, {left, 0.0f}), std::move(icon));
        const float inset = left + side + 16.0f;
        labelRect = UiRect{{0, 0}, {1, 1}, {0.5f, 0.5f}, {(inset - 18.0f) * 0.5f, 0.0f}, {-inset - 18.0f, -36.0f}};
    }
    if (!textId.empty())
        AddTranslatedLabel(button->gameObject(), "Label", labelRect, textId, Label(fontSize, Color::White()));
    return button;
}

// As in Panel, the shadow is a sibling added before the button, so it does not hide or move with
// the returned button. A null icon adds no "Icon" child, and the caller can then add its own and
// keep the pointer, as the haptics switch does.
Button* RoundButton(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 offset, float size,
                    const Color& color, SpritePtr icon)
{
    // A soft shadow under the disc lifts it off the wall behind.
    Image* shadow =
        AddImage(parent, name + "Shadow", UiRect::At(anchor, {size, size}, offset + glm::vec2(0.0f, -10.0f)), kShadow,
                 Shape("circle"));
    shadow->SetRaycastTarget(false);
    ButtonStyle style;
    style.background = color;
    Button* button = AddButton(parent, name, UiRect::At(anchor, {size, size}, offset), "", style);
    if (Image* image = button->GetComponent<Image>())
        image->SetSprite(Shape("circle"));
    // The margin grows with the disc: at size 130 it is 26 a side, leaving 78 for the icon.
    if (icon)
        Icon(button->gameObject(), "Icon", UiRect::Fill(size * 0.2f), std::move(icon));
    return button;
}

// Keeps the sprite's proportions inside the rect, and ignores raycasts so that an icon on a button
// does not take the button's taps.
Image* Icon(GameObject* parent, const std::string& name, const UiRect& rect, SpritePtr sprite, const Color& color)
{
    Image* image = AddImage(parent, name, rect, color, std::move(sprite));
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    return image;
}
} // namespace MenuStyle

// --- the main menu -----------------------------------------------------------------------------

using namespace MenuStyle;

namespace {
// Fills the strip along the top with the day, the report button, the coins and the settings
// button. The view receives the day and cash labels; their "1" and "$0" are only starting texts.
void BuildTopBar(MainMenuView* view, GameObject* safe)
{
    GameObject* bar = AddPanel(safe, "TopBar", UiRect::TopBand(170.0f, 36.0f));

    Image* day =
        Panel(bar, "DayPanel", UiRect::At(UiAnchor::TopLeft, {330.0f, 130.0f}, {40.0f, -20.0f}), kPanel, 65.0f);
    AddTranslatedLabel(day->gameObject(), "DayLabel", UiRect::At(UiAnchor::Left, {170.0f, 100.0f}, {26.0f, 0.0f}),
                       "general_day", Label(44.0f, Color::Hex(0x4F5B6E), true, TextAnchor::MiddleLeft));
    view->m_dayIndex =
        AddLabel(day->gameObject(), "DayIndex", UiRect::At(UiAnchor::Right, {140.0f, 110.0f}, {-26.0f, 0.0f}), "1",
                 Label(72.0f, kBlue, true, TextAnchor::MiddleRight));

    Button* settings =
        RoundButton(bar, "SettingsButton", UiAnchor::TopRight, {-40.0f, -20.0f}, 130.0f, kPanel, Emoji("2699-fe0f"));
    LiveTint(settings);
    settings->onClick().AddListener(view, &MainMenuView::OnSettingsButtonClick);

    // The day report with the chart of the last 14 days; on the same line as the coins, so
    // the arrow keys go from the play button up to it and straight back down.
    Button* report =
        RoundButton(bar, "ReportButton", UiAnchor::TopLeft, {379.0f, -25.0f}, 120.0f, kPanel, Emoji("1f4ca"));
    LiveTint(report);
    // The router is looked up at the tap and not while building, so the menu does not need it to
    // exist yet. Without a router, or when it has no day report view, the tap does nothing.
    report->onClick().AddListener([] {
        if (UIManager* router = UIManager::Instance())
            if (router->GetView(UIView::DAY_REPORT_POPUP))
                router->OpenViewAdditive(UIView::DAY_REPORT_POPUP);
    });

    ButtonStyle coinStyle;
    coinStyle.background = kGold;
    // This shadow is made by hand because the coins button is neither a Panel nor a RoundButton.
    // It has the button's size, sits 10 lower and must be added before it to stay behind.
    Image* coinsShadow =
        AddImage(bar, "CoinsButtonShadow", UiRect::At(UiAnchor::TopRight, {380.0f, 130.0f}, {-196.0f, -30.0f}), kShadow,
                 Rounded(65.0f));
    coinsShadow->SetType(Image::Type::Sliced);
    coinsShadow->SetRaycastTarget(false);
    Button* coins = AddButton(bar, "CoinsButton", UiRect::At(UiAnchor::TopRight, {380.0f, 130.0f}, {-196.0f, -20.0f}),
                              "", coinStyle);
    LiveTint(coins);
    coins->GetComponent<Image>()->SetSprite(Rounded(65.0f));
    coins->GetComponent<Image>()->SetType(Image::Type::Sliced);
    Icon(coins->gameObject(), "Coin", UiRect::At(UiAnchor::Left, {104.0f, 104.0f}, {14.0f, 0.0f}), Shape("coin"));
    // Between the coin and the plus, shrinking to fit.
    view->m_cashText =
        AddLabel(coins->gameObject(), "CashText",
                 UiRect{{0, 0}, {1, 1}, {0.5f, 0.5f}, {17.0f, 0.0f}, {-214.0f, -30.0f}}, "$0", Label(56.0f, kInk));
    // On one line a long amount shrinks instead of breaking. The label is 380 - 214 = 166 wide and
    // centred 17 right of the middle, so it runs from 124 to 290, between the coin's end at 118
    // and the plus's start at 296.
    view->m_cashText->SetWrap(false);
    Image* plus = AddImage(coins->gameObject(), "Plus", UiRect::At(UiAnchor::Right, {70.0f, 70.0f}, {-14.0f, 0.0f}),
                           kGreen, Shape("circle"));
    plus->SetRaycastTarget(false);
    AddLabel(plus->gameObject(), "Text", UiRect::Fill(), "+", Label(56.0f, Color::White()));
    coins->onClick().AddListener(view, &MainMenuView::OnCoinsButtonClicked);
}

// Lays out the play button above the pair of shop and equipment buttons. The pair is 190 high and
// starts 130 up, so it ends at 320, leaving 60 below the play button at 380.
void BuildBottom(MainMenuView* view, GameObject* safe)
{
    Button* play = BigButton(safe, "PlayButton", UiRect::At(UiAnchor::Bottom, {800.0f, 220.0f}, {0.0f, 380.0f}),
                             "menu_play", kGreen, 78.0f, Emoji("2708-fe0f"));
    play->onClick().AddListener(view, &MainMenuView::OnLaunchGameButtonClicked);
    // The way into the day invites a tap.
    auto* pulse = play->gameObject()->AddComponent<BouncingScale>();
    pulse->m_bounceAmplitude = 1.05f;
    pulse->m_idleTime = 1.0f;

    // The two wide enough for the longer languages' one-word labels ("Оборудование").
    Button* shop = BigButton(safe, "ShopButton", UiRect::At(UiAnchor::Bottom, {440.0f, 190.0f}, {-232.0f, 130.0f}),
                             "menu_shop", kBlue, 56.0f);
    shop->onClick().AddListener(view, &MainMenuView::OnShopButtonClick);
    // Offset by 16 both ways, the badge overhangs the button's top right corner. As a child of the
    // shop button it shows only while that button does.
    Image* badge = AddImage(shop->gameObject(), "Badge", UiRect::At(UiAnchor::TopRight, {76.0f, 76.0f}, {16.0f, 16.0f}),
                            kRed, Shape("circle"));
    badge->SetRaycastTarget(false);
    AddLabel(badge->gameObject(), "Text", UiRect::Fill(), "!", Label(52.0f, Color::White()));
    view->m_shopNotificationImg = badge;
    // The badge starts hidden; the view keeps the image to control it later.
    badge->gameObject()->SetActive(false);

    // Mirrors the shop button about the centre line: 440 wide at -232 and 232, the two end at -12
    // and start at 12, a gap of 24.
    Button* equipment =
        BigButton(safe, "EquipmentButton", UiRect::At(UiAnchor::Bottom, {440.0f, 190.0f}, {232.0f, 130.0f}),
                  "menu_equipment", kPurple, 56.0f);
    equipment->onClick().AddListener(view, &MainMenuView::OnShopCustoButtonClick);
    const auto withLip = [safe](Button* button) {
        return std::vector<Ref<GameObject>>{button->gameObject(), safe->Find(button->gameObject()->name() + "Lip")};
    };
    view->m_stateButtons = {{withLip(shop), GameState::SHOP}, {withLip(equipment), GameState::SHOP_CUSTO}};
}

// One row of the settings window: a soft band with its caption at the left; answers the
// band so the caller adds the row's control at its right.
GameObject* SettingsRow(GameObject* panel, const std::string& name, float y, const char* captionId)
{
    // The y is the row's top measured from the panel's top, so rows further down have more
    // negative values.
    Image* row =
        AddImage(panel, name, UiRect::At(UiAnchor::Top, {800.0f, 124.0f}, {0.0f, y}), kPanelSoft, Rounded(36.0f));
    row->SetType(Image::Type::Sliced);
    AddTranslatedLabel(row->gameObject(), "Label", UiRect::At(UiAnchor::Left, {400.0f, 110.0f}, {32.0f, 0.0f}),
                       captionId, Label(46.0f, kInk, true, TextAnchor::MiddleLeft));
    return row->gameObject();
}

// A value button at the right of a row; answers its label, which the settings panel writes.
Text* ValueButton(GameObject* row, const std::string& name, const Color& color, Button*& button,
                  glm::vec2 size = {330.0f, 100.0f}, glm::vec2 offset = {-16.0f, 0.0f})
{
    // The empty textId keeps BigButton from adding a translated label, since the text here is a
    // value that changes. The new button is handed back through the reference parameter because
    // the return value is the label.
    button = BigButton(row, name, UiRect::At(UiAnchor::Right, size, offset), "", color, 40.0f);
    return AddLabel(button->gameObject(), "Value", UiRect::Fill(12.0f), "", Label(40.0f, Color::White()));
}

// Builds the window that lies over the menu, with eight rows and a close button. The haptics
// switch and the close button call MainMenuView; the other rows call the SettingsPanel component
// on the panel, which also holds the labels that show their values.
void BuildSettings(MainMenuView* view, GameObject* safe)
{
    GameObject* window = AddPanel(safe, "SettingsWindow", UiRect::Fill());
    // The negative margin makes the dimming reach 400 past the safe area on each side, so the
    // screen's edges are covered too.
    AddImage(window, "Dim", UiRect::Fill(-400.0f), kDim); // takes every tap behind the window
    Image* panel = Panel(window, "Panel", UiRect::At(UiAnchor::Center, {900.0f, 1540.0f}), kPanel, 60.0f);
    GameObject* p = panel->gameObject();
    Image* header = AddImage(p, "Header", UiRect::TopBand(150.0f), kBlue, Rounded(60.0f));
    header->SetType(Image::Type::Sliced);
    AddTranslatedLabel(header->gameObject(), "Title", UiRect::Fill(10.0f), "settings_title",
                       Label(68.0f, Color::White()));

    // Vibrations: the menu's own switch.
    SettingsRow(p, "HapticsRow", -180.0f, "settings_haptics");
    // The button hangs on the panel and not on the row, so its offsets repeat the row's place: 116
    // high from -184, its middle is at -242, the same as the row's, 124 high from -180. Its right
    // edge at 326 + 58 = 384 stays 16 inside the row's edge at 400, like the value buttons below.
    Button* haptics = RoundButton(p, "HapticsButton", UiAnchor::Top, {326.0f, -184.0f}, 116.0f, kGreen, nullptr);
    haptics->onClick().AddListener(view, &MainMenuView::ChangeHaptics);
    // The icon is made here, with no sprite yet, because RoundButton does not return the one it
    // adds. The view gets the icon, the disc and a sprite and colour for each of the two states.
    view->m_hapticsImg = Icon(haptics->gameObject(), "Icon", UiRect::Fill(30.0f), nullptr);
    view->m_hapticsBackground = haptics->GetComponent<Image>();
    view->m_hapticsOnColor = kGreen;
    view->m_hapticsOffColor = Color::Hex(0x8A94A6);
    view->m_hapticsOn = Emoji("1f4f3");
    view->m_hapticsOff = Emoji("1f4f4");

    SettingsPanel* settings = p->AddComponent<SettingsPanel>();
    // Reused for each row: every ValueButton call overwrites it, so a row's listener must be added
    // before the next row is built, or it would land on the wrong button.
    Button* b = nullptr;
    // Rows are 124 high, so a step of 136 leaves 12 between them. The last of the eight starts at
    // -1132 and ends at -1256; the close button's top is at 1540 - 190 = 1350 down, which leaves
    // 94 free. Another row would need a taller panel.
    constexpr float kStep = 136.0f;
    float y = -180.0f - kStep;
    settings->m_soundValue = ValueButton(SettingsRow(p, "SoundRow", y, "settings_sound"), "SoundButton", kGreen, b);
    b->onClick().AddListener(settings, &SettingsPanel::ToggleSound);
    y -= kStep;
    GameObject* volume = SettingsRow(p, "VolumeRow", y, "settings_volume");
    // Measured from the row's right edge, minus spans 346 to 246, the value 246 to 120 and plus
    // 116 to 16. Changing one width means moving its neighbours.
    Button* down = BigButton(volume, "VolumeDown", UiRect::At(UiAnchor::Right, {100.0f, 100.0f}, {-246.0f, 0.0f}), "",
                             kOrange, 40.0f);
    AddLabel(down->gameObject(), "Value", UiRect::Fill(), "-", Label(60.0f, Color::White()));
    down->onClick().AddListener(settings, &SettingsPanel::VolumeDown);
    settings->m_volumeValue = AddLabel(volume, "Value", UiRect::At(UiAnchor::Right, {126.0f, 100.0f}, {-120.0f, 0.0f}),
                                       "100%", Label(40.0f, kInk));
    settings->m_volumeValue->SetWrap(false);
    Button* up =
        BigButton(volume, "VolumeUp", UiRect::At(UiAnchor::Right, {100.0f, 100.0f}, {-16.0f, 0.0f}), "", kGreen, 40.0f);
    AddLabel(up->gameObject(), "Value", UiRect::Fill(), "+", Label(60.0f, Color::White()));
    up->onClick().AddListener(settings, &SettingsPanel::VolumeUp);
    y -= kStep;
    settings->m_musicValue = ValueButton(SettingsRow(p, "MusicRow", y, "settings_music"), "MusicButton", kGreen, b);
    b->onClick().AddListener(settings, &SettingsPanel::ToggleMusic);
    y -= kStep;
    // Wider than the others: "Langue du téléphone" reads at the buttons' size; the row's caption
    // is one short word in every language.
    settings->m_languageValue = ValueButton(SettingsRow(p, "LanguageRow", y, "settings_language"), "LanguageButton",
                                            kBlue, b, {480.0f, 100.0f});
    b->onClick().AddListener(settings, &SettingsPanel::NextLanguage);
    y -= kStep;
    settings->m_textSizeValue =
        ValueButton(SettingsRow(p, "TextSizeRow", y, "settings_text_size"), "TextSizeButton", kPurple, b);
    b->onClick().AddListener(settings, &SettingsPanel::ToggleTextSize);
    y -= kStep;
    settings->m_motionValue =
        ValueButton(SettingsRow(p, "MotionRow", y, "settings_reduced_motion"), "MotionButton", kGreen, b);
    b->onClick().AddListener(settings, &SettingsPanel::ToggleReducedMotion);
    y -= kStep;
    settings->m_symbolsValue =
        ValueButton(SettingsRow(p, "SymbolsRow", y, "settings_symbols"), "SymbolsButton", kPurple, b);
    b->onClick().AddListener(settings, &SettingsPanel::ToggleSuitcaseSymbols);

    Button* close = BigButton(p, "CloseSettingsButton", UiRect::At(UiAnchor::Bottom, {520.0f, 140.0f}, {0.0f, 50.0f}),
                              "general_close", kOrange, 58.0f);
    close->onClick().AddListener(view, &MainMenuView::OnCloseSettingsButtonClick);
    view->m_settingsWindow = window;
    // The window starts closed. Its dimming, panel and shadow are all children, so this one switch
    // hides them together.
    window->SetActive(false);
}
} // namespace

// Creates the view registered as UIView::MAIN_MENU, gives it the shared shop data, then adds the
// parts from back to front.
MainMenuView* BuildMainMenuView(GameObject* canvas)
{
    MainMenuView* view = AddView<MainMenuView>(canvas, "MainMenuView", UIView::MAIN_MENU);
    view->m_shopData = ShopData::Shared();
    GameObject* safe = AddSafeArea(view->gameObject());
    BuildTopBar(view, safe);
    // White on a navy ribbon: readable over the bright hall windows.
    Image* ribbon = Panel(safe, "TitleRibbon", UiRect::At(UiAnchor::Top, {940.0f, 150.0f}, {0.0f, -250.0f}),
                          Color::Hex(0x1F3A68), 75.0f);
    ribbon->SetRaycastTarget(false);
    // The title is a sibling of the ribbon, not its child, and must repeat the ribbon's offset and
    // height to stay centred on it. It is 40 narrower, which keeps the text 20 off each end. An
    // empty product name falls back to a fixed title.
    AddLabel(safe, "Title", UiRect::At(UiAnchor::Top, {900.0f, 150.0f}, {0.0f, -250.0f}),
             Utf8::Upper(Application::productName().empty() ? "Airport Security" : Application::productName()),
             Label(92.0f, Color::White()));
    BuildBottom(view, safe);
    // Added last so that the open window draws over the title, the top bar and the bottom buttons,
    // and its dimming gets their taps.
    BuildSettings(view, safe);
    return view;
}

// Builds a still picture with no buttons or listeners. The backdrop and band hang on the view
// itself, outside the safe area, so they can reach the screen's edges, while the badge, title and
// underline stay inside it.
SplashView* BuildSplashView(GameObject* canvas)
{
    SplashView* view = AddView<SplashView>(canvas, "SplashView", UIView::SPLASH_SCREEN);
    // Its own colours: a night-blue backdrop with a lighter band, the badge in gold.
    AddImage(view->gameObject(), "Background", UiRect::Fill(), Color::Hex(0x102A56));
    Image* band = AddImage(view->gameObject(), "Band", UiRect::At(UiAnchor::Center, {1400.0f, 760.0f}, {0.0f, 80.0f}),
                           Color::Hex(0x1C4A8C));
    band->SetRaycastTarget(false);
    GameObject* safe = AddSafeArea(view->gameObject());
    Image* badge =
        AddImage(safe, "Logo", UiRect::At(UiAnchor::Center, {380.0f, 380.0f}, {0.0f, 250.0f}), kGold, Shape("circle"));
    badge->SetRaycastTarget(false);
    Icon(badge->gameObject(), "Plane", UiRect::At(UiAnchor::Center, {230.0f, 230.0f}), Emoji("2708-fe0f"));
    Icon(badge->gameObject(), "Shield", UiRect::At(UiAnchor::BottomRight, {130.0f, 130.0f}, {-10.0f, 10.0f}),
         Emoji("1f6e1-fe0f"));
    LabelStyle title = Label(110.0f, Color::White());
    title.autoSize = true;
    // Label would allow shrinking to 55, half of 110; this raises the floor to 60.
    title.minFontSize = 60.0f;
    AddLabel(safe, "Title", UiRect::At(UiAnchor::Center, {960.0f, 170.0f}, {0.0f, -60.0f}),
             Utf8::Upper(Application::productName().empty() ? "Airport Security" : Application::productName()), title);
    // The title's box is 170 high about -60 and ends at -145; this line, 12 high about -165,
    // starts at -159, so 14 stays free between them.
    Image* line = AddImage(safe, "Underline", UiRect::At(UiAnchor::Center, {420.0f, 12.0f}, {0.0f, -165.0f}), kGold,
                           Rounded(6.0f));
    line->SetRaycastTarget(false);
    return view;
}

// Creates the component on an object of its own under the managers, not under the canvas, so it
// does not belong to either screen. Only its texts are set here; nothing is shown yet.
RateboxManager* BuildRateboxManager(GameObject* managers)
{
    RateboxManager* rate = managers->CreateChild(RateboxManager::kObjectName)->AddComponent<RateboxManager>();
    // The dialog's texts come from the translation tables (the title and the text name
    // the game); one dialog per launch, from the first launch on.
    rate->m_translatedIds = true;
    rate->m_title = "rate_title";
    rate->m_content = "rate_body";
    rate->m_labelRateUs = "rate_accept";
    rate->m_labelLater = "rate_later";
    return rate;
}
