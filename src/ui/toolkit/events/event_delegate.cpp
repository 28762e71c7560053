#include "ui/toolkit/events/event_delegate.h"

#include "platform/engine/system/engine_log.h"
#include "ui/toolkit/core/ui_helper.h"

namespace vyr {

EventDelegate::Callback EventDelegate::FromLuaFunction(lua::Function lf) {
    return [lf = std::move(lf)] {
        if (UIHelper::callLuaFunction) UIHelper::callLuaFunction(lf, {});
    };
}

void EventDelegate::Execute() const {
    if (callback) return callback();
    if (!target) return;
    if (const MessageInfo* message = target->Class().FindMessage(methodName)) {
        message->call(*target, {});
    } else {
        UIHelper::LogError("{0} on {1} takes no message '{2}'", target->Class().Name(), target->Name(), methodName);
    }
}

Subscription EventDelegateList::Add(EventDelegate delegate) {
    mEntries.push_back({++mLastId, std::move(delegate)});
    return mLastId;
}

Subscription EventDelegateList::Add(EventDelegate::Callback callback, bool one_shot) {
    return callback ? Add(EventDelegate{.callback = std::move(callback), .oneShot = one_shot}) : 0;
}

Subscription EventDelegateList::Set(EventDelegate::Callback callback, bool one_shot) {
    Clear();
    return Add(std::move(callback), one_shot);
}

void EventDelegateList::Remove(Subscription id) {
    std::erase_if(mEntries, [id](const Entry& entry) { return entry.id == id; });
}

void EventDelegateList::Execute() {
    const std::vector<Entry> due = mEntries;
    std::erase_if(mEntries, [](const Entry& entry) { return entry.delegate.oneShot; });
    for (const Entry& entry : due) Guarded("EventDelegate", [&] { entry.delegate.Execute(); });
}

Value FieldCodec<EventDelegateList>::Encode(const EventDelegateList& field) {
    Value::List list;
    for (const auto& entry : field.mEntries) {
        if (!entry.delegate.callback) list.push_back(FieldCodec<EventDelegate>::Encode(entry.delegate));
    }
    return list;
}

void FieldCodec<EventDelegateList>::Decode(const Value& value, EventDelegateList& field) {
    field.Clear();
    for (const Value& element : value.AsList()) field.Add(DecodeField<EventDelegate>(element));
}

void FieldCodec<EventDelegateList>::Remap(EventDelegateList& field, const CloneMap& map) {
    std::erase_if(field.mEntries, [](const auto& entry) { return entry.delegate.callback != nullptr; });
    for (auto& entry : field.mEntries) RemapField(entry.delegate, map);
}

}  // namespace vyr
