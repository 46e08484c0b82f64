#pragma once
// The developer overlay (F1), in Dear ImGui: the game state (the driver's `state` answer),
// the preference store, the recorded analytics events (the reply of the driver's analytics
// command when a subsystem registers one), the engine log, the in-game debug console's
// commands with the toolkit's test scenes (Console tab), and the renderer's figures.
//
// ImGui starts on the first F1, so a run that never opens the overlay pays nothing for it.
// Without Debian's libimgui at build time the overlay is absent and F1 says so in the log.
#include <memory>
#include <string>

union SDL_Event;
struct SDL_Window;
class Driver;

class DevOverlay {
public:
    struct Figures {
        float frameMs = 0;
        float fps = 0;
        int drawCalls = 0;
        int meshes = 0;
        int sprites = 0;
        int particles = 0;
        int uiGraphics = 0;
        int textures = 0;
        int glyphs = 0;
        bool shadows = false;
        int msaa = 0;
        int width = 0, height = 0;
        std::string gl;
    };

    DevOverlay(SDL_Window* window, void* glContext, Driver& driver);
    ~DevOverlay();
    DevOverlay(const DevOverlay&) = delete;
    DevOverlay& operator=(const DevOverlay&) = delete;

    void Toggle();
    bool visible() const { return m_visible; }
    // Feeds an event to the overlay; true when the overlay takes it (the game must not).
    bool Event(const SDL_Event& event);
    // Draws over the current frame when visible.
    void Draw(const Figures& figures);

private:
    struct Impl;
    SDL_Window* m_window;
    void* m_context;
    Driver& m_driver;
    bool m_visible = false;
    std::string m_pendingScene; // "scene" driver command to run at the next Draw
    std::unique_ptr<Impl> m_impl;
};
