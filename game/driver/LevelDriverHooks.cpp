// Driver fields and commands of the level being played: its counters, its stars and the
// object under judgement, so a script or a bot can answer right or wrong on purpose.
#include <nlohmann/json.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "game/core/BagLevelData.h"
#include "game/core/GameManager.h"
#include "game/core/LevelData.h"
#include "game/core/UIManager.h"
#include "game/levels/LevelManager.h"
#include "game/levels/bags/Article.h"
#include "game/levels/bags/LuggagesScanLevelManager.h"
#include "game/levels/bags/ObjectToScan.h"
#include "game/levels/passengers/PassengerLevelManager.h"
#include "game/levels/checkin/LuggageToCheck.h"
#include "game/levels/checkin/LuggagesCheckLevelManager.h"
#include "game/core/LuggageCheckLevelData.h"
#include "game/meta/TranslationManager.h"
#include "game/presentation/LevelGameplayView.h"
#include "game/presentation/StarProgressBar.h"
#include "game/driver/DriverHooks.h"

using nlohmann::json;

namespace DriverHooks {
namespace {
// Null both without a game manager and without an active level, so callers need a single test.
LevelManager* ActiveLevel()
{
    const GameManager* gm = GameManager::Instance();
    return gm ? gm->ActiveLevelManager() : nullptr;
}

// The HUD of the level kind of `level`, or null.
const LevelGameplayView* HudOf(const LevelManager* level)
{
    const UIManager* router = UIManager::Instance();
    if (!router || !level)
        return nullptr;
    // The level's class decides which view to ask for. The outer cast gives null when that view is
    // not a gameplay HUD, so callers must handle null even for a known level kind.
    if (dynamic_cast<const LuggagesScanLevelManager*>(level))
        return dynamic_cast<const LevelGameplayView*>(router->GetView(UIView::LUGGAGES_SCAN));
    if (dynamic_cast<const PassengerLevelManager*>(level))
        return dynamic_cast<const LevelGameplayView*>(router->GetView(UIView::PASSENGERS));
    if (dynamic_cast<const LuggagesCheckLevelManager*>(level))
        return dynamic_cast<const LevelGameplayView*>(router->GetView(UIView::LUGGAGES_CHECK));
    return nullptr;
}

// A check-in suitcase as the driver shows it: what it shows and which rules it breaks (in the
// order their feedbacks play).
void AddSuitcase(json& out, const LuggageCheckLevelData& rules, const LuggageToCheck& luggage)
{
    // Writes into an object the caller has already started. It replaces an "acceptable" that is
    // already there, so in `state` it has to run after InfoJson for the verdict of the check-in
    // rules to be the one shown.
    out["color"] = EnumName(luggage.LuggageColor);
    out["destination"] = EnumName(luggage.LuggageDestination);
    out["weight"] = luggage.Weight;
    const LuggagesCheckLevelManager::Verdict verdict = LuggagesCheckLevelManager::Evaluate(rules, luggage);
    out["brokenRules"] = verdict.Broken();
    out["acceptable"] = verdict.Acceptable();
}

json InfoJson(const JudgedObjectInfo& info)
{
    // Built as an array first, so an object without contents shows [] and not null.
    json contents = json::array();
    for (const JudgedObjectInfo::Content& c : info.contents)
        contents.push_back({{"id", c.id}, {"family", c.family}, {"forbidden", c.forbidden}});
    return {{"name", info.name},
            {"acceptable", info.acceptable},
            {"reasons", info.reasons},
            {"contents", contents},
            {"model", info.model}};
}

// Keeps the order and any duplicates of `values`; an empty list gives [].
template <typename E>
json Names(const std::vector<E>& values)
{
    json out = json::array();
    for (E v : values)
        out.push_back(EnumName(v));
    return out;
}
} // namespace

void InstallLevelHooks()
{
    AddStateField([](json& state) {
        const LevelManager* level = ActiveLevel();
        // Without a level the fields are still written, as nulls and an empty mistake list, so a
        // script can read them without testing for the keys.
        if (!level) {
            state["checked"] = nullptr;
            state["toCheck"] = nullptr;
            state["stars"] = {{"bar", nullptr}, {"progress", nullptr}, {"max", nullptr}, {"result", nullptr}};
            state["current"] = nullptr;
            state["mistakes"] = json::array();
            return;
        }
        state["checked"] = level->m_numberOfObjectsChecked;
        state["toCheck"] = level->NumberToCheck;
        // All four start as null because they come from separate sources: the count from the HUD,
        // the progress from its bar, the result from the level data. A missing source leaves just
        // its own fields null.
        json stars = {{"bar", nullptr}, {"progress", nullptr}, {"max", nullptr}, {"result", nullptr}};
        if (const LevelGameplayView* hud = HudOf(level)) {
            stars["bar"] = hud->GetStarCount();
            if (const StarProgressBar* bar = hud->m_starProgressBar.get()) {
                stars["progress"] = bar->Progress();
                stars["max"] = bar->ProgressMax();
            }
        }
        if (const LevelData* data = level->CurrentLevelData()) {
            // A result of 0 or below is shown as null, and the money follows the same test: result
            // 2 with 150 gives 2 and 150, while result 0 gives null for both, whatever the money
            // holds.
            stars["result"] = data->result > 0 ? json(data->result) : json(nullptr);
            state["resultMoney"] = data->result > 0 ? json(data->resultMoney) : json(nullptr);
        }
        state["stars"] = std::move(stars);
        const std::optional<JudgedObjectInfo> info = level->CurrentObjectInfo();
        state["current"] = info ? InfoJson(*info) : json(nullptr);
        // `info` is required as well as the check-in level: without it "current" is null, and
        // adding suitcase fields would turn that null into an object, making it look as if
        // something were being judged.
        if (const auto* checkIn = dynamic_cast<const LuggagesCheckLevelManager*>(level); checkIn && info)
            if (const LuggageToCheck* luggage = checkIn->CurrentLuggage(); luggage && checkIn->m_luggagesCheckData)
                AddSuitcase(state["current"], *checkIn->m_luggagesCheckData, *luggage);
        json mistakes = json::array();
        const TranslationManager* translations = TranslationManager::Instance();
        // An empty object id becomes null, so a script need not treat "" as a name.
        for (const MistakeReason& m : level->LevelMistakes())
            mistakes.push_back({{"kind", EnumName(m.kind)},
                                {"object", m.objectId.empty() ? json(nullptr) : json(m.objectId)},
                                {"text", MistakeText(m, translations)}});
        state["mistakes"] = std::move(mistakes);
    });

    AddCommand("level", "level: the level in play: its file, its rules and every object of its row with its verdict",
               [](const Args&, json& reply) {
                   // The file and the two counters are answered for every kind of level; then the
                   // class of the level picks one branch, which adds "kind" and its own fields and
                   // returns. A level that matches none of them answers with the common fields
                   // alone.
                   const LevelManager* level = ActiveLevel();
                   if (!level)
                       throw DriverError("no level is active (no day, or no manager for the current level's kind)");
                   const LevelData* data = level->CurrentLevelData();
                   reply["file"] = data ? json(data->fileName) : json(nullptr);
                   reply["checked"] = level->m_numberOfObjectsChecked;
                   reply["toCheck"] = level->NumberToCheck;
                   if (const auto* passengers = dynamic_cast<const PassengerLevelManager*>(level)) {
                       reply["kind"] = "passengers";
                       // Null on a day without a VIP, so an index left in the manager is not
                       // mistaken for a real one.
                       reply["vipIndex"] = passengers->IsVipDay() ? json(passengers->m_vipIndex) : json(nullptr);
                       json queue = json::array();
                       // One rejected item is enough to refuse a passenger: nbValid 3 with
                       // nbRejected 1 is not acceptable, while 0 and 0 is.
                       for (const ObjectsParameters& p : passengers->passengerParameters)
                           queue.push_back({{"name", p.name},
                                            {"nbValid", p.nbValid},
                                            {"nbRejected", p.nbRejected},
                                            {"acceptable", p.nbRejected == 0}});
                       reply["queue"] = std::move(queue);
                       return;
                   }
                   if (const auto* checkIn = dynamic_cast<const LuggagesCheckLevelManager*>(level)) {
                       // Without the level data there are no rules to judge by, so the reply keeps
                       // only the common fields.
                       if (!checkIn->m_luggagesCheckData)
                           return;
                       const LuggageCheckLevelData& rules = *checkIn->m_luggagesCheckData;
                       reply["kind"] = "checkin";
                       // The destination, colour and weight limit are null when their rule is not
                       // in force, which keeps an unused value in the data from reading as a rule.
                       // The two statuses are given regardless.
                       reply["rules"] = {
                           {"destination",
                            rules.HasDestinationRule() ? json(EnumName(rules.levelDestination)) : json(nullptr)},
                           {"destinationStatus", EnumName(rules.destinationStatus)},
                           {"color", rules.HasColorRule() ? json(EnumName(rules.luggagesColor)) : json(nullptr)},
                           {"maxWeight", rules.HasWeightRule() ? json(rules.maxWeight) : json(nullptr)},
                           {"weightStatus", EnumName(rules.weightStatus)}};
                       json row = json::array();
                       for (const Ref<LuggageToCheck>& ref : checkIn->m_luggagesToCheck) {
                           const LuggageToCheck* luggage = ref.get();
                           if (!luggage) {
                               // A suitcase that is gone keeps its place as null, so an index in
                               // "row" still matches the index in the level's own list.
                               row.push_back(nullptr);
                               continue;
                           }
                           // The template's name is preferred to the instance's, which serves only
                           // for an object that was not made from a template.
                           const Template* from = luggage->gameObject()->templateOf();
                           json entry = {{"name", from ? from->name() : luggage->gameObject()->name()}};
                           // Adds the colour, destination, weight and verdict beside the name,
                           // through the same function as "current" in `state`, so both report a
                           // suitcase alike.
                           AddSuitcase(entry, rules, *luggage);
                           row.push_back(std::move(entry));
                       }
                       reply["row"] = std::move(row);
                       return;
                   }
                   const auto* bags = dynamic_cast<const LuggagesScanLevelManager*>(level);
                   if (!bags || !bags->m_bagLevelData)
                       return;
                   const BagLevelData& rules = *bags->m_bagLevelData;
                   reply["kind"] = "bags";
                   // The ids and families go out as names, the same form as the "articles" of each
                   // bag below, so a script can compare them directly.
                   reply["rules"] = {{"idsToReject", Names(rules.m_idsToReject)},
                                     {"familiesToReject", Names(rules.m_familiesToReject)},
                                     {"maxNumberOfArticles", rules.m_maxNumberOfArticles}};
                   json row = json::array();
                   for (const Ref<ObjectToScan>& ref : bags->m_levelObjectsToScan) {
                       const ObjectToScan* object = ref.get();
                       if (!object) {
                           // As with the suitcases, null holds the place of an object that is
                           // gone.
                           row.push_back(nullptr);
                           continue;
                       }
                       const Template* from = object->gameObject()->templateOf();
                       // Collected once and used for both the listed ids and the verdict, so the
                       // two describe the same articles.
                       const std::vector<Article*> articles = LuggagesScanLevelManager::ArticlesOf(*object);
                       json ids = json::array();
                       for (const Article* a : articles)
                           ids.push_back(EnumName(a->ID()));
                       // MustReject answers the opposite question, hence the negation: a bag that
                       // must be rejected has "acceptable" false.
                       row.push_back({{"name", from ? from->name() : object->gameObject()->name()},
                                      {"articles", ids},
                                      {"acceptable", !LuggagesScanLevelManager::MustReject(rules, articles)}});
                   }
                   reply["row"] = std::move(row);
               });
}
} // namespace DriverHooks
