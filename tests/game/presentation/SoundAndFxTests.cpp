// The sound-effect table (sources per effect, the drop rule) and the particle table
// (instantiation forms, self-destruction), on the scene's own feedback managers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/Scene.h"
#include "game/presentation/FXManager.h"
#include "game/presentation/SoundManager.h"
#include "game/scene/FeedbackScene.h"
#include "sdk/haptics/Haptics.h"

namespace {
// Length of one simulated frame, in seconds.
constexpr float kFrame = 1.0f / 60.0f;

// Gives each test its own preferences, audio journal, clock and random sequence, since these are
// shared by the whole process.
class FeedbackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PlayerPrefs::SetStore(&m_store);
        Haptics::Reset();
        Audio::SetBackend(nullptr); // a fresh journal
        Time::Reset();
        Time::SetTimeScale(1.0f);
        Random::InitState(11);
        // Taken last, so that Logged starts after whatever the set-up itself wrote.
        m_logCursor = Log::TotalWritten();
    }
    void TearDown() override
    {
        // The scene's objects go while the store is still installed; the store is then unhooked
        // before m_store dies with the fixture.
        m_scene.Clear();
        PlayerPrefs::SetStore(nullptr);
    }
    // Rounds to whole frames, so that a quotient falling just short does not lose one: 0.1 s is 6
    // frames and 0.6 s is 36.
    void Run(float seconds)
    {
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i)
            m_scene.Frame(kFrame);
    }
    bool Logged(LogLevel level, const std::string& text)
    {
        for (const LogLine& line : Log::TakeSince(m_logCursor))
            if (line.level == level && line.text.find(text) != std::string::npos)
                return true;
        return false;
    }

    PrefsStore m_store;
    Scene m_scene;
    std::size_t m_logCursor = 0;
};

// Counts the starts of a clip noted in the journal since SetUp, including those that are over. A
// dropped sound leaves no entry, which is how the tests see the drop.
std::size_t PlaysOf(const std::string& clip)
{
    std::size_t n = 0;
    for (const auto& play : Audio::Headless()->Plays())
        if (play.clip == clip)
            ++n;
    return n;
}
} // namespace

TEST_F(FeedbackTest, ASoundIsDroppedWhenEverySourceOfItsEffectPlays)
{
    SoundManager* sounds = nullptr;
    {
        Scene::BuildScope build(m_scene);
        sounds = m_scene.CreateObject("SoundManager")->AddComponent<SoundManager>();
        // The list is filled after AddComponent but inside the build scope; what is made from it
        // is checked once the scope has closed.
        sounds->m_soundList = {
            {SoundId{7}, AudioClip::Create("Ding", 0.5f), 0.5f, 2, false},
            {SoundId{9}, AudioClip::Create("Hum", 0.5f), 1.0f, 1, true},
            {SoundId{7}, AudioClip::Create("Other", 0.5f), 1.0f, 4, false}, // listed twice
        };
    }
    EXPECT_TRUE(Logged(LogLevel::Warning, "SoundAsset 7 is listed twice"));
    // Three rows but two ids. The first row for 7 wins: its object has 2 sources below, not the 4
    // of the repeated row.
    ASSERT_EQ(sounds->m_audioSources.size(), 2u);
    GameObject* dings = sounds->m_audioSources.at(SoundId{7}).get();
    ASSERT_NE(dings, nullptr);
    EXPECT_EQ(dings->name(), "7");
    EXPECT_EQ(dings->parent(), sounds->gameObject());
    EXPECT_EQ(dings->GetComponents<AudioSource>().size(), 2u);
    EXPECT_TRUE(Audio::Headless()->Plays().empty()) << "no source plays on start";

    sounds->PlaySound(SoundId{7});
    sounds->PlaySound(SoundId{7}, 0.5f);
    sounds->PlaySound(SoundId{7});
    EXPECT_EQ(PlaysOf("Ding"), 2u) << "the third is dropped: both sources play";
    // Row 7 has volume 0.5. Without a volume in the call it plays at 0.5, and with 0.5 in the call
    // at 0.5 × 0.5 = 0.25.
    EXPECT_FLOAT_EQ(Audio::Headless()->Plays()[0].value, 0.5f);
    EXPECT_FLOAT_EQ(Audio::Headless()->Plays()[1].value, 0.25f) << "asset volume × the call's";

    // The clips last 0.5 s, so both sources are free again and the next call is the third play in
    // the journal.
    Run(0.6f); // both clips are over
    sounds->PlaySound(SoundId{7});
    EXPECT_EQ(PlaysOf("Ding"), 3u);

    sounds->PlaySound(SoundId{9});
    EXPECT_TRUE(Audio::Headless()->Plays().back().loop);
    // Twice the clip's length: a looping sound does not run out, so the silence checked next is
    // due to StopSound.
    Run(1.0f);
    sounds->StopSound(SoundId{9});
    for (AudioSource* source : sounds->m_audioSources.at(SoundId{9})->GetComponents<AudioSource>())
        EXPECT_FALSE(source->isPlaying());

    // An id without a row gives a warning and nothing worse.
    sounds->PlaySound(SoundId{3});
    EXPECT_TRUE(Logged(LogLevel::Warning, "SoundAsset 3 not registered"));
}

