// The searches of `SceneObject`, and its messages.

#include "platform/engine/object/value.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/engine/system/engine_log.h"

namespace vyr {
namespace {

/// The oldest of the objects that `pick` gives for the active ones.
template <class Pick>
SceneObject* FindOldest(Pick pick) {
    SceneObject* oldest = nullptr;
    for (Object* object : ObjectRegistry::Unordered(SceneObject::StaticClass())) {
        auto& candidate = static_cast<SceneObject&>(*object);
        SceneObject* found = candidate.IsActive() ? pick(candidate) : nullptr;
        if (found && found->IsActive() && (!oldest || found->Id() < oldest->Id())) oldest = found;
    }
    return oldest;
}

/// Whether a search enters `object`. Its own flag decides, so that a dormant tree is searched like its clones.
bool IsSearched(const SceneObject& object, Inactive inactive) {
    return inactive == Inactive::Include || object.ActiveSelf();
}

void AppendComponents(const SceneObject& object, const ClassInfo& type, std::vector<Component*>& found) {
    for (Component* component : object.Components()) {
        if (component->IsA(type)) found.push_back(component);
    }
}

void AppendSubtree(const SceneObject& root, const ClassInfo& type, Inactive inactive, std::vector<Component*>& found) {
    if (!IsSearched(root, inactive)) return;
    AppendComponents(root, type, found);
    for (const Transform* child : root.GetTransform().Children()) {
        AppendSubtree(child->GetSceneObject(), type, inactive, found);
    }
}

/// The receivers are chosen before the first is called, since any of them may change the tree.
class Delivery {
public:
    explicit Delivery(std::string_view name) : mName(name) {}

    void Add(const SceneObject& object) {
        if (!object.IsActive()) return;
        for (Component* component : object.Components()) {
            if (const MessageInfo* message = component->Class().FindMessage(mName)) {
                mReceivers.emplace_back(component, message);
            }
        }
    }

    void AddSubtree(const SceneObject& root) {
        if (!root.IsActive()) return;
        Add(root);
        for (const Transform* child : root.GetTransform().Children()) AddSubtree(child->GetSceneObject());
    }

    bool Send(const Value& argument) const {
        for (const auto& receiver : mReceivers) {
            if (!receiver.first->IsAlive()) continue;
            Guarded(receiver.second->name, [&] { receiver.second->call(*receiver.first, argument); });
        }
        return !mReceivers.empty();
    }

private:
    std::string_view mName;
    std::vector<std::pair<Component*, const MessageInfo*>> mReceivers;
};

}  // namespace

SceneObject* SceneObject::Find(std::string_view path) {
    const bool from_root = path.starts_with('/');
    if (from_root) path.remove_prefix(1);
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest = slash == path.npos ? std::string_view() : path.substr(slash + 1);

    return FindOldest([&](SceneObject& object) -> SceneObject* {
        if (object.mName != first || (from_root && object.mTransform->Parent())) return nullptr;
        const Transform* found = object.mTransform->Find(rest);
        return found ? &found->GetSceneObject() : nullptr;
    });
}

SceneObject* SceneObject::FindWithTag(std::string_view tag) {
    return FindOldest([tag](SceneObject& object) { return object.mTag == tag ? &object : nullptr; });
}

std::vector<SceneObject*> SceneObject::FindAllWithTag(std::string_view tag) {
    std::vector<SceneObject*> found = ObjectRegistry::All<SceneObject>();
    std::erase_if(found, [tag](const SceneObject* object) { return !object->mActive || object->mTag != tag; });
    return found;
}

Component* SceneObject::GetComponent(const ClassInfo& type) const {
    for (Component* component : mComponents) {
        if (component->IsA(type)) return component;
    }
    return nullptr;
}

Component* SceneObject::GetComponent(std::string_view class_name) const {
    const ClassInfo* type = ClassInfo::Find(class_name);
    return type ? GetComponent(*type) : nullptr;
}

Component* SceneObject::GetComponentInParents(const ClassInfo& type, Inactive inactive) const {
    for (const Transform* at = mTransform; at; at = at->Parent()) {
        const SceneObject& object = at->GetSceneObject();
        if (inactive == Inactive::Skip && !object.mActive) continue;
        if (Component* found = object.GetComponent(type)) return found;
    }
    return nullptr;
}

Component* SceneObject::GetComponentInChildren(const ClassInfo& type, Inactive inactive) const {
    if (!IsSearched(*this, inactive)) return nullptr;
    if (Component* own = GetComponent(type)) return own;
    for (const Transform* child : mTransform->Children()) {
        if (Component* found = child->GetSceneObject().GetComponentInChildren(type, inactive)) return found;
    }
    return nullptr;
}

std::vector<Component*> SceneObject::GetComponents(const ClassInfo& type) const {
    std::vector<Component*> found;
    AppendComponents(*this, type, found);
    return found;
}

std::vector<Component*> SceneObject::GetComponentsInChildren(const ClassInfo& type, Inactive inactive) const {
    std::vector<Component*> found;
    AppendSubtree(*this, type, inactive, found);
    return found;
}

bool SceneObject::SendMessage(std::string_view name) {
    return SendMessage(name, Value());
}

bool SceneObject::SendMessage(std::string_view name, const Value& argument) {
    Delivery delivery(name);
    delivery.Add(*this);
    return delivery.Send(argument);
}

bool SceneObject::SendMessageToAncestors(std::string_view name, const Value& argument) {
    Delivery delivery(name);
    for (const Transform* at = mTransform; at; at = at->Parent()) delivery.Add(at->GetSceneObject());
    return delivery.Send(argument);
}

bool SceneObject::SendMessageToDescendants(std::string_view name, const Value& argument) {
    Delivery delivery(name);
    delivery.AddSubtree(*this);
    return delivery.Send(argument);
}

}  // namespace vyr
