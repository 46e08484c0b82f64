#pragma once
// The one global state that drives the game, and the view ids. The two share names and
// values from 0 to 17 only.
#include <cstdint>

#include "engine/core/EnumNames.h"

enum class GameState : int32_t {
    MENU = 0,
    LUGGAGES_SCAN = 1,
    SUCCESS = 2,
    FAIL = 3,
    INSTRUCTIONS = 4,
    CONTRACT = 5,
    SHOP = 6,
    PASSENGERS = 7,
    PASSENGERSINSTRUCTIONS = 8,
    UNLOCKPROGRESSION = 9,
    PASSENGERS_INTRO = 10,
    IN_BETWEEN_PHASES = 11,
    LUGGAGES_CHECK = 12,
    LUGGAGES_CHECK_INSTRUCTIONS = 13,
    LUGGAGES_CHECK_INTRO = 14,
    DAY_END = 15,
    PASSEPORT = 16,
    SHOP_CUSTO = 17,
    SPLASH = 18,
    LUGGAGES_SCAN_INTRO = 19,
};

template <>
struct EnumTable<GameState> {
    static constexpr std::pair<GameState, const char*> entries[] = {
        {GameState::MENU, "MENU"},
        {GameState::LUGGAGES_SCAN, "LUGGAGES_SCAN"},
        {GameState::SUCCESS, "SUCCESS"},
        {GameState::FAIL, "FAIL"},
        {GameState::INSTRUCTIONS, "INSTRUCTIONS"},
        {GameState::CONTRACT, "CONTRACT"},
        {GameState::SHOP, "SHOP"},
        {GameState::PASSENGERS, "PASSENGERS"},
        {GameState::PASSENGERSINSTRUCTIONS, "PASSENGERSINSTRUCTIONS"},
        {GameState::UNLOCKPROGRESSION, "UNLOCKPROGRESSION"},
        {GameState::PASSENGERS_INTRO, "PASSENGERS_INTRO"},
        {GameState::IN_BETWEEN_PHASES, "IN_BETWEEN_PHASES"},
        {GameState::LUGGAGES_CHECK, "LUGGAGES_CHECK"},
        {GameState::LUGGAGES_CHECK_INSTRUCTIONS, "LUGGAGES_CHECK_INSTRUCTIONS"},
        {GameState::LUGGAGES_CHECK_INTRO, "LUGGAGES_CHECK_INTRO"},
        {GameState::DAY_END, "DAY_END"},
        {GameState::PASSEPORT, "PASSEPORT"},
        {GameState::SHOP_CUSTO, "SHOP_CUSTO"},
        {GameState::SPLASH, "SPLASH"},
        {GameState::LUGGAGES_SCAN_INTRO, "LUGGAGES_SCAN_INTRO"},
    };
};
