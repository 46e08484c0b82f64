#pragma once
// The view router: keeps the screen in step with the game state.
//
// Contents:
//   scene data     m_targetCanvas, m_autolinkedViews (the state-to-view table)
//   current view   OpenView / CloseCurrentView: one view at a time; the next one opens
//                  only when the current one reports OnViewClosed
//   popups         OpenViewAdditive / CloseView beside the current view, one shared flag
//   lookup         GetView, Views, CurrentView
//
// At creation it collects every AbstractView under the canvas (inactive ones included) and
// subscribes to the state machine; each broadcast state opens the view of the first table
// row for it. A state with no screen in the scene would strand the player on the screen
// before it: the router logs it and goes back to MENU (SPLASH excepted: the start waits on
// the toolkit, whatever is shown). State broadcasts may nest (a handler changing the state again), so every
// operation here is re-entrant: OpenView from inside OnViewClosed, or from a state handler
// while another broadcast runs, is the normal case.
#include <any>
#include <optional>
#include <vector>

#include "engine/scene/Ref.h"
#include "game/core/GameState.h"
#include "game/core/SingletonMB.h"
#include "game/core/StateToViewLink.h"
#include "game/core/UIView.h"

class AbstractView;
class Canvas;
class StateManager;

class UIManager : public SingletonMB<UIManager> {
public:
    // --- scene data ----------------------------------------------------------------------
    // The canvas whose descendants are the views; when null, the first canvas of the scene.
    Ref<Canvas> m_targetCanvas;
    std::vector<StateToViewLink> m_autolinkedViews;

    // --- views ---------------------------------------------------------------------------
    // Makes `view` the current view: closes the current one first and opens `view` once it
    // has closed. A request for the view already current does nothing; while the current
    // view closes, a new request replaces the waiting one.
    void OpenView(UIView view, std::any parameters = {});
    // Opens a popup over the current view (nothing when it is already open).
    void OpenViewAdditive(UIView view, std::any parameters = {});
    // Closes a popup (nothing when it is not open).
    void CloseView(UIView view);
    // Starts closing the current view, if there is one.
    void CloseCurrentView();
    // The first collected view with that id, or null.
    AbstractView* GetView(UIView id) const;

    // True from an additive open until the next additive close (one flag for all popups).
    bool IsAdditiveViewActive() const { return m_isAdditiveViewActive; }
    AbstractView* CurrentView() const { return m_currentView.get(); }
    std::optional<UIView> NextViewId() const { return m_nextViewId; }
    // Every view collected at creation that still exists, in hierarchy order.
    std::vector<AbstractView*> Views() const;
    // The view the state-to-view table links to `state`, if that view is in the scene.
    AbstractView* ViewForState(GameState state) const;
    // Whether entering `state` opens a screen: what the menu asks before it offers a button
    // that leads to that state.
    bool HasViewForState(GameState state) const { return ViewForState(state) != nullptr; }

    void Awake() override;
    void OnDestroy() override;

private:
    void OnGameStateChanged(GameState state);
    void OnCurrentViewClosed();
    void LogUnknownView(UIView view) const;

    std::vector<Ref<AbstractView>> m_views;
    Ref<AbstractView> m_currentView;
    std::optional<UIView> m_nextViewId;
    std::any m_nextViewParameters;
    bool m_isAdditiveViewActive = false;
    Ref<StateManager> m_stateManager; // the one subscribed to, for the unsubscription
};
