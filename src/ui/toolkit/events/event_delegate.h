#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/base/call_list.h"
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
///
/// Adding and removing a delegate cost the same however many there are, and a call copies nothing. A copy has
/// delegates of its own.
class EventDelegateList {
public:
    EventDelegateList() = default;
    EventDelegateList(const EventDelegateList& other);
    EventDelegateList(EventDelegateList&&) noexcept = default;
    EventDelegateList& operator=(const EventDelegateList& other);
    EventDelegateList& operator=(EventDelegateList&&) noexcept = default;

    Subscription Add(EventDelegate delegate);
    /// An empty callback is ignored.
    Subscription Add(EventDelegate::Callback callback, bool one_shot = false);
    /// Replaces all the others.
    Subscription Set(EventDelegate::Callback callback, bool one_shot = false);
    void Remove(Subscription id) { mEntries.Remove(id); }
    void Clear() { mEntries.Clear(); }
    size_t Size() const { return mEntries.Size(); }

    /// Runs the delegates that were there when it began, each guarded. They may change the list. The one-shot ones
    /// leave it first, and still run.
    void Execute();

private:
    friend struct FieldCodec<EventDelegateList>;

    CallList<EventDelegate> mEntries;
};

template <>
struct FieldCodec<EventDelegateList> {
    static Value Encode(const EventDelegateList& field);
    static void Decode(const Value& value, EventDelegateList& field);
    static void Remap(EventDelegateList& field, const CloneMap& map);
};

}  // namespace vyr
