// The desktop's voice mixer, without a device: what a voice writes into the buffer for its
// volume, pitch, loop, pause and end. (The mixer is in the desktop's SDL-free library.)
#include <gtest/gtest.h>

#include <vector>

#include "frontends/desktop/sdlfree/AudioMixer.h"

namespace {
// A ramp 0, 0.1, ... 0.7 at `frequency`.
AudioClipPtr Ramp(int frequency = 8)
{
    std::vector<float> s;
    s.reserve(8);
    for (int i = 0; i < 8; ++i)
        s.push_back(0.1f * static_cast<float>(i));
    return AudioClip::FromSamples("ramp", s, frequency);
}

std::vector<float> MixFrames(AudioMixer& mixer, std::size_t frames)
{
    std::vector<float> out(frames * static_cast<std::size_t>(mixer.channels()), 99.0f);
    mixer.Mix(out.data(), frames);
    return out;
}
} // namespace

TEST(DesktopAudioMixer, VoiceEndsAtItsClipEndAndFillsBothChannels)
{
    AudioMixer mixer(8, 2);
    mixer.Play({Ramp(), 0.5f, 1.0f, false, "belt"});
    const std::vector<float> out = MixFrames(mixer, 10);
    for (int f = 0; f < 10; ++f) {
        const float want = f < 8 ? 0.05f * static_cast<float>(f) : 0.0f;
        EXPECT_NEAR(out[f * 2], want, 1e-5f) << f;
        EXPECT_FLOAT_EQ(out[f * 2], out[f * 2 + 1]) << f;
    }
    EXPECT_EQ(mixer.voiceCount(), 0u);
    mixer.Stop(1); // ended already: harmless
}

TEST(DesktopAudioMixer, PitchResamplesAndLoopWraps)
{
    // Twice the clip's rate: every other sample of the ramp; half the rate: halfway values.
    AudioMixer fast(8, 1);
    fast.Play({Ramp(16), 1.0f, 1.0f, true, ""});
    std::vector<float> out = MixFrames(fast, 6);
    const float wantFast[] = {0.0f, 0.2f, 0.4f, 0.6f, 0.0f, 0.2f};
    for (int f = 0; f < 6; ++f)
        EXPECT_NEAR(out[f], wantFast[f], 1e-5f) << f;
    EXPECT_EQ(fast.voiceCount(), 1u);

    AudioMixer slow(8, 1);
    const VoiceId id = slow.Play({Ramp(), 1.0f, 0.5f, false, ""});
    out = MixFrames(slow, 3);
    EXPECT_NEAR(out[1], 0.05f, 1e-5f);
    EXPECT_NEAR(out[2], 0.1f, 1e-5f);
    slow.SetPitch(id, -2.0f); // the source times a negative pitch by its size too
    out = MixFrames(slow, 2);
    EXPECT_NEAR(out[0], 0.15f, 1e-5f);
    EXPECT_NEAR(out[1], 0.35f, 1e-5f);
}

TEST(DesktopAudioMixer, PauseMasterAndVolumeShapeTheMix)
{
    AudioMixer mixer(8, 1);
    const VoiceId a = mixer.Play({Ramp(), 1.0f, 1.0f, true, ""});
    const VoiceId b = mixer.Play({Ramp(), 1.0f, 1.0f, true, ""});
    mixer.SetPaused(a, true);
    std::vector<float> out = MixFrames(mixer, 4);
    EXPECT_NEAR(out[3], 0.3f, 1e-5f); // b alone

    mixer.SetPaused(a, false); // a resumes where it paused, b goes on
    mixer.SetVolume(b, 0.0f);
    out = MixFrames(mixer, 1);
    EXPECT_NEAR(out[0], 0.0f, 1e-5f);
    mixer.SetVolume(b, 1.0f);
    mixer.SetMasterVolume(0.5f);
    out = MixFrames(mixer, 1);
    EXPECT_NEAR(out[0], 0.5f * (0.1f + 0.5f), 1e-5f);

    mixer.SetMasterPaused(true);
    out = MixFrames(mixer, 2);
    EXPECT_EQ(out, std::vector<float>(2, 0.0f));
    mixer.SetMasterVolume(1.0f);
    mixer.SetMasterPaused(false);
    out = MixFrames(mixer, 1); // nothing advanced while paused
    EXPECT_NEAR(out[0], 0.2f + 0.6f, 1e-5f);

    // Loud voices together clip at 1 rather than wrap.
    for (int i = 0; i < 3; ++i)
        mixer.Play({Ramp(), 1.0f, 1.0f, false, ""});
    mixer.Stop(a);
    mixer.Stop(b);
    out = MixFrames(mixer, 8);
    EXPECT_FLOAT_EQ(out[7], 1.0f);
}

TEST(DesktopAudioMixer, SilentClipsAndTheVoiceCap)
{
    AudioMixer mixer(8, 1);
    const VoiceId silent = mixer.Play({AudioClip::Create("pause", 1.0f), 1.0f, 1.0f, false, ""});
    EXPECT_NE(silent, 0u);
    EXPECT_EQ(mixer.voiceCount(), 0u);
    mixer.Play({nullptr, 1.0f, 1.0f, false, ""});
    VoiceId last = 0;
    for (std::size_t i = 0; i < AudioMixer::kMaxVoices + 3; ++i)
        last = mixer.Play({Ramp(), 0.01f, 1.0f, true, ""});
    EXPECT_EQ(mixer.voiceCount(), AudioMixer::kMaxVoices);
    mixer.Stop(last);
    EXPECT_EQ(mixer.voiceCount(), AudioMixer::kMaxVoices - 1);
}
