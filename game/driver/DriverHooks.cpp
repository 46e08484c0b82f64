/*
 * Keeps the registry of driver commands and state fields and supplies the argument parsers that
 * handlers share. Hooks fill the registry through AddCommand and AddStateField; FindCommand then
 * hands out a handler by name, and FillState runs the fields into one JSON object. The usage text
 * given at registration doubles as a small grammar from which CheckArgCount derives how many
 * arguments a line may have. Bad input is reported by throwing DriverError with a message meant
 * for the person typing.
 */
#include "game/driver/DriverHooks.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {
struct Registry {
    // Maps a command name to its usage text and handler. Being an ordered map, it makes Usages
    // list the commands by name.
    std::map<std::string, std::pair<std::string, DriverHooks::Command>> commands;
    std::vector<DriverHooks::StateField> fields;
    bool installed = false;
};
Registry& R()
{
    // Created on first use, so registration works whatever order static objects are initialised
    // in.
    static Registry r;
    return r;
}
} // namespace

namespace DriverHooks {
void AddCommand(const std::string& name, std::string usage, Command command)
{
    // Registering a name again replaces its usage and handler, whereas state fields accumulate.
    R().commands[name] = {std::move(usage), std::move(command)};
}

void AddStateField(StateField field) { R().fields.push_back(std::move(field)); }

const Command* FindCommand(const std::string& name)
{
    auto it = R().commands.find(name);
    // The pointer leads into the map node, so adding other commands does not invalidate it.
    return it == R().commands.end() ? nullptr : &it->second.second;
}

namespace {
struct UsageForm {
    std::vector<std::string> words; // the arguments' placeholders and literals
    bool rest = false;              // the last one takes the rest of the line
};

// The forms of a usage's syntax; none when a form does not start with `name`.
std::optional<std::vector<UsageForm>> Forms(const std::string& name, const std::string& usage)
{
    // Everything before the first ": " is syntax and the rest is prose. Without that separator
    // find returns npos and the whole text is syntax.
    const std::string syntax = usage.substr(0, usage.find(": "));
    std::vector<UsageForm> forms;
    for (std::size_t start = 0; start <= syntax.size();) {
        std::size_t end = syntax.find(" | ", start);
        if (end == std::string::npos)
            end = syntax.size();
        std::istringstream text(syntax.substr(start, end - start));
        std::string word;
        // One form that does not start with the command name makes the whole usage unreadable as
        // syntax, so no count is derived from it.
        if (!(text >> word) || word != name)
            return std::nullopt;
        UsageForm& form = forms.emplace_back();
        while (text >> word) {
            // Both "TEXT..." and "[TEXT...]" mark an argument without an upper count.
            form.rest = form.rest || word.ends_with("...") || word.ends_with("...]");
            form.words.push_back(word);
        }
        // Skips the three characters of " | ". After the last form this passes the end of the text
        // and stops the loop.
        start = end + 3;
    }
    return forms;
}

// Whether `arg` is one of the literal alternatives of `word` ("fill", "on|off").
bool MatchesLiteral(const std::string& word, const std::string& arg)
{
    // "on|off" is tried as "on" and then "off". A placeholder such as FORMAT matches only its own
    // spelling, so it does not normally select a form.
    std::istringstream alternatives(word);
    for (std::string option; std::getline(alternatives, option, '|');)
        if (option == arg)
            return true;
    return false;
}
} // namespace

// The largest word count among the forms, or nothing when there is no limit to enforce: the usage
// is unreadable or a form takes the rest of the line.
std::optional<std::size_t> MaxArgs(const std::string& name, const std::string& usage)
{
    const std::optional<std::vector<UsageForm>> forms = Forms(name, usage);
    if (!forms)
        return std::nullopt;
    std::size_t most = 0;
    for (const UsageForm& form : *forms) {
        if (form.rest)
            return std::nullopt;
        most = std::max(most, form.words.size());
    }
    return most;
}

void CheckArgCount(const std::string& name, const Args& args)
{
    const auto it = R().commands.find(name);
    // An unknown name is not an error here; FindCommand reports it by returning null.
    if (it == R().commands.end())
        return;
    std::optional<std::size_t> most = MaxArgs(name, it->second.first);
    // With several forms, the one whose first word the line gives ("ad status") decides.
    if (const auto forms = Forms(name, it->second.first); forms && forms->size() > 1 && !args.empty())
        for (const UsageForm& form : *forms)
            if (!form.words.empty() && MatchesLiteral(form.words[0], args[0])) {
                // The chosen form replaces the overall maximum. "ad fill banner on" may have three
                // arguments, while "ad close" is limited to one although the command's maximum is
                // three.
                most = form.rest ? std::nullopt : std::optional<std::size_t>(form.words.size());
                break;
            }
    // Only too many arguments are rejected here; a missing one is reported by Arg when the handler
    // asks for it.
    if (!most || args.size() <= *most)
        return;
    const std::string syntax = it->second.first.substr(0, it->second.first.find(": "));
    throw DriverError("'" + name + "' takes " +
                      (*most == 0 ? std::string("no arguments") : "at most " + std::to_string(*most) + " argument(s)") +
                      ", got " + std::to_string(args.size()) + " (usage: " + syntax + ")");
}

std::vector<std::pair<std::string, std::string>> Usages()
{
    std::vector<std::pair<std::string, std::string>> out;
    for (auto& [name, entry] : R().commands)
        out.emplace_back(name, entry.first);
    return out;
}

void FillState(nlohmann::json& state)
{
    // Fields run in the order they were added, so a later one that writes the same key wins.
    for (auto& f : R().fields)
        f(state);
}

const std::string& Arg(const Args& args, std::size_t index, const char* what)
{
    // The result refers into `args`, so it must not outlive that list.
    if (index >= args.size())
        throw DriverError(std::string("missing ") + what);
    return args[index];
}

std::string Shown(const std::string& text)
{
    constexpr std::size_t kMax = 40;
    if (text.size() <= kMax)
        return text;
    // Leaves room for the dots: at most 37 bytes of the text are kept. The loop steps back while
    // the cut falls on a UTF-8 continuation byte (10xxxxxx), so a multi-byte character is dropped
    // whole instead of split.
    std::size_t cut = kMax - 3;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return text.substr(0, cut) + "... (" + std::to_string(text.size()) + " characters)";
}

int ArgInt(const Args& args, std::size_t index, const char* what)
{
    const std::string& s = Arg(args, index, what);
    int value = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec == std::errc::result_out_of_range)
        throw DriverError(std::string(what) + " must be an integer from " + std::to_string(INT_MIN) + " to " +
                          std::to_string(INT_MAX) + ", got '" + Shown(s) + "'");
    // from_chars stops at the first character it cannot use, so "12abc" parses as 12 and only the
    // end-pointer test rejects it. Leading spaces and a plus sign are refused too.
    if (ec != std::errc() || p != s.data() + s.size())
        throw DriverError(std::string(what) + " must be an integer, got '" + Shown(s) + "'");
    return value;
}

