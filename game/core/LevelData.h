#pragma once
// Base of the level assets. Each kind has a class name ("BagLevelData", ...) that content
// files name in their "type" field and the flow controller tests, and a kind code that
// orders a contract's levels: check-in first, then bags, then passengers.
#include <string>
#include <string_view>

namespace LevelKind {
inline constexpr int LuggageCheck = 0;
inline constexpr int Bag = 1;
inline constexpr int Passenger = 2;
} // namespace LevelKind

class LevelData {
public:
    virtual ~LevelData() = default;

    // The kind code: 0 LuggageCheckLevelData, 1 BagLevelData, 2 PassengerLevelData.
    virtual int GetIntType() const = 0;
    // The asset's class name, e.g. "BagLevelData".
    virtual std::string_view ClassName() const = 0;

    // Typed access: nullptr when this level is of another kind.
    template <typename T>
    T* As()
    {
        return dynamic_cast<T*>(this);
    }
    template <typename T>
    const T* As() const
    {
        return dynamic_cast<const T*>(this);
    }

    std::string fileName; // content file it was loaded from ("levels/bag_01.json")

    // Run-time, memory only: written by the level managers at the end of a play.
    int result = 0;        // stars of the last play, 1 to 3
    float resultMoney = 0; // coins of the last play

protected:
    LevelData() = default;
    LevelData(const LevelData&) = default;
    LevelData& operator=(const LevelData&) = default;
};
