#pragma once
// The game services of the scene: the ad manager and the analytics manager under
// "Managers", with their scene values, and the publisher toolkit's root object
// ("QuorvelToolkit", a root of its own) when the scene does not have one yet: this is the
// one place it is added, and a toolkit already built by another builder is used as it is.
//
// Scene values:
//   AdManager         ads on, no automatic banner, 5 s loading time-out
//   AnalyticsManager  auto-tracking on, verbose, back-ends Facebook, GameAnalytics, engine
//                     analytics, toolkit (in that order)
//   ABTestManager     the progression group, read once the toolkit is ready
//   MobileNotificationManager  OFFLINE_24 after 24 h and OFFLINE_48 after 48 h away, texts
//                     by translation id ("notification_offline_24_title", ...)
//   QuorvelToolkit    analytics wrappers Firebase then Adjust, advertising wrapper Mopub, the
//                     remote-config A/B wrapper with the remote values of
//                     "Quorvel/QuorvelRemoteConfig"
//
// The event log of the analytics stand-ins is appended to <data dir>/events.jsonl from
// here on, beside the preference store (see sdk/analytics/EventLog.h); a scene built while
// no store is open (the in-memory fallback of unit tests) keeps its events in memory only.
class ABTestManager;
class AdManager;
class AnalyticsManager;
class MobileNotificationManager;
class GameObject;
class Scene;
namespace QuorvelGames {
class QuorvelToolkit;
}

struct ServicesScene {
    QuorvelGames::QuorvelToolkit* toolkit = nullptr;
    AdManager* ads = nullptr;
    AnalyticsManager* analytics = nullptr;
    ABTestManager* abTest = nullptr;
    MobileNotificationManager* notifications = nullptr;
};

// Call inside the scene's build, after the state machine and the save store exist.
ServicesScene BuildServicesScene(Scene& scene, GameObject* managers);

// The toolkit's root object with the game's scene values (the one the scene has, when it
// has one), for scenes that bring their own services (the toolkit test scenes).
QuorvelGames::QuorvelToolkit* AddQuorvelToolkit(Scene& scene);
// Appends the analytics event log to <data dir>/events.jsonl (beside the preference store;
// a scene built without one keeps its events in memory only).
void AttachServiceLogs();
