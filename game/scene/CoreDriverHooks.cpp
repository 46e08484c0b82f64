// Driver fields of the state machine.
#include <nlohmann/json.hpp>

#include "game/core/StateManager.h"
#include "game/scene/DriverHooks.h"

namespace DriverHooks {
// The instance is looked up on each request, since it can be absent; without one both fields are
// still written, as null.
void InstallCoreHooks()
{
    AddStateField([](nlohmann::json& state) {
        StateManager* sm = StateManager::Instance();
        state["state"] = sm ? nlohmann::json(EnumName(sm->CurrentState())) : nlohmann::json(nullptr);
        state["previousState"] = sm ? nlohmann::json(EnumName(sm->PreviousState())) : nlohmann::json(nullptr);
    });
}
} // namespace DriverHooks
