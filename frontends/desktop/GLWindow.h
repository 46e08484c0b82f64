#pragma once
// The SDL window with its OpenGL 3.3 core context: resizable and high-DPI aware. (Anti-
// aliasing is the renderer's business: see FrameRenderer.)
#include <string>

struct SDL_Window;

struct GLWindow {
    SDL_Window* window = nullptr;
    void* context = nullptr;

    // SDL's video must be up. False with the reason when no GL 3.3 context can be had.
    bool Open(const char* title, int width, int height, std::string& error);
    void Close();
    ~GLWindow() { Close(); }
};
