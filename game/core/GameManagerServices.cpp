// The flow controller's services in the running scene: the ad manager, the analytics
// manager and the passport view. Each call is a no-op when its singleton or view is not in
// the scene (a test scene, a build without services), so the flow runs the same without
// them.
#include "game/core/GameManagerServices.h"

#include "engine/scene/Ref.h"
#include "game/core/GameManager.h"
#include "game/core/UIManager.h"
#include "game/meta/PasseportView.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticsManager.h"

namespace {
AnalyticsParams ToAnalytics(const FlowEventParams& params)
{
    AnalyticsParams out;
    for (const auto& [key, value] : params)
        out.Set(key, value);
    return out;
}

class SceneServices final : public GameManagerServices {
public:
    bool IsRewardedReady() override
    {
        const AdManager* ads = AdManager::Instance();
        return ads && ads->IsRewardedReady();
    }
    void ShowRewarded(const std::string& placement, const std::string& detail) override
    {
        if (AdManager* ads = AdManager::Instance())
            ads->ShowRewarded(placement, detail);
    }
    void ShowInterstitial(const std::string& placement) override
    {
        if (AdManager* ads = AdManager::Instance())
            ads->ShowInterstitial(placement);
    }
    // The subscription is tied to the flow controller's life, so a destroyed one is never
    // called; the ad manager subscribed to is kept so the unsubscription never looks it up
    // while the scene is being torn down.
    void SubscribeRewardReceived(GameManager& gm) override
    {
        AdManager* ads = AdManager::Instance();
        if (!ads)
            return;
        ads->OnRewardReceived.Subscribe(&gm, &GameManager::OnRewardReceived);
        m_source = ads;
        m_subscriber = &gm;
    }
    void UnsubscribeRewardReceived(GameManager& gm) override
    {
        if (m_subscriber != &gm)
            return;
        if (AdManager* ads = m_source.get())
            ads->OnRewardReceived.Unsubscribe(&gm, &GameManager::OnRewardReceived);
        m_source.Reset();
        m_subscriber = nullptr;
    }

    void LogEventProgressionStart(const std::string& levelType, const FlowEventParams& extraParams) override
    {
        if (AnalyticsManager* analytics = AnalyticsManager::Instance())
            analytics->LogEventProgressionStart(levelType, ToAnalytics(extraParams));
    }
    void LogEventProgressionComplete(bool success, const FlowEventParams& extraParams) override
    {
        if (AnalyticsManager* analytics = AnalyticsManager::Instance())
            analytics->LogEventProgressionComplete(success, ToAnalytics(extraParams));
    }
    void LogCustomEvent(const std::string& eventName, bool inGame, const FlowEventParams& extraParams) override
    {
        if (AnalyticsManager* analytics = AnalyticsManager::Instance())
            analytics->LogCustomEvent(eventName, inGame, ToAnalytics(extraParams));
    }

    void SetDestinationsVisited() override
    {
        const UIManager* router = UIManager::Instance();
        if (auto* passport = dynamic_cast<PasseportView*>(router ? router->GetView(UIView::PASSEPORT) : nullptr))
            passport->SetDestinationsVisited();
    }

private:
    Ref<AdManager> m_source;
    const GameManager* m_subscriber = nullptr;
};
} // namespace

GameManagerServices& GameManagerServices::Default()
{
    static SceneServices services;
    return services;
}
