#pragma once
// The engine's own analytics service as the game and the toolkit see it: the standard
// level events for a level index, custom events, and the address of its data-privacy page.
//
// `params` may be none. The privacy address is answered from the frame loop.
// EngineAnalytics::Current(): the scene's service, else the local stand-in added on first
// use; none without a scene.
#include <functional>
#include <string>

#include "engine/scene/SceneSystem.h"
#include "sdk/analytics/EventParams.h"

namespace AnalyticsSdk {
class EngineAnalytics : public SceneSystem {
public:
    virtual void LevelStart(int levelIndex, const EventParams* params) = 0;
    virtual void LevelComplete(int levelIndex, const EventParams* params) = 0;
    virtual void LevelFail(int levelIndex, const EventParams* params) = 0;
    virtual void CustomEvent(const std::string& name, const EventParams* params) = 0;
    virtual void FetchPrivacyUrl(std::function<void(const std::string& url)> onSuccess,
                                 std::function<void(const std::string& reason)> onFailure) = 0;

    static EngineAnalytics* Current();
};
} // namespace AnalyticsSdk
