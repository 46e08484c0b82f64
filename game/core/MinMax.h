#pragma once
// Plain min/max records with a random draw, built as MinMaxInt(newMin, newMax).
//   MinMaxInt::value():   uniform integer, min <= value < max (max excluded); min when max <= min.
//   MinMaxFloat::value(): uniform real, both ends included.
// Draws use the game's one seedable generator (Random), so they replay with the seed.

struct MinMaxInt {
    int min = 0;
    int max = 0;

    MinMaxInt() = default;
    MinMaxInt(int newMin, int newMax) : min(newMin), max(newMax) {}

    int value() const;
    bool operator==(const MinMaxInt&) const = default;
};

struct MinMaxFloat {
    float min = 0;
    float max = 0;

    MinMaxFloat() = default;
    MinMaxFloat(float newMin, float newMax) : min(newMin), max(newMax) {}

    float value() const;
    bool operator==(const MinMaxFloat&) const = default;
};
