#pragma once
// A small scene for the toolkit's tests: a content folder of its own (for the configuration
// asset), the simulated ad network added with explicit settings (so no data-dir file is
// read), the toolkit on a scene object, and an analytics module that records the ad
// reports and can hold the start-up chain.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "game/toolkit/AbstractHelper.h"
#include "game/toolkit/AdTracking.h"
#include "game/toolkit/QuorvelDebug.h"
#include "game/toolkit/QuorvelModules.h"
#include "game/toolkit/QuorvelToolkit.h"
#include "game/toolkit/advertising/AdvertisingHelper.h"
#include "sdk/ads/SimulatedAdNetwork.h"

namespace toolkit_test {
using namespace QuorvelGames;

// Analytics module stand-in: records what the ad wrappers report; with `hold` its start-up
// waits for Release().
class RecordingAnalytics : public AbstractHelper, public AdTracking {
public:
    struct Impression {
        std::string payload, placement, detail;
    };
    void Init(CMP::AbstractCMPManager* cmp) override
    {
        AbstractHelper::Init(cmp);
        ++inits;
        if (!hold)
            NotifyInitSuccess();
    }
    void Release() { NotifyInitSuccess(); }
    void TrackAdRequest(AdvertisingType type, const std::string& adUnit) override
    {
        requests.emplace_back(type, adUnit);
    }
    void TrackAdImpression(const std::string& payload, const std::string& placement, const std::string& detail) override
    {
        impressions.push_back({payload, placement, detail});
    }

    bool hold = false;
    int inits = 0;
    std::vector<std::pair<AdvertisingType, std::string>> requests;
    std::vector<Impression> impressions;
};

inline const char* kUnitsConfig = R"({
  "bannerAdUnitAndroid": "unit-banner",
  "interstitialAdUnitAndroid": "unit-interstitial",
  "rewardedAdUnitAndroid": "unit-rewarded"
})";

// Fast, deterministic network: answers after 0.1 s, full-screen ads closable at once and
// closing themselves 0.5 s later.
inline Ads::AdNetworkSettings FastNetwork()
{
    Ads::AdNetworkSettings s;
    s.loadLatency = 0.1f;
    s.initLatency = 0.1f;
    s.interstitialSeconds = 0.0f;
    s.rewardedSeconds = 0.0f;
    s.autoCloseSeconds = 0.5f;
    s.lateRewardDelay = 1.0f;
    return s;
}

class ToolkitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Time::Reset();
        Time::SetTimeScale(1.0f);
        Screen::Reset();
        QuorvelDebug::ClearSecrets();
        m_savedModules = QuorvelModules();
        m_previousRoot = Resources::ContentRoot();
        static int serial = 0;
        m_root = std::filesystem::temp_directory_path() /
                 ("as-toolkit-test-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        std::filesystem::create_directories(m_root / "resources" / "Quorvel");
        Resources::SetContentRoot(m_root);
        m_logCursor = Log::TotalWritten();
    }
    void TearDown() override
    {
        m_scene.reset();
        QuorvelModules() = m_savedModules;
        Resources::SetContentRoot(m_previousRoot);
        QuorvelDebug::ClearSecrets();
        Time::SetTimeScale(1.0f);
        Screen::Reset();
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }

    void WriteConfig(const std::string& json)
    {
        std::ofstream(m_root / "resources" / "Quorvel" / "QuorvelAdConfig.json") << json;
    }

    // Registers the recording analytics module in the toolkit's registry.
    void UseRecordingAnalytics(bool hold = false)
    {
        m_holdAnalytics = hold;
        QuorvelModules().analytics = [this](const std::vector<Wrappers::AnalyticsWrapperId>&) {
            auto module = std::make_unique<RecordingAnalytics>();
            module->hold = m_holdAnalytics;
            m_analytics = module.get();
            return std::unique_ptr<AbstractHelper>(std::move(module));
        };
    }

    // A fresh scene with the simulated network and a toolkit listing `advertising`.
    QuorvelToolkit* BuildToolkit(std::vector<Wrappers::AdvertisingWrapperId> advertising,
                                 Ads::AdNetworkSettings settings = FastNetwork())
    {
        m_scene = std::make_unique<Scene>();
        m_network = m_scene->AddSystem<Ads::SimulatedAdNetwork>(std::move(settings));
        QuorvelToolkit* toolkit = nullptr;
        {
            Scene::BuildScope build(*m_scene);
            toolkit = m_scene->CreateObject("QuorvelToolkit")->AddComponent<QuorvelToolkit>();
            toolkit->m_advertisingModulesList = std::move(advertising);
        }
        return toolkit;
    }

    // Runs whole frames of 1/60 s for `seconds` of unscaled time.
    void Step(float seconds)
    {
        const int frames = static_cast<int>(std::lround(seconds * 60.0f));
        for (int i = 0; i < frames; ++i)
            m_scene->Frame(1.0f / 60.0f);
    }
    void Frame() { m_scene->Frame(1.0f / 60.0f); }

    // Log lines written since the test began.
    std::vector<LogLine> LogSinceStart() const
    {
        std::size_t cursor = m_logCursor;
        return Log::TakeSince(cursor);
    }
    bool Logged(LogLevel level, const std::string& fragment) const
    {
        for (const LogLine& line : LogSinceStart())
            if (line.level == level && line.text.find(fragment) != std::string::npos)
                return true;
        return false;
    }
    int CountLogged(const std::string& fragment) const
    {
        int n = 0;
        for (const LogLine& line : LogSinceStart())
            n += line.text.find(fragment) != std::string::npos;
        return n;
    }

    std::unique_ptr<Scene> m_scene;
    Ads::SimulatedAdNetwork* m_network = nullptr;
    RecordingAnalytics* m_analytics = nullptr;
    bool m_holdAnalytics = false;

private:
    ModuleBuilders m_savedModules;
    std::filesystem::path m_previousRoot;
    std::filesystem::path m_root;
    std::size_t m_logCursor = 0;
};
} // namespace toolkit_test
