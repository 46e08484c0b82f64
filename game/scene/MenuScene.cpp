#include "game/scene/MenuScene.h"

#include <map>

#include "engine/platform/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/MainMenuView.h"
#include "game/meta/SplashView.h"
#include "game/meta/ShopData.h"
#include "game/scene/ScreenStyle.h"
#include "game/services/RateboxManager.h"
#include "game/levels/bags/LuggagesScanLevelManager.h"

using namespace UiBuilder;

// --- style -------------------------------------------------------------------------------------

namespace MenuStyle {
SpritePtr Rounded(float radius)
{
    static std::map<int, SpritePtr> cache;
    SpritePtr& sprite = cache[static_cast<int>(radius)];
    if (!sprite) {
        auto s = std::make_shared<Sprite>();
        s->name = "panel";
        s->size = {256, 256};
        const float r = std::min(radius, 127.0f);
        s->border = {r, r, r, r};
        sprite = std::move(s);
    }
    return sprite;
}

SpritePtr Shape(const std::string& name) { return ScreenStyle::Named(name, 128.0f); }

SpritePtr Emoji(const std::string& codePoints) { return ScreenStyle::Emoji(codePoints, 64.0f); }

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

Image* Panel(GameObject* parent, const std::string& name, const UiRect& rect, const Color& color, float radius)
{
    UiRect shadowRect = rect;
    shadowRect.position += glm::vec2(0.0f, -12.0f);
    Image* shadow = AddImage(parent, name + "Shadow", shadowRect, kShadow, Rounded(radius));
    shadow->SetType(Image::Type::Sliced);
    shadow->SetRaycastTarget(false);
    Image* panel = AddImage(parent, name, rect, color, Rounded(radius));
    panel->SetType(Image::Type::Sliced);
    return panel;
}

namespace {
Color Darker(const Color& c, float by) { return Color(c.r * (1 - by), c.g * (1 - by), c.b * (1 - by), c.a); }
} // namespace

Button* BigButton(GameObject* parent, const std::string& name, const UiRect& rect, const std::string& textId,
                  const Color& color, float fontSize)
{
    const float radius = std::min(rect.size.y * 0.5f, 80.0f);
    UiRect lipRect = rect;
    lipRect.position += glm::vec2(0.0f, -14.0f);
    Image* lip = AddImage(parent, name + "Lip", lipRect, Darker(color, 0.28f), Rounded(radius));
    lip->SetType(Image::Type::Sliced);
    lip->SetRaycastTarget(false);
    ButtonStyle style;
    style.background = color;
    Button* button = AddButton(parent, name, rect, "", style);
    if (Image* image = button->GetComponent<Image>()) {
        image->SetSprite(Rounded(radius));
        image->SetType(Image::Type::Sliced);
    }
    if (!textId.empty())
        AddTranslatedLabel(button->gameObject(), "Label", UiRect::Fill(18.0f), textId,
                           Label(fontSize, Color::White()));
    return button;
}

Button* RoundButton(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 offset, float size,
                    const Color& color, SpritePtr icon)
{
    ButtonStyle style;
    style.background = color;
    Button* button = AddButton(parent, name, UiRect::At(anchor, {size, size}, offset), "", style);
    if (Image* image = button->GetComponent<Image>())
        image->SetSprite(Shape("circle"));
    if (icon)
        Icon(button->gameObject(), "Icon", UiRect::Fill(size * 0.2f), std::move(icon));
    return button;
}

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
void BuildTopBar(MainMenuView* view, GameObject* safe)
{
    GameObject* bar = AddPanel(safe, "TopBar", UiRect::TopBand(170.0f, 36.0f));

    Image* day = Panel(bar, "DayPanel", UiRect::At(UiAnchor::TopLeft, {330.0f, 130.0f}, {40.0f, -20.0f}), kPanel, 65.0f);
    AddTranslatedLabel(day->gameObject(), "DayLabel", UiRect::At(UiAnchor::Left, {170.0f, 100.0f}, {26.0f, 0.0f}),
                       "general_day", Label(44.0f, Color::Hex(0x6B7A90), true, TextAnchor::MiddleLeft));
    view->m_dayIndex = AddLabel(day->gameObject(), "DayIndex", UiRect::At(UiAnchor::Right, {140.0f, 110.0f}, {-26.0f, 0.0f}),
                                "1", Label(72.0f, kBlue, true, TextAnchor::MiddleRight));

    Button* settings = RoundButton(bar, "SettingsButton", UiAnchor::TopRight, {-40.0f, -20.0f}, 130.0f, kPanel,
                                   Emoji("2699-fe0f"));
    settings->onClick().AddListener(view, &MainMenuView::OnSettingsButtonClick);

    ButtonStyle coinStyle;
    coinStyle.background = kGold;
    Button* coins = AddButton(bar, "CoinsButton", UiRect::At(UiAnchor::TopRight, {380.0f, 130.0f}, {-196.0f, -20.0f}), "",
                              coinStyle);
    coins->GetComponent<Image>()->SetSprite(Rounded(65.0f));
    coins->GetComponent<Image>()->SetType(Image::Type::Sliced);
    Icon(coins->gameObject(), "Coin", UiRect::At(UiAnchor::Left, {104.0f, 104.0f}, {14.0f, 0.0f}), Shape("coin"));
    view->m_cashText = AddLabel(coins->gameObject(), "CashText", UiRect::At(UiAnchor::Center, {210.0f, 100.0f}, {10.0f, 0.0f}),
                                "$0", Label(56.0f, kInk));
    Image* plus = AddImage(coins->gameObject(), "Plus", UiRect::At(UiAnchor::Right, {70.0f, 70.0f}, {-14.0f, 0.0f}), kGreen,
                           Shape("circle"));
    plus->SetRaycastTarget(false);
    AddLabel(plus->gameObject(), "Text", UiRect::Fill(), "+", Label(56.0f, Color::White()));
    coins->onClick().AddListener(view, &MainMenuView::OnCoinsButtonClicked);
}

void BuildBottom(MainMenuView* view, GameObject* safe)
{
    Button* play = BigButton(safe, "PlayButton", UiRect::At(UiAnchor::Bottom, {800.0f, 220.0f}, {0.0f, 380.0f}), "menu_play",
                             kGreen, 78.0f);
    play->onClick().AddListener(view, &MainMenuView::OnLaunchGameButtonClicked);
    Icon(play->gameObject(), "Plane", UiRect::At(UiAnchor::Left, {130.0f, 130.0f}, {40.0f, 0.0f}), Emoji("2708-fe0f"));
    // The label keeps clear of the plane (and stays centred on what is left).
    if (GameObject* label = play->gameObject()->Find("Label"))
        if (RectTransform* rt = RectTransform::Of(label)) {
            rt->SetOffsetMin({180.0f, rt->offsetMin().y});
            if (Text* text = label->GetComponent<Text>())
{
                text->SetAutoSize(true); // "Commencer la journée" shrinks to fit
                text->SetAutoSizeRange(40.0f, text->fontSize());
            }
        }

    Button* shop = BigButton(safe, "ShopButton", UiRect::At(UiAnchor::Bottom, {380.0f, 190.0f}, {-205.0f, 130.0f}),
                             "menu_shop", kBlue, 56.0f);
    shop->onClick().AddListener(view, &MainMenuView::OnShopButtonClick);
    Image* badge = AddImage(shop->gameObject(), "Badge", UiRect::At(UiAnchor::TopRight, {76.0f, 76.0f}, {16.0f, 16.0f}), kRed,
                            Shape("circle"));
    badge->SetRaycastTarget(false);
    AddLabel(badge->gameObject(), "Text", UiRect::Fill(), "!", Label(52.0f, Color::White()));
    view->m_shopNotificationImg = badge;
    badge->gameObject()->SetActive(false);

    Button* equipment = BigButton(safe, "EquipmentButton", UiRect::At(UiAnchor::Bottom, {380.0f, 190.0f}, {205.0f, 130.0f}),
                                  "menu_equipment", kPurple, 56.0f);
    equipment->onClick().AddListener(view, &MainMenuView::OnShopCustoButtonClick);
    const auto withLip = [safe](Button* button) {
        return std::vector<Ref<GameObject>>{button->gameObject(), safe->Find(button->gameObject()->name() + "Lip")};
    };
    view->m_stateButtons = {{withLip(shop), GameState::SHOP}, {withLip(equipment), GameState::SHOP_CUSTO}};
}

void BuildSettings(MainMenuView* view, GameObject* safe)
{
    GameObject* window = AddPanel(safe, "SettingsWindow", UiRect::Fill());
    AddImage(window, "Dim", UiRect::Fill(-400.0f), kDim); // takes every tap behind the window
    Image* panel = Panel(window, "Panel", UiRect::At(UiAnchor::Center, {860.0f, 700.0f}), kPanel, 60.0f);
    GameObject* p = panel->gameObject();
    Image* header = AddImage(p, "Header", UiRect::TopBand(150.0f), kBlue, Rounded(60.0f));
    header->SetType(Image::Type::Sliced);
    AddTranslatedLabel(header->gameObject(), "Title", UiRect::Fill(10.0f), "settings_title", Label(68.0f, Color::White()));

    Image* row = AddImage(p, "HapticsRow", UiRect::At(UiAnchor::Center, {740.0f, 190.0f}, {0.0f, 40.0f}), kPanelSoft,
                          Rounded(40.0f));
    row->SetType(Image::Type::Sliced);
    AddTranslatedLabel(row->gameObject(), "Label", UiRect::At(UiAnchor::Left, {440.0f, 150.0f}, {40.0f, 0.0f}),
                       "settings_haptics", Label(56.0f, kInk, true, TextAnchor::MiddleLeft));
    Button* haptics = RoundButton(p, "HapticsButton", UiAnchor::Center, {250.0f, 40.0f}, 160.0f, kGreen, nullptr);
    haptics->onClick().AddListener(view, &MainMenuView::ChangeHaptics);
    view->m_hapticsImg = Icon(haptics->gameObject(), "Icon", UiRect::Fill(30.0f), nullptr);
    view->m_hapticsOn = Emoji("1f4f3");
    view->m_hapticsOff = Emoji("1f4f4");

    Button* close = BigButton(p, "CloseSettingsButton", UiRect::At(UiAnchor::Bottom, {520.0f, 150.0f}, {0.0f, 60.0f}),
                              "general_close", kOrange, 58.0f);
    close->onClick().AddListener(view, &MainMenuView::OnCloseSettingsButtonClick);
    view->m_settingsWindow = window;
    window->SetActive(false);
}
} // namespace

