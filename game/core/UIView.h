#pragma once
// Identity of every view (screen or popup). Shares names and values with GameState from
// 0 to 17; SPLASH_SCREEN is 19 and MESSAGE is 100.
#include <cstdint>

#include "engine/core/EnumNames.h"

enum class UIView : int32_t {
    MAIN_MENU = 0,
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
    FINAL_TRANSITION = 18,
    SPLASH_SCREEN = 19,
    LUGGAGES_SCAN_INTRO = 20,
    PRE_NOTATION_POPUP = 21,
    EXTRA_COINS_POPUP = 22,
    VIP_REWARD_POPUP = 23,
    DAY_REPORT_POPUP = 24,
    MESSAGE = 100,
};

template <>
struct EnumTable<UIView> {
    static constexpr std::pair<UIView, const char*> entries[] = {
        {UIView::MAIN_MENU, "MAIN_MENU"},
        {UIView::LUGGAGES_SCAN, "LUGGAGES_SCAN"},
        {UIView::SUCCESS, "SUCCESS"},
        {UIView::FAIL, "FAIL"},
        {UIView::INSTRUCTIONS, "INSTRUCTIONS"},
        {UIView::CONTRACT, "CONTRACT"},
        {UIView::SHOP, "SHOP"},
        {UIView::PASSENGERS, "PASSENGERS"},
        {UIView::PASSENGERSINSTRUCTIONS, "PASSENGERSINSTRUCTIONS"},
        {UIView::UNLOCKPROGRESSION, "UNLOCKPROGRESSION"},
        {UIView::PASSENGERS_INTRO, "PASSENGERS_INTRO"},
        {UIView::IN_BETWEEN_PHASES, "IN_BETWEEN_PHASES"},
        {UIView::LUGGAGES_CHECK, "LUGGAGES_CHECK"},
        {UIView::LUGGAGES_CHECK_INSTRUCTIONS, "LUGGAGES_CHECK_INSTRUCTIONS"},
        {UIView::LUGGAGES_CHECK_INTRO, "LUGGAGES_CHECK_INTRO"},
        {UIView::DAY_END, "DAY_END"},
        {UIView::PASSEPORT, "PASSEPORT"},
        {UIView::SHOP_CUSTO, "SHOP_CUSTO"},
        {UIView::FINAL_TRANSITION, "FINAL_TRANSITION"},
        {UIView::SPLASH_SCREEN, "SPLASH_SCREEN"},
        {UIView::LUGGAGES_SCAN_INTRO, "LUGGAGES_SCAN_INTRO"},
        {UIView::PRE_NOTATION_POPUP, "PRE_NOTATION_POPUP"},
        {UIView::EXTRA_COINS_POPUP, "EXTRA_COINS_POPUP"},
        {UIView::VIP_REWARD_POPUP, "VIP_REWARD_POPUP"},
        {UIView::DAY_REPORT_POPUP, "DAY_REPORT_POPUP"},
        {UIView::MESSAGE, "MESSAGE"},
    };
};
