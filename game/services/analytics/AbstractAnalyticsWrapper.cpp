/*
 * Supplies empty logging defaults for the analytics back-ends, plus the shared helpers that build
 * event names, status words and parameter dictionaries. The logging calls keep no state here, so
 * an override need not call the base version.
 */
#include "game/services/analytics/AbstractAnalyticsWrapper.h"

#include <cstdio>

namespace Quorvel::Internal::Analytics {
void AbstractAnalyticsWrapper::LogProgressionStart(int, const std::string&, int, AnalyticsParams*) {}
void AbstractAnalyticsWrapper::LogProgressionComplete(int, bool, int, float, int, AnalyticsParams*) {}
void AbstractAnalyticsWrapper::LogCustomEvent(const std::string&, bool, AnalyticsParams*) {}
void AbstractAnalyticsWrapper::LogCustomEvent(const std::string&, int, const std::string&) {}
void AbstractAnalyticsWrapper::LogABGroup(const std::string&) {}
void AbstractAnalyticsWrapper::LogEventRewardedVideo(const std::string&, const std::string&, int, int) {}
void AbstractAnalyticsWrapper::LogEventInterstitial(const std::string&, int, int) {}
void AbstractAnalyticsWrapper::LogTransaction(int, const std::string&, const std::string&, int, const std::string&,
                                              CurrencyType)
{}
void AbstractAnalyticsWrapper::LogResource(const std::string&, const std::vector<PlayerResource>&) {}

std::string AbstractAnalyticsWrapper::FormatGameCount(int n) const { return "Game" + std::to_string(n); }

std::string AbstractAnalyticsWrapper::FormatLevel(int level) const
{
    // The width is a minimum, so longer numbers are not cut. Sixteen bytes hold the longest 32-bit
    // int, eleven characters with its sign, and the terminator.
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03d", level);
    return std::string("Level") + digits;
}

std::string AbstractAnalyticsWrapper::FormatCustomEventName(const std::string& name, int /*level*/) const
{
    return name;
}

std::string AbstractAnalyticsWrapper::FormatCustomEventName(const std::vector<std::string>& stack, int /*level*/) const
{
    std::string out;
    for (std::size_t i = 0; i < stack.size(); ++i) {
        // The separator goes before each string but the first: "a", "b" gives "a:b", and an empty
        // list gives an empty name.
        if (i > 0)
            out += ":";
        out += stack[i];
    }
    return out;
}

std::string AbstractAnalyticsWrapper::GetAdStatus(int status)
{
    switch (status) {
    case -1: return "asked";
    case 0: return "started";
    case 1: return "complete";
    default: return "unknown";
    }
}

std::string AbstractAnalyticsWrapper::ConvertResourcesToJSON(const std::vector<PlayerResource>& resources)
{
    // The qualification matters: the member hides the free function of the same name, so an
    // unqualified call would recurse without end.
    return Quorvel::ConvertResourcesToJSON(resources);
}

// The result refers to one of the two arguments, so `own` must outlive its use. It is cleared only
// when it is used, which keeps keys from an earlier call out.
AnalyticsParams& AbstractAnalyticsWrapper::ParamsOrOwn(AnalyticsParams* params, AnalyticsParams& own)
{
    if (params)
        return *params;
    own = AnalyticsParams{};
    return own;
}
} // namespace Quorvel::Internal::Analytics
