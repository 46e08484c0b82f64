#pragma once
// The screen the game is shown on, in pixels, engine style (`Screen::width()`). The front end
// sets it: the desktop window's drawable size, or the headless default of a 1080 x 1920
// portrait phone at 480 dpi with no notch.
//
// The safe area is the part of the screen not covered by notches and rounded corners, with
// the origin at the bottom-left corner as the engine family has it. It is kept as insets
// from the four edges, so a resize keeps the notch where it is.
struct ScreenRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    bool operator==(const ScreenRect&) const = default;
};

class Screen {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;
    static constexpr float kDefaultDpi = 480.0f;

    static int width();
    static int height();
    static float dpi();
    static ScreenRect safeArea();

    // Sizes below one pixel are raised to one.
    static void SetResolution(int width, int height);
    static void SetDpi(float dpi); // a value that is not positive restores the default
    // Insets in pixels from each edge; negative values count as zero.
    static void SetSafeAreaInsets(float left, float bottom, float right, float top);
    // The rect is clipped to the screen and turned into insets.
    static void SetSafeArea(const ScreenRect& area);
    // Headless defaults: 1080 x 1920, 480 dpi, the whole screen safe.
    static void Reset();
};
