#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/base/event.h"
#include "platform/engine/object/field_codec.h"
#include "platform/engine/scene/component.h"

namespace vyr {

namespace lua {
class Function;
}

/// A callback that content can set: a message to a component. Code gives it a function instead.
struct EventDelegate {
    using Callback = std::function<void()>;

    /// Calls `lf` without arguments, through the hook hub. It never disposes it.
    static Callback FromLuaFunction(lua::Function lf);

    /// Does nothing when the target is gone; logs one that does not take the message.
    void Execute() const;
    void VisitFields(auto&& visit) {
        visit("target", target), visit("methodName", methodName), visit("oneShot", oneShot);
    }

    Handle<Component> target;
    std::string methodName;
    Callback callback;
    /// Leaves its list when it is called.
    bool oneShot = false;
};

/// The delegates of one event. As a described field it is a list of {"target", "methodName", "oneShot"}; a clone
/// keeps those and not the functions, which belong to the original.
class EventDelegateList {
public:
    Subscription Add(EventDelegate delegate);
    /// An empty callback is ignored.
    Subscription Add(EventDelegate::Callback callback, bool one_shot = false);
    /// Replaces all the others.
    Subscription Set(EventDelegate::Callback callback, bool one_shot = false);
    void Remove(Subscription id);
    void Clear() { mEntries.clear(); }
    size_t Size() const { return mEntries.size(); }

    /// Runs the delegates that were there when it began. They may change the list.
    void Execute();

private:
    friend struct FieldCodec<EventDelegateList>;

    struct Entry {
        Subscription id;
        EventDelegate delegate;
    };

    std::vector<Entry> mEntries;
    Subscription mLastId = 0;
};

template <>
struct FieldCodec<EventDelegateList> {
    static Value Encode(const EventDelegateList& field);
    static void Decode(const Value& value, EventDelegateList& field);
    static void Remap(EventDelegateList& field, const CloneMap& map);
};

}  // namespace vyr
