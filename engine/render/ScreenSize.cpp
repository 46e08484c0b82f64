/*
 * Keeps one surface size for the whole program, clamping each side by itself, so Set(0, 720)
 * stores 1 x 720.
 */
#include "engine/render/ScreenSize.h"

#include <algorithm>

namespace {
int g_width = ScreenSize::kDefaultWidth;
int g_height = ScreenSize::kDefaultHeight;
} // namespace

namespace ScreenSize {
void Set(int width, int height)
{
    g_width = std::max(1, width);
    g_height = std::max(1, height);
}
int Width() { return g_width; }
int Height() { return g_height; }
} // namespace ScreenSize
