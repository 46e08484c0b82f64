/*
 * Toggle creates the ImGui context on first use and afterwards only flips m_visible. While
 * visible, Event hands SDL input to ImGui and reports whether ImGui claimed it, and Draw builds
 * the whole window anew each frame. The state and analytics tabs show parsed driver replies cached
 * in Impl, whereas preferences, log lines and console commands are read directly as their tab is
 * drawn. Scene buttons only store a name in m_pendingScene, which the next Draw executes before
 * anything else. Without AS_HAVE_IMGUI, Impl is empty and no window is ever drawn.
 */
#include "frontends/desktop/DevOverlay.h"

#include <SDL.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "frontends/desktop/FontAtlas.h"
#include "frontends/headless/Driver.h"
#include "game/driver/DriverHooks.h"
#include "sdk/console/DebugConsole.h"

#ifdef AS_HAVE_IMGUI
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#endif

using nlohmann::json;

namespace {
// Commands whose answer lists the recorded analytics events, in order of preference.
constexpr const char* kAnalyticsCommands[] = {"analytics.events", "analytics", "events"};
} // namespace

#ifdef AS_HAVE_IMGUI
// NOLINTNEXTLINE(bugprone-exception-escape): flags the implicit members, which only move json and strings
struct DevOverlay::Impl {
    // True once the context and both backends exist; the destructor shuts them down only in that
    // case.
    bool started = false;
    json state;
    json analytics;
    std::string analyticsCommand;
    // SDL ticks in milliseconds at the last driver poll; Toggle resets it to 0 to make the next
    // poll due.
    Uint64 lastRefresh = 0;
    // ImGui edits this buffer in place, so a filter holds at most 127 bytes plus the terminator.
    char logFilter[128] = {};
    bool followLog = true;
    std::string iniPath;

    // Recurses through a JSON value: objects and arrays become expandable nodes, anything else a
    // single line. An array of three under "items" reads "items [3]". The bare label serves as the
    // node's id, so a node stays open when the count in its text changes.
    static void Tree(const char* label, const json& value)
    {
        if (value.is_object() || value.is_array()) {
            const std::string text =
                std::string(label) + (value.is_array() ? " [" + std::to_string(value.size()) + "]" : "");
            if (ImGui::TreeNodeEx(label, ImGuiTreeNodeFlags_SpanFullWidth, "%s", text.c_str())) {
                if (value.is_object())
                    for (auto it = value.begin(); it != value.end(); ++it)
                        Tree(it.key().c_str(), it.value());
                else
                    for (std::size_t i = 0; i < value.size(); ++i)
                        Tree(std::to_string(i).c_str(), value[i]);
                // TreePop must match a TreeNodeEx that returned true; a closed node pushes
                // nothing.
                ImGui::TreePop();
            }
        } else {
            // The replace handler substitutes invalid UTF-8, where the default one would throw in
            // the middle of a frame.
            ImGui::BulletText("%s: %s", label, value.dump(-1, ' ', false, json::error_handler_t::replace).c_str());
        }
    }
};
#else
struct DevOverlay::Impl {};
#endif

// The driver is held by reference and must outlive the overlay.
DevOverlay::DevOverlay(SDL_Window* window, void* glContext, Driver& driver)
    : m_window(window), m_context(glContext), m_driver(driver), m_impl(std::make_unique<Impl>())
{}

DevOverlay::~DevOverlay()
{
#ifdef AS_HAVE_IMGUI
    // The backends go before the context they are attached to. The OpenGL shutdown deletes GL
    // objects, so the overlay has to be destroyed while the GL context still exists.
    if (m_impl->started) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
    }
#endif
}

void DevOverlay::Toggle()
{
#ifdef AS_HAVE_IMGUI
    if (!m_impl->started) {
        IMGUI_CHECKVERSION();
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr; // no imgui.ini next to wherever the game was started
        int w = 0, h = 0, dw = 0, dh = 0;
        SDL_GetWindowSize(m_window, &w, &h);
        SDL_GL_GetDrawableSize(m_window, &dw, &dh);
        // Drawable pixels per window unit. With a 1280-wide window and a 2560-pixel drawable this
        // is 2: the font is rasterised at 28 pixels and shown at a global scale of 0.5, so it
        // keeps its 14-unit size but stays sharp. A window width of 0 falls back to 1.
        const float scale = w > 0 ? static_cast<float>(dw) / w : 1.0f;
        const std::string font = (FontAtlas::FontDir() / "DejaVuSans.ttf").string();
        ImFontConfig config;
        config.OversampleH = 2;
        if (!io.Fonts->AddFontFromFileTTF(font.c_str(), 14.0f * scale, &config, io.Fonts->GetGlyphRangesCyrillic()))
            io.Fonts->AddFontDefault();
        io.FontGlobalScale = 1.0f / scale;
        ImGui::StyleColorsDark();
        ImGui::GetStyle().Alpha = 0.94f;
        ImGui_ImplSDL2_InitForOpenGL(m_window, m_context);
        ImGui_ImplOpenGL3_Init("#version 330 core");
        m_impl->started = true;
    }
    m_visible = !m_visible;
    // Makes the next Draw poll the driver at once, so a reopened overlay does not start with old
    // replies.
    m_impl->lastRefresh = 0;
#else
    Log::Info("developer overlay: this build has no Dear ImGui (install libimgui-dev)");
#endif
}

