/*
 * Creates UI objects under a given parent and turns UiRect values into rect transform layouts.
 * Each child object comes from CreateUiObject, which places it before the helper adds its
 * components. The larger helpers stack on the smaller ones: a button is an image with a label
 * inside, and a translated label is a plain label with one more component. AddCanvas alone creates
 * a root object, straight in the scene.
 */
#include "game/scene/UiBuilder.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "game/meta/TranslatedText.h"

// The size is added to the anchors' span, so a negative one shrinks the rect around its centred
// pivot: a margin of 12 gives -24, which is 12 off each side.
UiRect UiRect::Fill(float margin)
{
    UiRect r;
    r.anchorMin = glm::vec2(0.0f);
    r.anchorMax = glm::vec2(1.0f);
    r.size = glm::vec2(-2.0f * margin);
    return r;
}

// Sharing one point between anchor and pivot keeps the rect against that edge or corner. At
// TopRight, an offset of (-20, -20) leaves a gap of 20 to the top and to the right; positive
// offsets go right and up.
UiRect UiRect::At(glm::vec2 anchor, glm::vec2 size, glm::vec2 offset)
{
    UiRect r;
    r.anchorMin = r.anchorMax = r.pivot = anchor;
    r.position = offset;
    r.size = size;
    return r;
}

// The pivot is on the top edge and y grows upwards, hence the negated inset: TopBand(100, 20)
// covers 20 to 120 units below the top. The width of 0 adds nothing to the full span of the
// anchors.
UiRect UiRect::TopBand(float height, float inset)
{
    UiRect r;
    r.anchorMin = {0.0f, 1.0f};
    r.anchorMax = {1.0f, 1.0f};
    r.pivot = {0.5f, 1.0f};
    r.position = {0.0f, -inset};
    r.size = {0.0f, height};
    return r;
}

UiRect UiRect::BottomBand(float height, float inset)
{
    UiRect r;
    r.anchorMin = {0.0f, 0.0f};
    r.anchorMax = {1.0f, 0.0f};
    r.pivot = {0.5f, 0.0f};
    r.position = {0.0f, inset};
    r.size = {0.0f, height};
    return r;
}

namespace UiBuilder {
namespace {
GameObject* CreateUiObject(GameObject* parent, const std::string& name, const UiRect& rect)
{
    GameObject* go = parent->CreateChild(name);
    // SetLayout takes the size before the position, the reverse of UiRect's field order. Both are
    // vec2, so a swap would still compile.
    RectTransform::Of(go)->SetLayout(rect.anchorMin, rect.anchorMax, rect.pivot, rect.size, rect.position);
    return go;
}

void ApplyStyle(Text* text, const LabelStyle& style)
{
    text->SetFontSize(style.fontSize);
    text->SetAlignment(style.alignment);
    text->SetColor(style.color);
    text->SetFontStyle(style.fontStyle);
    text->SetRaycastTarget(style.raycastTarget);
    if (style.autoSize) {
        text->SetAutoSize(true);
        // The style's font size is the upper limit, so text can shrink but not grow: the defaults
        // give 16 to 48. Keep fontSize at or above minFontSize.
        text->SetAutoSizeRange(style.minFontSize, style.fontSize);
    }
}
} // namespace

Canvas* AddCanvas(Scene& scene, const std::string& name, int sortingOrder)
{
    GameObject* go = scene.CreateObject(name);
    RectTransform::Of(go);
    Canvas* canvas = go->AddComponent<Canvas>();
    canvas->SetScaleMode(CanvasScaleMode::ScaleWithScreenSize);
    canvas->SetReferenceResolution(Canvas::kReferenceResolution);
    canvas->SetScreenMatch(CanvasScreenMatch::Expand);
    canvas->SetSortingOrder(sortingOrder);
    return canvas;
}

GameObject* AddPanel(GameObject* parent, const std::string& name, const UiRect& rect)
{
    return CreateUiObject(parent, name, rect);
}

Image* AddImage(GameObject* parent, const std::string& name, const UiRect& rect, const Color& color, SpritePtr sprite)
{
    Image* image = CreateUiObject(parent, name, rect)->AddComponent<Image>();
    image->SetColor(color);
    image->SetSprite(std::move(sprite));
    return image;
}

Text* AddLabel(GameObject* parent, const std::string& name, const UiRect& rect, std::string text,
               const LabelStyle& style)
{
    Text* label = CreateUiObject(parent, name, rect)->AddComponent<Text>();
    ApplyStyle(label, style);
    label->SetText(std::move(text));
    return label;
}

Text* AddTranslatedLabel(GameObject* parent, const std::string& name, const UiRect& rect,
                         const std::string& translationId, const LabelStyle& style, std::string placeholder)
{
    // An empty id is logged but not refused: the label is still created and returned, and the
    // message names it and its parent.
    if (translationId.empty())
        Log::Error("UiBuilder: the translated label '" + name + "' under '" + parent->name() + "' has no id");
    Text* label = AddLabel(parent, name, rect, std::move(placeholder), style);
    label->gameObject()->AddComponent<TranslatedText>()->m_id = translationId;
    return label;
}

// The image and the button share one object, so `name` leads to both. An empty label creates no
// "Label" child, and code that looks one up must allow for that.
Button* AddButton(GameObject* parent, const std::string& name, const UiRect& rect, std::string label,
                  const ButtonStyle& style)
{
    Image* background = AddImage(parent, name, rect, style.background);
    Button* button = background->gameObject()->AddComponent<Button>();
    button->SetTargetGraphic(background);
    if (!label.empty())
        AddLabel(background->gameObject(), "Label", UiRect::Fill(12.0f), std::move(label), style.label);
    return button;
}

GameObject* AddSafeArea(GameObject* parent, const std::string& name)
{
    GameObject* go = CreateUiObject(parent, name, UiRect::Fill());
    go->AddComponent<SafeArea>();
    return go;
}

// The CanvasGroup is in place before AddView adds the view component to the same object.
GameObject* AddViewPanel(GameObject* parent, const std::string& name, const UiRect& rect)
{
    GameObject* go = CreateUiObject(parent, name, rect);
    go->AddComponent<CanvasGroup>();
    return go;
}
} // namespace UiBuilder
