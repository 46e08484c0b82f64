#pragma once
// Texts as the screens show them: numbers in the general numeric format (shortest form, no
// group separators, no decimal point for whole values), money with "$" before it, and the
// upper case of translated texts.
#include <string>
#include <string_view>

std::string NumberText(float value);
// "$" and the whole number of coins nearest to `value`.
std::string MoneyText(float value);
// Upper case of UTF-8 text in the game's languages: ASCII, the Latin-1 and Latin
// Extended-A letters, Greek and Cyrillic; every other character is kept as it is (so "ß"
// stays, as the engine family's invariant upper case leaves it).
std::string UpperText(std::string_view text);
