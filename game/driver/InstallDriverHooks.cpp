// The one list of every subsystem's driver hooks.
#include "game/driver/DriverHooks.h"

namespace DriverHooks {
void InstallEngineHooks();          // prefs, ui, input: EngineDriverHooks.cpp
void InstallCoreHooks();            // state machine: CoreDriverHooks.cpp
void InstallTextHooks();            // translated texts: TextDriverHooks.cpp
void InstallAdHooks();              // simulated ad network: AdDriverHooks.cpp
void InstallFlowHooks();            // flow controller, cameras: FlowDriverHooks.cpp
void InstallFeedbackHooks();        // haptics: FeedbackDriverHooks.cpp
void InstallServicesHooks();        // events, rewarded, adManager: ServicesDriverHooks.cpp
void InstallLevelHooks();           // level counters, stars, object under judgement: LevelDriverHooks.cpp
void InstallMetaHooks();            // rate dialog, contract board, passport: MetaDriverHooks.cpp
void InstallToolkitServicesHooks(); // remote, console, app, notifications, abTest: ToolkitServicesDriverHooks.cpp
void InstallShopHooks();            // customization, shops, back button: ShopDriverHooks.cpp
void InstallPassengerHooks();       // hidden objects, the X-ray lens: PassengerDriverHooks.cpp

void InstallDriverHooks()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    InstallEngineHooks();
    InstallCoreHooks();
    InstallTextHooks();
    InstallAdHooks();
    InstallFlowHooks();
    InstallFeedbackHooks();
    InstallServicesHooks();
    InstallLevelHooks();
    InstallMetaHooks();
    InstallToolkitServicesHooks();
    InstallShopHooks();
    InstallPassengerHooks();
}
} // namespace DriverHooks
