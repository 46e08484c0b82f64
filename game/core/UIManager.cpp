/*
 * Follows the state machine and drives the views found under one canvas. A state broadcast looks
 * up its row in the link table and goes through OpenView, which either opens the target at once or
 * parks it and asks the current view to close. The view's own OnViewClosed then brings control
 * back here to open the parked request. Popups bypass that path and touch only the shared additive
 * flag.
 */
#include "game/core/UIManager.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/core/StateManager.h"
#include "game/meta/AbstractView.h"

void UIManager::Awake()
{
    SingletonMB<UIManager>::Awake();
    // A duplicate stops here, before it collects views or subscribes; otherwise two routers would
    // answer each state broadcast until it is gone.
    if (IsDuplicate())
        return;
    m_isAdditiveViewActive = false;

    if (!m_targetCanvas && scene())
        m_targetCanvas = scene()->FindObjectOfType<Canvas>();
    m_views.clear();
    if (Canvas* canvas = m_targetCanvas.get()) {
        for (AbstractView* view : canvas->gameObject()->GetComponentsInChildren<AbstractView>(true))
            m_views.emplace_back(view);
    } else {
        Log::Warning("Target Canvas not Specified for UIManager and no canvas found in scene");
    }

    if (StateManager* states = StateManager::Instance()) {
        m_stateManager = states;
        states->OnGameStateChanged.Subscribe(this, &UIManager::OnGameStateChanged);
    } else {
        Log::Warning("UIManager found no StateManager in the scene; views will not follow the game state");
    }
}

void UIManager::OnDestroy()
{
    if (AbstractView* current = m_currentView.get())
        current->OnViewClosed.Unsubscribe(this, &UIManager::OnCurrentViewClosed);
    if (StateManager* states = m_stateManager.get())
        states->OnGameStateChanged.Unsubscribe(this, &UIManager::OnGameStateChanged);
}

AbstractView* UIManager::GetView(UIView id) const
{
    // The list holds Refs, so a view destroyed since Awake reads as null and is skipped.
    for (const Ref<AbstractView>& ref : m_views)
        if (AbstractView* view = ref.get(); view && view->m_viewId == id)
            return view;
    return nullptr;
}

std::vector<AbstractView*> UIManager::Views() const
{
    std::vector<AbstractView*> out;
    for (const Ref<AbstractView>& ref : m_views)
        if (AbstractView* view = ref.get())
            out.push_back(view);
    return out;
}

void UIManager::LogUnknownView(UIView view) const { Log::Warning("Unknown view : " + EnumName(view)); }

void UIManager::OpenView(UIView view, std::any parameters)
{
    AbstractView* current = m_currentView.get();
    if (current && current->m_viewId == view)
        return;
    // Stored before the close is requested, because the view may report OnViewClosed from within
    // Close and the handler reads these two fields.
    m_nextViewId = view;
    m_nextViewParameters = std::move(parameters);
    if (current) {
        CloseCurrentView();
        return;
    }
    AbstractView* target = GetView(view);
    if (!target) {
        LogUnknownView(view);
        // Nothing could ever open it later: no view is current to report a close.
        m_nextViewId.reset();
        m_nextViewParameters.reset();
        return;
    }
    // The target becomes current and the waiting id is cleared before Open runs. A nested OpenView
    // from inside Open then finds this view current, parks its own request and closes it.
    m_currentView = target;
    target->OnViewClosed.Subscribe(this, &UIManager::OnCurrentViewClosed);
    m_nextViewId.reset();
    // Moved out first: Open may run code that requests the next view.
    std::any opening = std::move(m_nextViewParameters);
    m_nextViewParameters.reset();
    target->Open(std::move(opening));
}

void UIManager::OnCurrentViewClosed()
{
    if (AbstractView* closed = m_currentView.get())
        closed->OnViewClosed.Unsubscribe(this, &UIManager::OnCurrentViewClosed);
    // Must be cleared before OpenView below: with no current view it takes the direct opening path
    // instead of asking the closed view to close again.
    m_currentView.Reset();
    if (m_nextViewId)
        OpenView(*m_nextViewId, std::move(m_nextViewParameters));
}

void UIManager::CloseCurrentView()
{
    // m_currentView stays set until the view raises OnViewClosed; only that handler clears it.
    if (AbstractView* current = m_currentView.get())
        current->Close();
}

void UIManager::OpenViewAdditive(UIView view, std::any parameters)
{
    AbstractView* target = GetView(view);
    if (!target) {
        LogUnknownView(view);
        return;
    }
    // An already open view returns before the flag is touched and does not receive the new
    // parameters.
    if (target->m_bOpened)
        return;
    m_isAdditiveViewActive = true;
    target->Open(std::move(parameters));
}

void UIManager::CloseView(UIView view)
{
    AbstractView* target = GetView(view);
    if (!target) {
        LogUnknownView(view);
        return;
    }
    if (!target->m_bOpened)
        return;
    m_isAdditiveViewActive = false;
    target->Close();
}

AbstractView* UIManager::ViewForState(GameState state) const
{
    for (const StateToViewLink& link : m_autolinkedViews)
        if (link.m_gameState == state)
            return GetView(link.m_view);
    return nullptr;
}

void UIManager::OnGameStateChanged(GameState state)
{
    // The first matching row decides, and later rows for the same state are ignored. A state
    // without a row leaves the current view as it is.
    for (const StateToViewLink& link : m_autolinkedViews) {
        if (link.m_gameState != state)
            continue;
        // MENU is exempt because the fallback itself enters MENU: with no menu view in the scene,
        // the nested broadcast would land here again and recurse without end.
        if (!GetView(link.m_view) && state != GameState::MENU && state != GameState::SPLASH) {
            LogUnknownView(link.m_view);
            Log::Warning("No screen for the state " + EnumName(state) + "; back to MENU");
            if (StateManager* states = m_stateManager.get())
                states->ChangeState(GameState::MENU);
            return;
        }
        OpenView(link.m_view);
        return;
    }
}
