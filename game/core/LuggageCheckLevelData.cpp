/*
 * Turns the JSON of a check-in level into a LuggageCheckLevelData and refuses content that could
 * not be played. Loading runs in two passes: the fields and suitcases are read first, then the
 * finished level is checked against the game's destinations and suitcase colours. The second pass
 * needs the rules and the suitcases together, because whether a suitcase can be given a
 * destination or colour depends on the rule it must meet or break. Either catalogue may be null in
 * the context, and its checks are then skipped. The loader is reached through the registry, under
 * the class name registered at the end.
 */
#include "game/core/LuggageCheckLevelData.h"

#include "game/core/ContentJson.h"
#include "game/core/DestinationData.h"
#include "game/core/LevelKindRegistry.h"
#include "game/core/LuggagesCheckData.h"

namespace {
using namespace ContentJson;

// The lightest weight a suitcase is given.
constexpr int kLightestWeight = 1;
// Upper bound accepted for maxWeight, in kilograms; 1000 itself passes.
constexpr int kHeaviestLimit = 1000;

// Reads one suitcase that is not null. Every field may be left out: an empty object gives an
// unnamed suitcase of random colour that satisfies the destination and weight rules.
LuggageData ReadLuggage(const JsonReader& entry)
{
    RequireObject(entry, "LuggageData",
                  {"name", "correctDestination", "randomColor", "color", "hasCorrectWeight", "isCorrectSize"});
    LuggageData d;
    if (entry.Has("name"))
        d.name = ReadString(entry, "name", true);
    d.correctDestination = ReadBool(entry, "correctDestination", true);
    d.randomColor = ReadBool(entry, "randomColor", true);
    // A colour that is present is checked here even when randomColor is true and it will not be
    // used. Whether the colour list contains it is tested later, and only for suitcases of fixed
    // colour. Without the field, the struct's default YELLOW stays.
    if (entry.Has("color")) {
        const JsonReader color = entry.At("color");
        d.color = ReadEnum<LuggagesColors>(color, "LuggagesColors");
        // NONE is a legal enum name, so ReadEnum lets it through, but it means "no rule" and
        // cannot be painted on a suitcase.
        if (d.color == LuggagesColors::NONE)
            color.Fail("expected a suitcase colour (NONE is not one)");
    }
    d.hasCorrectWeight = ReadBool(entry, "hasCorrectWeight", true);
    d.isCorrectSize = ReadBool(entry, "isCorrectSize", true);
    return d;
}

// A linear search by destination value; an empty list contains nothing, so it gives false.
bool Listed(const std::vector<DestinationData>& list, Destination dest)
{
    for (const DestinationData& d : list)
        if (d.destination == dest)
            return true;
    return false;
}

// Returns a complete level or leaves by an error raised through the reader, so callers never
// receive a half-checked one. The unique_ptr frees the partial level when an error is thrown.
std::unique_ptr<LevelData> LoadLuggageCheckLevel(const JsonReader& json, const LevelLoadContext& context)
{
    RequireObject(json, "LuggageCheckLevelData",
                  {"type", "levelDestination", "destinationStatus", "luggagesColor", "colorStatus", "maxWeight",
                   "weightStatus", "maxSize", "luggagesList"});
    auto level = std::make_unique<LuggageCheckLevelData>();
    // The enum fields are read only when present, so an absent one keeps the default of the class:
    // no destination or colour rule, ACCEPT, and MORE_THAN.
    if (json.Has("levelDestination"))
        level->levelDestination = ReadEnum<Destination>(json.At("levelDestination"), "Destination");
    if (json.Has("destinationStatus"))
        level->destinationStatus = ReadEnum<ObjectiveStatus>(json.At("destinationStatus"), "ObjectiveStatus");
    if (json.Has("luggagesColor"))
        level->luggagesColor = ReadEnum<LuggagesColors>(json.At("luggagesColor"), "LuggagesColors");
    if (json.Has("colorStatus"))
        level->colorStatus = ReadEnum<ObjectiveStatus>(json.At("colorStatus"), "ObjectiveStatus");
    // 0 switches the weight rule off and is also the default, so leaving the field out means no
    // rule.
    level->maxWeight = ReadInt(json, "maxWeight", 0, NumberRange::Between(0, kHeaviestLimit));
    // The smallest usable limit is 2: a suitcase can then weigh 1 and be below it. With a limit of
    // 1, nothing lighter exists to draw for a suitcase on the wrong side. The test comes before
    // weightStatus is read and applies to both of its values.
    if (level->maxWeight == kLightestWeight)
        json.At("maxWeight")
            .Fail("expected 0 (no weight rule) or a limit of at least 2 kg (a limit of 1 kg leaves "
                  "no weight below it)");
    if (json.Has("weightStatus"))
        level->weightStatus = ReadEnum<WeightStatus>(json.At("weightStatus"), "WeightStatus");
    level->maxSize = ReadInt(json, "maxSize", 0, NumberRange::AtLeast(0));

    const JsonReader list = json.At("luggagesList");
    const std::size_t n = list.Size();
    int suitcases = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const JsonReader entry = list.At(i);
        if (entry.value().is_null()) {
            // The gap is stored rather than dropped, so that luggagesList[i] and list.At(i) keep
            // naming the same entry. The checks below index both with one i, and would blame the
            // wrong suitcase if the two lists drifted apart.
            level->luggagesList.emplace_back(std::nullopt);
            continue;
        }
        level->luggagesList.emplace_back(ReadLuggage(entry));
        ++suitcases;
    }
    // Counts real suitcases, not entries: [null, null] has a size of 2 but 0 suitcases, and is
    // refused just like an empty list.
    if (suitcases == 0)
        list.Fail("expected at least one suitcase (null entries are gaps and do not count)");

