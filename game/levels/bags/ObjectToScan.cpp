/*
 * Finds a bag's two models by name and can throw the bag after a delay. Awake stores the
 * references that the level manager checks and places; DelayedThrowObject starts a coroutine that
 * waits, then calls ThrowObject.
 */
#include "game/levels/bags/ObjectToScan.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/core/ContentDatabase.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"

namespace {
// The child named `name` among the object's direct children (not a path).
GameObject* DirectChild(GameObject* object, std::string_view name)
{
    for (const auto& child : object->children())
        if (child->name() == name)
            return child.get();
    return nullptr;
}

// The game manager's data comes first, then the content database, then the default in GameData, so
// a value is found even without either.
float ShowTimeBeforeThrow()
{
    if (GameManager* gm = GameManager::Instance())
        if (const GameData* data = gm->GetGameData())
            return data->showTimeBeforeThrow;
    if (ContentDatabase* content = ContentDatabase::Current())
        return content->Game().showTimeBeforeThrow;
    return GameData{}.showTimeBeforeThrow;
}
} // namespace

void ObjectToScan::Awake()
{
    XrayObject = DirectChild(gameObject(), kXrayModelName);
    NormalModel = DirectChild(gameObject(), kNormalModelName);
    if (!XrayObject || !NormalModel)
        Log::Error("'" + gameObject()->name() + "' cannot be scanned: it needs the children \"" + kXrayModelName +
                   "\" and \"" + kNormalModelName + "\"");
}

// The delay is read once, when the coroutine starts.
void ObjectToScan::DelayedThrowObject() { StartCoroutine(DelayedThrow(ShowTimeBeforeThrow()), "DelayedThrow"); }

Routine ObjectToScan::DelayedThrow(float delay)
{
    co_await WaitForSeconds{delay};
    ThrowObject();
}
