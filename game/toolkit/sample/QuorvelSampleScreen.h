#pragma once
// What the three toolkit test screens share: the on-screen log (the rich-text label of the
// child "DebugZone", emptied at creation) and the connect button, which starts the toolkit.
//
// LogMessage writes to the engine log and adds the message to the label, at the end or at
// the top (the capping tester), each followed by "\n". The label keeps the last 60 lines.
#include <string>

#include "engine/scene/Component.h"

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
    virtual bool LogAtTop() const { return false; }
    virtual void Unsubscribe() {}
    static QuorvelToolkit* Toolkit();
    static AdvertisingHelper* Advertising();
    static AnalyticsHelper* Analytics();
    bool m_subscribedInit = false;
    bool m_subscribedCmp = false;

private:
    void OnToolkitInitComplete() { OnInitComplete(); }
};
} // namespace QuorvelGames::Sample
