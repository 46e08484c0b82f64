#pragma once
// The desktop's answers to what the game asks of the device.
//
//   web addresses   Application::OpenURL opens the system browser: xdg-open started with
//                   posix_spawnp and the address as its own argument (never through a
//                   shell). Only http, https and mailto addresses are opened; a store
//                   address "market://details?id=X" opens the store's web page for X;
//                   anything else is refused with a warning. Runs without a person
//                   (screenshots, scripts, benchmarks) only log the address.
//   rate dialog     the plugin class "com.quorvel.ratebox.EngineRateBox": its static
//                   "ShowRateBox" (title, text, accept label, later label) queues a native
//                   message box, shown after the frame; the player's choice goes back as
//                   "OnRateReceived" or "OnLaterReceived" to the scene object
//                   "RateboxManager". Where no message box can be shown, the dialog is
//                   drawn in the window instead (sdk/ratebox/RateDialog). Without a person (screenshots, scripts, benchmarks)
//                   the driver's stand-in keeps the class, so a script answers with `rate`; the
//                   dialog it waits on is drawn in the window all the same, as a person would see it.
//   back button     Escape presses BackButton (engine/platform/BackButton.h).
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

class RateDialog;
struct SDL_Window;

class DesktopPlatform {
public:
    static constexpr const char* kRateBoxClass = "com.quorvel.ratebox.EngineRateBox";
    static constexpr const char* kRateBoxMethod = "ShowRateBox";
    static constexpr const char* kRateBoxReceiver = "RateboxManager";

    DesktopPlatform(SDL_Window* window, bool interactive);
    ~DesktopPlatform();
    DesktopPlatform(const DesktopPlatform&) = delete;
    DesktopPlatform& operator=(const DesktopPlatform&) = delete;

    // Installs the URL handler and the native classes (again after a restart cleared them).
    void Install();
    // Between frames: shows a queued dialog, reaps finished browser launches.
    void AfterFrame();
    // Where the rate dialog is drawn when no native message box can be shown (or when
    // AS_NO_NATIVE_DIALOGS=1 asks for it): in the game's window.
    void SetWindowDialog(RateDialog* overlay) { m_windowDialog = overlay; }

private:
    struct RateRequest {
        std::string title, text, accept, later;
    };
    void OpenURL(const std::string& url);
    void ShowRateBox(const RateRequest& request);
    // Shows in the window the dialog the driver's stand-in waits on, and takes it off once answered.
    void MirrorDriverDialog();

    SDL_Window* m_window;
    bool m_interactive;
    std::vector<RateRequest> m_pending;
    RateDialog* m_windowDialog = nullptr;
    std::vector<pid_t> m_children;
};
