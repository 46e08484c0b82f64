#pragma once
// Texts as the screens show them: numbers in the general numeric format (shortest form, no
// group separators, no decimal point for whole values), money with its "$" sign (the one money
// formatter) and times of day. Upper case is Utf8::Upper (engine/core/Utf8.h).
#include <string>

std::string NumberText(float value);
// The whole number of coins nearest to `value` with the "$" sign where the player's language
// puts it: "$30" in English, "30 $" (a no-break space) in the others.
std::string MoneyText(float value);
// A time of day (hour 0-23) as the player's language writes it: "08:00AM", "12:00PM" (noon) and
// "05:00PM" in English, "08:00", "12:00" and "17:00" in the others.
std::string ClockText(int hour, int minute);