float ArgFloat(const Args& args, std::size_t index, const char* what)
{
    // Bounding the double to the float range first keeps the narrowing cast from overflowing.
    return static_cast<float>(ArgNumberIn(args, index, what, -FLT_MAX, FLT_MAX));
}

double ArgNumberIn(const Args& args, std::size_t index, const char* what, double min, double max)
{
    const std::string& s = Arg(args, index, what);
    double value = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    // Out of range still counts as a number, so "1e999" gets the message about limits below
    // instead of "must be a number".
    const bool number = (ec == std::errc() || ec == std::errc::result_out_of_range) && p == s.data() + s.size();
    // from_chars also accepts "inf" and "nan"; this test refuses them. NaN would otherwise pass
    // the limits, as both comparisons are false for it.
    if (!number || (ec == std::errc() && !std::isfinite(value)))
        throw DriverError(std::string(what) + " must be a number, got '" + Shown(s) + "'");
    // The error code is tested as well, because from_chars leaves `value` at 0 when the result is
    // out of range, and 0 may lie within the limits. Both limits are inclusive.
    if (ec != std::errc() || value < min || value > max) {
        // A stream prints limits briefly, as "0 to 1", where std::to_string would give "0.000000
        // to 1.000000".
        std::ostringstream limits;
        limits << min << " to " << max;
        throw DriverError(std::string(what) + " must be a number from " + limits.str() + ", got '" + Shown(s) + "'");
    }
    return value;
}

long long ArgIntIn(const Args& args, std::size_t index, const char* what, long long min, long long max)
{
    const std::string& s = Arg(args, index, what);
    long long value = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    const bool integer = (ec == std::errc() || ec == std::errc::result_out_of_range) && p == s.data() + s.size();
    if (!integer)
        throw DriverError(std::string(what) + " must be an integer, got '" + Shown(s) + "'");
    // As with the floating-point parser, an overflow leaves `value` at 0, so the error code must
    // be tested beside the inclusive limits.
    if (ec != std::errc() || value < min || value > max)
        throw DriverError(std::string(what) + " must be an integer from " + std::to_string(min) + " to " +
                          std::to_string(max) + ", got '" + Shown(s) + "'");
    return value;
}
} // namespace DriverHooks
