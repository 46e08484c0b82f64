#pragma once
// The UI side of the scene: the engine's input and UI systems with the pointer raycaster of
// the world ("EventSystem", casting from the main camera), the touch input, the view router
// with its state-to-view table, the UI canvas with every view built so far, and the
// crossfade on its own canvas above everything.
//
// Screens: each screen (or group of screens) has its own builder file in this folder with
// its own header (MenuScene.h, ContractScene.h, ...), called from BuildCanvasScene in the
// order the views should be drawn (later is in front). A view whose screen is not built is not
// in the scene; the router then logs "Unknown view : " when its state is entered.
#include <vector>

#include "game/core/StateToViewLink.h"

class Canvas;
class GameObject;
class InputManager;
class MessageView;
class Scene;
class UIFadeTransition;
class UIManager;

struct CanvasScene {
    Canvas* canvas = nullptr;           // "UICanvas": the views
    Canvas* transitionCanvas = nullptr; // "TransitionCanvas": the crossfade
    UIManager* router = nullptr;
    UIFadeTransition* fade = nullptr;
    InputManager* input = nullptr;
};

inline constexpr const char* kUiCanvasName = "UICanvas";
inline constexpr const char* kTransitionCanvasName = "TransitionCanvas";
// In front of every other canvas.
inline constexpr int kTransitionSortingOrder = 1000;

// Builds everything above; `managers` is the parent of the scene's manager objects. Call
// inside the scene's build.
CanvasScene BuildCanvasScene(Scene& scene, GameObject* managers);
// The same without any screen: an empty UI canvas, for a scene that brings its own views
// (tests). Views added under `canvas` before the build ends are found by the router.
CanvasScene BuildCanvasFrame(Scene& scene, GameObject* managers);

// The router's table: each state 0 to 17 opens the view of the same name, SPLASH opens
// SPLASH_SCREEN and LUGGAGES_SCAN_INTRO its own view. FINAL_TRANSITION is opened by code.
std::vector<StateToViewLink> DefaultStateToViewTable();

// --- screens ------------------------------------------------------------------------------
// The timed notice popup (UIView::MESSAGE), "MessageView" with its label "SafeArea/Panel/Text".
MessageView* BuildMessageView(GameObject* canvas);
