#pragma once
// The rating prompt: decides when the player may be asked to rate the game and shows the
// platform's rate dialog through the native class com.quorvel.ratebox.EngineRateBox.
//
//   conditions   MustShowRateBox: enabled, not refused for good ("RatingDenied"), fewer
//                dialogs than m_maxDisplayPerSession this launch, not rated (a rated flag
//                is forgotten once the app version differs from the rated one), enough
//                launches, custom events, seconds in this launch and hours since the
//                reference date (install, or the last "later")
//   showing      ShowRateBox: counts the display, stops game time (time scale 0) and calls
//                the native "ShowRateBox"(title, text, accept label, later label); without
//                the native class nothing is shown (the display still counts)
//   answers      the native side sends "OnRateReceived" or "OnLaterReceived" to the scene
//                object named "RateboxManager" (AndroidBridge::SendMessage); both restart
//                game time; rating opens the store page and remembers the version, "later"
//                moves the reference date to now
//   auto-link    with m_enableAutolink, the m_linkedStateCount-th entry into m_linkedState
//                (counted since start or the last dialog) shows the dialog by itself
//
// Stored keys: "ratebox_sessions" (int, launches), "ratebox_lasttime" (string, the
// reference date as UTC text "yyyy-mm-ddThh:mm:ssZ"), "ratebox_hasrated" (int, 1 = rated),
// "ratebox_version" (string, the version rated). A reference date that cannot be read is
// reported and replaced by the current date.
#include <chrono>

#include "engine/core/WallClock.h"
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/scene/Ref.h"
#include "game/core/GameState.h"
#include "game/core/SingletonMB.h"

class SaveManager;
class StateManager;

class RateboxManager : public SingletonMB<RateboxManager> {
public:
    using UtcClock = std::function<std::chrono::system_clock::time_point()>;

    static constexpr const char* kNativeClass = "com.quorvel.ratebox.EngineRateBox";
    static constexpr const char* kNativeMethod = "ShowRateBox";
    // The scene object the native side answers to.
    static constexpr const char* kObjectName = "RateboxManager";
    static constexpr const char* kStorePagePrefix = "market://details?id=";

    // --- settings (scene values) -----------------------------------------------------------
    bool m_enabled = true;
    int m_sessionsBeforeDisplay = 0;
    float m_hoursSinceInstallBeforeDisplay = 0.0f;
    float m_currentSessionTimeInSecondsBeforeDisplay = 0.0f;
    int m_maxDisplayPerSession = 1;
    int m_customEventCountBeforeDisplay = 0;
    bool m_askAgainOnVersionChange = true;
    bool m_enableAutolink = false;
    GameState m_linkedState = GameState::MENU;
    int m_linkedStateCount = 2;
    // The four texts are translation ids (the title and the text get the product name as
    // their one variable).
    bool m_translatedIds = false;
    std::string m_title = "Love %NAME%?";
    std::string m_content = "Please rate us in the Google Play Store.";
    std::string m_labelRateUs = "Rate us";
    std::string m_labelLater = "Not now";
    // Where "now" comes from (UTC); tests set a fixed clock before the scene starts.
    UtcClock m_utcNow = [] { return WallClock::Now(); };

    // --- engine hooks ----------------------------------------------------------------------
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // --- operations ------------------------------------------------------------------------
    bool MustShowRateBox();
    // Shows the dialog when the conditions hold; answers whether it was shown.
    bool ShowRateBox();
    void IncreaseCustomEvent() { ++m_currentEventsCount; }
    std::string GetDisplayConditionsStatus();
    // Native answers.
    void OnRateReceived();
    void OnLaterReceived();

    // --- read access -----------------------------------------------------------------------
    int CurrentSessionsCount() const { return m_currentSessionsCount; }
    int CurrentEventsCount() const { return m_currentEventsCount; }
    int StateCount() const { return m_stateCount; }
    int CurrentSessionDisplayCount() const { return m_currentSessionDisplayCount; }
    const std::string& RateVersion() const { return m_rateVersion; }
    std::chrono::system_clock::time_point Date() const { return m_date; }
    // A dialog was shown and neither answer has come yet (game time is stopped meanwhile).
    bool IsWaitingForAnswer() const { return m_waitingForAnswer; }
    // Hours from the reference date to now.
    double HoursSinceDate() const;

    // UTC date and time as stored ("2024-05-01T10:00:00Z") and back; false when the text
    // is not such a date.
    static std::string FormatUtc(std::chrono::system_clock::time_point t);
    static bool ParseUtc(const std::string& text, std::chrono::system_clock::time_point& out);
    // Years ParseUtc accepts.
    static constexpr int kFirstYear = 1970;
    static constexpr int kLastYear = 2200;

private:
    void OnGameStateChanged(GameState state);
    std::string ParseString(const std::string& text) const;
    std::string Label(const std::string& text) const;
    void StoreNowAsDate();
    // A stored date later than now (the clock was ahead, then set back) becomes now.
    void ForgetFutureDate();

    Ref<SaveManager> m_saved;
    int m_currentSessionsCount = 0;
    std::chrono::system_clock::time_point m_date{};
    int m_currentEventsCount = 0;
    std::string m_rateVersion;
    int m_stateCount = 0;
    int m_currentSessionDisplayCount = 0;
    AndroidJavaClass m_nativeRatebox;
    bool m_waitingForAnswer = false;
    Ref<StateManager> m_stateManager; // subscribed to when auto-linked
    EventHandle m_stateHandle = 0;
};
