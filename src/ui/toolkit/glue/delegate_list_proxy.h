#pragma once

#include "platform/lua/glue.h"
#include "ui/toolkit/events/event_delegate.h"

namespace vyr {

/// A component's `EventDelegateList`, as scripts hold it. Using it after the component's death is an error.
class DelegateListProxy {
public:
    DelegateListProxy(Component& owner, EventDelegateList& list) : mOwner(&owner), mList(&list) {}

    EventDelegateList& List() const {
        if (!mOwner) ThrowDeadObject(true);
        return *mList;
    }

private:
    Handle<Component> mOwner;
    EventDelegateList* mList;
};

/// Declares a list as a property. Reading gives its proxy; assigning a function, or nil, replaces its delegates.
template <auto kList, class T>
void DelegateListProperty(lua::ClassBuilder<T>& type, std::string_view name) {
    type.Property(
        name, [](T& owner) { return DelegateListProxy(owner, owner.*kList); },
        [](T& owner, EventDelegate::Callback callback) { (owner.*kList).Set(std::move(callback)); });
}

}  // namespace vyr
