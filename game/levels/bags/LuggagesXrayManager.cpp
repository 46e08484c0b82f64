#include "game/levels/bags/LuggagesXrayManager.h"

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

float BeltSpeed(const GameManager* gm)
{
    if (gm)
        if (const GameData* data = gm->GetGameData())
            return data->conveyorBeltSpeed;
    if (const ContentDatabase* content = ContentDatabase::Current())
        return content->Game().conveyorBeltSpeed;
    return GameData{}.conveyorBeltSpeed;
}
} // namespace

float LuggagesXrayManager::SpawnOffset() const
{
    if (const LuggagesScanLevelManager* level = m_levelManager.get())
        return level->SpawnOffset;
    if (const GameManager* gm = m_gameManager.get())
        if (const LuggagesScanLevelManager* level = gm->GetLuggagesScanLevelManager())
            return level->SpawnOffset;
    return LevelManager::kDefaultSpawnOffset;
}

void LuggagesXrayManager::Awake()
{
    m_gameManager = GameManager::Instance();
    m_cameraManager = CameraManager::Instance();
    if (GameObject* parent = m_xrayBagParent.get()) {
        m_startingXrayBagParentPosition = parent->transform()->position();
        m_startingXrayBagParentPosition.x = transform()->position().x - SpawnOffset();
    } else {
        Log::Error("[X-ray Belt] '" + gameObject()->name() + "' has no X-ray bags parent; nothing will move");
    }
    if (GameManager* gm = m_gameManager.get())
        gm->OnMovementOn.Subscribe(this, &LuggagesXrayManager::OnMovementOn);
    if (CameraManager* camera = m_cameraManager.get())
        camera->OnBlendFinished.Subscribe(this, &LuggagesXrayManager::OnBlendFinished);
}

void LuggagesXrayManager::OnDestroy()
{
    if (GameManager* gm = m_gameManager.get())
        gm->OnMovementOn.Unsubscribe(this, &LuggagesXrayManager::OnMovementOn);
    if (CameraManager* camera = m_cameraManager.get())
        camera->OnBlendFinished.Unsubscribe(this, &LuggagesXrayManager::OnBlendFinished);
}

void LuggagesXrayManager::OnMovementOn()
{
    GameManager* gm = m_gameManager.get();
    GameObject* parent = m_xrayBagParent.get();
    if (!gm || !parent || !isActiveAndEnabled())
        return;
    switch (CurrentState()) {
    case GameState::LUGGAGES_SCAN: gm->TranslateBags(parent->transform(), SpawnOffset()); break;
    case GameState::SUCCESS:
    case GameState::FAIL: gm->TranslateBags(parent->transform(), 3.0f * BeltSpeed(gm)); break;
    default: break;
    }
}

void LuggagesXrayManager::OnBlendFinished()
{
    GameObject* parent = m_xrayBagParent.get();
    if (parent && CurrentState() == GameState::LUGGAGES_SCAN_INTRO)
        ResetRow();
}

void LuggagesXrayManager::ResetRow()
{
    if (GameObject* parent = m_xrayBagParent.get()) {
        DOKill(parent->transform());
        parent->transform()->SetPosition(m_startingXrayBagParentPosition);
    }
}
