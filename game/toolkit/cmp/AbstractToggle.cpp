/*
 * Slides a switch between its two looks and settles it when the slide ends. Update draws the
 * in-between look while switching is set, and LateUpdate decides when it is complete. The result
 * goes out through StateChanged, or through ValidateToggle to a consent module when the panel
 * confirms. isOn keeps the old state during the whole slide, so the drawing code takes it as the
 * starting point.
 */
#include "game/toolkit/cmp/AbstractToggle.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/toolkit/AbstractHelper.h"
#include "game/toolkit/QuorvelToolkit.h"
#include "game/toolkit/advertising/AdvertisingHelper.h"
#include "game/toolkit/cmp/PopUpCMP.h"

namespace QuorvelGames::CMP::UI {
namespace {
Color Lerp(const Color& a, const Color& b, float k)
{
    return Color(a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, a.a + (b.a - a.a) * k);
}
} // namespace

void AbstractToggle::Awake()
{
    if (handle)
        handleTransform = handle->GetComponent<RectTransform>();
    onPosX = slideAmplitude;
    offPosX = -slideAmplitude;
}

void AbstractToggle::Start() { Apply(isOn); }

void AbstractToggle::SetState(bool value)
{
    isOn = value;
    Apply(value);
}

void AbstractToggle::Apply(bool state)
{
    if (toggleBgImage)
        toggleBgImage->SetColor(state ? onColorBg : offColorBg);
    if (handleTransform)
        handleTransform->SetAnchoredPosition({state ? onPosX : offPosX, 0.0f});
}

void AbstractToggle::Update()
{
    if (switching)
        Toggle(isOn);
}

void AbstractToggle::Toggle(bool state)
{
    // LateUpdate leaves t above 1 so that other switches finishing in the same frame still see it.
    // The saved frame number lets the first step of a later frame clear it once.
    if (s_finishedFrame >= 0 && s_finishedFrame != Time::frameCount()) {
        t = 0.0f;
        s_finishedFrame = -1;
    }
    // At speed 4 and a 0.02 s frame, step is 0.08: one switch alone adds 0.16 a frame and ends in
    // its seventh frame at 1.12, two together end in their fourth at 1.28.
    const float step = speed * Time::deltaTime();
    t += step;
    if (toggleBgImage)
        toggleBgImage->SetColor(
            Lerp(state ? onColorBg : offColorBg, state ? offColorBg : onColorBg, std::min(t, 1.0f)));
    t += step;
    if (handleTransform) {
        const float from = state ? onPosX : offPosX;
        const float to = state ? offPosX : onPosX;
        handleTransform->SetAnchoredPosition({from + (to - from) * std::min(t, 1.0f), 0.0f});
    }
}

// After every switch has stepped, so switches animated together see the same progress.
void AbstractToggle::LateUpdate()
{
    if (switching && t > 1.0f) {
        switching = false;
        s_finishedFrame = Time::frameCount();
        // Inverted before StateChanged, because the main panel's handler reads isOn.
        isOn = !isOn;
        Apply(isOn);
        StateChanged();
    }
}

void AgeToggle::StateChanged()
{
    if (MainPanel* panel = gameObject()->GetComponentInParent<MainPanel>())
        panel->OnToggleAge();
}

void ToggleController::ValidateToggle()
{
    QuorvelToolkit* toolkit = QuorvelToolkit::Instance();
    if (!toolkit)
        return;
    // A consent type other than ANALYTICS goes to the advertising module.
    AbstractHelper* module = consentType == ConsentType::ANALYTICS
                                 ? toolkit->AnalyticsModule()
                                 : static_cast<AbstractHelper*>(toolkit->Advertising());
    if (!module)
        return;
    if (isOn)
        module->GrantConsent();
    else
        module->RevokeConsent();
}
} // namespace QuorvelGames::CMP::UI
