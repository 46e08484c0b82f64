/*
 * Builds one of three button-and-log screens, picked by name. BuildToolkitTestScene turns the name
 * into a builder function, sets up the managers and the toolkit, then the canvas, then runs the
 * builder on it and adds the consent popup last. The three builders differ only in the component
 * type, name, title and button table they pass to BuildScreen, which lays out the panel and ties
 * each button to a member function of the component.
 */
#include "game/scene/ToolkitTestScenes.h"

#include <functional>
#include <utility>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/core/StateManager.h"
#include "game/scene/CanvasScene.h"
#include "game/scene/ConsentPopupScene.h"
#include "game/scene/ScreenStyle.h"
#include "game/scene/ServicesScene.h"
#include "game/scene/UiBuilder.h"
#include "game/toolkit/sample/QuorvelABSampleUI.h"
#include "game/toolkit/sample/QuorvelCappingTesterUI.h"
#include "game/toolkit/sample/QuorvelSampleUI.h"

namespace {
using namespace QuorvelGames::Sample;
using Action = std::pair<const char*, const char*>; // object name, label

// The screen's panel: a title, the buttons in two columns from the top, the log below.
template <class Screen>
Screen* BuildScreen(GameObject* canvas, const std::string& name, const std::string& title,
                    const std::vector<std::pair<Action, std::function<void(Screen*)>>>& buttons)
{
    GameObject* root = UiBuilder::AddPanel(canvas, name, UiRect::Fill());
    UiBuilder::AddImage(root, "Background", UiRect::Fill(), Color::Hex(0x1B2838));
    // The background hangs on the root and so covers the whole canvas, while the title, the log
    // panel and the buttons go into this child.
    GameObject* safe = UiBuilder::AddSafeArea(root);
    ScreenStyle::Value(safe, "Title", UiRect::TopBand(100.0f, 20.0f), title, 52.0f);

    LabelStyle logStyle;
    logStyle.fontSize = 28.0f;
    logStyle.alignment = TextAnchor::UpperLeft;
    logStyle.color = Color::Hex(0xD7F5DD);
    // With a zero size the anchors alone set the rect: 3% to 97% across and 2% to 42% up. The
    // log's anchors below lie 0.02 further in at the sides and 0.01 at top and bottom, so move
    // both rects together.
    ScreenStyle::Panel(safe, "LogPanel", {{0.03f, 0.02f}, {0.97f, 0.42f}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
                       Color::Hex(0x0E141C), 24.0f);
    // The log is a direct child of the screen so that the screen finds it as "DebugZone".
    Text* log = UiBuilder::AddLabel(root, "DebugZone", {{0.05f, 0.03f}, {0.95f, 0.41f}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
                                    "", logStyle);
    log->SetRichText(true);

    // Added before the loop because each button's listener captures this pointer.
    Screen* screen = root->AddComponent<Screen>();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const auto& [action, run] = buttons[i];
        const float x = i % 2 == 0 ? -250.0f : 250.0f;
        // Two buttons share a row through the integer division: i = 0 and 1 give y = -170, i = 2
        // and 3 give -286. The pivot is the top centre, so y is the button's top edge: rows are
        // 116 - 96 = 20 apart, and the columns leave 30 between them (-15 to 15). Eleven buttons
        // end at 750 + 96 = 846 below the top.
        const float y = -170.0f - 116.0f * static_cast<float>(i / 2);
        ButtonStyle style;
        style.background = ScreenStyle::kBlue;
        style.label.fontSize = 34.0f;
        // Long captions shrink from 34 towards the default minimum of 16 to fit the label's width
        // of 470 - 2 * 12 = 446.
        style.label.autoSize = true;
        Button* button = UiBuilder::AddButton(safe, action.first, UiRect::At(UiAnchor::Top, {470.0f, 96.0f}, {x, y}),
                                              action.second, style);
        // `run = run` copies the function into the listener. The binding refers to an element of
        // `buttons`, a temporary list that is gone once the calling builder returns, so a
        // reference would dangle by the first tap.
        button->onClick().AddListener([screen, run = run] { run(screen); });
    }
    return screen;
}

// The table's order is the layout's order, left to right and then down. Each member pointer
// becomes a std::function that calls it on the screen it is given.
void BuildSample(GameObject* canvas)
{
    using S = QuorvelSampleUI;
    BuildScreen<S>(canvas, "QuorvelSampleUI", "Toolkit sample",
                   {{{"ConnectButton", "Connect"}, &S::OnConnectButtonClick},
                    {{"AskConsentButton", "Ask consent"}, &S::OnAskConsentClick},
                    {{"ShowBannerButton", "Show banner"}, &S::OnShowBannerButtonClick},
                    {{"HideButton", "Hide ads"}, &S::OnHideButtonClick},
                    {{"PreloadInterstitialButton", "Preload interstitial"}, &S::OnPreloadInterstitialButtonClick},
                    {{"ShowInterstitialButton", "Show interstitial"}, &S::OnShowInterstitialButtonClick},
                    {{"PreloadRewardedButton", "Preload rewarded"}, &S::OnPreloadRewardedButtonClick},
                    {{"ShowRewardedButton", "Show rewarded"}, &S::OnShowRewardedButtonClick},
                    {{"ClearConsentButton", "Clear consent"}, &S::OnClearConsentClick},
                    {{"TrackEventButton", "Track event"}, &S::OnTrackEventClick},
                    {{"CheckStatusButton", "Check status"}, &S::OnCheckStatusClick}});
}

// Five entries fill two rows and leave the last button alone on the left of the third, at y =
// -402.
void BuildCapping(GameObject* canvas)
{
    using S = QuorvelCappingTesterUI;
    BuildScreen<S>(canvas, "QuorvelCappingTesterUI", "Capping tester",
                   {{{"ConnectButton", "Connect"}, &S::OnConnectButtonClick},
                    {{"AskConsentButton", "Ask consent"}, &S::OnAskConsentClick},
                    {{"StartLoopButton", "Start loop"}, &S::OnStartInterstitiaLoop},
                    {{"StopLoopButton", "Stop loop"}, &S::OnStopInterstitialLoop},
                    {{"CheckStatusButton", "Check status"}, &S::OnCheckStatusClick}});
}

void BuildAB(GameObject* canvas)
{
    using S = QuorvelABSampleUI;
    BuildScreen<S>(canvas, "QuorvelABSampleUI", "A/B sample",
                   {{{"ConnectButton", "Connect"}, &S::OnConnectButtonClick},
                    {{"UpdateVariablesButton", "Update variables"}, &S::OnUpdateVariablesClick},
                    {{"CheckABGroupButton", "Check A/B group"}, &S::OnCheckABGroupClick},
                    {{"LevelStartButton", "Level start"}, &S::OnLevelStartClick},
                    {{"LevelWonButton", "Level won"}, &S::OnLevelWonClick},
                    {{"LevelLostButton", "Level lost"}, &S::OnLevelLostClick},
                    {{"CustomEventButton", "Custom event"}, &S::OnCustomEventClick}});
}
} // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. A name added here also needs a branch in BuildToolkitTestScene.
const std::vector<std::string>& ToolkitTestSceneNames()
{
    static const std::vector<std::string> names{"sample", "capping", "ab"};
    return names;
}

bool BuildToolkitTestScene(Scene& scene, const std::string& name)
{
    // The match is exact, case included. It is made before the scene is touched, so an unknown or
    // empty name leaves the scene as it was.
    void (*screen)(GameObject*) = name == "sample"    ? BuildSample
                                  : name == "capping" ? BuildCapping
                                  : name == "ab"      ? BuildAB
                                                      : nullptr;
    if (!screen)
        return false;
    // Stays open until the function returns, so that creation hooks run with the whole scene in
    // place. Keep all object creation below it.
    Scene::BuildScope build(scene);
    AttachServiceLogs();
    GameObject* managers = scene.CreateObject("Managers");
    managers->CreateChild("StateManager")->AddComponent<StateManager>();
    AddQuorvelToolkit(scene);
    const CanvasScene canvas = BuildCanvasFrame(scene, managers);
    screen(canvas.canvas->gameObject());
    BuildConsentPopup(scene);
    return true;
}
