/*
 * Connects the X-ray row to BagRowMover, using this object's x as read in Awake; OnDestroy must
 * disconnect, because the callback captures this.
 */
#include "game/levels/bags/LuggagesXrayManager.h"

#include "engine/scene/GameObject.h"

void LuggagesXrayManager::Awake()
{
    m_row.Connect(transform()->position().x, "[X-ray Belt]", "X-ray bags parent", [this] { OnBlendFinished(); });
}

void LuggagesXrayManager::OnDestroy() { m_row.Disconnect(); }

void LuggagesXrayManager::OnBlendFinished()
{
    if (m_xrayBagParent.get() && BagRowMover::CurrentState() == GameState::LUGGAGES_SCAN_INTRO)
        ResetRow();
}

void LuggagesXrayManager::ResetRow() { m_row.ResetRow(); }
