#pragma once
// Why a wrong answer was wrong: the rule it broke (or that no rule was broken), the object
// concerned and the figures of the rule, so the HUD can say it in one line and the results
// screen can list the level's mistakes in the same words.
//
//   MistakeKind      one per rule of the three level kinds, plus "that one was fine"
//   MistakeValue     a figure of the rule: a plain text ("42") or a translation id
//                    ("color_blue", "city_paris") resolved in the player's language
//   MistakeReason    kind + object (a ProductId name, or empty) + values in the order the
//                    kind's text expects them (see MistakeTextId)
//   MistakeText      the reason as one translated line
//
// The texts live in the translation tables under the ids MistakeTextId gives; object names
// under "object_<productid in lower case>", family names under "family_<family>".
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EnumNames.h"

class TranslationManager;

enum class MistakeKind : int32_t {
    // bag scan (wrong approve)
    FORBIDDEN_OBJECT = 0,  // object: the article; no values
    FORBIDDEN_FAMILY = 1,  // object: the article; values: family translation id
    TOO_MANY_ARTICLES = 2, // values: count, maximum
    // bag scan (wrong reject)
    FINE_OBJECT = 3, // object: an article no rule forbids
    FINE_EMPTY = 4,  // nothing in the bag
    // passengers
    HIDDEN_OBJECT = 5,  // wrong approve; object: a forbidden object hidden on the passenger
    FINE_PASSENGER = 6, // wrong reject; no object, no values
    // check-in
    TOO_HEAVY = 7,          // values: weight, limit (kg)
    TOO_LIGHT = 8,          // values: weight, minimum (kg)
    WRONG_COLOUR = 9,       // values: colour translation id of the only colour accepted
    DESTINATION_ONLY = 10,  // values: city of the suitcase, city of the rule
    DESTINATION_BANNED = 11, // values: city that is refused
    FINE_SUITCASE = 12,     // wrong reject; no values
};

template <>
struct EnumTable<MistakeKind> {
    static constexpr std::pair<MistakeKind, const char*> entries[] = {
        {MistakeKind::FORBIDDEN_OBJECT, "FORBIDDEN_OBJECT"},
        {MistakeKind::FORBIDDEN_FAMILY, "FORBIDDEN_FAMILY"},
        {MistakeKind::TOO_MANY_ARTICLES, "TOO_MANY_ARTICLES"},
        {MistakeKind::FINE_OBJECT, "FINE_OBJECT"},
        {MistakeKind::FINE_EMPTY, "FINE_EMPTY"},
        {MistakeKind::HIDDEN_OBJECT, "HIDDEN_OBJECT"},
        {MistakeKind::FINE_PASSENGER, "FINE_PASSENGER"},
        {MistakeKind::TOO_HEAVY, "TOO_HEAVY"},
        {MistakeKind::TOO_LIGHT, "TOO_LIGHT"},
        {MistakeKind::WRONG_COLOUR, "WRONG_COLOUR"},
        {MistakeKind::DESTINATION_ONLY, "DESTINATION_ONLY"},
        {MistakeKind::DESTINATION_BANNED, "DESTINATION_BANNED"},
        {MistakeKind::FINE_SUITCASE, "FINE_SUITCASE"},
    };
};

struct MistakeValue {
    std::string text;
    bool translationId = false; // `text` is an id to translate

    static MistakeValue Plain(std::string text) { return {std::move(text), false}; }
    static MistakeValue Plain(int number) { return {std::to_string(number), false}; }
    static MistakeValue Id(std::string id) { return {std::move(id), true}; }
    bool operator==(const MistakeValue&) const = default;
};

struct MistakeReason {
    MistakeKind kind = MistakeKind::FINE_EMPTY;
    std::string objectId; // ProductId name ("KATANA"), empty when the rule names no object
    std::vector<MistakeValue> values;

    bool operator==(const MistakeReason&) const = default;
};

// The translation id of a kind's text ("mistake_forbidden_object"). When the reason names
// an object, the object's name is the text's first variable and the values follow.
const char* MistakeTextId(MistakeKind kind);
// "KATANA" -> "object_katana"; "WEAPONS" -> "family_weapons".
std::string ObjectNameId(std::string_view productIdName);
std::string FamilyNameId(std::string_view familyName);
// The reason as one line in the table's language; with no table, the kind's name and the
// raw figures, so the line still says something.
std::string MistakeText(const MistakeReason& reason, const TranslationManager* translations);
