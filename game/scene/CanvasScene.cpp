#include "game/scene/CanvasScene.h"

#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsRaycaster.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"
#include "game/core/UIManager.h"
#include "game/levels/InputManager.h"
#include "game/meta/MessageView.h"
#include "game/meta/SaveStatusNotice.h"
#include "game/meta/UIFadeTransition.h"
#include "game/scene/LevelViewsScene.h"
#include "game/scene/ResultsScene.h"
#include "game/scene/ContractScene.h"
#include "game/scene/DayFlowScene.h"
#include "game/scene/MenuScene.h"
#include "game/scene/PassportScene.h"
#include "game/scene/UiBuilder.h"

namespace {
void MatchUiToScreen(UISystem& ui)
{
    ui.SetScreenSize({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
    const ScreenRect safe = Screen::safeArea();
    if (safe.width > 0 && safe.height > 0)
        ui.SetSafeArea(Rect(safe.x, safe.y, safe.width, safe.height));
}
} // namespace

std::vector<StateToViewLink> DefaultStateToViewTable()
{
    std::vector<StateToViewLink> table;
    for (const auto& [state, name] : EnumTable<GameState>::entries)
        table.push_back({state, DefaultViewOf(state)});
    return table;
}

MessageView* BuildMessageView(GameObject* canvas)
{
    using namespace UiBuilder;
    MessageView* view = AddView<MessageView>(canvas, "MessageView", UIView::MESSAGE);
    view->m_fadingTime = 0.25f;
    GameObject* safe = AddSafeArea(view->gameObject());
    // A toast in the upper part of the screen; the rest of the screen stays usable.
    Image* panel = AddImage(safe, "Panel", UiRect::At(UiAnchor::Top, {920.0f, 240.0f}, {0.0f, -260.0f}),
                            Color(0.08f, 0.10f, 0.14f, 0.92f));
    LabelStyle style;
    style.fontSize = 52.0f;
    style.autoSize = true;
    style.minFontSize = 24.0f;
    AddLabel(panel->gameObject(), "Text", UiRect::Fill(28.0f), "", style);
    return view;
}

CanvasScene BuildCanvasFrame(Scene& scene, GameObject* managers)
{
    CanvasScene out;
    // The input system first: its pointer events are sent before any Update, over what the
    // UI system laid out in the previous frame.
    InputSystem::For(scene);
    MatchUiToScreen(*UISystem::For(scene));
    // Pointer hits on the world's colliders, behind the UI, cast from the main camera.
    scene.CreateObject("EventSystem")->AddComponent<PhysicsRaycaster>();

    out.input = managers->CreateChild("InputManager")->AddComponent<InputManager>();
    out.router = managers->CreateChild("UIManager")->AddComponent<UIManager>();
    out.router->m_autolinkedViews = DefaultStateToViewTable();

    out.canvas = UiBuilder::AddCanvas(scene, kUiCanvasName, UiBuilder::kUiSortingOrder);
    out.router->m_targetCanvas = out.canvas;

    out.transitionCanvas = UiBuilder::AddCanvas(scene, kTransitionCanvasName, kTransitionSortingOrder);
    out.transitionCanvas->gameObject()->AddComponent<Image>();
    out.fade = out.transitionCanvas->gameObject()->AddComponent<UIFadeTransition>();
    out.fade->m_color = Color::Hex(0x10131A);
    out.fade->m_fadeInAtLaunch = true;
    // Hidden until a transition plays (the fade-in at launch enables it at once).
    out.transitionCanvas->SetEnabled(false);
    return out;
}

CanvasScene BuildCanvasScene(Scene& scene, GameObject* managers)
{
    const CanvasScene out = BuildCanvasFrame(scene, managers);
    // The screens, in drawing order (later is in front).
    BuildLevelViews(out.canvas->gameObject());
    BuildResultsScene(out.canvas->gameObject(), managers);
    BuildMainMenuView(out.canvas->gameObject());
    BuildContractView(out.canvas->gameObject());
    BuildPasseportView(out.canvas->gameObject());
    BuildDayFlowViews(out.canvas->gameObject());
    BuildSplashView(out.canvas->gameObject());
    // Notices show over every screen.
    BuildMessageView(out.canvas->gameObject());
    managers->CreateChild("SaveStatusNotice")->AddComponent<SaveStatusNotice>();
    return out;
}
