#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/engine/object/object.h"

namespace vyr {

class Asset;
class CloneMap;
class Component;
class Value;

/// A member that bundles set, clones copy and callers reach by name.
struct FieldInfo {
    std::string_view name;
    std::function<Value(const Object&)> get;
    /// Throws `Error` for a value of the wrong kind.
    std::function<void(Object&, const Value&)> set;
    std::function<void(const Object& from, Object& to, const CloneMap&)> copy;
};

/// A method that can be called by name.
struct MessageInfo {
    std::string_view name;
    std::function<void(Object&, const Value&)> call;
};

/// The one description of a class. It serves cloning, bundle loading, add-by-name and send-by-name.
/// "describe.h" shows how a class writes its own.
class ClassInfo {
public:
    /// The per-frame callbacks that a component class may override.
    enum Tick { kFixedUpdate, kUpdate, kLateUpdate, kTickCount };

    /// Null for an unknown name.
    static const ClassInfo* Find(std::string_view name);

    ClassInfo(std::string_view name, const ClassInfo* base, size_t size);

    std::string_view Name() const { return mName; }
    const ClassInfo* Base() const { return mBase; }
    size_t Size() const { return mSize; }
    /// True for the class itself too.
    bool DerivesFrom(const ClassInfo& other) const {
        const size_t depth = other.mLineage.size() - 1;
        return depth < mLineage.size() && mLineage[depth] == &other;
    }

    /// The inherited fields first.
    const std::vector<FieldInfo>& Fields() const { return mFields; }
    const std::vector<MessageInfo>& Messages() const { return mMessages; }
    // Null when neither the class nor a base has one of that name.
    const FieldInfo* FindField(std::string_view name) const;
    const MessageInfo* FindMessage(std::string_view name) const;

    /// Whether this is a component class that can be added to a scene object.
    bool IsAddable() const { return mCreate != nullptr; }
    /// A new asset of this class, to be put in a `Ref`. Null unless it is an asset class with a default constructor.
    Asset* NewAsset() const { return mCreateAsset ? mCreateAsset() : nullptr; }
    bool Ticks(Tick tick) const { return mTicks[tick]; }
    /// Components tick in rising order of this number, and within it in the order in which they were enabled.
    int TickOrder() const { return mTickOrder; }

private:
    template <class T>
    friend class ClassDescription;
    friend class SceneObject;

    // Each replaces an inherited one of the same name.
    void Add(FieldInfo field);
    void Add(MessageInfo message);

    std::string_view mName;
    const ClassInfo* mBase;
    size_t mSize;
    std::vector<const ClassInfo*> mLineage;  ///< From `Object` down to this class.
    std::vector<FieldInfo> mFields;
    std::vector<MessageInfo> mMessages;
    Component* (*mCreate)() = nullptr;
    Asset* (*mCreateAsset)() = nullptr;
    bool mTicks[kTickCount] = {};
    int mTickOrder = 0;
};

}  // namespace vyr
