/*
 * Hands an entering object from one belt to the next by changing its parent, which decides the
 * belt carrying it.
 */
#include "game/levels/bags/ConveyorBeltChangeTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

void ConveyorBeltChangeTrigger::OnTriggerEnter(Collider* other)
{
    GameObject* next = m_nextBelt.get();
    if (!other || !next || !m_isRider)
        return;
    GameObject* object = other->gameObject();
    if (object && m_isRider(*object))
        object->SetParent(next, true);
}
