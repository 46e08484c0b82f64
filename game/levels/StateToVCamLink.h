#pragma once
// One row of the camera director's table: entering `m_gameState` makes `m_virtualCamera`
// the live camera.
#include "engine/scene/Ref.h"
#include "game/core/GameState.h"

class VirtualCamera;

struct StateToVCamLink {
    GameState m_gameState = GameState::MENU;
    Ref<VirtualCamera> m_virtualCamera;
};
