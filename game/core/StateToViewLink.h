#pragma once
// One row of the view router's table: entering `m_gameState` opens `m_view`.
#include "game/core/GameState.h"
#include "game/core/UIView.h"

struct StateToViewLink {
    GameState m_gameState = GameState::MENU;
    UIView m_view = UIView::MAIN_MENU;
};
