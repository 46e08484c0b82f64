#include "engine/ui/UIFocus.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

#include "engine/input/Input.h"
#include "engine/input/KeyInput.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UISystem.h"

namespace {
// A name is the last part of a path, or a path's tail ("View/SafeArea/SkipButton").
bool Names(std::string_view path, std::string_view name)
{
    return path.size() >= name.size() && path.substr(path.size() - name.size()) == name &&
           (path.size() == name.size() || path[path.size() - name.size() - 1] == '/');
}

// The default focus: the first button named in `names`, else the largest button.
const UIButtonInfo* Default(const std::vector<UIButtonInfo>& buttons, const std::vector<std::string>& names)
{
    for (const std::string& name : names)
        for (const UIButtonInfo& b : buttons)
            if (Names(b.path, name))
                return &b;
    const UIButtonInfo* best = nullptr;
    for (const UIButtonInfo& b : buttons)
        if (!best || b.screenRect.width * b.screenRect.height > best->screenRect.width * best->screenRect.height)
            best = &b;
    return best;
}

std::vector<UIButtonInfo> Reachable(Scene& scene)
{
    std::vector<UIButtonInfo> out;
    for (UIButtonInfo& b : UISystem::For(scene)->Buttons())
        if (b.reachable)
            out.push_back(std::move(b));
    return out;
}
} // namespace

UIFocus* UIFocus::For(Scene& scene)
{
    if (UIFocus* existing = scene.GetSystem<UIFocus>())
        return existing;
    return scene.AddSystem<UIFocus>(scene);
}

UIFocus* UIFocus::Find(const Scene* scene) { return scene ? scene->GetSystem<UIFocus>() : nullptr; }

std::optional<std::string> UIFocus::FocusedPath() const
{
    if (!m_visible || m_path.empty())
        return std::nullopt;
    return m_path;
}

std::optional<Rect> UIFocus::Focused() const
{
    if (!m_visible || m_path.empty())
        return std::nullopt;
    return m_rect;
}

bool UIFocus::IsDefaultName(std::string_view path) const
{
    return std::any_of(m_defaultNames.begin(), m_defaultNames.end(),
                       [&](const std::string& name) { return Names(path, name); });
}

bool UIFocus::Refresh()
{
    const std::vector<UIButtonInfo> buttons = Reachable(m_scene);
    // A focus the player moved stays while its button does; a default one follows the
    // screen (a screen's main button may become reachable a moment after the screen opens).
    if (m_chosen)
        for (const UIButtonInfo& b : buttons)
            if (b.path == m_path) {
                m_rect = b.screenRect;
                return true;
            }
    m_chosen = false;
    const UIButtonInfo* fallback = Default(buttons, m_defaultNames);
    m_path = fallback ? fallback->path : std::string();
    m_rect = fallback ? fallback->screenRect : Rect();
    return fallback != nullptr;
}

bool UIFocus::Move(Direction direction)
{
    const bool wasVisible = m_visible;
    m_visible = true;
    if (!Refresh())
        return false;
    if (!wasVisible)
        return true; // the first key shows where the focus is
    const glm::vec2 from = m_rect.center();
    const glm::vec2 axis = direction == Direction::Left    ? glm::vec2(-1, 0)
                           : direction == Direction::Right ? glm::vec2(1, 0)
                           : direction == Direction::Up    ? glm::vec2(0, 1)
                                                           : glm::vec2(0, -1);
    const UIButtonInfo* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    std::vector<UIButtonInfo> buttons = Reachable(m_scene);
    for (const UIButtonInfo& b : buttons) {
        if (b.path == m_path)
            continue;
        const glm::vec2 d = b.screenRect.center() - from;
        const float along = d.x * axis.x + d.y * axis.y;
        if (along <= 1.0f)
            continue; // not in that direction
        const float across = std::abs(d.x * axis.y - d.y * axis.x);
        // Straight ahead wins over nearer but far to the side.
        const float score = along + 2.0f * across;
        if (score < bestScore) {
            bestScore = score;
            best = &b;
        }
    }
    if (!best)
        return false;
    m_path = best->path;
    m_rect = best->screenRect;
    m_chosen = true;
    return true;
}

bool UIFocus::Next()
{
    const bool wasVisible = m_visible;
    m_visible = true;
    if (!Refresh())
        return false;
    if (!wasVisible)
        return true;
    const std::vector<UIButtonInfo> buttons = Reachable(m_scene);
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i].path == m_path) {
            const UIButtonInfo& next = buttons[(i + 1) % buttons.size()];
            m_path = next.path;
            m_rect = next.screenRect;
            m_chosen = true;
            return true;
        }
    return false;
}

bool UIFocus::Submit()
{
    const bool wasVisible = m_visible;
    m_visible = true;
    if (!Refresh())
        return false;
    // Enter before any arrow does the screen's main action; where the screen has none (or
    // not yet: it is still coming in), it only shows the focus, so a key never lands on a
    // button the player did not see.
    if (!wasVisible && !m_chosen && !IsDefaultName(m_path))
        return false;
    return static_cast<bool>(UISystem::For(m_scene)->Click(m_path));
}

void UIFocus::PostUpdate()
{
    KeyInput* keys = KeyInput::Find(&m_scene);
    if (!keys)
        return;
    if (Input::touchCount() > 0) {
        keys->PointerUsed();
        m_visible = false;
    }
    if (!keys->UsingKeys()) {
        m_visible = false;
        return;
    }
    struct Binding {
        KeyCode a, b;
        Direction direction;
    };
    static constexpr Binding kMoves[] = {{KeyCode::LeftArrow, KeyCode::PadLeft, Direction::Left},
                                         {KeyCode::RightArrow, KeyCode::PadRight, Direction::Right},
                                         {KeyCode::UpArrow, KeyCode::PadUp, Direction::Up},
                                         {KeyCode::DownArrow, KeyCode::PadDown, Direction::Down}};
    // Every key of a binding is consumed, pressed or not, so none is left for the next frame.
    const auto consumeAny = [keys](std::initializer_list<KeyCode> codes) {
        bool any = false;
        for (KeyCode code : codes)
            any = keys->Consume(code) || any;
        return any;
    };
    for (const Binding& m : kMoves)
        if (consumeAny({m.a, m.b}))
            Move(m.direction);
    if (keys->Consume(KeyCode::Tab))
        Next();
    if (consumeAny({KeyCode::Return, KeyCode::Space, KeyCode::PadA}))
        Submit();
    else if (m_visible)
        Refresh(); // follow the button when the screen moves it
}