bool DevOverlay::Event(const SDL_Event& event)
{
#ifdef AS_HAVE_IMGUI
    // While hidden, the overlay passes ImGui nothing and every event stays with the game.
    if (!m_impl->started || !m_visible)
        return false;
    ImGui_ImplSDL2_ProcessEvent(&event);
    const ImGuiIO& io = ImGui::GetIO();
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL: return io.WantCaptureMouse;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT: return io.WantCaptureKeyboard;
    // Other events, such as window changes, reach ImGui as well but are never withheld from the
    // game.
    default: return false;
    }
#else
    (void)event;
    return false;
#endif
}

void DevOverlay::Draw(const Figures& figures)
{
    // A scene switch asked for in the previous overlay frame, now that the frame is drawn.
    if (!m_pendingScene.empty()) {
        // Comes before the visibility check, so a scene picked just before the overlay was hidden
        // is still switched to.
        bool quitNow = false;
        Log::Info("[DevOverlay] " + m_driver.Execute("scene " + m_pendingScene, quitNow));
        m_pendingScene.clear();
    }
#ifdef AS_HAVE_IMGUI
    if (!m_visible || !m_impl->started)
        return;
    Impl& s = *m_impl;
    // The state and the events are asked for a few times a second, not every frame.
    const Uint64 now = SDL_GetTicks64();
    // At most about four polls a second.
    if (now - s.lastRefresh > 250) {
        s.lastRefresh = now;
        bool quit = false;
        // Exceptions are turned off here: a malformed reply parses to a discarded value, which is
        // not an object, so the tab stays empty.
        s.state = json::parse(m_driver.Execute("state", quit), nullptr, false);
        // Cleared before the search, so old events do not linger when no command is found. The
        // first registered name wins.
        s.analytics = json();
        s.analyticsCommand.clear();
        for (const char* cmd : kAnalyticsCommands)
            if (DriverHooks::FindCommand(cmd)) {
                s.analyticsCommand = cmd;
                s.analytics = json::parse(m_driver.Execute(cmd, quit), nullptr, false);
                break;
            }
    }

    // Both backends must start their frame before ImGui::NewFrame, which uses the display size and
    // input they supply.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    const ImGuiViewport* vp = ImGui::GetMainViewport();
    // FirstUseEver sets only the starting place and size, so a window moved by hand stays there.
    // With no ini file the layout lasts for this run only.
    ImGui::SetNextWindowPos(ImVec2(vp->WorkPos.x + 8, vp->WorkPos.y + 8), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(vp->WorkSize.x - 16, vp->WorkSize.y * 0.6f), ImGuiCond_FirstUseEver);
    // Begin returns false for a collapsed window, yet End below is still required. Tab bars, tabs
    // and tables differ: their End calls belong only inside a successful Begin.
    if (ImGui::Begin("Developer (F1)")) {
        ImGui::Text("%.1f fps  %.2f ms  %dx%d  draws %d  %s", figures.fps, figures.frameMs, figures.width,
                    figures.height, figures.drawCalls, figures.gl.c_str());
        if (ImGui::BeginTabBar("tabs")) {
            if (ImGui::BeginTabItem("State")) {
                if (s.state.is_object())
                    for (auto it = s.state.begin(); it != s.state.end(); ++it)
                        if (it.key() != "ok")
                            Impl::Tree(it.key().c_str(), it.value());
                ImGui::EndTabItem();
            }
            if (ImGui::BeginTabItem("Prefs")) {
                if (ImGui::BeginTable("prefs", 3,
                                      ImGuiTableFlags_RowBg | ImGuiTableFlags_Resizable | ImGuiTableFlags_ScrollY)) {
                    ImGui::TableSetupColumn("key");
                    ImGui::TableSetupColumn("type");
                    ImGui::TableSetupColumn("value");
                    ImGui::TableHeadersRow();
                    for (const PrefEntry& e : PlayerPrefs::Store().Entries()) {
                        ImGui::TableNextRow();
                        ImGui::TableNextColumn();
                        // Stored text is printed unformatted, so a percent sign in a key or value
                        // is not taken for a format.
                        ImGui::TextUnformatted(e.key.c_str());
                        ImGui::TableNextColumn();
                        ImGui::TextUnformatted(PrefTypeName(e.type));
                        ImGui::TableNextColumn();
                        switch (e.type) {
                        case PrefType::Int: ImGui::Text("%d", e.intValue); break;
                        case PrefType::Float: ImGui::Text("%g", e.floatValue); break;
                        case PrefType::String: ImGui::TextUnformatted(e.stringValue.c_str()); break;
                        }
                    }
                    ImGui::EndTable();
                }
                ImGui::EndTabItem();
            }
            if (ImGui::BeginTabItem("Analytics")) {
                if (s.analyticsCommand.empty())
                    ImGui::TextWrapped("No analytics events are recorded in this build yet (no driver command %s).",
                                       "analytics.events");
                else if (s.analytics.is_object())
                    for (auto it = s.analytics.begin(); it != s.analytics.end(); ++it)
                        if (it.key() != "ok")
                            Impl::Tree(it.key().c_str(), it.value());
                ImGui::EndTabItem();
            }
            if (ImGui::BeginTabItem("Log")) {
                ImGui::InputText("filter", s.logFilter, sizeof s.logFilter);
                ImGui::SameLine();
                ImGui::Checkbox("follow", &s.followLog);
                ImGui::BeginChild("lines");
                for (const LogLine& line : Log::Lines()) {
                    // An empty filter keeps every line. Otherwise it is a plain, case-sensitive
                    // substring match: "rumble" finds "rumble: game controller removed", "Rumble"
                    // does not.
                    if (s.logFilter[0] && line.text.find(s.logFilter) == std::string::npos)
                        continue;
                    const ImVec4 color = line.level == LogLevel::Error     ? ImVec4(1.0f, 0.45f, 0.45f, 1)
                                         : line.level == LogLevel::Warning ? ImVec4(1.0f, 0.85f, 0.4f, 1)
                                                                           : ImVec4(0.85f, 0.85f, 0.85f, 1);
                    ImGui::TextColored(color, "%6d  %s", line.frame, line.text.c_str());
                }
                // Runs after the last line in each frame, so the view is pulled back to the end;
                // scrolling up holds only with "follow" off.
                if (s.followLog)
                    ImGui::SetScrollHereY(1.0f);
                ImGui::EndChild();
                ImGui::EndTabItem();
            }
            if (ImGui::BeginTabItem("Console")) {
                // The in-game debug console's commands, then the toolkit's test scenes.
                for (const DebugConsole::Command& c : DebugConsole::Commands()) {
                    // The command runs immediately, inside the ImGui frame, unlike the scene
                    // buttons below.
                    if (ImGui::Button(c.name.c_str()))
                        DebugConsole::Run(c.name);
                    ImGui::SameLine();
                    ImGui::TextUnformatted(c.description.c_str());
                }
                ImGui::Separator();
                ImGui::TextUnformatted("Toolkit test scenes");
                // Pressing "capping" stores that name, and the next Draw executes "scene capping".
                // Switching here would change the scene while this window is still being built.
                for (const char* scene : {"game", "sample", "capping", "ab"}) {
                    if (ImGui::Button(scene))
                        m_pendingScene = scene;
                    ImGui::SameLine();
                }
                ImGui::NewLine();
                ImGui::EndTabItem();
            }
            if (ImGui::BeginTabItem("Renderer")) {
                ImGui::Text("meshes %d  sprites %d  particles %d  UI graphics %d", figures.meshes, figures.sprites,
                            figures.particles, figures.uiGraphics);
                ImGui::Text("textures %d  glyphs %d  shadows %s  MSAA x%d", figures.textures, figures.glyphs,
                            figures.shadows ? "on" : "off", figures.msaa);
                ImGui::EndTabItem();
            }
            ImGui::EndTabBar();
        }
    }
    ImGui::End();
    ImGui::Render();
    // Render only assembles the draw lists; this call issues the GL commands. Draw therefore
    // belongs after the game's own rendering and before the buffer swap.
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
#else
    (void)figures;
#endif
}
