/*
 * Holds one process-wide record of size, density and edge insets, which the setters bring into
 * range. The safe rectangle is not stored: safeArea derives it from the current size and insets on
 * each call. SetSafeArea converts the other way with the size at that moment, so the resolution
 * has to be set before it.
 */
#include "engine/platform/Screen.h"

#include <algorithm>

namespace {
struct ScreenState {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    float dpi = Screen::kDefaultDpi;
    float left = 0.0f, bottom = 0.0f, right = 0.0f, top = 0.0f;
};

ScreenState& State()
{
    static ScreenState state;
    return state;
}
} // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }
float Screen::dpi() { return State().dpi; }

ScreenRect Screen::safeArea()
{
    const ScreenState& s = State();
    const float w = static_cast<float>(s.width);
    const float h = static_cast<float>(s.height);
    // Insets wider than the screen leave an empty area at the left/bottom inset.
    const float x = std::min(s.left, w);
    const float y = std::min(s.bottom, h);
    // On 1080 x 1920 with a bottom inset of 40 and a top inset of 90, y is 40 and the height 1920
    // - 40 - 90 = 1790.
    return ScreenRect{x, y, std::max(0.0f, w - x - s.right), std::max(0.0f, h - y - s.top)};
}

void Screen::SetResolution(int width, int height)
{
    State().width = std::max(1, width);
    State().height = std::max(1, height);
}

// NaN fails the comparison too, so it also restores the default.
void Screen::SetDpi(float dpi) { State().dpi = dpi > 0.0f ? dpi : kDefaultDpi; }

void Screen::SetSafeAreaInsets(float left, float bottom, float right, float top)
{
    ScreenState& s = State();
    s.left = std::max(0.0f, left);
    s.bottom = std::max(0.0f, bottom);
    s.right = std::max(0.0f, right);
    s.top = std::max(0.0f, top);
}

void Screen::SetSafeArea(const ScreenRect& area)
{
    const float w = static_cast<float>(width());
    const float h = static_cast<float>(height());
    const float x0 = std::clamp(area.x, 0.0f, w);
    const float y0 = std::clamp(area.y, 0.0f, h);
    // Clamping from x0 rather than 0 turns a negative width into an empty area and keeps the right
    // inset within the screen.
    const float x1 = std::clamp(area.x + area.width, x0, w);
    const float y1 = std::clamp(area.y + area.height, y0, h);
    SetSafeAreaInsets(x0, y0, w - x1, h - y1);
}

void Screen::Reset() { State() = ScreenState{}; }
