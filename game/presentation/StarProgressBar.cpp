/*
 * Keeps the count of good minus bad answers and shows it as a fill and as star icons. Each
 * accepted answer changes m_progress first, then Animate moves the fill and Refresh switches the
 * icons, both reading the same Ratio. Stars therefore react at once while the fill is still
 * moving. GetStarCount works from the count alone and does not depend on the children being found.
 */
#include "game/presentation/StarProgressBar.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void StarProgressBar::Awake()
{
    GameObject* self = gameObject();
    m_star2 = self->Find("Star2");
    m_star3 = self->Find("Star3");
    m_dot2 = self->Find("Dot2");
    m_dot3 = self->Find("Dot3");
    if (GameObject* progress = self->Find("Progress"))
        m_progressBar = progress->GetComponent<Image>();
    m_rectTransform = self->GetComponent<RectTransform>();
    if (!m_star2 || !m_star3 || !m_dot2 || !m_dot3 || !m_progressBar)
        Log::Warning("StarProgressBar on '" + self->Path() +
                     "' misses some of its children Star2, Star3, Dot2, Dot3, Progress (an Image); "
                     "the stars are still counted");
}

float StarProgressBar::Ratio() const { return static_cast<float>(m_progress) / static_cast<float>(m_progressMax); }

void StarProgressBar::SetProgressMax(int max)
{
    m_progressMax = std::max(1, max);
    // A lower maximum pulls the count down with it: 7 of 10 becomes 5 of 5. The fill and icons are
    // not redrawn here.
    m_progress = std::clamp(m_progress, 0, m_progressMax);
}

void StarProgressBar::Reset()
{
    // A fill tween left running would overwrite the zero set below.
    m_fillTween.Kill();
    m_progress = 0;
    if (Image* bar = m_progressBar.get())
        bar->SetFillAmount(0.0f);
    Refresh();
}

void StarProgressBar::OnGoodAnswer()
{
    // An answer at the limit is dropped, not stored: at 8 of 8, one more good answer followed by a
    // bad one gives 7.
    if (m_progress >= m_progressMax)
        return;
    ++m_progress;
    Animate();
    Refresh();
}

void StarProgressBar::OnBadAnswer()
{
    if (m_progress <= 0)
        return;
    --m_progress;
    Animate();
    Refresh();
}

int StarProgressBar::GetStarCount() const
{
    // With a maximum of 8, a count of 4 gives 0.5 and two stars, and 6 gives 0.75 and three.
    const float r = Ratio();
    if (r >= kThreeStars)
        return 3;
    if (r >= kTwoStars)
        return 2;
    return 1;
}

void StarProgressBar::Animate()
{
    m_fillTween.Kill();
    Image* bar = m_progressBar.get();
    if (!bar)
        return;
    // The tween starts from the fill currently shown, so an answer given during a move continues
    // from there without a jump.
    m_fillTween =
        Tweens::To([bar] { return bar->fillAmount(); }, [bar](float v) { bar->SetFillAmount(v); }, Ratio(), 0.2f)
            .SetEase(Ease::OutQuad)
            .SetTarget(bar);
}

void StarProgressBar::Refresh()
{
    const float r = Ratio();
    // Each star is tested on its own, so both show at three stars, and a bad answer can take one
    // back.
    RefreshStar(m_star3.get(), m_dot3.get(), r >= kThreeStars);
    RefreshStar(m_star2.get(), m_dot2.get(), r >= kTwoStars);
}

void StarProgressBar::RefreshStar(GameObject* star, GameObject* dot, bool reached)
{
    if (reached) {
        if (dot)
            dot->SetActive(false);
        // Only the appearance punches: a star already shown stays still as progress rises.
        if (star && !star->activeSelf()) {
            // Completing a punch cut short puts the scale back at rest before the new one.
            DOKill(star->transform(), true);
            DOPunchScale(star->transform(), glm::vec3(0.3f), 0.45f, 5, 1.0f);
            star->SetActive(true);
        }
    } else {
        // Falling below the threshold hides the star again, so reaching it once more plays the
        // punch anew.
        if (dot)
            dot->SetActive(true);
        if (star)
            star->SetActive(false);
    }
}
