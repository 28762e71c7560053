#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace vyr {

/// An argument or a result of a host method. Text and bytes are both strings; the first alternative is "nothing".
using HostValue = std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string>;

/// A text or byte result, which the host may leave out.
using HostText = std::optional<std::string>;

struct HostCall {
    std::string method;
    std::vector<HostValue> args;
    bool wants_result = false;

    /// Throws `Error` when the argument is missing or of another kind.
    template <class T>
    const T& Arg(size_t index) const {
        if (index >= args.size() || !std::holds_alternative<T>(args[index])) ThrowBadArgument(index);
        return std::get<T>(args[index]);
    }
    const std::string& Text(size_t index) const { return Arg<std::string>(index); }

private:
    [[noreturn]] void ThrowBadArgument(size_t index) const;
};

/// As in source code: `name(1, "text")`.
std::string ToText(const HostCall& call);

/// What surrounds the game on a device: its services, and the SDKs of the store.
class HostActivity {
public:
    virtual ~HostActivity() = default;
    /// Throws `Error` for a method that it lacks, or that fails.
    virtual HostValue Invoke(const HostCall& call) = 0;
};

/// The one way to and from the host: calls go out by method name, and messages come back by operation name.
class HostChannel {
public:
    /// The scene object that takes the platform's answers.
    static constexpr std::string_view kMainReceiver = "GameMain";

    /// Calls a method with 32-bit integers, floats, strings and booleans. `R` is void, bool, int32_t, int64_t, float,
    /// double or `HostText`. The host's failure, or a result of another kind, throws `Error`. Main thread only.
    template <class R = void, class... Args>
    static R Call(std::string_view method, const Args&... args) {
        HostValue result = Invoke({std::string(method), {Argument(args)...}, !std::is_void_v<R>});
        if constexpr (std::is_same_v<R, HostText>) {
            if (std::holds_alternative<std::monostate>(result)) return std::nullopt;
            return Take<std::string>(result, method);
        } else if constexpr (!std::is_void_v<R>) {
            return Take<R>(result, method);
        }
    }

    /// For the host: sends a message to the components of a scene object. It arrives in the next frame, so never
    /// inside the call that caused it. Any thread.
    static void Send(std::string_view object, std::string_view operation, std::string text);
    static void Send(std::string_view operation, std::string text) { Send(kMainReceiver, operation, std::move(text)); }

    /// Puts `host` behind the channel and returns the one before it. Null, as at first, stands for the desktop host.
    static HostActivity* Install(HostActivity* host);

private:
    template <class T>
    static HostValue Argument(const T& value) {
        if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::string(value);
        } else {
            static_assert(std::is_same_v<T, bool> || std::is_same_v<T, int32_t> || std::is_same_v<T, float>);
            return value;
        }
    }

    template <class T>
    static T Take(HostValue& result, std::string_view method) {
        if (!std::holds_alternative<T>(result)) ThrowBadResult(method);
        return std::get<T>(std::move(result));
    }

    static HostValue Invoke(const HostCall& call);
    [[noreturn]] static void ThrowBadResult(std::string_view method);
};

}  // namespace vyr
