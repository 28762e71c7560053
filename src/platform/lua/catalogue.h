#pragma once

#include "platform/lua/state.h"

// What the glue of a state has declared, for the scripts' reference and for tests that try every member.

namespace vyr::lua {

/// One member, or one overload of it. A C++ class that has no glue is named "unbound" and its C++ name.
struct MemberEntry {
    enum class Kind { Constructor, Function, Variable, Constant };

    Kind kind;
    std::string name;
    bool is_static = true;
    /// Type names, without the instance. "..." stands for any number of values.
    std::vector<std::string> parameters;
    /// The names that the glue gives them, or none.
    std::vector<std::string> parameter_names;
    /// Of the results, or of the variable or constant. Empty when there are none.
    std::string type;
    bool readable = true;
    bool writable = false;
    /// The text of a constant.
    std::string value;
    /// What a method does on a handle whose object is gone, where it does not raise: "nothing", or the text of its
    /// answer. Empty where it raises.
    std::string when_dead;
};

struct ClassEntry {
    /// The dotted path of the class table.
    std::string full_name;
    /// Full names, from the nearest on.
    std::vector<std::string> bases;
    /// Its own, in the order of declaration.
    std::vector<MemberEntry> members;
};

/// Sorted by name.
std::vector<ClassEntry> Catalogue(State& lua);

/// A Markdown section for each class.
std::string ToMarkdown(std::span<const ClassEntry> classes);

}  // namespace vyr::lua
