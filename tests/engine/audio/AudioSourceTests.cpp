/*
 * Checks sound playback against a headless back end that journals what it is told, so no audio
 * device is needed. The fixture's AudioSource is driven through scene frames: the source models
 * how far its clip has played, and the tests compare that with the plays, stops and active voices
 * the back end recorded. Further tests need no scene: they parse WAV bytes built in memory and
 * check when a synthesized clip makes its samples. Back end, time scale and master volume are
 * global and are set again around each fixture test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <thread>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;
using Kind = HeadlessAudioBackend::Kind;

// Gives each test a new back end journal and one source on an object named "Beeper", the name that
// appears in the journal and in warnings.
class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Time::Reset();
        Time::SetTimeScale(1.0f);
        Audio::SetBackend(nullptr); // a fresh journal
        m_backend = Audio::Headless();
        m_source = m_scene.CreateObject("Beeper")->AddComponent<AudioSource>();
        // Keeps the source silent until a test asks for sound; the test about disabling turns it
        // on again.
        m_source->SetPlayOnAwake(false);
    }
    // The listener's volume belongs to the whole program, as the time scale does, and one test
    // lowers it to 0.25.
    void TearDown() override
    {
        Time::SetTimeScale(1.0f);
        AudioListener::SetVolume(1.0f);
    }
    void Seconds(float s)
    {
        // Rounds to the nearest frame count, because truncation could lose a frame to float error:
        // 0.45 s is 27 frames and 0.1 s is 6.
        for (int i = 0, n = static_cast<int>(std::lround(s / kFrame)); i < n; ++i)
            m_scene.Frame(kFrame);
    }

    Scene m_scene;
    HeadlessAudioBackend* m_backend = nullptr;
    AudioSource* m_source = nullptr;
};

TEST_F(AudioSourceTest, PlaysForTheClipLengthUnlessLoopingAndTheBackendHearsIt)
{
    ASSERT_NE(m_backend, nullptr);
    m_source->SetClip(AudioClip::Create("Beep", 0.5f));
    m_source->SetVolume(0.8f);
    m_source->Play();
    EXPECT_TRUE(m_source->isPlaying());
    Seconds(0.45f);
    EXPECT_TRUE(m_source->isPlaying());
    // Now 33 frames, 0.55 s, have passed, beyond the 0.5 s of the clip.
    Seconds(0.1f);
    EXPECT_FALSE(m_source->isPlaying());

    ASSERT_EQ(m_backend->Plays().size(), 1u);
    const auto play = m_backend->Plays().front();
    EXPECT_EQ(play.clip, "Beep");
    EXPECT_EQ(play.source, "Beeper");
    EXPECT_FLOAT_EQ(play.value, 0.8f);
    EXPECT_FALSE(play.loop);
    // The test has not called Stop at this point, so the entry must come from the source reaching
    // the end of its clip.
    EXPECT_EQ(m_backend->journal().back().kind, Kind::Stop) << "the voice ends with the modelled clip";
    EXPECT_TRUE(m_backend->activeVoices().empty());

    // Looping: plays on until stopped; time scale 0 holds the clip where it is.
    m_source->SetLoop(true);
    m_source->Play();
    // Four times the clip's length, so a source that ignored the loop flag would have ended long
    // ago.
    Seconds(2.0f);
    EXPECT_TRUE(m_source->isPlaying());
    Time::SetTimeScale(0.0f);
    const float position = m_source->time();
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(m_source->time(), position);
    m_source->Stop();
    EXPECT_FALSE(m_source->isPlaying());
    EXPECT_TRUE(m_backend->activeVoices().empty());
    EXPECT_TRUE(m_backend->Plays().back().loop);
}

TEST_F(AudioSourceTest, OneShotsPauseMuteAndDisabling)
{
    m_source->PlayOneShot(AudioClip::Create("Click", 0.2f), 0.5f);
    m_source->PlayOneShot(AudioClip::Create("Whoosh", 1.0f));
    EXPECT_TRUE(m_source->isPlaying()) << "one-shots count as playing";
    Seconds(0.3f);
    // After 0.3 s the 0.2 s Click is over and Whoosh has 0.7 s left.
    EXPECT_EQ(m_backend->activeVoices().size(), 1u);
    EXPECT_FLOAT_EQ(m_backend->Plays()[0].value, 0.5f);

    m_source->Pause();
    EXPECT_FALSE(m_source->isPlaying());
    Seconds(1.0f);
    m_source->UnPause();
    EXPECT_TRUE(m_source->isPlaying()) << "no time passed while paused";
    // Covers the 0.7 s that Whoosh had left. Had the paused second counted, the source would
    // already have been silent at the check above.
    Seconds(0.8f);
    EXPECT_FALSE(m_source->isPlaying());

    // Muting sends volume 0 and keeps playing; the listener's volume goes to the back end.
    m_source->SetClip(AudioClip::Create("Alarm", 5.0f));
    m_source->SetMute(true);
    m_source->Play();
    EXPECT_FLOAT_EQ(m_backend->Plays().back().value, 0.0f);
    AudioListener::SetVolume(0.25f);
    EXPECT_FLOAT_EQ(m_backend->masterVolume(), 0.25f);

    // Disabling stops; enabling plays again only with playOnAwake.
    m_source->gameObject()->SetActive(false);
    EXPECT_TRUE(m_backend->activeVoices().empty());
    m_source->SetPlayOnAwake(true);
    m_source->gameObject()->SetActive(true);
    EXPECT_TRUE(m_source->isPlaying());

    // A disabled source refuses to play, with a warning.
    const std::size_t plays = m_backend->Plays().size();
    // Disables the component while its object stays active, unlike the deactivation above.
    m_source->SetEnabled(false);
    m_source->Play();
    EXPECT_EQ(m_backend->Plays().size(), plays);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "[AudioSource] Beeper: cannot play while the source is disabled"));
}

// --- WAV clips ---------------------------------------------------------------------------

std::string Le(uint32_t v, int bytes)
{
    std::string s;
    for (int i = 0; i < bytes; ++i)
        s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}

// A RIFF/WAVE file with the given fmt fields and data bytes.
std::string Wav(int format, int channels, uint32_t rate, int bits, const std::string& data, int blockAlign = -1)
{
    // A negative value asks for the matching block size, such as 2 × 16 / 8 = 4 for stereo 16-bit.
    // Passing another number builds a header that contradicts itself.
    if (blockAlign < 0)
        blockAlign = channels * bits / 8;
    std::string fmt =
        Le(format, 2) + Le(channels, 2) + Le(rate, 4) + Le(rate * blockAlign, 4) + Le(blockAlign, 2) + Le(bits, 2);
    std::string body = "WAVE" + std::string("fmt ") + Le(16, 4) + fmt + "data" + Le(data.size(), 4) + data;
    // The outer size counts everything after itself, "WAVE" included. The header takes 44 bytes in
    // all, which the truncation case below depends on.
    return "RIFF" + Le(body.size(), 4) + body;
}

TEST(AudioClipWav, DecodesPcmToMonoAndRejectsWhatItCannotRead)
{
    // Two stereo 16-bit frames: (max, 0) and (min, min) mix to 0.5 and -1.
    const std::string frames = Le(32767, 2) + Le(0, 2) + Le(0x8000, 2) + Le(0x8000, 2);
    std::string error;
    AudioClipPtr clip = AudioClip::ParseWav("Stereo", Wav(1, 2, 8000, 16, frames), error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->frequency(), 8000);
    ASSERT_EQ(clip->samples().size(), 2u);
    EXPECT_NEAR(clip->samples()[0], 0.5f, 1e-3f);
    EXPECT_NEAR(clip->samples()[1], -1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(clip->length(), 2.0f / 8000.0f);

    // Each row pairs a faulty file with a part of the message it must produce. The row cut to 46
    // bytes keeps the 44-byte header and 2 of the 4 data bytes it announces.
    const struct {
        std::string bytes;
        std::string error;
    } bad[] = {
        {"RIFX0000WAVE", "not a RIFF/WAVE file"},
        {Wav(2, 1, 8000, 16, "ab"), "unsupported sample format 2"},
        {Wav(1, 1, 8000, 12, "ab"), "unsupported sample size of 12 bits"},
        {Wav(1, 2, 8000, 16, "abcd", 3), "the block size does not match"},
        {Wav(1, 1, 0, 16, "ab"), "bad channel count or sample rate"},
        {Wav(1, 1, 8000, 16, "abcd").substr(0, 46), "chunk \"data\" runs past the end of the file"},
        {"RIFF" + Le(4, 4) + "WAVE", "no fmt chunk"},
    };
    // `error` is reused from row to row, and no row expects the previous row's text, so a parser
    // that left the old message in place would fail here.
    for (const auto& c : bad) {
        EXPECT_EQ(AudioClip::ParseWav("Bad", c.bytes, error), nullptr) << c.error;
        EXPECT_NE(error.find(c.error), std::string::npos) << "got: " << error;
    }

    // A missing resource is a normal answer: none, and nothing logged.
    const std::size_t before = Log::TotalWritten();
    EXPECT_EQ(AudioClip::Load("Sounds/NoSuchSound"), nullptr);
    EXPECT_EQ(Log::TotalWritten(), before);
}
} // namespace

// A synthesized clip knows its length at once and makes its samples on first use, clamped and
// with non-finite values silenced; threads asking at the same time see the same samples.
TEST(AudioClipSynthesize, SamplesAreMadeOnceOnFirstUse)
{
    // Static, so the generator can count its calls without capturing anything; set to 0 separately
    // because a static keeps its value if the test is repeated in one process.
    static int calls = 0;
    calls = 0;
    // Half a second at 8 samples a second makes 4 samples, at 0, 0.125, 0.25 and 0.375 s. The
    // formula gives -1.5, -0.5, NaN and 1.5, which become -1, -0.5, 0 and 1.
    const AudioClipPtr clip = AudioClip::Synthesize("Ramp", 0.5f, 8, [](float t) {
        ++calls;
        return t == 0.25f ? std::nanf("") : t * 8.0f - 1.5f;
    });
    ASSERT_TRUE(clip);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    EXPECT_TRUE(clip->hasSamples());
    // Neither the length nor hasSamples may run the generator.
    EXPECT_EQ(calls, 0);

    const std::vector<float>* seen[2] = {};
    // Both threads may ask first. Each writes its own slot, and the join comes before either slot
    // is read, so the test itself adds no data race.
    std::thread other([&] { seen[0] = &clip->samples(); });
    seen[1] = &clip->samples();
    other.join();
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(*seen[1], (std::vector<float>{-1.0f, -0.5f, 0.0f, 1.0f}));
    // Four calls for four samples: a second synthesis by the other thread would have made it
    // eight.
    EXPECT_EQ(calls, 4);
    clip->samples();
    EXPECT_EQ(calls, 4);
}
