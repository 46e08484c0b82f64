/*
 * Drives one controller at a time. Opening it installs the haptics handler and closing it removes
 * the handler, so haptics calls reach Rumble only while m_controller is set. Handle keeps this
 * current as devices come and go; if the subsystem failed to start, m_ready stays false and events
 * are ignored.
 */
#include "frontends/desktop/DesktopRumble.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "sdk/haptics/Haptics.h"

DesktopRumble::DesktopRumble()
{
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Info(std::string("rumble: no game controller support (") + SDL_GetError() + ")");
        return;
    }
    m_ready = true;
    OpenFirst();
}

DesktopRumble::~DesktopRumble()
{
    Close();
    // Balances the constructor's successful init only; SDL counts these per subsystem.
    if (m_ready)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void DesktopRumble::OpenFirst()
{
    for (int i = 0; i < SDL_NumJoysticks() && !m_controller; ++i) {
        if (!SDL_IsGameController(i))
            continue;
        m_controller = SDL_GameControllerOpen(i);
        if (!m_controller)
            continue;
        const char* name = SDL_GameControllerName(m_controller);
        Log::Info(std::string("rumble: game controller '") + (name ? name : "unnamed") + "'");
        m_warned = false;
        Haptics::SetRumbleHandler([this](float strength, float seconds) { Rumble(strength, seconds); });
    }
}

void DesktopRumble::Close()
{
    if (!m_controller)
        return;
    // The handler goes first, so no pulse can arrive for a controller being closed.
    Haptics::SetRumbleHandler({});
    SDL_GameControllerRumble(m_controller, 0, 0, 0);
    SDL_GameControllerClose(m_controller);
    m_controller = nullptr;
}

void DesktopRumble::Handle(const SDL_Event& event)
{
    if (!m_ready)
        return;
    if (event.type == SDL_CONTROLLERDEVICEADDED && !m_controller) {
        // An open controller is kept when a second one is added; OpenFirst rescans from index 0.
        OpenFirst();
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED && m_controller &&
               event.cdevice.which == SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(m_controller))) {
        Log::Info("rumble: game controller removed");
        Close();
        OpenFirst(); // another one may still be there
    }
}

void DesktopRumble::Rumble(float strength, float seconds)
{
    if (!m_controller)
        return;
    const float s = std::isfinite(strength) ? std::clamp(strength, 0.0f, 1.0f) : 0.0f;
    // Strength 0.5 gives 32767.5, rounded to 32768 of 65535. A strength that is not finite counts
    // as 0.
    const auto motor = static_cast<Uint16>(std::lround(s * 0xFFFF));
    // Strength 0 stops; a pulse shorter than a millisecond still shows.
    const double ms = std::isfinite(seconds) ? std::clamp(seconds * 1000.0, 1.0, 60000.0) : 1.0;
    // 0.0005 s is 0.5 ms and is raised to 1 ms; anything over a minute is cut to 60000 ms.
    const Uint32 duration = motor == 0 ? 0 : static_cast<Uint32>(ms);
    if (SDL_GameControllerRumble(m_controller, motor, motor, duration) != 0 && !m_warned) {
        m_warned = true;
        Log::Info(std::string("rumble: the controller cannot rumble (") + SDL_GetError() + ")");
    }
}
