/*
 * Checks a feedback player that runs a flicker and a scale punch side by side. SetUp configures
 * both feedbacks without targets; each test supplies the targets, starts play and steps frames.
 * Whether play ends by running out, by a stop or by the player's destruction, the target must be
 * back in its resting state. A target destroyed during play is passed over.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/fx/FeedbackPlayer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

class FeedbackPlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Time::Reset();
        Time::SetTimeScale(1.0f);
        m_article = m_scene.CreateObject("Article");
        // A resting scale other than 1 shows whether the punch returns to the target's own size.
        m_article->transform()->SetLocalScale({2, 2, 2});
        m_renderer = m_article->AddComponent<MeshRenderer>();
        m_renderer->SetSharedMaterial(Material::Create("Standard", "Article"));
        m_renderer->material()->SetColor(Color::Blue());

        // The wrong-object highlight: 2 flickers and a punch, both over 1 s.
        m_player = m_scene.CreateObject("WrongArticleFeedback")->AddComponent<FeedbackPlayer>();
        m_flicker = m_player->AddFeedback<FlickerFeedback>();
        m_flicker->duration = 1.0f;
        // Two cycles in 1 s: red from 0 to 0.25 s, the original colour up to 0.5 s, then the same
        // again.
        m_flicker->cycles = 2;
        m_flicker->flickerColor = Color::Red();
        m_punch = m_player->AddFeedback<ScalePunchFeedback>();
        m_punch->duration = 1.0f;
        m_punch->amplitude = 0.5f;
    }

    void Seconds(float s)
    {
        for (int i = 0, n = static_cast<int>(std::lround(s / kFrame)); i < n; ++i)
            m_scene.Frame(kFrame);
    }
    Color ArticleColor() const { return m_renderer->material()->color(); }
    float ArticleScale() const { return m_article->transform()->localScale().x; }

    Scene m_scene;
    GameObject* m_article = nullptr;
    MeshRenderer* m_renderer = nullptr;
    FeedbackPlayer* m_player = nullptr;
    FlickerFeedback* m_flicker = nullptr;
    ScalePunchFeedback* m_punch = nullptr;
};

TEST_F(FeedbackPlayerTest, FlickersTheRendererPunchesTheScaleAndRestoresBoth)
{
    m_flicker->SetRenderer(m_renderer);
    m_punch->SetTarget(m_article->transform());
    m_punch->SetMultiplier(m_article->transform()->localScale());
    int completions = 0;
    m_player->OnComplete.Subscribe([&] { ++completions; });
    m_player->Initialization();
    m_player->PlayFeedbacks();

    EXPECT_EQ(ArticleColor(), Color::Red()) << "shown at once";
    EXPECT_TRUE(m_player->IsPlaying());
    Seconds(0.3f); // second half of the first cycle
    EXPECT_EQ(ArticleColor(), Color::Blue());
    Seconds(0.2f); // the punch peaks half way
    // Rest scale 2 plus amplitude 0.5 times the multiplier 2 gives 3.
    EXPECT_NEAR(ArticleScale(), 2.0f * 1.5f, 0.01f);
    Seconds(0.05f);
    EXPECT_EQ(ArticleColor(), Color::Red());
    // Reaches 1.05 s, past the end of both feedbacks.
    Seconds(0.5f);
    EXPECT_FALSE(m_player->IsPlaying());
    EXPECT_EQ(ArticleColor(), Color::Blue());
    EXPECT_FLOAT_EQ(ArticleScale(), 2.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(FeedbackPlayerTest, EnabledModeAndStoppingMidwayLeaveTheTargetAtRest)
{
    m_flicker->mode = FlickerFeedback::Mode::Enabled;
    m_flicker->SetRenderer(m_renderer);
    m_punch->SetTarget(m_article->transform()); // multiplier: the scale at the start
    m_player->PlayFeedbacks();
    // In this mode the flicker phase hides the renderer, where the colour mode would show the
    // flicker colour.
    EXPECT_FALSE(m_renderer->enabled());
    Seconds(0.4f);
    EXPECT_TRUE(m_renderer->enabled());
    EXPECT_GT(ArticleScale(), 2.0f);

    m_player->StopFeedbacks();
    // Stopping restores both at once, with no frame in between.
    EXPECT_FALSE(m_player->IsPlaying());
    EXPECT_TRUE(m_renderer->enabled());
    EXPECT_FLOAT_EQ(ArticleScale(), 2.0f);

    // Destroying the player mid-play (the game destroys it 1 s after playing) restores too.
    m_player->PlayFeedbacks();
    ASSERT_FALSE(m_renderer->enabled());
    Destroy(m_player->gameObject());
    // Destroy is carried out during this frame, and the player's removal puts the target back.
    m_scene.Frame(kFrame);
    EXPECT_TRUE(m_renderer->enabled());
    EXPECT_FLOAT_EQ(ArticleScale(), 2.0f);
}

TEST_F(FeedbackPlayerTest, DestroyedTargetsAreIgnoredAndDelaysAreKept)
{
    Color seen = Color::White();
    m_flicker->SetColorTarget([&] { return seen; }, [&](const Color& c) { seen = c; });
    m_flicker->delay = 0.5f;
    m_punch->SetTarget(m_article->transform());
    m_player->PlayFeedbacks();
    EXPECT_EQ(seen, Color::White()) << "the flicker waits for its delay";
    Destroy(m_article);
    // 0.6 s is 0.1 s into the delayed flicker, which ends at 0.5 + 1 = 1.5 s, before the 1.6 s
    // reached below. The punch has lost its target by then and must not keep the player from
    // finishing.
    Seconds(0.6f);
    EXPECT_EQ(seen, Color::Red());
    Seconds(1.0f);
    EXPECT_EQ(seen, Color::White());
    EXPECT_FALSE(m_player->IsPlaying());
}
} // namespace
