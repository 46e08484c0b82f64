// Driver fields and commands of the meta screens.
//
// The rate dialog in headless: the native side of com.quorvel.ratebox.EngineRateBox is the
// driver. Its "ShowRateBox" is recorded (the game waits, time scale 0, for an answer) and
// `rate accept|later` sends the answer message the native dialog would send. The desktop
// front end replaces the handler with its own message box.
//
// `state` also gets "board" (the contract board's pages while it is open) and "passport"
// (the visited destinations as the passport lists them, and the new-stamp flag, read
// without storing a default).
#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/AndroidBridge.h"
#include "engine/scene/GameObject.h"
#include "game/core/Contract.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/SaveKeys.h"
#include "game/core/UIManager.h"
#include "game/meta/ContractView.h"
#include "game/meta/PasseportView.h"
#include "game/driver/DriverHooks.h"
#include "game/services/RateboxManager.h"

using nlohmann::json;

namespace DriverHooks {
namespace {
// Keeps the texts of the latest ShowRateBox call in one function-local static, created on first
// use and kept until the process ends. Nothing here empties it once the dialog is answered, so its
// content alone does not mean that a dialog is open; WaitingRateDialog pairs it with Pending for
// that reason.
RateDialogRequest& LastRequest()
{
    static RateDialogRequest request;
    return request;
}

// An index past the end gives an empty text, so a call with fewer than four arguments still fills
// a whole request: with two arguments, indexes 2 and 3 become empty strings.
std::string ArgText(const AndroidBridge::Args& args, std::size_t i)
{
    return i < args.size() ? BridgeValueText(args[i]) : std::string();
}

// The game's own manager decides whether an answer is due, not the recorded request. Without a
// manager in the scene the result is false.
bool Pending()
{
    const RateboxManager* rate = RateboxManager::Instance();
    return rate && rate->IsWaitingForAnswer();
}

} // namespace

// Returns a copy of the recorded request, so a later ShowRateBox does not change what the caller
// holds.
std::optional<RateDialogRequest> WaitingRateDialog()
{
    if (!Pending())
        return std::nullopt;
    return LastRequest();
}

namespace {
// Null stands for every case without an open board: no UIManager, a CONTRACT view that is absent
// or of another type, or a view that is closed. The dynamic_cast of a null pointer stays null, so
// one test covers the first two.
json BoardState()
{
    const UIManager* router = UIManager::Instance();
    const auto* board = dynamic_cast<const ContractView*>(router ? router->GetView(UIView::CONTRACT) : nullptr);
    if (!board || !board->IsOpened())
        return nullptr;
    json pages = json::array();
    for (std::size_t i = 0; i < board->m_contracts.size(); ++i) {
        const Contract* c = board->m_contracts[i];
        // An empty slot still gets an entry, with a null contract and 0 levels. This keeps the
        // position in "pages" equal to the index in m_contracts, which is also the index given to
        // IsVIPPage.
        pages.push_back({{"contract", c ? json(c->fileName) : json(nullptr)},
                         {"levels", c ? static_cast<int>(c->levels.size()) : 0},
                         {"vip", board->IsVIPPage(static_cast<int>(i))}});
    }
    const GameObject* screen = board->m_contractScreen.get();
    // "waiting" is true both when the contract screen is absent and when it exists but is switched
    // off.
    return {{"pages", std::move(pages)},
            {"current", board->m_currentContractIndex},
            {"hasVip", board->m_hasVIP},
            {"interaction", board->interaction},
            {"waiting", !screen || !screen->activeSelf()}};
}

// Unlike the board, the passport does not have to be open: the visited list is read whenever the
// view exists, and is an empty array, not null, when it does not.
json PassportState()
{
    const UIManager* router = UIManager::Instance();
    const auto* passport = dynamic_cast<const PasseportView*>(router ? router->GetView(UIView::PASSEPORT) : nullptr);
    json visited = json::array();
    if (passport)
        for (Destination d : passport->m_destinationsVisited)
            visited.push_back(EnumName(d));
    // The 0 is only the value to assume for a missing key; the flag is true for a stored 1 and
    // false for any other number.
    return {{"visited", std::move(visited)},
            {"newStamp", PlayerPrefs::GetInt(SaveKeys::NewDestinationAnimation, 0) == 1}};
}
} // namespace

void InstallMetaHooks()
{
    AddStateField([](json& state) {
        state["board"] = BoardState();
        state["passport"] = PassportState();
    });

    // The handler only records the four texts, in the field order of RateDialogRequest, and
    // returns an empty value at once. The answer travels separately, through the `rate` command.
    AndroidBridge::RegisterStatic(
        RateboxManager::kNativeClass, RateboxManager::kNativeMethod, [](const AndroidBridge::Args& args) {
            LastRequest() = {ArgText(args, 0), ArgText(args, 1), ArgText(args, 2), ArgText(args, 3)};
            return BridgeValue{};
        });

    AddStateField([](json& state) {
        const std::optional<RateDialogRequest> r = WaitingRateDialog();
        if (!r) {
            state["rateDialog"] = nullptr;
            return;
        }
        state["rateDialog"] = {{"title", r->title}, {"text", r->text}, {"accept", r->accept}, {"later", r->later}};
    });

    AddCommand("rate",
               "rate accept|later|status: answers the rate dialog on screen (the answer arrives at the next "
               "frame), or reports the rating conditions",
               [](const Args& args, json& reply) {
                   const std::string& what = Arg(args, 0, "accept|later|status");
                   RateboxManager* rate = RateboxManager::Instance();
                   // Handled ahead of the Pending check, so the conditions can be read while no
                   // dialog is up. It needs the manager itself and therefore tests for it
                   // separately.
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
                   if (what != "accept" && what != "later")
                       throw DriverError("expected accept, later or status, got '" + what + "'");
                   // Also covers a scene without a manager, since Pending is false then.
                   if (!Pending())
                       throw DriverError("no rate dialog is waiting for an answer");
                   // The message is addressed by object name and method name, so both strings must
                   // match what the game registers. The reply confirms only that the message was
                   // sent; "rateDialog" in the state follows the manager and may still show the
                   // dialog until the answer is handled.
                   AndroidBridge::SendMessage(RateboxManager::kObjectName,
                                              what == "accept" ? "OnRateReceived" : "OnLaterReceived", "");
                   reply["answered"] = what;
               });
}
} // namespace DriverHooks
