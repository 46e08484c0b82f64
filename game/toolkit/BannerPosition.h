#pragma once
// Where a banner is placed on the screen; the numbers are those of the ad SDK's positions.
#include "engine/core/EnumNames.h"

namespace QuorvelGames {
enum class BannerPosition {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    Centered = 3,
    BottomLeft = 4,
    BottomCenter = 5,
    BottomRight = 6,
};
} // namespace QuorvelGames

template <>
struct EnumTable<QuorvelGames::BannerPosition> {
    using E = QuorvelGames::BannerPosition;
    static constexpr std::pair<E, const char*> entries[] = {
        {E::TopLeft, "TopLeft"},       {E::TopCenter, "TopCenter"},       {E::TopRight, "TopRight"},
        {E::Centered, "Centered"},     {E::BottomLeft, "BottomLeft"},     {E::BottomCenter, "BottomCenter"},
        {E::BottomRight, "BottomRight"}};
};
