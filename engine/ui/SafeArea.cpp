/*
 * Turns the safe rectangle into anchors that are fractions of the parent's screen bounds, with
 * zero offsets. OnEnable subscribes Apply to screen changes and runs it once for the current
 * state; OnDisable unsubscribes it.
 */
#include "engine/ui/SafeArea.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UISystem.h"

void SafeArea::Apply()
{
    const UISystem* ui = UISystem::Find(scene());
    const glm::vec2 screen = ui ? ui->ScreenSize() : glm::vec2(1080.0f, 1920.0f);
    const Rect safe = ui ? ui->SafeArea() : Rect(0, 0, screen.x, screen.y);
    Rect area(0, 0, screen.x, screen.y);
    if (GameObject* parent = gameObject()->parent()) {
        const Rect p = UILayout::ScreenBounds(UILayout::FrameOf(*parent));
        // An empty parent would mean dividing by zero below, so the whole screen is used.
        if (p.width > 0 && p.height > 0)
            area = p;
    }
    RectTransform* rt = RectTransform::Of(gameObject());
    // With a parent from 0 to 1000, a safe range of 50 to 900 gives anchors 0.05 and 0.9.
    rt->SetDrivenLayout((safe.min() - area.min()) / area.size(), (safe.max() - area.min()) / area.size(),
                        glm::vec2(0.0f), glm::vec2(0.0f));
    rt->Refresh();
}

void SafeArea::OnEnable()
{
    UISystem::For(*scene())->OnScreenChanged().Subscribe(this, &SafeArea::Apply);
    Apply();
}

void SafeArea::OnDisable()
{
    if (UISystem* ui = UISystem::Find(scene()))
        ui->OnScreenChanged().Unsubscribe(this, &SafeArea::Apply);
}
