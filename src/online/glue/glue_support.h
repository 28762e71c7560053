#pragma once

#include <algorithm>
#include <cstddef>

#include "platform/base/error.h"
#include "platform/lua/glue.h"

namespace vyr {

/// A class's Lua name, as a template argument.
template <size_t N>
struct ClassNameText {
    // Implicit, so that a string literal names the class: NewWithoutArguments<NetManager, "NetManager">.
    // NOLINTNEXTLINE(google-explicit-constructor)
    constexpr ClassNameText(const char (&text)[N]) { std::copy_n(text, N, value); }
    constexpr std::string_view View() const { return {value, N - 1}; }

    char value[N];
};

/// A `New` that refuses any argument in the words that scripts know.
/// `.Constructor(NewWithoutArguments<T, "T">, "args")`
template <class T, ClassNameText kClassName>
std::shared_ptr<T> NewWithoutArguments(const lua::Args& args) {
    if (!args.empty()) throw Error("invalid arguments to ctor method: {0}.New", kClassName.View());
    return std::make_shared<T>();
}

}  // namespace vyr
