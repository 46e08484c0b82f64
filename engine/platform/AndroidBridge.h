#pragma once
// Stand-in for the engine's bridge to Android classes.
//
// Game code calls static methods of native classes by name, engine style:
//     AndroidJavaClass rateBox("com.vendor.ratebox.RateBox");
//     if (rateBox.IsBound()) rateBox.CallStatic("ShowRateBox", title, text, yes, later);
// A class is bound when the native side (the front end, the driver, a test) has registered
// at least one handler for it; a call to a method without a handler is logged and answers
// nothing. Every call is recorded (bounded) so the driver and tests can read it back.
//
// The native side answers by sending a message to a scene object by name:
//     AndroidBridge::SendMessage("RateboxManager", "OnRateReceived", "");
// Messages are queued (from any thread) and delivered on the main thread at the start of
// the next frame, by the scene's PlatformSystem, to every receiver that a component of the
// first active object of that name registered for the method. A component declares what
// it receives with AddReceiver (usually in Awake); receivers die with their component.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

class Component;
class Scene;

// A value crossing the bridge: nothing (void), bool, int, double or string.
using BridgeValue = std::variant<std::monostate, bool, int, double, std::string>;
std::string BridgeValueText(const BridgeValue& value);

struct BridgeCall {
    std::string className;
    std::string method;
    std::vector<BridgeValue> args;
};

struct BridgeMessage {
    std::string objectName;
    std::string method;
    std::string argument;
};

class AndroidBridge {
public:
    using Args = std::vector<BridgeValue>;
    using StaticHandler = std::function<BridgeValue(const Args& args)>;
    using MessageHandler = std::function<void(const std::string& argument)>;

    // --- the native side ---------------------------------------------------------------
    static void RegisterStatic(std::string className, std::string method, StaticHandler handler);
    static void UnregisterClass(std::string_view className);
    static bool HasClass(std::string_view className);

    // --- calls from the game -----------------------------------------------------------
    template <typename... A>
    static BridgeValue CallStatic(std::string_view className, std::string_view method, A&&... args)
    {
        return CallStaticWith(className, method, Args{ToValue(std::forward<A>(args))...});
    }
    static BridgeValue CallStaticWith(std::string_view className, std::string_view method, const Args& args);
    static const std::vector<BridgeCall>& Calls(); // oldest first, the last 256
    static void ClearCalls();

    // --- messages back to scene objects ------------------------------------------------
    static void SendMessage(std::string objectName, std::string method, std::string argument);
    static void AddReceiver(Component* owner, std::string method, MessageHandler handler);
    static void RemoveReceivers(Component* owner);
    static std::size_t PendingMessageCount();
    // Delivers what was queued before this call; messages sent by receivers wait for the
    // next delivery. A message for an object or method nobody receives logs a warning.
    static void DeliverMessages(Scene& scene);

    // Forgets handlers, receivers, recorded calls and queued messages (tests, restarts).
    static void Reset();

private:
    template <typename T>
    static BridgeValue ToValue(T&& value)
    {
        using D = std::remove_cvref_t<T>;
        if constexpr (std::is_same_v<D, bool>)
            return BridgeValue(value);
        else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>)
            return BridgeValue(static_cast<int>(value));
        else if constexpr (std::is_floating_point_v<D>)
            return BridgeValue(static_cast<double>(value));
        else if constexpr (std::is_same_v<D, BridgeValue>)
            return value;
        else if constexpr (std::is_pointer_v<D>)
            return BridgeValue(std::string(value ? value : ""));
        else
            return BridgeValue(std::string(std::string_view(value)));
    }
};

// A handle on a native class by name, as game code holds one.
class AndroidJavaClass {
public:
    AndroidJavaClass() = default;
    explicit AndroidJavaClass(std::string className) : m_className(std::move(className)) {}

    const std::string& className() const { return m_className; }
    // True while the native side provides the class.
    bool IsBound() const { return !m_className.empty() && AndroidBridge::HasClass(m_className); }

    template <typename... A>
    BridgeValue CallStatic(std::string_view method, A&&... args) const
    {
        return AndroidBridge::CallStatic(m_className, method, std::forward<A>(args)...);
    }

private:
    std::string m_className;
};
