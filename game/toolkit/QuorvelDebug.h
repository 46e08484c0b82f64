#pragma once
// The toolkit's log writer: "<color=COLOUR>[CONTEXT LEVEL]</color> message" onto the engine
// log, where CONTEXT is the context object's name and a blank (or nothing).
//
//   Log         "Debug"   aqua    information
//   LogInfo     "Info"    green   information
//   LogWarning  "Warning" orange  warning
//   LogError    "Error"   red     error
//
// A line is written only while Enabled and its own switch are on (all on at start).
//
// Secrets: the configuration's attribution token and app secret are registered with
// AddSecret when the configuration is loaded, and every line written here has them
// replaced by "[redacted]" first. Code that forwards outside text to the log (an SDK's own
// log callback) runs it through Redact as well.
#include <string>
#include <string_view>

class Component;
class GameObject;

namespace QuorvelGames {
class QuorvelDebug {
public:
    static inline bool Enabled = true;
    static inline bool EnableDebug = true;
    static inline bool EnableInfo = true;
    static inline bool EnableWarning = true;
    static inline bool EnableError = true;

    static void Log(std::string_view message, const GameObject* context = nullptr);
    static void Log(std::string_view message, const Component* context);
    static void LogInfo(std::string_view message, const GameObject* context = nullptr);
    static void LogInfo(std::string_view message, const Component* context);
    static void LogWarning(std::string_view message, const GameObject* context = nullptr);
    static void LogWarning(std::string_view message, const Component* context);
    static void LogError(std::string_view message, const GameObject* context = nullptr);
    static void LogError(std::string_view message, const Component* context);

    // Text kept out of every line. Empty texts are ignored; so are very short ones (a
    // one-digit part of an app secret would otherwise blank out ordinary numbers).
    static void AddSecret(std::string_view secret);
    static void ClearSecrets();
    static std::string Redact(std::string_view text);
};
} // namespace QuorvelGames
