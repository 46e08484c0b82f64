#pragma once
// The officer's desk: a scene singleton that holds the desk objects (DeskObject children).
// It has no behaviour of its own.
#include "game/core/SingletonMB.h"

class DesktopManager : public SingletonMB<DesktopManager> {};
