/*
 * Builds each class's description by copying the lineage, fields, messages and tick order of its
 * base, so that no look-up has to walk the chain of bases. A shared table maps names to
 * descriptions, and the constructor enters each one there. The copy is taken once, so a base must
 * be fully described before a class derives from it.
 */
#include "platform/engine/object/class_info.h"

#include <algorithm>
#include <unordered_map>

#include "platform/base/error.h"
#include "platform/base/immortal.h"

namespace vyr {
namespace {

struct ClassesByName : std::unordered_map<std::string_view, const ClassInfo*> {};

template <class Members>
auto* FindMember(Members& members, std::string_view name) {
    const auto found = std::find_if(members.begin(), members.end(), [name](const auto& m) { return m.name == name; });
    return found == members.end() ? nullptr : &*found;
}

template <class Member>
void AddMember(std::vector<Member>& members, Member member) {
    // Overwriting in place keeps the inherited position: redefining a in the list a, b leaves a
    // first.
    if (Member* inherited = FindMember(members, member.name)) {
        *inherited = std::move(member);
    } else {
        members.push_back(std::move(member));
    }
}

}  // namespace

const ClassInfo* ClassInfo::Find(std::string_view name) {
    const auto& classes = Immortal<ClassesByName>();
    const auto found = classes.find(name);
    return found == classes.end() ? nullptr : found->second;
}

ClassInfo::ClassInfo(std::string_view name, const ClassInfo* base, size_t size)
    : mName(name), mBase(base), mSize(size) {
    if (base) {
        mLineage = base->mLineage;
        mFields = base->mFields;
        mMessages = base->mMessages;
        mTickOrder = base->mTickOrder;
    }
    // Each class sits at the index of its depth, `Object` at 0, so `DerivesFrom` compares a single
    // entry.
    mLineage.push_back(this);
    if (!Immortal<ClassesByName>().emplace(name, this).second) throw Error("two classes are named {0}", name);
}

const FieldInfo* ClassInfo::FindField(std::string_view name) const {
    return FindMember(mFields, name);
}

const MessageInfo* ClassInfo::FindMessage(std::string_view name) const {
    return FindMember(mMessages, name);
}

void ClassInfo::Add(FieldInfo field) {
    AddMember(mFields, std::move(field));
}

void ClassInfo::Add(MessageInfo message) {
    AddMember(mMessages, std::move(message));
}

}  // namespace vyr
