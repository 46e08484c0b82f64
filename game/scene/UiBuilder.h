#pragma once
// The house way to build screens: each call creates one UI object, already placed in its
// parent, with the components it needs, and answers the component a screen keeps.
//
//   UiRect / UiAnchor      where an object sits in its parent
//   AddCanvas              a root screen-space canvas scaled from the 1080 x 1920 reference
//   AddPanel               an empty rect (a group, a layout root)
//   AddImage               a plain colour rect, or a sprite
//   AddLabel               a text label with a fixed text
//   AddTranslatedLabel     a text label whose text is the translation of an id
//   AddButton              an image that is a button, with its text in a child "Label"
//   AddSafeArea            a child "SafeArea" that fits the screen's safe area
//   AddView<V>             a screen or popup: a panel with a CanvasGroup and the view V
//
// Names matter: the driver taps buttons by their path under the canvas
// ("ShopView/SafeArea/CloseButton"), and components find children by fixed names, so a
// screen names every object it or its code will look up. Every object of a screen is
// created inside the scene's build, so the views' creation hooks run once the whole
// canvas exists.
//
// A screen's builder file (game/scene/<Name>Scene.cpp) builds its view like this:
//
//   MainMenuView* view = UiBuilder::AddView<MainMenuView>(canvas, "MainMenuView", UIView::MAIN_MENU);
//   GameObject* safe = UiBuilder::AddSafeArea(view->gameObject());
//   UiBuilder::AddImage(view->gameObject(), "Background", UiRect::Fill(), Color::Hex(0x1B2838));
//   UiBuilder::AddButton(safe, "PlayButton", UiRect::At(UiAnchor::Bottom, {640, 200}, {0, 260}), "PLAY");
#include <glm/vec2.hpp>
#include <string>

#include "engine/core/Color.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/UIView.h"

class Button;
class Canvas;
class Image;
class Scene;

// Normalised points of a parent rectangle, (0, 0) bottom-left to (1, 1) top-right.
namespace UiAnchor {
inline constexpr glm::vec2 Center{0.5f, 0.5f};
inline constexpr glm::vec2 Top{0.5f, 1.0f};
inline constexpr glm::vec2 Bottom{0.5f, 0.0f};
inline constexpr glm::vec2 Left{0.0f, 0.5f};
inline constexpr glm::vec2 Right{1.0f, 0.5f};
inline constexpr glm::vec2 TopLeft{0.0f, 1.0f};
inline constexpr glm::vec2 TopRight{1.0f, 1.0f};
inline constexpr glm::vec2 BottomLeft{0.0f, 0.0f};
inline constexpr glm::vec2 BottomRight{1.0f, 0.0f};
} // namespace UiAnchor

// A rect transform's layout, in canvas units (the 1080 x 1920 reference).
struct UiRect {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 position{0.0f}; // of the pivot, from the pivot-weighted anchor point
    glm::vec2 size{100.0f};   // added to the anchors' span: the size when both anchors meet

    // Covers the parent, `margin` inside every edge.
    static UiRect Fill(float margin = 0.0f);
    // `size` at one point of the parent (anchor and pivot alike), moved by `offset`.
    static UiRect At(glm::vec2 anchor, glm::vec2 size, glm::vec2 offset = glm::vec2(0.0f));
    // The parent's full width, `height` high, along its top or bottom edge, `inset` from it.
    static UiRect TopBand(float height, float inset = 0.0f);
    static UiRect BottomBand(float height, float inset = 0.0f);
};

struct LabelStyle {
    float fontSize = 48.0f;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    Color color = Color::White();
    Text::FontStyle fontStyle = Text::FontStyle::Normal;
    // Shrinks the text to fit, down to `minFontSize`.
    bool autoSize = false;
    float minFontSize = 16.0f;
    // Labels let taps through to what is behind (their button) unless asked.
    bool raycastTarget = false;
};

struct ButtonStyle {
    Color background = Color::Hex(0x2F80ED);
    LabelStyle label{};
};

namespace UiBuilder {
inline constexpr int kUiSortingOrder = 0;

// A root canvas (scale with screen size, 1080 x 1920 reference, match 0.5).
Canvas* AddCanvas(Scene& scene, const std::string& name, int sortingOrder = kUiSortingOrder);
GameObject* AddPanel(GameObject* parent, const std::string& name, const UiRect& rect);
Image* AddImage(GameObject* parent, const std::string& name, const UiRect& rect, const Color& color,
                SpritePtr sprite = nullptr);
Text* AddLabel(GameObject* parent, const std::string& name, const UiRect& rect, std::string text,
               const LabelStyle& style = {});
// The text comes from the translation table once it is ready ("MISSING" for an unknown id);
// `placeholder` shows until then.
Text* AddTranslatedLabel(GameObject* parent, const std::string& name, const UiRect& rect,
                         const std::string& translationId, const LabelStyle& style = {}, std::string placeholder = {});
// A clickable image; its text, when not empty, is the child "Label". Listeners go on
// button->onClick().
Button* AddButton(GameObject* parent, const std::string& name, const UiRect& rect, std::string label,
                  const ButtonStyle& style = {});
// A full child that follows the screen's safe area (name "SafeArea").
GameObject* AddSafeArea(GameObject* parent, const std::string& name = "SafeArea");

// The panel of a view: a rect with a CanvasGroup, ready for the view component.
GameObject* AddViewPanel(GameObject* parent, const std::string& name, const UiRect& rect);

// A view of class V (derived from AbstractView) with identity `id`. Its creation hook
// hides it; the router finds it as long as it is under the router's canvas.
template <class V>
V* AddView(GameObject* parent, const std::string& name, UIView id, const UiRect& rect = UiRect::Fill())
{
    V* view = AddViewPanel(parent, name, rect)->AddComponent<V>();
    view->m_viewId = id;
    return view;
}
} // namespace UiBuilder
