#pragma once
// The star bar of a level HUD: the share of good answers decides the level's stars.
//
//   progress   good answers minus bad ones, never below 0 nor above the maximum (the
//              number of objects to judge, set when the HUD opens)
//   stars      r = progress / maximum: 3 stars at r >= 0.75, 2 at r >= 0.5, else 1; a level
//              always yields at least one star
//   look       the filled image "Progress" follows r (0.2 s, out-quadratic); the icons
//              "Star2" / "Star3" replace the dots "Dot2" / "Dot3" once their threshold is
//              reached, with a scale punch the first time they appear
//
// The children are looked up by those names under the bar's object when it is created.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

class GameObject;
class Image;
class RectTransform;

class StarProgressBar : public Component {
public:
    static constexpr float kThreeStars = 0.75f;
    static constexpr float kTwoStars = 0.5f;

    // --- children, found at creation -------------------------------------------------------
    Ref<GameObject> m_star2;
    Ref<GameObject> m_star3;
    Ref<GameObject> m_dot2;
    Ref<GameObject> m_dot3;
    Ref<Image> m_progressBar;
    Ref<RectTransform> m_rectTransform;

    // --- run time --------------------------------------------------------------------------
    int m_progress = 0;
    int m_progressMax = 1;

    void Awake() override;

    void Reset();
    void OnGoodAnswer();
    void OnBadAnswer();
    int GetStarCount() const;
    // A maximum below 1 (a level with nothing to judge) is kept at 1, so the ratio stays a
    // number.
    void SetProgressMax(int max);

    int Progress() const { return m_progress; }
    int ProgressMax() const { return m_progressMax; }
    // progress / maximum, in [0, 1].
    float Ratio() const;

private:
    void Animate();
    void Refresh();
    static void RefreshStar(GameObject* star, GameObject* dot, bool reached);

    Tween m_fillTween;
};
