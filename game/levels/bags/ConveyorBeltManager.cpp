/*
 * Ties the visible bag row to its stop position and to the state of the game, and leaves the moves
 * themselves to BagRowMover. Awake settles the stop position before it connects the row, and
 * OnDestroy undoes that connection.
 */
#include "game/levels/bags/ConveyorBeltManager.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

void ConveyorBeltManager::Awake()
{
    // No singleton registration here: the first Instance() read finds this component.
    if (GameObject* stop = gameObject()->Find(kStopTriggerName)) {
        StopPosition = stop->transform()->position();
    } else {
        Log::Error("[Conveyor Belt] '" + gameObject()->name() + "' has no child \"" + kStopTriggerName +
                   "\"; the bags stop at its own position");
        StopPosition = transform()->position();
    }
    // Only the x of the stop position is passed on; the callback captures this, so OnDestroy has
    // to disconnect it.
    m_row.Connect(StopPosition.x, "[Conveyor Belt]", "bags parent", [this] { OnBlendFinished(); });
}

void ConveyorBeltManager::OnDestroy() { m_row.Disconnect(); }

void ConveyorBeltManager::OnBlendFinished()
{
    if (!m_bagsParent.get())
        return;
    switch (BagRowMover::CurrentState()) {
    case GameState::SUCCESS: m_row.RunOn(); break;
    case GameState::INSTRUCTIONS: ResetRow(); break;
    default: break;
    }
}

void ConveyorBeltManager::ResetRow() { m_row.ResetRow(); }
