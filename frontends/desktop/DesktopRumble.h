#pragma once
// Haptics on a game controller: while one is connected, the haptics package's rumble
// handler drives it (SDL_GameControllerRumble; strength 0 stops). Without a controller the
// handler stays unset, so the package logs its calls instead. Controllers plugged in or
// out while the game runs are picked up through Handle. Lives for the window's lifetime;
// its destructor unsets the handler and closes the controller.
union SDL_Event;
struct _SDL_GameController; // NOLINT(bugprone-reserved-identifier): SDL's own name

class DesktopRumble {
public:
    DesktopRumble();
    ~DesktopRumble();
    DesktopRumble(const DesktopRumble&) = delete;
    DesktopRumble& operator=(const DesktopRumble&) = delete;

    // Controller added or removed; other events are ignored.
    void Handle(const SDL_Event& event);
    bool connected() const { return m_controller != nullptr; }

private:
    void OpenFirst();
    void Close();
    void Rumble(float strength, float seconds);

    bool m_ready = false; // the game controller subsystem started
    _SDL_GameController* m_controller = nullptr;
    bool m_warned = false; // one line when the controller cannot rumble
};
