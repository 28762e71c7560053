/*
 * Turns the class records of a Lua state into plain descriptions, and those into Markdown.
 * Catalogue walks the records and DescribeClass makes entries for their members, asking the glue's
 * namers for type names and rendering registered values as text. ToMarkdown then works from those
 * entries alone and needs no Lua state.
 */
#include "platform/lua/catalogue.h"

#include <algorithm>

#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/lua/binding/context.h"

namespace vyr::lua {
namespace {

using detail::Member;
using detail::MemberKind;
using detail::Overload;
using Kind = MemberEntry::Kind;

// A raw function handles the stack itself, so its results are unknown and shown as "...". A null
// namer means no result and gives an empty type, for which MemberLine draws no arrow.
std::string ResultName(lua_State* L, const Overload& overload) {
    if (overload.raw) return "...";
    const detail::Namer name = overload.callable.signature->result;
    return name ? name(L) : "";
}

// Leaves the stack as it found it. Strings get quotes, so the text "5" and the number 5 stay
// distinct.
std::string ValueText(lua_State* L, int reference) {
    detail::PushRegistered(L, reference);
    const Value value(L, -1);
    lua_pop(L, 1);
    return value.GetKind() == Value::Kind::String ? Format("\"{0}\"", value) : value.ToString();
}

// Makes one entry for one overload, so a function with three overloads appears three times under
// the same name.
MemberEntry DescribeOverload(lua_State* L, const Member& member, const Overload& overload) {
    MemberEntry entry{member.kind == MemberKind::Constructor ? Kind::Constructor : Kind::Function, member.name};
    entry.is_static = !overload.self;
    if (overload.raw) entry.parameters = {"..."};
    for (const detail::Parameter& parameter : overload.parameters) entry.parameters.push_back(parameter.name(L));
    entry.parameter_names = overload.parameter_names;
    entry.type = ResultName(L, overload);
    // A constructor never gives nil, whatever kind of pointer it returns.
    if (entry.kind == Kind::Constructor && entry.type.ends_with('?')) entry.type.pop_back();
    // The bare word "nothing" cannot clash with an answer that is the string "nothing", since
    // ValueText puts quotes around that one.
    if (member.spares_dead) {
        entry.when_dead = member.dead_answer == LUA_NOREF ? "nothing" : ValueText(L, member.dead_answer);
    }
    return entry;
}

MemberEntry DescribeVariable(lua_State* L, const Member& member) {
    MemberEntry entry{Kind::Variable, member.name};
    entry.is_static = !member.get.self;
    entry.readable = static_cast<bool>(member.get);
    entry.writable = static_cast<bool>(member.set);
    if (member.get) {
        // The getter decides the type. A variable that can only be written takes it from the
        // setter's first parameter, the value to store.
        entry.type = ResultName(L, member.get);
    } else if (!member.set.parameters.empty()) {
        entry.type = member.set.parameters.front().name(L);
    }
    return entry;
}

// Needs `constant_type` to be set, which DescribeClass tests before it calls this.
MemberEntry DescribeConstant(lua_State* L, const Member& member) {
    MemberEntry entry{Kind::Constant, member.name};
    entry.type = member.constant_type(L);
    entry.value = ValueText(L, member.value);
    return entry;
}

ClassEntry DescribeClass(lua_State* L, const detail::ClassRecord& record) {
    ClassEntry entry{record.full_name};
    for (const detail::ClassRecord* base : record.context->classes.Lineage(record)) {
        // The lineage contains the class itself, which is no base of its own.
        if (base != &record) entry.bases.push_back(base->full_name);
    }
    for (const Member& member : record.members) {
        for (const Overload& overload : member.overloads) {
            entry.members.push_back(DescribeOverload(L, member, overload));
        }
        // Functions are fully covered by their overloads; what remains is a constant if it has a
        // constant type, else a variable.
        if (member.IsFunction()) continue;
        entry.members.push_back(member.constant_type ? DescribeConstant(L, member) : DescribeVariable(L, member));
    }
    return entry;
}

// Has to yield the id that a Markdown renderer gives the heading, or the links to base classes
// lead nowhere: "Ui.Button" becomes "uibutton".
std::string Anchor(std::string_view heading) {
    std::string anchor = ToLower(heading);
    std::erase(anchor, '.');
    return anchor;
}

/// "name: type" for each parameter, or the type alone when the glue names none. A function that works on the stack
/// itself has names only.
std::vector<std::string> ParameterTexts(const MemberEntry& member) {
    if (member.parameter_names.empty()) return member.parameters;
    // Names and types can be paired only when their counts agree. A raw function has the single
    // type "...", so with the names "x" and "y" the names alone are shown.
    if (member.parameter_names.size() != member.parameters.size()) return member.parameter_names;
    std::vector<std::string> texts;
    for (size_t i = 0; i < member.parameters.size(); ++i) {
        const std::string& name = member.parameter_names[i];
        // A parameter both named and typed "..." is printed once, not as "...: ...".
        texts.push_back(name == member.parameters[i] ? name : Format("{0}: {1}", name, member.parameters[i]));
    }
    return texts;
}

// Writes the call as a script would: a static member after the class path and a dot, a method
// after `self` and a colon. A method Move with a number x and a boolean result gives `self:Move(x:
// number)` → `boolean`.
std::string MemberLine(const ClassEntry& owner, const MemberEntry& member) {
    const std::string_view subject = member.is_static ? std::string_view(owner.full_name) : "self";
    switch (member.kind) {
        case Kind::Constant: return Format("`{0}.{1}` = {2}", subject, member.name, member.value);
        case Kind::Variable: {
            const char* access = !member.writable ? ", read only" : member.readable ? "" : ", write only";
            return Format("`{0}.{1}`: `{2}`{3}", subject, member.name, member.type, access);
        }
        // Constructors and functions share the call form below.
        default: break;
    }
    std::string line = Format("`{0}{1}{2}({3})`", subject, member.is_static ? '.' : ':', member.name,
                              Join(ParameterTexts(member), ", "));
    if (!member.type.empty()) line = Format("{0} → `{1}`", line, member.type);
    if (member.when_dead.empty()) return line;
    const std::string answer = member.when_dead == "nothing" ? "does nothing" : Format("`{0}`", member.when_dead);
    // A method that answers nil for a dead object ends in "(`nil` on a dead handle)", one without
    // an answer in "(does nothing on a dead handle)".
    return Format("{0} ({1} on a dead handle)", line, answer);
}

}  // namespace

// The entries own their strings and hold nothing of Lua, so the list stays usable after the state
// is gone. Only the classes are sorted; members keep their order.
std::vector<ClassEntry> Catalogue(State& lua) {
    std::vector<ClassEntry> classes;
    detail::Context& context = detail::Context::Of(lua.Native());
    context.Require([&](lua_State* L) {
        for (const detail::ClassRecord& record : context.classes.All()) classes.push_back(DescribeClass(L, record));
    });
    std::ranges::sort(classes, {}, &ClassEntry::full_name);
    return classes;
}

std::string ToMarkdown(std::span<const ClassEntry> classes) {
    std::string text;
    for (const ClassEntry& entry : classes) {
        // The text is empty only before the first class, so every later heading gets a blank line
        // above it.
        text += Format("{0}## {1}\n\n", text.empty() ? "" : "\n", entry.full_name);
        std::vector<std::string> links;
        // Links point within the same document, so the bases should be among the classes passed
        // in.
        for (const std::string& base : entry.bases) links.push_back(Format("[{0}](#{1})", base, Anchor(base)));
        if (!links.empty()) text += Format("Inherits {0}.\n\n", Join(links, ", "));
        for (const MemberEntry& member : entry.members) text += "- " + MemberLine(entry, member) + '\n';
    }
    return text;
}

}  // namespace vyr::lua
