#pragma once
// What the three toolkit test screens share: the on-screen log (the rich-text label of the
// child "DebugZone", emptied at creation) and the connect button, which starts the toolkit;
// for the advertising screens, following the consent answer and the advertising events
// (FollowToolkit, with each screen's own handlers).
//
// LogMessage writes to the engine log and adds the message to the label, at the end or at
// the top (the capping tester), each followed by "\n". The label keeps the last 60 lines.
#include <string>

#include "engine/scene/Component.h"
#include "game/toolkit/AdvertisingType.h"

class Text;

namespace QuorvelGames {
class AdvertisingHelper;
class AnalyticsHelper;
class QuorvelToolkit;
} // namespace QuorvelGames

namespace QuorvelGames::Sample {
class QuorvelSampleScreen : public Component {
public:
    Text* m_debugField = nullptr;

    void Awake() override;
    void OnDestroy() override;

    void OnConnectButtonClick();
    virtual void OnInitComplete() {}
    void LogMessage(const std::string& message);

    // Shared by the sample and capping screens.
    void OnCMPRequestComplete();
    void OnAskConsentClick();
    void OnCheckStatusClick();

protected:
    using AdHandler = void (QuorvelSampleScreen::*)(AdvertisingType type);
    template <typename Screen>
    static AdHandler Handler(void (Screen::*handler)(AdvertisingType type))
    {
        return static_cast<AdHandler>(handler);
    }
    // The screen's handlers of the advertising events; an event without one is not followed.
    struct AdHandlers {
        AdHandler success = nullptr;
        AdHandler failed = nullptr;
        AdHandler clicked = nullptr;
        AdHandler dismissed = nullptr;
        AdHandler reward = nullptr;
        AdHandler preloaded = nullptr;
        AdHandler blocked = nullptr;
    };

    // The toolkit is ready: follows the consent answer and the advertising events (each once,
    // until the screen is destroyed), then logs "Init Complete".
    void FollowToolkit(const AdHandlers& handlers);

    virtual bool LogAtTop() const { return false; }
    static QuorvelToolkit* Toolkit();
    static AdvertisingHelper* Advertising();
    static AnalyticsHelper* Analytics();
    bool m_subscribedInit = false;
    bool m_subscribedCmp = false;

private:
    void OnToolkitInitComplete() { OnInitComplete(); }
    // Calls `change` with each followed advertising event and its handler.
    template <typename Change>
    void ForEachAdEvent(AdvertisingHelper& ads, Change change) const;
    void UnfollowAds();

    AdvertisingHelper* m_subscribedAds = nullptr;
    AdHandlers m_adHandlers;
};
} // namespace QuorvelGames::Sample