    // The destination rule: its city must be one of the game's, and a suitcase that must go
    // elsewhere needs another city to go to.
    if (level->HasDestinationRule() && context.destinations) {
        const std::vector<DestinationData>& destinations = *context.destinations;
        // This must come before the loop below. Once the rule's destination is known to be in the
        // list, a list of fewer than 2 entries can hold nothing but that destination.
        if (!Listed(destinations, level->levelDestination))
            json.At("levelDestination")
                .Fail("expected NONE or a destination of game.json's destinationsList (" +
                      EnumName(level->levelDestination) + " is not in it)");
        for (std::size_t i = 0; i < n; ++i) {
            const std::optional<LuggageData>& d = level->luggagesList[i];
            // Example: with the rule ACCEPT and correctDestination false, the suitcase must go
            // elsewhere, so a list of one destination fails here, while two pass. With REJECT it
            // is the suitcase with correctDestination true that needs another city. The size is
            // tested inside the loop so that the error points at the suitcase concerned, and a
            // level whose suitcases all go to the one city still loads.
            if (d && level->NeedsOtherDestination(*d) && destinations.size() < 2)
                list.At(i).Fail("expected a suitcase that can be given a destination: it must go elsewhere than " +
                                EnumName(level->levelDestination) + ", and the game has no other destination");
        }
    }

    // The colours: a named colour must be in the colour list, and a suitcase of random colour
    // needs a colour other than the rule's to be drawn.
    if (const LuggagesCheckData* colors = context.luggageColors) {
        if (level->HasColorRule() && !colors->Has(level->luggagesColor))
            json.At("luggagesColor")
                .Fail("expected NONE or a colour of data/luggage_colors.json (" + EnumName(level->luggagesColor) +
                      " is not in it)");
        // True when at least one listed colour differs from the rule's. For a BLUE rule, a list of
        // BLUE alone gives false, and BLUE with GREEN gives true. Without a colour rule,
        // luggagesColor is NONE, so an ordinary entry already counts as another colour. An empty
        // list gives false, and any suitcase of random colour then fails.
        bool otherColor = false;
        for (const CheckColorData& c : colors->colorData)
            otherColor = otherColor || c.colorName != level->luggagesColor;
        for (std::size_t i = 0; i < n; ++i) {
            const std::optional<LuggageData>& d = level->luggagesList[i];
            // Gaps carry no colour, and reading through an empty optional would be undefined
            // behaviour.
            if (!d)
                continue;
            if (d->randomColor && !otherColor)
                list.At(i).Fail("expected a suitcase that can be given a colour: its colour is drawn among the "
                                "colours other than " +
                                EnumName(level->luggagesColor) + ", and data/luggage_colors.json has no other");
            // A fixed colour is looked up in the list but not compared with the rule's: a suitcase
            // may be given the rule's colour or a different one.
            if (!d->randomColor && !colors->Has(d->color))
                list.At(i).At("color").Fail("expected a colour of data/luggage_colors.json (" + EnumName(d->color) +
                                            " is not in it)");
        }
    }
    return level;
}
} // namespace

// Must be called for each registry that should read check-in levels; LevelKindRegistry::Standard()
// does so for the shared one. The explicit std::string is needed because a string_view does not
// convert to a string implicitly.
void RegisterLuggageCheckLevelKind(LevelKindRegistry& registry)
{
    registry.Register(std::string(LuggageCheckLevelData::kClassName), LuggageCheckLevelData::kIntType,
                      LoadLuggageCheckLevel);
}
