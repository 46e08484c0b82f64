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

#define MISTAKE_KIND_LIST(X)                                                                                           \
    /* bag scan (wrong approve) */                                                                                     \
    X(FORBIDDEN_OBJECT, 0)  /* object: the article; no values */                                                       \
    X(FORBIDDEN_FAMILY, 1)  /* object: the article; values: family translation id */                                   \
    X(TOO_MANY_ARTICLES, 2) /* values: count, maximum */                                                               \
    /* bag scan (wrong reject) */                                                                                      \
    X(FINE_OBJECT, 3) /* object: an article no rule forbids */                                                         \
    X(FINE_EMPTY, 4)  /* nothing in the bag */                                                                         \
    /* passengers */                                                                                                   \
    X(HIDDEN_OBJECT, 5)  /* wrong approve; object: a forbidden object hidden on the passenger */                       \
    X(FINE_PASSENGER, 6) /* wrong reject; no object, no values */                                                      \
    /* check-in */                                                                                                     \
    X(TOO_HEAVY, 7)           /* values: weight, limit (kg) */                                                         \
    X(TOO_LIGHT, 8)           /* values: weight, minimum (kg) */                                                       \
    X(WRONG_COLOUR, 9)        /* values: colour translation id of the only colour accepted */                          \
    X(DESTINATION_ONLY, 10)   /* values: city of the suitcase, city of the rule */                                     \
    X(DESTINATION_BANNED, 11) /* values: city that is refused */                                                       \
    X(FINE_SUITCASE, 12)      /* wrong reject; no values */
enum class MistakeKind : int32_t { MISTAKE_KIND_LIST(ENUM_MEMBER) };

NAMED_ENUM(MistakeKind, MISTAKE_KIND_LIST);
#undef MISTAKE_KIND_LIST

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
