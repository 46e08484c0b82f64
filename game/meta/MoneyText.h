#pragma once
// Money as every screen shows it: "$" followed by the number in the general numeric format.
// The helpers live in ScreenText.h; this header is kept for the screens that include it.
#include "game/meta/ScreenText.h"
