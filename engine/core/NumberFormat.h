#pragma once
// The engine's general numeric format for numbers shown to the player: the shortest text
// that reads back as the same value, invariant culture, no group separators, no exponent,
// no decimal point for whole values ("12", "2.5", "0.1"). One helper serves every caller
// (money labels, translated variables, analytics values).
#include <string>

std::string FormatNumber(float value);
std::string FormatNumber(double value);
std::string FormatNumber(int value);
