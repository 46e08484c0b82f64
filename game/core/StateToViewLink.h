#pragma once
// One row of the view router's table: entering `m_gameState` opens `m_view`.
#include "game/core/GameState.h"
#include "game/core/UIView.h"

struct StateToViewLink {
    GameState m_gameState = GameState::MENU;
    UIView m_view = UIView::MAIN_MENU;
};

// The view the router's default table opens for a state: the view of the same name (the
// states of SAME_NAMED_SCREEN_LIST), the main menu for MENU, the splash screen for SPLASH
// and the bag scan's intro for LUGGAGES_SCAN_INTRO.
constexpr UIView DefaultViewOf(GameState state)
{
    switch (state) {
    case GameState::MENU: return UIView::MAIN_MENU;
#define SAME_NAMED_VIEW_(name, value)                                                                                  \
    case GameState::name: return UIView::name;
        SAME_NAMED_SCREEN_LIST(SAME_NAMED_VIEW_)
#undef SAME_NAMED_VIEW_
    case GameState::SPLASH: return UIView::SPLASH_SCREEN;
    case GameState::LUGGAGES_SCAN_INTRO: return UIView::LUGGAGES_SCAN_INTRO;
    }
    return UIView::MAIN_MENU; // not a state
}
static_assert(DefaultViewOf(GameState::SHOP_CUSTO) == UIView::SHOP_CUSTO &&
              static_cast<int>(GameState::SHOP_CUSTO) == static_cast<int>(UIView::SHOP_CUSTO));
