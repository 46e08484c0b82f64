#pragma once
// The scene's UI: the screen, the canvases, layout, what to draw, and pointer hits.
//
// Contents:
//   screen       SetScreenSize / ScreenSize, SetSafeArea / SafeArea, OnScreenChanged
//   canvases     registered by Canvas::OnEnable; SortedCanvases() back to front
//   layout       UpdateLayout() resolves what changed in every canvas since the last pass
//                (also run in LateUpdate); a frame where no UI changed costs next to nothing
//   drawing      DrawList(): every visible graphic, back to front, with its frame and group
//   hits         RaycastAll / RaycastGraphic front to back; Raycast() as the UI raycaster
//   driver       Buttons() and Click(path) for `buttons` and `tap PATH`
//
// Order: canvases by sorting order, then hierarchy order; inside a canvas, depth first in
// sibling order, so later siblings are drawn over earlier ones and are hit first. Hits skip
// inactive objects, disabled graphics, graphics that are not raycast targets, and anything
// under a canvas group that does not block raycasts.
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/RequestResult.h"
#include "engine/scene/Ref.h"
#include "engine/input/PointerRaycaster.h"
#include "engine/scene/SceneSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UILayout.h"

class Button;
class Canvas;
class GameObject;
class Graphic;
class RectTransform;
class Scene;

struct UIDrawItem {
    Graphic* graphic;
    Canvas* canvas;           // the canvas it is drawn with (its sorting root)
    UILayout::Frame frame;    // the graphic's rect and local-to-screen matrix
    CanvasGroup::State group; // effective alpha and flags
};

struct UITextInfo {
    std::string path; // under its root canvas
    std::string text; // what the label shows: markup removed
    Rect screenRect;
};

struct UIButtonInfo {
    std::string path; // under its root canvas, e.g. "MainMenu/SafeArea/PlayButton"
    Button* button;
    Rect screenRect;
    bool reachable; // a tap at its centre lands on it
};

class UISystem : public SceneSystem, public PointerRaycaster {
public:
    static UISystem* For(Scene& scene); // added to the scene on first use
    static UISystem* Find(const Scene* scene);

    // --- screen ------------------------------------------------------------------------
    glm::vec2 ScreenSize() const { return m_screen; }
    RequestResult SetScreenSize(glm::vec2 size);
    // The safe area in screen pixels; the whole screen until one is set.
    Rect SafeArea() const { return m_safeArea; }
    // Clipped to the screen; refused when nothing of it is on the screen.
    RequestResult SetSafeArea(const Rect& area);
    void ResetSafeArea();
    Event<>& OnScreenChanged() { return m_screenChanged; }

    // --- canvases ----------------------------------------------------------------------
    void Register(Canvas* canvas);
    void Unregister(Canvas* canvas);
    // Canvases drawn on their own (root or overriding the sorting), back to front.
    std::vector<Canvas*> SortedCanvases() const;

    void UpdateLayout();
    // While a scene build is open, the subtree of `rect` is laid out once as the build closes
    // (before any of its Awake) instead of at every setter.
    void LayOutWhenBuilt(RectTransform& rect);
    void BuildClosing() override;
    std::vector<UIDrawItem> DrawList();

    // --- hits --------------------------------------------------------------------------
    std::vector<Graphic*> RaycastAll(glm::vec2 screen);
    Graphic* RaycastGraphic(glm::vec2 screen);
    std::optional<PointerHit> Raycast(glm::vec2 screen) override;
    int Priority() const override { return 0; }
    bool IsUI() const override { return true; }

    // --- driver ------------------------------------------------------------------------
    // Every button a player could use now: active, enabled, interactable, visible (group
    // alpha above 0) and taking taps.
    std::vector<UIButtonInfo> Buttons();
    // Every label a player could read now: active and enabled, with a visible colour and a
    // group alpha above 0, its rectangle at least partly on the screen, and some text.
    std::vector<UITextInfo> Texts();
    // Clicks the button at `path` under a root canvas (front-most canvas first) as a tap at
    // its centre would; refuses with the reason when a player could not tap it.
    RequestResult Click(std::string_view path);

    void LateUpdate() override { UpdateLayout(); }

private:
    void MarkAllChanged();
    template <typename Visit>
    void Walk(Visit&& visit);
    template <typename Visit>
    void WalkNode(GameObject& node, const UILayout::Frame& frame, CanvasGroup::State state, Canvas* canvas,
                  Visit& visit);

    glm::vec2 m_screen{1080.0f, 1920.0f};
    Rect m_safeArea{0, 0, 1080.0f, 1920.0f};
    bool m_safeAreaSet = false;
    Event<> m_screenChanged;
    std::vector<Canvas*> m_canvases;
    std::vector<Ref<RectTransform>> m_waitingForBuild; // see LayOutWhenBuilt
    bool m_raycasterRegistered = false;
};
