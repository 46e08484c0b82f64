/*
 * Builds the consent popup's canvas, dim background and controller at once, and describes its two
 * panels as templates whose build functions lay out the widgets and wire the buttons. Small
 * helpers make the localized labels, text buttons and switches used by both panels. The main panel
 * accepts directly or leads to the settings panel, which applies its switches or leads back. Each
 * panel component is added inside its own build function, so the button listeners can hold it
 * directly.
 */
#include "game/scene/ConsentPopupScene.h"

#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scene/ScreenStyle.h"
#include "game/scene/UiBuilder.h"
#include "game/toolkit/cmp/AbstractToggle.h"
#include "game/toolkit/cmp/LocalizationManager.h"
#include "game/toolkit/cmp/PopUpCMP.h"

namespace {
using namespace QuorvelGames::CMP;
using namespace QuorvelGames::CMP::UI;
using namespace ScreenStyle;

Text* Localized(GameObject* parent, const std::string& name, const UiRect& rect, const std::string& key,
                LabelStyle style)
{
    Text* label = UiBuilder::AddLabel(parent, name, rect, key, style);
    label->gameObject()->AddComponent<LocalizedText>()->m_key = key;
    return label;
}

// The face image carries the Button and is also its target graphic, so one image gives both the
// look and the response. The label shrinks from 52 down to 24 to keep a long translation on the
// button.
Button* TextButton(GameObject* parent, const std::string& name, const UiRect& rect, const std::string& key,
                   const Color& color, const Color& ink = Color::White())
{
    Image* face = Panel(parent, name, rect, color, 44.0f, true);
    Button* button = face->gameObject()->AddComponent<Button>();
    button->SetTargetGraphic(face);
    LabelStyle style;
    style.fontSize = 52.0f;
    style.color = ink;
    style.fontStyle = Text::FontStyle::Bold;
    style.autoSize = true;
    style.minFontSize = 24.0f;
    Localized(face->gameObject(), "Label", UiRect::Fill(16.0f), key, style);
    return button;
}

// An on/off switch: "toggle_background" (the track, a button) with its "Handle".
template <class T>
T* Switch(GameObject* parent, const UiRect& rect)
{
    // A corner radius of half the height rounds the ends into half circles. The sizes here come
    // straight from rect.size, so the rect must have a fixed size, wider than tall, and not be
    // stretched by its anchors.
    Image* track = Panel(parent, "toggle_background", rect, Color::Hex(0xB8C0CC), rect.size.y * 0.5f, true);
    Image* handle = UiBuilder::AddImage(track->gameObject(), "Handle",
                                        UiRect::At(UiAnchor::Center, {rect.size.y - 16.0f, rect.size.y - 16.0f}),
                                        Color::White(), Named("circle"));
    Button* button = track->gameObject()->AddComponent<Button>();
    button->SetTargetGraphic(track);
    T* toggle = track->gameObject()->AddComponent<T>();
    toggle->toggleBgImage = track;
    toggle->handle = handle->gameObject();
    // How far the handle goes from the centre to either side. For a 160 by 80 switch this is 40:
    // the 64 unit handle then reaches 40 + 32 = 72 of the 80 units to the edge, leaving the same
    // gap of 8 as above and below it.
    toggle->slideAmplitude = (rect.size.x - rect.size.y) * 0.5f;
    toggle->speed = 3.0f;
    button->onClick().AddListener(static_cast<AbstractToggle*>(toggle), &AbstractToggle::Switching);
    return toggle;
}

LabelStyle Body(float size = 40.0f, TextAnchor alignment = TextAnchor::UpperLeft)
{
    LabelStyle style;
    style.fontSize = size;
    style.color = kInk;
    style.alignment = alignment;
    return style;
}

void BuildMainPanel(GameObject& root)
{
    RectTransform* rect = RectTransform::Of(&root);
    Panel(&root, "Card", UiRect::Fill(), kPaper, 48.0f, true);
    // Anchors with a zero size delta size the panel purely by its parent: 88% of the width and 64%
    // of the height.
    rect->SetAnchors({0.06f, 0.18f}, {0.94f, 0.82f});
    rect->SetSizeDelta({0.0f, 0.0f});
    MainPanel* panel = root.AddComponent<MainPanel>();

    UiBuilder::AddImage(&root, "Logo", UiRect::At(UiAnchor::Top, {180.0f, 180.0f}, {0.0f, -40.0f}), Color::White());
    GameObject* text =
        UiBuilder::AddPanel(&root, "Text_Block", {{0.06f, 0.42f}, {0.94f, 0.80f}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    LabelStyle title = Body(58.0f, TextAnchor::UpperCenter);
    title.fontStyle = Text::FontStyle::Bold;
    // A long title shrinks into its band instead of running over the text below.
    Text* heading = Localized(text, "Title", UiRect::TopBand(90.0f), "cmp_title", title);
    heading->SetAutoSize(true);
    heading->SetAutoSizeRange(30.0f, 58.0f);
    // Stretched over the block but 100 shorter and centred 50 lower, so the bottom edges meet and
    // the top 100 units stay free for the 90 unit title band.
    Text* body =
        Localized(text, "Body", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -50.0f}, {0, -100.0f}}, "cmp_main_text", Body());
    body->SetAutoSize(true);
    body->SetAutoSizeRange(22.0f, 40.0f);

    GameObject* age = UiBuilder::AddPanel(&root, "Age_Block", UiRect::At({0.5f, 0.33f}, {820.0f, 120.0f}));
    Text* ageLabel = Localized(age, "Label", {{0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {-260.0f, 0}}, "cmp_age",
                               Body(38.0f, TextAnchor::MiddleLeft));
    ageLabel->SetAutoSize(true);
    ageLabel->SetAutoSizeRange(20.0f, 38.0f);
    Switch<AgeToggle>(age, UiRect::At(UiAnchor::Right, {160.0f, 80.0f}, {-90.0f, 0.0f}));

    Button* accept = TextButton(&root, "OK_Button", UiRect::At({0.5f, 0.18f}, {640.0f, 140.0f}), "cmp_accept", kGreen);
    // The consent is handled first, while the panel is still open, and only then does the popup
    // close. The listener can hold a raw pointer because the button is a child of the panel's own
    // object.
    accept->onClick().AddListener([panel] {
        panel->ValidateConsent();
        panel->QuitPopUp();
    });
    Button* settings =
        TextButton(&root, "Next_Button", UiRect::At({0.5f, 0.06f}, {640.0f, 96.0f}), "cmp_settings", kPaper, kBlue);
    settings->onClick().AddListener(static_cast<AbstractPanel*>(panel), &AbstractPanel::CallSettingsPopUp);
}

// The block is anchored at the single height y, a fraction of the panel, but is a fixed 230 units
// tall. With centres at 0.80 and 0.64 the two blocks stay apart only while 0.16 of the panel's
// height is at least 230, so from about 1438 units up.
void ConsentBlock(GameObject* parent, const std::string& name, float y, const std::string& titleKey,
                  const std::string& textKey, QuorvelGames::ConsentType type)
{
    GameObject* block = UiBuilder::AddPanel(parent, name, {{0.05f, y}, {0.95f, y}, {0.5f, 0.5f}, {0, 0}, {0, 230.0f}});
    LabelStyle title = Body(44.0f, TextAnchor::MiddleLeft);
    title.fontStyle = Text::FontStyle::Bold;
    Localized(block, "Title", {{0, 1}, {1, 1}, {0, 1}, {0, 0}, {-200.0f, 70.0f}}, titleKey, title);
    Text* text =
        Localized(block, "Text", {{0, 0}, {1, 1}, {0, 0.5f}, {0, -35.0f}, {-240.0f, -70.0f}}, textKey, Body(32.0f));
    text->SetAutoSize(true);
    text->SetAutoSizeRange(18.0f, 32.0f);
    Switch<ToggleController>(block, UiRect::At(UiAnchor::Right, {160.0f, 80.0f}, {-90.0f, 0.0f}))->consentType = type;
}

void BuildSettingsPanel(GameObject& root)
{
    RectTransform* rect = RectTransform::Of(&root);
    rect->SetAnchors({0.04f, 0.06f}, {0.96f, 0.94f});
    rect->SetSizeDelta({0.0f, 0.0f});
    Panel(&root, "Card", UiRect::Fill(), kPaper, 48.0f, true);
    SettingsPanel* panel = root.AddComponent<SettingsPanel>();

    LabelStyle title = Body(56.0f, TextAnchor::MiddleCenter);
    title.fontStyle = Text::FontStyle::Bold;
    Localized(&root, "Title", UiRect::TopBand(110.0f, 30.0f), "cmp_settings_title", title);
    ConsentBlock(&root, "Toggle_Block", 0.80f, "cmp_ads_title", "cmp_ads_text", QuorvelGames::ConsentType::PUBLISHING);
    ConsentBlock(&root, "Toggle_Block2", 0.64f, "cmp_analytics_title", "cmp_analytics_text",
                 QuorvelGames::ConsentType::ANALYTICS);

    // The five labels below split this area into bands whose anchors meet exactly, at 0.86, 0.66,
    // 0.52 and 0.32. Moving one edge means moving its neighbour's too, or the texts overlap or
    // leave a gap.
    GameObject* partners =
        UiBuilder::AddPanel(&root, "Partners", {{0.05f, 0.24f}, {0.95f, 0.54f}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    panel->m_scrollRect = partners->GetComponent<RectTransform>();
    LabelStyle small = Body(30.0f);
    small.fontStyle = Text::FontStyle::Bold;
    Localized(partners, "AdsTitle", {{0, 0.86f}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, "cmp_ads_partners", small);
    // A plain label without a LocalizedText key, like AnalyticsContent and Links below: it starts
    // empty and is handed to the panel through its field.
    panel->m_AdsContent = UiBuilder::AddLabel(partners, "AdsContent",
                                              {{0, 0.66f}, {1, 0.86f}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, "", Body(28.0f));
    Localized(partners, "AnalyticsTitle", {{0, 0.52f}, {1, 0.66f}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
              "cmp_analytics_partners", small);
    panel->m_AnalyticsContent = UiBuilder::AddLabel(
        partners, "AnalyticsContent", {{0, 0.32f}, {1, 0.52f}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, "", Body(28.0f));
    LabelStyle links = Body(24.0f);
    links.color = kBlue;
    links.raycastTarget = true; // taps on a link reach the panel
    panel->m_RichTextLabel =
        UiBuilder::AddLabel(partners, "Links", {{0, 0}, {1, 0.32f}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, "", links);
    panel->m_RichTextLabel->SetRichText(true);
    panel->m_RichTextLabel->SetAutoSize(true);
    panel->m_RichTextLabel->SetAutoSizeRange(12.0f, 24.0f);

    Button* privacy = TextButton(&root, "DataPrivacyButton", UiRect::At({0.5f, 0.19f}, {640.0f, 80.0f}),
                                 "cmp_data_privacy", kPaper, kBlue);
    privacy->onClick().AddListener(panel, &SettingsPanel::ShowEnginePolicy);
    Button* confirm =
        TextButton(&root, "OK_Button", UiRect::At({0.5f, 0.10f}, {640.0f, 130.0f}), "cmp_confirm", kGreen);
    // The switches are applied before the popup closes, the same order as in the main panel's
    // accept button.
    confirm->onClick().AddListener([panel] {
        panel->ValidateToggles();
        panel->QuitPopUp();
    });
    Button* back =
        TextButton(&root, "BackButton", UiRect::At({0.5f, 0.03f}, {400.0f, 70.0f}), "cmp_back", kPaper, kInk);
    back->onClick().AddListener(static_cast<AbstractPanel*>(panel), &AbstractPanel::CallMainPopUp);
}

// The static is created on the first call and lives until the program ends, so the popup can keep
// its address, and later popups share the same template.
const Template& MainTemplate()
{
    static const Template t("MainPanel", BuildMainPanel);
    return t;
}

const Template& SettingsTemplate()
{
    static const Template t("SettingsPanel", BuildSettingsPanel);
    return t;
}
} // namespace

PopUpCMP* BuildConsentPopup(Scene& scene)
{
    Canvas* canvas = UiBuilder::AddCanvas(scene, kConsentCanvasName, kConsentSortingOrder);
    GameObject* root = UiBuilder::AddPanel(canvas->gameObject(), "PopUpCMP", UiRect::Fill());
    Image* background = UiBuilder::AddImage(root, "Background", UiRect::Fill(), kDim, Named("white"));
    // The full-screen background takes touches itself, so taps beside a panel do not fall through
    // to the screens under this canvas.
    background->SetRaycastTarget(true);
    PopUpCMP* popup = root->AddComponent<PopUpCMP>();
    popup->BackgroundPanel = background;
    popup->PopUpPanel = &MainTemplate();
    popup->SettingsPanel = &SettingsTemplate();
    return popup;
}
