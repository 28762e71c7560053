#pragma once

#include "platform/base/error.h"
#include "platform/lua/glue.h"

namespace vyr {

/// The body of a `New` that refuses any argument in the words that scripts know.
template <class T>
std::shared_ptr<T> NewWithoutArguments(std::string_view class_name, const lua::Args& args) {
    if (!args.empty()) throw Error("invalid arguments to ctor method: {0}.New", class_name);
    return std::make_shared<T>();
}

}  // namespace vyr
