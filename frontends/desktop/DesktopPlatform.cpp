/*
 * Requests from the game arrive through callbacks that capture `this`, registered in Install and
 * withdrawn in the destructor. A web address is handled at once by starting a child process, while
 * a rate request is only queued in m_pending, so the blocking message box runs from AfterFrame and
 * not inside the game's own call. The message box and the in-window dialog report through the same
 * lambda, which messages the game and records the choice for replay. AfterFrame has to be called
 * regularly, because it also collects the exited children in m_children.
 */
#include "frontends/desktop/DesktopPlatform.h"

#include "frontends/desktop/sdlfree/BrowserAddress.h"

#include <SDL.h>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

#include "engine/core/Log.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/Application.h"
#include "frontends/headless/Replay.h"
#include "game/driver/DriverHooks.h"
#include "sdk/ratebox/RateDialog.h"

extern char** environ;

namespace {
// A missing argument reads as empty, so a call with fewer than four still queues a complete
// request.
std::string ArgText(const AndroidBridge::Args& args, std::size_t i)
{
    return i < args.size() ? BridgeValueText(args[i]) : std::string();
}
} // namespace

DesktopPlatform::DesktopPlatform(SDL_Window* window, bool interactive) : m_window(window), m_interactive(interactive) {}

DesktopPlatform::~DesktopPlatform()
{
    Application::SetOpenURLHandler({});
    if (m_interactive)
        AndroidBridge::UnregisterClass(kRateBoxClass);
    // WNOHANG keeps shutdown from waiting on a launcher that is still running.
    for (pid_t pid : m_children)
        waitpid(pid, nullptr, WNOHANG);
}

void DesktopPlatform::Install()
{
    Application::SetOpenURLHandler([this](const std::string& url) { OpenURL(url); });
    // Without a person the driver's stand-in keeps the dialog (its `rate` command answers).
    if (!m_interactive)
        return;
    AndroidBridge::RegisterStatic(kRateBoxClass, kRateBoxMethod, [this](const AndroidBridge::Args& args) {
        m_pending.push_back({ArgText(args, 0), ArgText(args, 1), ArgText(args, 2), ArgText(args, 3)});
        return BridgeValue{};
    });
}

void DesktopPlatform::OpenURL(const std::string& url)
{
    std::string why;
    const std::optional<std::string> address = BrowserAddress(url, why);
    if (!address) {
        Log::Warning("OpenURL: not opening '" + url + "': " + why);
        return;
    }
    if (!m_interactive) {
        Log::Info("OpenURL: " + *address + " (not opened: nobody is at the window)");
        return;
    }
    std::string program = "xdg-open";
    // The argument list must end with a null pointer, and both strings have to stay alive until
    // the spawn call returns.
    std::vector<char*> argv = {program.data(), const_cast<char*>(address->c_str()), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, hence strerror(rc) and not errno.
    const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        Log::Warning("OpenURL: cannot start xdg-open for " + *address + ": " + std::strerror(rc));
        return;
    }
    Log::Info("OpenURL: " + *address);
    m_children.push_back(pid);
}

void DesktopPlatform::ShowRateBox(const RateRequest& request)
{
    // Captures nothing, so the in-window dialog can call it after ShowRateBox has returned.
    const auto answer = [](bool rate) {
        const char* method = rate ? "OnRateReceived" : "OnLaterReceived";
        AndroidBridge::SendMessage(kRateBoxReceiver, method, "");
        Replay::Record(Replay::kMessage, std::string(kRateBoxReceiver) + " " + method);
    };
    const auto inWindow = [&] {
        m_windowDialog->Show({request.title, request.text, request.accept, request.later}, answer);
    };
    // The value goes through atoi: "1" selects the window, while "0" or "yes" both read as 0 and
    // leave the native box in use.
    if (const char* flag = std::getenv("AS_NO_NATIVE_DIALOGS"); flag && std::atoi(flag) != 0 && m_windowDialog) {
        inWindow();
        return;
    }
    bool rate = false;
    {
        const SDL_MessageBoxButtonData buttons[] = {
            {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, request.later.empty() ? "Not now" : request.later.c_str()},
            {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, request.accept.empty() ? "Rate us" : request.accept.c_str()},
        };
        SDL_MessageBoxData box{};
        box.flags = SDL_MESSAGEBOX_INFORMATION;
        box.window = m_window;
        box.title = request.title.c_str();
        box.message = request.text.c_str();
        box.numbuttons = 2;
        box.buttons = buttons;
        int chosen = 0;
        if (SDL_ShowMessageBox(&box, &chosen) != 0) {
            if (m_windowDialog) {
                Log::Info(std::string("rate dialog: no message box (") + SDL_GetError() + "); drawn in the window");
                inWindow();
                return;
            }
            Log::Warning(std::string("rate dialog: cannot show a message box (") + SDL_GetError() +
                         "); answering later");
            chosen = 0;
        }
        // Only button id 1 counts as a yes; Escape, id 0 and a failed box all mean later.
        rate = chosen == 1;
    }
    answer(rate);
}

void DesktopPlatform::MirrorDriverDialog()
{
    const std::optional<DriverHooks::RateDialogRequest> waiting = DriverHooks::WaitingRateDialog();
    if (!waiting) {
        m_windowDialog->Close();
        return;
    }
    // Called after every frame, so an identical dialog is left alone and Show runs only when the
    // request changes.
    const RateDialog::Dialog shown{waiting->title, waiting->text, waiting->accept, waiting->later};
    const RateDialog::Dialog* current = m_windowDialog->Current();
    if (current && current->title == shown.title && current->text == shown.text && current->accept == shown.accept &&
        current->later == shown.later)
        return;
    // The script answers with `rate`; a tap on the picture answers nothing.
    m_windowDialog->Show(shown, nullptr);
}

void DesktopPlatform::AfterFrame()
{
    if (!m_interactive && m_windowDialog)
        MirrorDriverDialog();
    if (!m_pending.empty()) {
        std::vector<RateRequest> requests;
        // An answer can make the game ask again while the loop runs. Swapping first keeps that
        // push_back from invalidating the iteration; the new request waits for the next
        // AfterFrame.
        requests.swap(m_pending);
        for (const RateRequest& r : requests)
            ShowRateBox(r);
    }
    for (auto it = m_children.begin(); it != m_children.end();) {
        int status = 0;
        // waitpid gives 0 while the child runs. The pid (exited) and -1 (nothing to wait for) both
        // drop the entry.
        if (waitpid(*it, &status, WNOHANG) != 0)
            it = m_children.erase(it);
        else
            ++it;
    }
}
