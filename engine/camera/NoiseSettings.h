#pragma once
// A noise profile: how a camera wobbles. Each channel is one layer of smooth noise per axis
// with its own amplitude and frequency (Hz); layers add up. Position amplitudes are world
// units along the camera's own axes, orientation amplitudes degrees about them. The gains of
// a camera's noise stage (CameraNoise) scale the whole profile at run time.
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

struct NoiseSettings {
    struct Channel {
        glm::vec3 amplitude{0.0f};
        glm::vec3 frequency{0.0f};
    };
    std::vector<Channel> position;
    std::vector<Channel> orientation;

    // A lively shake on all six axes, meant to be scaled by the gains (hits, impacts).
    static std::shared_ptr<const NoiseSettings> Shake6D();
    // A slow hand-held drift, mostly rotation.
    static std::shared_ptr<const NoiseSettings> Handheld();
};

using NoiseSettingsPtr = std::shared_ptr<const NoiseSettings>;
