// Driver fields of the flow controller and the camera director.
#include <nlohmann/json.hpp>

#include "engine/camera/VirtualCamera.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameManager.h"
#include "game/core/LevelData.h"
#include "game/core/SaveManager.h"
#include "game/levels/CameraManager.h"
#include "game/driver/DriverHooks.h"

using nlohmann::json;

namespace DriverHooks {
namespace {
// The kind of a level by the level type names the game logs ("luggages", ...).
json LevelKindName(const LevelData* level)
{
    // No level gives null, while a level of a class not listed below gives "unknown", so the two
    // can be told apart.
    if (!level)
        return nullptr;
    const std::string_view kind = level->ClassName();
    if (kind == "BagLevelData")
        return "luggages";
    if (kind == "PassengerLevelData")
        return "passengers";
    if (kind == "LuggageCheckLevelData")
        return "luggages_check";
    return "unknown";
}
} // namespace

void InstallFlowHooks()
{
    AddStateField([](json& state) {
        // Read outside the check below, so the day is reported even without a game manager.
        state["day"] = SaveManager::GetLevel();
        const GameManager* gm = GameManager::Instance();
        if (!gm) {
            // These names must match the ones set in the other branch, so that the state has the
            // same fields either way; a field added there belongs in this list too.
            for (const char* key : {"money", "levelIndex", "levelKind", "score", "moveObjects", "buttonsInteractable"})
                state[key] = nullptr;
        } else {
            state["money"] = gm->GetMoney();
            state["levelIndex"] = gm->CurrentLevelIndex();
            state["levelKind"] = LevelKindName(gm->CurrentLevel());
            state["score"] = gm->Score();
            state["moveObjects"] = gm->MoveObjects();
            state["buttonsInteractable"] = gm->AreButtonsInteractable();
        }
        const CameraManager* cameras = CameraManager::Instance();
        // Having no camera manager and having no active camera both end as a null "camera".
        const VirtualCamera* live = cameras ? cameras->ActiveCamera() : nullptr;
        state["camera"] = live ? json(live->gameObject()->name()) : json(nullptr);
    });
}
} // namespace DriverHooks
