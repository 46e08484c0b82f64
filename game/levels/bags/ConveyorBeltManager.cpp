#include "game/levels/bags/ConveyorBeltManager.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "game/core/ContentDatabase.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/StateManager.h"
#include "game/levels/CameraManager.h"
#include "game/levels/bags/LuggagesScanLevelManager.h"

namespace {
GameState CurrentState()
{
    const StateManager* states = StateManager::Instance();
    return states ? states->CurrentState() : GameState::MENU;
}
} // namespace

float ConveyorBeltManager::Speed() const
{
    if (const GameManager* gm = m_gameManager.get())
        if (const GameData* data = gm->GetGameData())
            return data->conveyorBeltSpeed;
    if (const ContentDatabase* content = ContentDatabase::Current())
        return content->Game().conveyorBeltSpeed;
    return GameData{}.conveyorBeltSpeed;
}

float ConveyorBeltManager::SpawnOffset() const
{
    if (const LuggagesScanLevelManager* level = m_levelManager.get())
        return level->SpawnOffset;
    if (const GameManager* gm = m_gameManager.get())
        if (const LuggagesScanLevelManager* level = gm->GetLuggagesScanLevelManager())
            return level->SpawnOffset;
    return LevelManager::kDefaultSpawnOffset;
}

void ConveyorBeltManager::Awake()
{
    // No singleton registration here: the first Instance() read finds this component.
    m_gameManager = GameManager::Instance();
    m_cameraManager = CameraManager::Instance();
    if (GameObject* stop = gameObject()->Find(kStopTriggerName)) {
        StopPosition = stop->transform()->position();
    } else {
        Log::Error("[Conveyor Belt] '" + gameObject()->name() + "' has no child \"" + kStopTriggerName +
                   "\"; the bags stop at its own position");
        StopPosition = transform()->position();
    }
    if (GameObject* parent = m_bagsParent.get()) {
        m_startingBagsParentPosition = parent->transform()->position();
        m_startingBagsParentPosition.x = StopPosition.x - SpawnOffset();
    } else {
        Log::Error("[Conveyor Belt] '" + gameObject()->name() + "' has no bags parent; nothing will move");
    }
    if (GameManager* gm = m_gameManager.get())
        gm->OnMovementOn.Subscribe(this, &ConveyorBeltManager::OnMovementOn);
    if (CameraManager* camera = m_cameraManager.get())
        camera->OnBlendFinished.Subscribe(this, &ConveyorBeltManager::OnBlendFinished);
}

void ConveyorBeltManager::OnDestroy()
{
    if (GameManager* gm = m_gameManager.get())
        gm->OnMovementOn.Unsubscribe(this, &ConveyorBeltManager::OnMovementOn);
    if (CameraManager* camera = m_cameraManager.get())
        camera->OnBlendFinished.Unsubscribe(this, &ConveyorBeltManager::OnBlendFinished);
}

void ConveyorBeltManager::OnMovementOn()
{
    GameManager* gm = m_gameManager.get();
    GameObject* parent = m_bagsParent.get();
    if (!gm || !parent || !isActiveAndEnabled())
        return;
    switch (CurrentState()) {
    case GameState::LUGGAGES_SCAN: gm->TranslateBags(parent->transform(), SpawnOffset()); break;
    case GameState::SUCCESS:
    case GameState::FAIL: gm->TranslateBags(parent->transform(), kRunOnSeconds * Speed()); break;
    default: break;
    }
}

void ConveyorBeltManager::OnBlendFinished()
{
    GameObject* parent = m_bagsParent.get();
    if (!parent)
        return;
    switch (CurrentState()) {
    case GameState::SUCCESS:
        if (GameManager* gm = m_gameManager.get(); gm && isActiveAndEnabled())
            gm->TranslateBags(parent->transform(), kRunOnSeconds * Speed());
        break;
    case GameState::INSTRUCTIONS: ResetRow(); break;
    default: break;
    }
}

void ConveyorBeltManager::ResetRow()
{
    if (GameObject* parent = m_bagsParent.get()) {
        DOKill(parent->transform());
        parent->transform()->SetPosition(m_startingBagsParentPosition);
    }
}
