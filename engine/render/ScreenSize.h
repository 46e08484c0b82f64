#pragma once
// The size in pixels of the surface that screen-space cameras draw to. The front end (or the
// platform layer's screen) sets it whenever the window or the simulated screen changes;
// headless keeps the portrait default. Cameras rendering into a texture use the texture's size.
namespace ScreenSize {
constexpr int kDefaultWidth = 1080;
constexpr int kDefaultHeight = 1920;
// Sizes below 1 pixel are raised to 1.
void Set(int width, int height);
int Width();
int Height();
} // namespace ScreenSize
