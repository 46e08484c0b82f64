/*
 * Moves a belt row in answer to the flow controller's movement event, and passes the camera's
 * blend event to a handler given by the owner. Connect must run first: it stores the two event
 * sources, computes the row's start and subscribes; Disconnect undoes the subscriptions on those
 * same sources. Event-driven moves pass through MovableRow, which decides whether the row may move
 * now. Speed and spacing are looked up at each move, so changed settings apply to the next one.
 */
#include "game/levels/bags/BagRowMover.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "game/core/ContentDatabase.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/StateManager.h"
#include "game/levels/CameraManager.h"
#include "game/levels/bags/LuggagesScanLevelManager.h"

// The row, level manager and start are kept as references, so the owner's fields must outlive this
// object, and later changes to them are seen here.
BagRowMover::BagRowMover(Component& owner, const Ref<GameObject>& row,
                         const Ref<LuggagesScanLevelManager>& levelManager, glm::vec3& start)
    : m_owner(owner), m_row(row), m_levelManager(levelManager), m_start(start)
{}

GameState BagRowMover::CurrentState()
{
    const StateManager* states = StateManager::Instance();
    return states ? states->CurrentState() : GameState::MENU;
}

std::weak_ptr<void> BagRowMover::LifeWatch() const { return m_owner.LifeWatch(); }

void BagRowMover::Connect(float stopX, std::string_view logTag, std::string_view rowName,
                          std::function<void()> onBlendFinished)
{
    m_gameManager = GameManager::Instance();
    m_cameraManager = CameraManager::Instance();
    m_onBlendFinished = std::move(onBlendFinished);
    if (GameObject* parent = m_row.get()) {
        m_start = parent->transform()->position();
        // Only x is replaced; y and z stay as placed in the scene. With stopX 0 and a spacing of
        // 2.5 the row starts at x = -2.5, so one move brings it to the stop.
        m_start.x = stopX - SpawnOffset();
    } else {
        Log::Error(std::string(logTag) + " '" + m_owner.gameObject()->name() + "' has no " + std::string(rowName) +
                   "; nothing will move");
    }
    // Subscribing goes ahead even without a row: moves then end at MovableRow, while the blend
    // handler still runs.
    if (GameManager* gm = m_gameManager.get())
        gm->OnMovementOn.Subscribe(this, &BagRowMover::OnMovementOn);
    if (CameraManager* camera = m_cameraManager.get())
        camera->OnBlendFinished.Subscribe(this, &BagRowMover::OnBlendFinished);
}

void BagRowMover::Disconnect()
{
    if (GameManager* gm = m_gameManager.get())
        gm->OnMovementOn.Unsubscribe(this, &BagRowMover::OnMovementOn);
    if (CameraManager* camera = m_cameraManager.get())
        camera->OnBlendFinished.Unsubscribe(this, &BagRowMover::OnBlendFinished);
}

void BagRowMover::OnBlendFinished()
{
    if (m_onBlendFinished)
        m_onBlendFinished();
}

float BagRowMover::Speed() const
{
    // The flow controller's data comes first, then the current content database, then the default
    // of a fresh GameData.
    if (const GameManager* gm = m_gameManager.get())
        if (const GameData* data = gm->GetGameData())
            return data->conveyorBeltSpeed;
    if (const ContentDatabase* content = ContentDatabase::Current())
        return content->Game().conveyorBeltSpeed;
    return GameData{}.conveyorBeltSpeed;
}

float BagRowMover::SpawnOffset() const
{
    // The level manager given by the owner wins over the flow controller's; the shared default
    // applies when neither exists.
    if (const LuggagesScanLevelManager* level = m_levelManager.get())
        return level->SpawnOffset;
    if (const GameManager* gm = m_gameManager.get())
        if (const LuggagesScanLevelManager* level = gm->GetLuggagesScanLevelManager())
            return level->SpawnOffset;
    return LevelManager::kDefaultSpawnOffset;
}

GameObject* BagRowMover::MovableRow() const
{
    // A non-null result also proves the flow controller exists, which is why callers use
    // m_gameManager without testing it again.
    return m_gameManager.get() && m_owner.isActiveAndEnabled() ? m_row.get() : nullptr;
}

void BagRowMover::OnMovementOn()
{
    GameObject* parent = MovableRow();
    if (!parent)
        return;
    switch (CurrentState()) {
    case GameState::LUGGAGES_SCAN: m_gameManager->TranslateBags(parent->transform(), SpawnOffset()); break;
    case GameState::SUCCESS:
    case GameState::FAIL: RunOn(); break;
    // In other states the event leaves the row where it is.
    default: break;
    }
}

void BagRowMover::RunOn() const
{
    // The distance is time multiplied by speed: at a speed of 2 the row is sent 3 x 2 = 6 units.
    if (GameObject* parent = MovableRow())
        m_gameManager->TranslateBags(parent->transform(), kRunOnSeconds * Speed());
}

void BagRowMover::ResetRow() const
{
    if (GameObject* parent = m_row.get()) {
        // The running tween is stopped first, or it would go on moving the row away from the
        // start. MovableRow is not asked, so a row whose owner is inactive is reset too.
        DOKill(parent->transform());
        parent->transform()->SetPosition(m_start);
    }
}
