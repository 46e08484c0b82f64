// Driver access to the haptics the game played (`haptics`).
#include <nlohmann/json.hpp>

#include "game/driver/DriverHooks.h"
#include "sdk/haptics/Haptics.h"

namespace DriverHooks {
namespace {
using nlohmann::json;

// Fields that do not apply to a kind are left out, not set to null: "intensity" and "sharpness"
// come with continuous and transient haptics, "duration" with continuous ones alone. A reader must
// test for the key.
json RecordJson(const Haptics::HapticRecord& r)
{
    json out = {{"type", r.Name()}, {"time", r.time}, {"frame", r.frame}};
    if (r.kind == Haptics::HapticKind::Continuous || r.kind == Haptics::HapticKind::Transient) {
        out["intensity"] = r.intensity;
        out["sharpness"] = r.sharpness;
    }
    if (r.kind == Haptics::HapticKind::Continuous)
        out["duration"] = r.duration;
    return out;
}
} // namespace

void InstallFeedbackHooks()
{
    AddCommand("haptics", "haptics: the haptics played since the previous `haptics`, each {type, time, frame}",
               [](const Args& args, json& reply) {
                   if (!args.empty())
                       throw DriverError("haptics takes no arguments, got '" + args[0] + "'");
                   Haptics::RecordingHapticsBackend* recording = Haptics::Recording();
                   if (!recording)
                       throw DriverError("the haptics back end of this game does not record");
                   // Static so that the position in the recording lasts from one call to the next.
                   // There is one position for the whole process, so two readers of `haptics`
                   // would take records from each other.
                   static std::size_t cursor = 0;
                   // An array from the start, so that no new haptics answers [].
                   json list = json::array();
                   for (const Haptics::HapticRecord& r : recording->TakeSince(cursor))
                       list.push_back(RecordJson(r));
                   reply["haptics"] = std::move(list);
                   reply["active"] = Haptics::HapticsActive();
               });
}
} // namespace DriverHooks
