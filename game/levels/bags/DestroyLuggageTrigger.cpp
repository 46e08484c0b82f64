/*
 * Destroys the object that owns the entering collider, whatever kind of object it is.
 */
#include "game/levels/bags/DestroyLuggageTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

void DestroyLuggageTrigger::OnTriggerEnter(Collider* other)
{
    if (other && other->gameObject())
        Destroy(other->gameObject());
}
