// Driver command of the translation service: `text ID [VALUE]` answers the text of a
// translation id in the language of the run, as a screen would show it.
#include <nlohmann/json.hpp>

#include "game/meta/TranslationManager.h"
#include "game/driver/DriverHooks.h"

namespace DriverHooks {
void InstallTextHooks()
{
    AddCommand("text", "text ID [VALUE...]: the translation of ID (with VALUE as its variable) in the current language",
               [](const Args& args, nlohmann::json& reply) {
                   const std::string& id = Arg(args, 0, "ID");
                   const TranslationManager* manager = TranslationManager::Instance();
                   if (!manager)
                       throw DriverError("the scene has no TranslationManager");
                   const TranslationManager::OutsideLookup outside; // the id is the caller's, not the code's
                   if (args.size() > 1) {
                       // VALUE is the rest of the line, so a text value may hold spaces.
                       std::string value = args[1];
                       for (std::size_t i = 2; i < args.size(); ++i)
                           value += " " + args[i];
                       reply["text"] = manager->GetText(id, std::string_view(value));
                   } else {
                       reply["text"] = manager->GetText(id);
                   }
                   reply["lang"] = manager->RequestedLangCode();
               });
}
} // namespace DriverHooks
