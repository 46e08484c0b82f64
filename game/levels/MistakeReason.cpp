/*
 * Builds the one-line text of a wrong answer from its kind, object and values. MistakeText
 * collects the variables, object name first, then looks up the kind's sentence and fills it in.
 * The id helpers only build table keys and never consult the table. Each lookup has its own
 * fallback, so a missing translation still yields a line.
 */
#include "game/levels/MistakeReason.h"

#include "game/meta/TranslationManager.h"

namespace {
// Changes only the ASCII letters A to Z; digits, underscores and other bytes pass through, so
// "HAIR_DRYER" becomes "hair_dryer".
std::string Lower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}
} // namespace

const char* MistakeTextId(MistakeKind kind)
{
    switch (kind) {
    case MistakeKind::FORBIDDEN_OBJECT: return "mistake_forbidden_object";
    case MistakeKind::FORBIDDEN_FAMILY: return "mistake_forbidden_family";
    case MistakeKind::TOO_MANY_ARTICLES: return "mistake_too_many_articles";
    case MistakeKind::FINE_OBJECT: return "mistake_fine_object";
    case MistakeKind::FINE_EMPTY: return "mistake_fine_empty";
    case MistakeKind::HIDDEN_OBJECT: return "mistake_hidden_object";
    case MistakeKind::FINE_PASSENGER: return "mistake_fine_passenger";
    case MistakeKind::TOO_HEAVY: return "mistake_too_heavy";
    case MistakeKind::TOO_LIGHT: return "mistake_too_light";
    case MistakeKind::WRONG_COLOUR: return "mistake_wrong_colour";
    case MistakeKind::DESTINATION_ONLY: return "mistake_destination_only";
    case MistakeKind::DESTINATION_BANNED: return "mistake_destination_banned";
    case MistakeKind::FINE_SUITCASE: return "mistake_fine_suitcase";
    }
    // Reached only by a value outside the enumerators, such as a bad cast.
    return "mistake_fine_empty";
}

std::string ObjectNameId(std::string_view productIdName) { return "object_" + Lower(productIdName); }

std::string FamilyNameId(std::string_view familyName) { return "family_" + Lower(familyName); }

std::string MistakeText(const MistakeReason& reason, const TranslationManager* translations)
{
    std::vector<TranslationValue> variables;
    const auto resolve = [&](const std::string& text, bool isId) -> std::string {
        if (!isId)
            return text;
        // An id absent from the table is shown as it stands, so one untranslated name does not
        // cost the whole sentence.
        return translations && translations->HasText(text) ? translations->GetText(text) : text;
    };
    // The object must be added before the values, because the sentence takes its variables by
    // position.
    if (!reason.objectId.empty())
        variables.emplace_back(resolve(ObjectNameId(reason.objectId), true));
    for (const MistakeValue& value : reason.values)
        variables.emplace_back(resolve(value.text, value.translationId));

    if (!translations || !translations->HasText(MistakeTextId(reason.kind))) {
        // With no table or no sentence for the kind, TOO_HEAVY with plain values 25 and 20 reads
        // "TOO_HEAVY 25 20".
        std::string line = EnumName(reason.kind);
        for (const TranslationValue& v : variables)
            line += " " + v.Text();
        return line;
    }
    return translations->GetText(MistakeTextId(reason.kind), variables);
}
