/*
 * Covers and uncovers the screen by tweening the alpha of one image on a canvas. Each transition
 * kills the running sequence, enables the canvas and builds a new sequence that disables it again
 * near its end, so the canvas state doubles as the playing flag. Awake must run first, since it
 * fetches the canvas and the image.
 */
#include "game/meta/UIFadeTransition.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace {
// The image's alpha to `alpha` over `duration`, with the default easing; dropped with the
// image.
Tween FadeImage(Image* image, float alpha, float duration)
{
    // The setter starts from the image's current colour, so a fade changes the alpha and leaves
    // red, green and blue alone.
    return Tweens::To([image] { return image->color().a; },
                      [image](float a) { image->SetColor(image->color().WithAlpha(a)); }, alpha, duration)
        .SetTarget(image);
}
} // namespace

void UIFadeTransition::Awake()
{
    SingletonMB<UIFadeTransition>::Awake();
    if (IsDuplicate())
        return;
    m_canvas = GetComponent<Canvas>();
    m_image = GetComponent<Image>();
    if (!m_canvas || !m_image)
        Log::Error("UIFadeTransition on '" + gameObject()->name() +
                   "' needs a Canvas and an Image on the same object; transitions only run their callbacks");
    if (Image* image = m_image.get()) {
        image->SetColor(m_color);
        // Idle means uncovered: the first crossfade then fades in instead of snapping to
        // covered (each transition ends at alpha 0 anyway).
        if (!m_fadeInAtLaunch)
            image->SetAlpha(0.0f);
    }
    if (m_fadeInAtLaunch)
        PlayFadeIn();
}

bool UIFadeTransition::IsPlaying() const
{
    const Canvas* canvas = m_canvas.get();
    return canvas && canvas->enabled();
}

bool UIFadeTransition::Covers() const
{
    const Image* image = m_image.get();
    // The limit just below 1 avoids relying on a float that reaches 1 exactly.
    return IsPlaying() && image && image->color().a >= 0.99f;
}

void UIFadeTransition::SetCanvasEnabled(bool enabled)
{
    if (Canvas* canvas = m_canvas.get())
        canvas->SetEnabled(enabled);
}

void UIFadeTransition::KillCurrent()
{
    // Killing without completing drops the remaining steps and callbacks.
    m_currentSequence.Kill(false);
    m_currentSequence = Sequence();
}

void UIFadeTransition::PlayCrossfade(std::function<void()> onMiddleTransitionCallback,
                                     std::function<void()> onEndTransitionCallback, float duration)
{
    KillCurrent();
    SetCanvasEnabled(true);
    const float d = duration < 0 ? m_defaultCrossfadeDuration : duration;
    // With d = 1 the cover takes 0.5, then comes one covered frame, then 0.5 to uncover. Without
    // an image, intervals of the same length keep the callbacks on time.
    const float cover = d * 0.5f;
    Image* image = m_image.get();

    Sequence sequence = Tweens::Sequence();
    if (image)
        sequence.Append(FadeImage(image, 1.0f, cover));
    else
        sequence.AppendInterval(cover);
    sequence.AppendCallback([middle = std::move(onMiddleTransitionCallback)] {
        if (middle)
            middle();
    });
    // One frame covered, so whatever the middle callback changed is laid out before the
    // screen uncovers.
    sequence.AppendInterval(Time::deltaTime());
    if (image)
        sequence.Append(FadeImage(image, 0.0f, d - cover));
    else
        sequence.AppendInterval(d - cover);
    // Runs before the end callback: a transition started there enables the canvas again, and
    // disabling it afterwards would hide that one.
    sequence.AppendCallback([this] { SetCanvasEnabled(false); });
    sequence.AppendCallback([end = std::move(onEndTransitionCallback)] {
        if (end)
            end();
    });
    // A step above captures this component, so the sequence is linked to it.
    sequence.SetLink(this);
    m_currentSequence = sequence;
}

void UIFadeTransition::PlayFadeIn()
{
    KillCurrent();
    SetCanvasEnabled(true);
    Image* image = m_image.get();
    if (image)
        image->SetAlpha(1.0f);
    const float half = m_defaultFadeDuration * 0.5f;
    Sequence sequence = Tweens::Sequence();
    // With the default of 0.5 the screen stays covered for 0.25, then uncovers over 0.25.
    sequence.AppendInterval(half);
    if (image)
        sequence.Append(FadeImage(image, 0.0f, half));
    else
        sequence.AppendInterval(half);
    sequence.AppendCallback([this] { SetCanvasEnabled(false); });
    sequence.SetLink(this);
    m_currentSequence = sequence;
}