MainMenuView* BuildMainMenuView(GameObject* canvas)
{
    MainMenuView* view = AddView<MainMenuView>(canvas, "MainMenuView", UIView::MAIN_MENU);
    view->m_shopData = ShopData::Shared();
    GameObject* safe = AddSafeArea(view->gameObject());
    BuildTopBar(view, safe);
    AddLabel(safe, "Title", UiRect::At(UiAnchor::Top, {900.0f, 150.0f}, {0.0f, -250.0f}),
             ToUpperText(Application::productName().empty() ? "Airport Security" : Application::productName()),
             Label(92.0f, Color::White()));
    BuildBottom(view, safe);
    BuildSettings(view, safe);
    return view;
}

SplashView* BuildSplashView(GameObject* canvas)
{
    SplashView* view = AddView<SplashView>(canvas, "SplashView", UIView::SPLASH_SCREEN);
    // Its own colours: a night-blue backdrop with a lighter band, the badge in gold.
    AddImage(view->gameObject(), "Background", UiRect::Fill(), Color::Hex(0x102A56));
    Image* band = AddImage(view->gameObject(), "Band", UiRect::At(UiAnchor::Center, {1400.0f, 760.0f}, {0.0f, 80.0f}),
                           Color::Hex(0x1C4A8C));
    band->SetRaycastTarget(false);
    GameObject* safe = AddSafeArea(view->gameObject());
    Image* badge = AddImage(safe, "Logo", UiRect::At(UiAnchor::Center, {380.0f, 380.0f}, {0.0f, 250.0f}), kGold,
                            Shape("circle"));
    badge->SetRaycastTarget(false);
    Icon(badge->gameObject(), "Plane", UiRect::At(UiAnchor::Center, {230.0f, 230.0f}), Emoji("2708-fe0f"));
    Icon(badge->gameObject(), "Shield", UiRect::At(UiAnchor::BottomRight, {130.0f, 130.0f}, {-10.0f, 10.0f}),
         Emoji("1f6e1-fe0f"));
    LabelStyle title = Label(110.0f, Color::White());
    title.autoSize = true;
    title.minFontSize = 60.0f;
    AddLabel(safe, "Title", UiRect::At(UiAnchor::Center, {960.0f, 170.0f}, {0.0f, -60.0f}),
             ToUpperText(Application::productName().empty() ? "Airport Security" : Application::productName()), title);
    Image* line = AddImage(safe, "Underline", UiRect::At(UiAnchor::Center, {420.0f, 12.0f}, {0.0f, -165.0f}), kGold,
                           Rounded(6.0f));
    line->SetRaycastTarget(false);
    return view;
}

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
