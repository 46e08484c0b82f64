#pragma once
// The app-events service (Facebook-like) as the game's back-end sees it: initialise with a
// completion callback, report an app activation, log named events with parameters.
//
// Answers (the initialisation's completion) come from the frame loop, never inside the
// call that asked. AppEvents::Current() is the current scene's service: a system of that
// type already added to the scene, otherwise the local stand-in, added on first use; none
// without a scene.
#include <functional>
#include <string>

#include "engine/scene/SceneSystem.h"
#include "sdk/analytics/EventParams.h"

namespace AnalyticsSdk {
class AppEvents : public SceneSystem {
public:
    virtual bool IsInitialized() const = 0;
    virtual void Init(std::function<void()> onInitComplete) = 0;
    virtual void ActivateApp() = 0;
    virtual void LogAppEvent(const std::string& name, const EventParams& params) = 0;

    static AppEvents* Current();
};
} // namespace AnalyticsSdk
