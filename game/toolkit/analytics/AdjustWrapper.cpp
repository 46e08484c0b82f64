/*
 * Starts the attribution SDK from the toolkit's configuration and forwards events and ad revenue
 * to it. Init must run before TrackEvent, which stays silent until the SDK has been started and
 * whenever consent is absent. Ready is reported on both paths through Init, so a missing token
 * does not hold up start-up.
 */
#include "game/toolkit/analytics/AdjustWrapper.h"

#include <charconv>

#include "engine/core/Log.h"
#include "game/toolkit/QuorvelDebug.h"
#include "game/toolkit/QuorvelToolkit.h"
#include "sdk/analytics/AttributionSdk.h"

namespace QuorvelGames::Wrappers::Analytics {
using AnalyticsSdk::AttributionSdk;

// Splits at commas, strips brackets and spaces, and keeps only pieces that are whole numbers. "(1,
// 20, 3x)" gives 1 and 20: parsing "3x" stops before its end, so it is dropped, as are empty
// pieces and numbers too large for 64 bits.
std::vector<std::int64_t> AdjustWrapper::ParseAppSecret(std::string_view rawSecret)
{
    std::vector<std::int64_t> out;
    std::size_t start = 0;
    while (start <= rawSecret.size()) {
        // Without a further comma the piece runs to the end of the text, and start then moves past
        // the size, which ends the loop.
        const std::size_t comma = std::min(rawSecret.find(',', start), rawSecret.size());
        std::string piece;
        for (char c : rawSecret.substr(start, comma - start))
            if (c != '(' && c != ')' && c != ' ')
                piece += c;
        std::int64_t value = 0;
        const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        if (!piece.empty() && ec == std::errc() && end == piece.data() + piece.size())
            out.push_back(value);
        start = comma + 1;
    }
    return out;
}

void AdjustWrapper::Init()
{
    QuorvelToolkit* toolkit = QuorvelToolkit::Instance();
    const QuorvelAdConfig* config = toolkit ? toolkit->GetConfig() : nullptr;
    AttributionSdk* sdk = AttributionSdk::Current();
    if (!config || config->adjustToken.empty() || !sdk) {
        QuorvelDebug::LogWarning("Adjust Token not set, skipping.");
        NotifyReady();
        return;
    }
    AnalyticsSdk::AttributionConfig sdkConfig;
    sdkConfig.appToken = config->adjustToken;
    sdkConfig.environment = config->sandboxMode ? AnalyticsSdk::AttributionEnvironment::Sandbox
                                                : AnalyticsSdk::AttributionEnvironment::Production;
    sdkConfig.allowSuppressLogLevel = true;
    sdkConfig.logLevel =
        config->verbose ? AnalyticsSdk::AttributionLogLevel::Verbose : AnalyticsSdk::AttributionLogLevel::Warn;
    sdkConfig.logDelegate = [](const std::string& line) { Log::Info(QuorvelDebug::Redact(line)); };
    const std::vector<std::int64_t> secret = ParseAppSecret(config->adjustSecret);
    // Any other count, including none, leaves the secret unset and the SDK starts without it.
    if (secret.size() == 5)
        sdkConfig.appSecret = std::array<std::int64_t, 5>{secret[0], secret[1], secret[2], secret[3], secret[4]};
    sdk->Start(sdkConfig);
    m_isInitialized = true;
    NotifyReady();
}

void AdjustWrapper::TrackEvent(const std::string& eventToken, const Params* /*params*/)
{
    if (!m_isInitialized || !HasConsent())
        return;
    if (AttributionSdk* sdk = AttributionSdk::Current())
        sdk->TrackEvent(eventToken);
}

void AdjustWrapper::TrackAdImpression(const std::string& payload, const std::string& /*placement*/,
                                      const std::string& /*detail*/)
{
    // The text "Null" is treated like an empty payload, so neither is reported as revenue.
    if (payload.empty() || payload == "Null")
        return;
    if (AttributionSdk* sdk = AttributionSdk::Current())
        sdk->TrackAdRevenue("mopub", payload);
}
} // namespace QuorvelGames::Wrappers::Analytics
