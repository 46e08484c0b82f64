// The rate dialog in headless: the native side of com.quorvel.ratebox.EngineRateBox is the
// driver. Its "ShowRateBox" is recorded (the game waits, time scale 0, for an answer) and
// `rate accept|later` sends the answer message the native dialog would send. The desktop
// front end replaces the handler with its own message box.
#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/AndroidBridge.h"
#include "game/scene/DriverHooks.h"
#include "game/services/RateboxManager.h"

using nlohmann::json;

namespace DriverHooks {
namespace {
// The texts of the latest ShowRateBox call, in the order the game passes them as arguments 0 to 3.
struct RateRequest {
    std::string title, text, accept, later;
};

// One record for the whole process: the bridge handler overwrites it and the state field reads it.
// It keeps the old texts after an answer, so readers must ask Pending() first.
RateRequest& LastRequest()
{
    static RateRequest request;
    return request;
}

// A missing argument reads as an empty string, so a call with two arguments fills title and text
// and leaves the other two empty.
std::string ArgText(const AndroidBridge::Args& args, std::size_t i)
{
    return i < args.size() ? BridgeValueText(args[i]) : std::string();
}

// The manager's own waiting flag decides, not the recorded request. Without a manager in the scene
// the answer is false.
bool Pending()
{
    const RateboxManager* rate = RateboxManager::Instance();
    return rate && rate->IsWaitingForAnswer();
}
} // namespace

void InstallRateHooks()
{
    // The handler only records and returns an empty value at once; the answer comes later, from
    // the rate command.
    AndroidBridge::RegisterStatic(RateboxManager::kNativeClass, RateboxManager::kNativeMethod,
                                  [](const AndroidBridge::Args& args) {
                                      LastRequest() = {ArgText(args, 0), ArgText(args, 1), ArgText(args, 2), ArgText(args, 3)};
                                      return BridgeValue{};
                                  });

    // The key is written in both cases, null when nothing waits, so a script can test it without
    // checking that it exists.
    AddStateField([](json& state) {
        if (!Pending()) {
            state["rateDialog"] = nullptr;
            return;
        }
        const RateRequest& r = LastRequest();
        state["rateDialog"] = {{"title", r.title}, {"text", r.text}, {"accept", r.accept}, {"later", r.later}};
    });

    AddCommand("rate", "rate accept|later|status: answers the rate dialog on screen (the answer arrives at the next "
                       "frame), or reports the rating conditions",
               [](const Args& args, json& reply) {
                   const std::string& what = Arg(args, 0, "accept|later|status");
                   RateboxManager* rate = RateboxManager::Instance();
                   if (what == "status") {
                       if (!rate)
                           throw DriverError("the scene has no RateboxManager");
                       reply["pending"] = rate->IsWaitingForAnswer();
                       reply["mustShow"] = rate->MustShowRateBox();
                       reply["sessions"] = rate->CurrentSessionsCount();
                       reply["displays"] = rate->CurrentSessionDisplayCount();
                       reply["conditions"] = rate->GetDisplayConditionsStatus();
                       return;
                   }
                   // The word is checked before the dialog, so a typo is reported as such even
                   // when no dialog is up.
                   if (what != "accept" && what != "later")
                       throw DriverError("expected accept, later or status, got '" + what + "'");
                   if (!Pending())
                       throw DriverError("no rate dialog is waiting for an answer");
                   // The message is addressed by object name, so the manager's object must carry
                   // kObjectName.
                   AndroidBridge::SendMessage(RateboxManager::kObjectName,
                                              what == "accept" ? "OnRateReceived" : "OnLaterReceived", "");
                   reply["answered"] = what;
               });
}
} // namespace DriverHooks
