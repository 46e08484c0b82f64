#pragma once
// Small scenes for the services' tests: the toolkit test scene (its own content folder, the
// simulated network with explicit settings, the toolkit) plus the state machine, the
// analytics manager with chosen back-ends and the ad manager; the in-memory preference
// store, emptied; the language set to English; and the event log read from the test's
// start.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/StateManager.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticsManager.h"
#include "sdk/analytics/EventLog.h"
#include "game/toolkit/ToolkitTestSupport.h"

namespace services_test {
using AnalyticsSdk::EventLog;
using AnalyticsSdk::RecordedEvent;
using Quorvel::Internal::Analytics::AnalyticsWrapperId;

class ServicesTest : public toolkit_test::ToolkitTest {
protected:
    void SetUp() override
    {
        ToolkitTest::SetUp();
        PlayerPrefs::SetStore(nullptr);
        PlayerPrefs::DeleteAll();
        Application::SetLanguageOverride("en");
        m_eventCursor = EventLog::TotalRecorded();
    }
    void TearDown() override
    {
        ToolkitTest::TearDown();
        Application::SetLanguageOverride("");
        PlayerPrefs::DeleteAll();
    }

    // A fresh scene: the network with `settings`, a toolkit listing `advertising`, then the
    // state machine, the analytics manager with `backEnds` and, with `withAds`, the ad
    // manager. Creation hooks have run; no frame has.
    void BuildServices(std::vector<AnalyticsWrapperId> backEnds, bool withAds,
                       std::vector<QuorvelGames::Wrappers::AdvertisingWrapperId> advertising = {},
                       Ads::AdNetworkSettings settings = toolkit_test::FastNetwork(), bool autotrack = true)
    {
        m_toolkit = BuildToolkit(std::move(advertising), std::move(settings));
        Scene::BuildScope build(*m_scene);
        GameObject* managers = m_scene->CreateObject("Managers");
        m_states = managers->CreateChild("StateManager")->AddComponent<StateManager>();
        m_analyticsManager = managers->CreateChild("AnalyticsManager")->AddComponent<AnalyticsManager>();
        m_analyticsManager->m_wrappersList = std::move(backEnds);
        m_analyticsManager->m_autotrackProgressionEvents = autotrack;
        m_analyticsManager->m_verbose = true;
        if (withAds)
            m_ads = managers->CreateChild("AdManager")->AddComponent<AdManager>();
    }

    // Steps frames until `done` holds or `limit` seconds have passed; answers `done()`.
    bool StepUntil(const std::function<bool()>& done, float limit)
    {
        for (int i = 0, n = static_cast<int>(limit * 60.0f); i < n && !done(); ++i)
            Frame();
        return done();
    }

    // Events recorded since the test began, of `service` (all services when empty).
    std::vector<RecordedEvent> Events(const std::string& service = {}) const
    {
        std::size_t cursor = m_eventCursor;
        std::vector<RecordedEvent> out;
        for (RecordedEvent& e : EventLog::TakeSince(cursor))
            if (service.empty() || e.service == service)
                out.push_back(std::move(e));
        return out;
    }
    std::vector<std::string> EventNames(const std::string& service, const std::string& prefix = {}) const
    {
        std::vector<std::string> names;
        for (const RecordedEvent& e : Events(service))
            if (e.name.rfind(prefix, 0) == 0)
                names.push_back(e.name);
        return names;
    }
    // Starts reading the event log from now.
    void SkipEvents() { m_eventCursor = EventLog::TotalRecorded(); }

    QuorvelGames::QuorvelToolkit* m_toolkit = nullptr;
    StateManager* m_states = nullptr;
    AnalyticsManager* m_analyticsManager = nullptr;
    AdManager* m_ads = nullptr;

private:
    std::size_t m_eventCursor = 0;
};
} // namespace services_test
