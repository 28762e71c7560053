/*
 * Runs the callbacks of an event, each a function or a message to a component, and encodes,
 * decodes and remaps their lists. Executing a list passes through a guard to each delegate, which
 * prefers its function to its target. Entries are held by shared pointers, so a copied list has to
 * duplicate the delegates themselves. Functions cannot be written as data, so encoding skips them
 * and remapping removes them.
 */
#include "ui/toolkit/events/event_delegate.h"

#include "platform/engine/system/engine_log.h"
#include "ui/toolkit/core/ui_helper.h"

namespace vyr {

EventDelegate::Callback EventDelegate::FromLuaFunction(lua::Function lf) {
    return [lf = std::move(lf)] {
        // The hook is looked up when the callback runs, so one installed later is still used;
        // without one the call does nothing.
        if (UIHelper::callLuaFunction) UIHelper::callLuaFunction(lf, {});
    };
}

void EventDelegate::Execute() const {
    // A function takes precedence, and the target is then not looked at.
    if (callback) return callback();
    if (!target) return;
    if (const MessageInfo* message = target->Class().FindMessage(methodName)) {
        message->call(*target, {});
    } else {
        UIHelper::LogError("{0} on {1} takes no message '{2}'", target->Class().Name(), target->Name(), methodName);
    }
}

EventDelegateList::EventDelegateList(const EventDelegateList& other)
    // A clone changes its delegates' targets, which must not change the original's.
    : mEntries(other.mEntries.Copy(
          [](const EventDelegate& delegate) { return std::make_shared<EventDelegate>(delegate); })) {}

EventDelegateList& EventDelegateList::operator=(const EventDelegateList& other) {
    // The temporary selects the move assignment, so this does not call itself.
    if (this != &other) *this = EventDelegateList(other);
    return *this;
}

Subscription EventDelegateList::Add(EventDelegate delegate) {
    return mEntries.Add(std::make_shared<EventDelegate>(std::move(delegate)));
}

Subscription EventDelegateList::Add(EventDelegate::Callback callback, bool one_shot) {
    // An empty callback gives 0 in place of a subscription, so Set with one merely clears the
    // list.
    return callback ? Add(EventDelegate{.callback = std::move(callback), .oneShot = one_shot}) : 0;
}

Subscription EventDelegateList::Set(EventDelegate::Callback callback, bool one_shot) {
    Clear();
    return Add(std::move(callback), one_shot);
}

void EventDelegateList::Execute() {
    const auto run = [](const EventDelegate& delegate) { Guarded("EventDelegate", [&] { delegate.Execute(); }); };
    mEntries.Call(run, [this] {
        std::vector<Subscription> one_shots;
        mEntries.ForEach([&](Subscription id, const EventDelegate& delegate) {
            if (delegate.oneShot) one_shots.push_back(id);
        });
        // Ids are collected first so that the list is not changed during the walk. Leaving before
        // the calls keeps a one-shot delegate from running again if a callback executes this list.
        for (const Subscription id : one_shots) mEntries.Remove(id);
    });
}

Value FieldCodec<EventDelegateList>::Encode(const EventDelegateList& field) {
    Value::List list;
    field.mEntries.ForEach([&](Subscription, const EventDelegate& delegate) {
        if (!delegate.callback) list.push_back(FieldCodec<EventDelegate>::Encode(delegate));
    });
    return list;
}

void FieldCodec<EventDelegateList>::Decode(const Value& value, EventDelegateList& field) {
    // Decoding replaces what the list held, functions included.
    field.Clear();
    for (const Value& element : value.AsList()) field.Add(DecodeField<EventDelegate>(element));
}

void FieldCodec<EventDelegateList>::Remap(EventDelegateList& field, const CloneMap& map) {
    std::vector<Subscription> functions;
    field.mEntries.ForEach([&](Subscription id, EventDelegate& delegate) {
        if (delegate.callback) {
            functions.push_back(id);
        } else {
            RemapField(delegate, map);
        }
    });
    // Removed only after the walk, for the same reason as in Execute.
    for (const Subscription id : functions) field.Remove(id);
}

}  // namespace vyr
