/*
 * Builds tagged log lines and passes them to the engine log with registered secrets blanked out.
 * The public overloads differ only in the level record they pick and in how the context's name is
 * obtained; they all end in Write, which checks the switches, assembles the line and redacts it.
 * The list of secrets is shared by the whole process and grows through AddSecret until
 * ClearSecrets empties it.
 */
#include "game/toolkit/QuorvelDebug.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace QuorvelGames {
namespace {
constexpr std::size_t kShortestSecret = 4;
constexpr std::string_view kRedacted = "[redacted]";

// A function-local static is built on the first call, so the list is ready even when another
// file's static initialiser logs or adds a secret.
std::vector<std::string>& Secrets()
{
    static std::vector<std::string> secrets;
    return secrets;
}

struct Level {
    const char* name;
    const char* colour;
    LogLevel severity;
    // A reference to the public switch, not a copy, so switching EnableDebug off at run time takes
    // effect from the next line.
    const bool& enabled;
};

// Redaction runs on the finished line, so a secret inside the context's name is replaced as well
// as one in the message. A context named "Shop" at warning level gives the tag "[Shop Warning]";
// without a context it is "[Warning]".
void Write(const Level& level, std::string_view message, std::string_view context)
{
    if (!QuorvelDebug::Enabled || !level.enabled)
        return;
    std::string line = "<color=";
    line += level.colour;
    line += ">[";
    if (!context.empty()) {
        line += context;
        line += ' ';
    }
    line += level.name;
    line += "]</color> ";
    line += message;
    ::Log::Write(level.severity, QuorvelDebug::Redact(line));
}

std::string_view NameOf(const GameObject* context)
{
    return context ? std::string_view(context->name()) : std::string_view();
}
std::string_view NameOf(const Component* context)
{
    return context ? std::string_view(context->name()) : std::string_view();
}

const Level kDebug{"Debug", "aqua", LogLevel::Info, QuorvelDebug::EnableDebug};
const Level kInfo{"Info", "green", LogLevel::Info, QuorvelDebug::EnableInfo};
const Level kWarning{"Warning", "orange", LogLevel::Warning, QuorvelDebug::EnableWarning};
const Level kError{"Error", "red", LogLevel::Error, QuorvelDebug::EnableError};
} // namespace

void QuorvelDebug::Log(std::string_view message, const GameObject* context) { Write(kDebug, message, NameOf(context)); }
void QuorvelDebug::Log(std::string_view message, const Component* context) { Write(kDebug, message, NameOf(context)); }
void QuorvelDebug::LogInfo(std::string_view message, const GameObject* context)
{
    Write(kInfo, message, NameOf(context));
}
void QuorvelDebug::LogInfo(std::string_view message, const Component* context)
{
    Write(kInfo, message, NameOf(context));
}
void QuorvelDebug::LogWarning(std::string_view message, const GameObject* context)
{
    Write(kWarning, message, NameOf(context));
}
void QuorvelDebug::LogWarning(std::string_view message, const Component* context)
{
    Write(kWarning, message, NameOf(context));
}
void QuorvelDebug::LogError(std::string_view message, const GameObject* context)
{
    Write(kError, message, NameOf(context));
}
void QuorvelDebug::LogError(std::string_view message, const Component* context)
{
    Write(kError, message, NameOf(context));
}

void QuorvelDebug::AddSecret(std::string_view secret)
{
    // Three characters are ignored, four are kept. This also keeps out the empty string, which
    // find in Redact would match at every position.
    if (secret.size() < kShortestSecret)
        return;
    auto& secrets = Secrets();
    if (std::find(secrets.begin(), secrets.end(), secret) != secrets.end())
        return;
    secrets.emplace_back(secret);
    // Longest first, so a secret that contains another is blanked out whole.
    std::sort(secrets.begin(), secrets.end(),
              [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
}

void QuorvelDebug::ClearSecrets() { Secrets().clear(); }

std::string QuorvelDebug::Redact(std::string_view text)
{
    std::string out(text);
    for (const std::string& secret : Secrets()) {
        // The search resumes behind the inserted placeholder. Starting again at the same place
        // would never end for a secret that is itself part of the placeholder, such as "redact".
        for (std::size_t at = out.find(secret); at != std::string::npos; at = out.find(secret, at + kRedacted.size()))
            out.replace(at, secret.size(), kRedacted);
    }
    return out;
}
} // namespace QuorvelGames
