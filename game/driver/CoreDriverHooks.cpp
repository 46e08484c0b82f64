// Driver fields and commands of the state machine and the view router.
#include <nlohmann/json.hpp>

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/StateManager.h"
#include "game/core/UIManager.h"
#include "game/meta/AbstractView.h"
#include "game/meta/UIFadeTransition.h"
#include "game/driver/DriverHooks.h"

using nlohmann::json;

namespace DriverHooks {
namespace {
// Joins the enum table's names with ", " for error messages; the separator is left out while the
// string is still empty, so there is none in front.
std::string StateNames()
{
    std::string names;
    for (const auto& [value, name] : EnumTable<GameState>::entries)
        names += (names.empty() ? "" : ", ") + std::string(name);
    return names;
}

// For commands that cannot work without the state machine; the state field below tests for null
// itself instead.
StateManager& RequireStateManager()
{
    StateManager* sm = StateManager::Instance();
    if (!sm)
        throw DriverError("the scene has no StateManager");
    return *sm;
}
} // namespace

void InstallCoreHooks()
{
    AddStateField([](json& state) {
        // Looked up on each call rather than captured at installation, so the field follows
        // whichever scene is loaded. A missing object gives null instead of an exception, which
        // would stop FillState before the remaining fields.
        StateManager* sm = StateManager::Instance();
        state["state"] = sm ? json(EnumName(sm->CurrentState())) : json(nullptr);
        state["previousState"] = sm ? json(EnumName(sm->PreviousState())) : json(nullptr);

        const UIManager* router = UIManager::Instance();
        const AbstractView* current = router ? router->CurrentView() : nullptr;
        state["view"] = current ? json(EnumName(current->m_viewId)) : json(nullptr);
        // Open views beside the current one: the popups opened additively.
        json popups = json::array();
        if (router)
            for (const AbstractView* view : router->Views())
                if (view != current && view->m_bOpened)
                    popups.push_back(EnumName(view->m_viewId));
        // Still an empty array when there is no router, so readers can always iterate it.
        state["popups"] = std::move(popups);
    });

    AddCommand("views", "views: every view under the UI canvas with its id, object, opened flag and alpha",
               [](const Args&, json& reply) {
                   const UIManager* router = UIManager::Instance();
                   // Unlike the state field, a command may fail: the exception tells the caller
                   // why there is no list.
                   if (!router)
                       throw DriverError("the scene has no UIManager");
                   json views = json::array();
                   for (const AbstractView* view : router->Views()) {
                       // The group is optional; a view without one is listed with alpha 0, so that
                       // value alone does not prove it is faded out.
                       const CanvasGroup* group = view->m_Group.get();
                       views.push_back({{"id", EnumName(view->m_viewId)},
                                        {"object", view->gameObject()->name()},
                                        {"opened", view->m_bOpened},
                                        {"active", view->gameObject()->activeInHierarchy()},
                                        {"alpha", group ? group->alpha() : 0.0f},
                                        {"current", view == router->CurrentView()}});
                   }
                   reply["views"] = std::move(views);
               });

    AddCommand("state.set",
               "state.set NAME [crossfade]: debugging aid, enters the game state NAME now, or in the "
               "middle of a default crossfade",
               [](const Args& args, json& reply) {
                   const std::string& name = Arg(args, 0, "NAME (a game state)");
                   // Name and option are both checked before anything changes, so a rejected line
                   // leaves the game state as it was.
                   const auto target = EnumFromName<GameState>(name);
                   if (!target)
                       throw DriverError("unknown game state '" + name + "'; one of " + StateNames());
                   bool crossfade = false;
                   if (args.size() > 1) {
                       if (args[1] != "crossfade" || args.size() > 2)
                           throw DriverError("state.set takes NAME and optionally 'crossfade', got '" + args[1] + "'");
                       crossfade = true;
                   }
                   // Fetched for the crossfade case too, so a missing state machine fails the
                   // command now instead of being skipped silently in the callback.
                   StateManager& sm = RequireStateManager();
                   if (crossfade) {
                       UIFadeTransition* fade = UIFadeTransition::Instance();
                       if (!fade)
                           throw DriverError("the scene has no UIFadeTransition for the crossfade");
                       // A plain copy for the callback, which may run after this handler has
                       // returned and `target` is gone. For the same reason the callback looks the
                       // state machine up again instead of capturing `sm`.
                       const GameState s = *target;
                       fade->PlayCrossfade([s] {
                           if (StateManager* states = StateManager::Instance())
                               states->ChangeState(s);
                       });
                       reply["crossfade"] = fade->DefaultCrossfadeDuration();
                   } else {
                       sm.ChangeState(*target);
                   }
                   reply["requested"] = name;
                   // Read back rather than echoed, as it can differ from the request. If the
                   // router has a row but no view for the requested state, its handler falls back
                   // within ChangeState, and the reply shows that name as requested and MENU as
                   // state. With a crossfade, this is still the old state unless the callback has
                   // already run.
                   reply["state"] = EnumName(sm.CurrentState());
               });
}
} // namespace DriverHooks