TEST_F(FeedbackTest, SceneTableSynthesisesEveryEffect)
{
    FeedbackScene feedback;
    {
        Scene::BuildScope build(m_scene);
        feedback = BuildFeedbackScene(m_scene, m_scene.CreateObject("Managers"));
    }
    for (SoundId id : {SceneSounds::AnswerRight, SceneSounds::AnswerWrong, SceneSounds::BeltHum, SceneSounds::Stamp,
                       SceneSounds::Coins}) {
        // Checked first because at() throws for a missing id.
        ASSERT_TRUE(feedback.sounds->m_audioSources.contains(id));
        const AudioSource* source = feedback.sounds->m_audioSources.at(id)->GetComponent<AudioSource>();
        ASSERT_NE(source->clip(), nullptr);
        EXPECT_TRUE(source->clip()->hasSamples()) << source->clip()->name();
        // The largest swing in either direction; a clip of zeros or near silence would fail.
        float peak = 0.0f;
        for (float s : source->clip()->samples())
            peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.1f) << source->clip()->name() << " is audible";
        EXPECT_LE(source->clip()->length(), 1.0f);
    }
    EXPECT_TRUE(feedback.sounds->m_audioSources.at(SceneSounds::BeltHum)->GetComponent<AudioSource>()->loop());
}

TEST_F(FeedbackTest, ParticlesAreCreatedByIdAndSelfDestructOnceOver)
{
    FeedbackScene feedback;
    GameObject* holder = nullptr;
    {
        Scene::BuildScope build(m_scene);
        feedback = BuildFeedbackScene(m_scene, m_scene.CreateObject("Managers"));
        holder = m_scene.CreateObject("Holder");
        // Moved and scaled so that local and world values differ: the local point (0, 1, 0) lies
        // at (10, 3, 0) in the world.
        holder->transform()->SetPosition({10.0f, 0.0f, 0.0f});
        holder->transform()->SetLocalScale(glm::vec3(3.0f));
    }
    FXManager* fx = feedback.fx;
    // Compares addresses: the table hands out the shared template itself, not a copy.
    EXPECT_EQ(fx->GetParticleTemplate(ParticleId::FIREWORK), &ConfettiBurstTemplate());
    EXPECT_EQ(fx->GetParticleTemplate(ParticleId::EXPLOSION), &DustPuffTemplate());

    // Without a parent given, the position is in world space and the copy goes under the manager's
    // own object.
    ParticleSystem* confetti = fx->CreateParticle(ParticleId::FIREWORK, glm::vec3(1.0f, 2.0f, 3.0f), true);
    ASSERT_NE(confetti, nullptr);
    EXPECT_EQ(confetti->gameObject()->parent(), fx->gameObject());
    EXPECT_EQ(confetti->transform()->position(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(confetti->isPlaying());
    // The raw pointer dangles once the confetti removes itself, so its end is read through this
    // Ref.
    Ref<GameObject> confettiObject(confetti->gameObject());

    // With a parent given, the position is local to it. The copy keeps a local scale of 1 and so
    // takes on the holder's scale of 3.
    ParticleSystem* puff =
        fx->CreateParticle(ParticleId::EXPLOSION, holder->transform(), glm::vec3(0.0f, 1.0f, 0.0f), false);
    ASSERT_NE(puff, nullptr);
    EXPECT_EQ(puff->gameObject()->parent(), holder);
    EXPECT_EQ(puff->transform()->localPosition(), glm::vec3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(puff->transform()->localScale(), glm::vec3(1.0f));
    Ref<GameObject> puffObject(puff->gameObject());

    Run(0.1f);
    EXPECT_GT(confetti->particleCount(), 0);
    Run(3.0f);
    EXPECT_FALSE(confettiObject) << "the confetti stopped by itself and removed itself";
    // Has to be an ASSERT, because the next line uses the raw pointer, which is valid only while
    // the object lives.
    ASSERT_TRUE(puffObject) << "without selfDestruct the copy stays";
    EXPECT_FALSE(puff->IsAlive());

    // Every offered template stops by itself, so any may self-destruct.
    for (const Template* source : {&ConfettiBurstTemplate(), &SparkleTemplate(), &DustPuffTemplate()}) {
        // Replaces the whole table with one row, so the same id yields each template in turn.
        fx->m_particlesList = {{ParticleId::EXPLOSION, source}};
        Ref<GameObject> copy(fx->CreateParticle(ParticleId::EXPLOSION, glm::vec3(0.0f), true)->gameObject());
        Run(3.0f);
        EXPECT_FALSE(copy) << source->name();
    }

    fx->m_particlesList.clear();
    // With no row for the id, both calls return null, so callers must check before using the
    // result.
    EXPECT_EQ(fx->CreateParticle(ParticleId::FIREWORK, glm::vec3(0.0f), true), nullptr);
    EXPECT_EQ(fx->GetParticleTemplate(ParticleId::FIREWORK), nullptr);
}
