/*
 * Produces smooth, repeatable shake offsets for a camera pose. Advance moves a clock, Sample sums
 * the profile's channels of gradient noise at that time, and Apply adds the results to a state.
 * Offsets depend only on clock, seed, profile and gain, so asking twice without advancing gives
 * the same answer.
 */
#include "engine/camera/CameraNoise.h"

#include <cmath>
#include <cstdint>

#include "engine/scene/Transform.h"

namespace {
// Mixes the bits so that neighbouring integers give unrelated values; the unsigned multiplications
// wrap by design.
uint32_t Hash(int32_t x, uint32_t seed)
{
    uint32_t h = static_cast<uint32_t>(x) * 0x9E3779B1u ^ seed * 0x85EBCA77u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

// One-dimensional gradient (Perlin) noise in about [-1, 1], smooth in x, zero at integers.
float Perlin(double x, uint32_t seed)
{
    const double cell = std::floor(x);
    const int32_t i = static_cast<int32_t>(static_cast<int64_t>(cell));
    const float f = static_cast<float>(x - cell);
    // Maps the low 16 bits to a slope from -1 (0) to 1 (65535).
    auto gradient = [seed](int32_t at) { return static_cast<float>(Hash(at, seed) & 0xFFFF) / 32767.5f - 1.0f; };
    const float a = gradient(i) * f;
    const float b = gradient(i + 1) * (f - 1.0f);
    const float fade = f * f * f * (f * (f * 6.0f - 15.0f) + 10.0f);
    // Halfway between integers fade is 0.5; slopes of 1 and -1 then give a = b = 0.5, and doubling
    // brings that peak to 1.
    return 2.0f * (a + (b - a) * fade);
}

glm::vec3 Sample(const std::vector<NoiseSettings::Channel>& channels, double time, float seed, uint32_t salt)
{
    glm::vec3 out(0.0f);
    for (std::size_t c = 0; c < channels.size(); ++c)
        for (int axis = 0; axis < 3; ++axis) {
            // Every channel and axis gets its own seed, and callers pass different salts for
            // position and rotation, so that they don't move in step.
            const uint32_t s = salt + static_cast<uint32_t>(c * 3 + static_cast<std::size_t>(axis)) * 7919u;
            out[axis] +=
                channels[c].amplitude[axis] * Perlin(time * channels[c].frequency[axis] + seed + 17.31 * axis, s);
        }
    return out;
}

float NextSeed()
{
    // The counter makes seeds follow creation order, so a run that creates its stages in the same
    // order repeats the same noise.
    static uint32_t counter = 0;
    return static_cast<float>(Hash(static_cast<int32_t>(++counter), 0xC0FFEEu) % 1000u) * 0.731f;
}
} // namespace

std::shared_ptr<const NoiseSettings> NoiseSettings::Shake6D()
{
    // Built on the first call and then shared by all callers, which is why it is handed out as
    // const.
    static const auto profile = [] {
        auto p = std::make_shared<NoiseSettings>();
        p->position = {{{0.06f, 0.06f, 0.03f}, {1.9f, 2.3f, 1.7f}}, {{0.02f, 0.02f, 0.01f}, {5.1f, 4.7f, 5.5f}}};
        p->orientation = {{{1.2f, 1.2f, 0.8f}, {2.1f, 1.8f, 2.4f}}, {{0.4f, 0.4f, 0.3f}, {6.3f, 5.9f, 6.7f}}};
        return p;
    }();
    return profile;
}

std::shared_ptr<const NoiseSettings> NoiseSettings::Handheld()
{
    static const auto profile = [] {
        auto p = std::make_shared<NoiseSettings>();
        p->position = {{{0.01f, 0.01f, 0.0f}, {0.3f, 0.35f, 0.0f}}};
        p->orientation = {{{0.6f, 0.5f, 0.2f}, {0.25f, 0.3f, 0.2f}}, {{0.15f, 0.15f, 0.05f}, {0.9f, 1.1f, 0.8f}}};
        return p;
    }();
    return profile;
}

CameraNoise::CameraNoise(NoiseSettingsPtr profile) : m_NoiseProfile(std::move(profile)), m_seed(NextSeed()) {}

// Adding up scaled steps means a new frequency gain changes the speed from now on without making
// the noise jump.
void CameraNoise::Advance(float deltaTime) { m_time += static_cast<double>(deltaTime) * m_FrequencyGain; }

glm::vec3 CameraNoise::PositionOffset() const
{
    if (!m_NoiseProfile || m_AmplitudeGain == 0.0f)
        return glm::vec3(0.0f);
    return Sample(m_NoiseProfile->position, m_time, m_seed, 101u) * m_AmplitudeGain;
}

glm::vec3 CameraNoise::RotationOffset() const
{
    if (!m_NoiseProfile || m_AmplitudeGain == 0.0f)
        return glm::vec3(0.0f);
    return Sample(m_NoiseProfile->orientation, m_time, m_seed, 509u) * m_AmplitudeGain;
}

CameraState CameraNoise::Apply(const CameraState& state) const
{
    CameraState out = state;
    const glm::vec3 p = PositionOffset();
    const glm::vec3 r = RotationOffset();
    // Turning the offset by the state's rotation moves it along the camera's own axes. The
    // unshaken rotation is used here, and normalising below removes rounding drift.
    out.position += state.rotation * p;
    out.rotation = glm::normalize(state.rotation * Math::Euler(r));
    return out;
}
