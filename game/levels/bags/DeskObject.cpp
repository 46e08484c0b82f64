/*
 * Hops on touch around a rest position stored once in Awake.
 */
#include "game/levels/bags/DeskObject.h"

#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"

void DeskObject::Awake() { m_restPosition = transform()->localPosition(); }

void DeskObject::OnPointerDown(const PointerEventData& /*eventData*/) { Jump(); }

void DeskObject::Jump()
{
    // A running hop would otherwise keep writing the position set on the next line.
    DOKill(transform());
    transform()->SetLocalPosition(m_restPosition);
    DOLocalJump(transform(), m_restPosition, kJumpPower, 1, kJumpDuration).SetEase(Ease::OutBounce);
}
