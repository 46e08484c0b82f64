#pragma once
// Playing the UI with keys and a pad: one focused button among those a player could tap
// now (UISystem::Buttons), moved by the arrows and the d-pad to the nearest button in that
// direction, or by Tab in screen order; Enter, Space and the pad's A click it, as a tap
// would. The focus shows (Focused()) only while the player is on keys: the first arrow shows
// it on the default button without moving, Enter with no focus yet clicks that default
// button (when the screen has one of the main actions, below; otherwise it only shows the
// focus); a touch hides the focus. The default is the first reachable button named in the
// game's list of main actions (SetDefaultNames), else the largest one.
//
// Runs in PostUpdate, after components had the frame's keys (a key a component consumed is
// not seen here). A scene that has no key input never has a focus.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/SceneSystem.h"
#include "engine/ui/Rect.h"

class Scene;

class UIFocus : public SceneSystem {
public:
    explicit UIFocus(Scene& scene) : m_scene(scene) {}
    static UIFocus* For(Scene& scene); // added to the scene on first use
    static UIFocus* Find(const Scene* scene);

    enum class Direction { Left, Right, Up, Down };

    // The focused button's path and screen rect, while the focus shows.
    std::optional<std::string> FocusedPath() const;
    std::optional<Rect> Focused() const;

    // Names of the buttons that are a screen's main action, most wanted first: the last part
    // of a button's path, or the tail of its path ("View/SafeArea/SkipButton").
    void SetDefaultNames(std::vector<std::string> names) { m_defaultNames = std::move(names); }

    // What the keys do, callable directly (tests, the overlay): answer false when there is
    // no button to move to or to click.
    bool Move(Direction direction);
    bool Next();
    bool Submit();

    void PostUpdate() override;

private:
    bool IsDefaultName(std::string_view path) const;
    bool Refresh(); // drops a focus that is no longer reachable; true when one is set

    Scene& m_scene;
    std::vector<std::string> m_defaultNames;
    std::string m_path;
    Rect m_rect;
    bool m_visible = false;
    bool m_chosen = false; // moved there by the player (else the screen's default)
};
