/*
 * Resolves references between bundles and decides which loaded assets may go. Opening a bundle
 * adds it and registers its scenes; each asset that a bundle makes is remembered by a weak handle,
 * so it can still be found after its bundle is removed. Templates that fields point into are
 * pinned by a strong reference. Releasing works in stages: first assets held only by open bundles,
 * then pins that no field needs, and last the names whose assets are all gone.
 */
#include "platform/engine/assets/bundle_directory.h"

#include <algorithm>
#include <ranges>
#include <unordered_set>

#include "platform/base/immortal.h"
#include "platform/engine/assets/bundle_content.h"
#include "platform/engine/assets/object_template.h"
#include "platform/engine/object/value.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/engine/scene/scenes.h"

namespace vyr {
namespace {

// The line break keeps "ab" with "c" apart from "a" with "bc".
std::string KeyOf(std::string_view bundle, std::string_view name) {
    return ToLower(bundle) + '\n' + ToLower(name);
}

void RegisterScenes(const std::shared_ptr<BundleContent>& bundle) {
    for (const auto& scene : bundle->Manifest().scenes) {
        // The callback holds the bundle itself, which keeps alive the manifest that `scene` refers
        // into.
        Scenes::Register(scene.SceneName(), [bundle, &scene] { bundle->BuildScene(scene); });
    }
}

/// The root object of the tree that an object or component lies in; 0 for anything else.
ObjectId TreeOf(Object* object) {
    // A component stands for the object that it sits on.
    if (auto* component = Cast<Component>(object)) object = &component->GetSceneObject();
    auto* scene_object = Cast<SceneObject>(object);
    return scene_object ? scene_object->GetTransform().Root().GetSceneObject().Id() : 0;
}

void CollectTrees(const Value& value, std::unordered_set<ObjectId>& trees) {
    if (value.GetKind() == Value::Kind::Object) {
        trees.insert(TreeOf(value.AsObject()));
    } else if (value.GetKind() == Value::Kind::List) {
        for (const Value& element : value.AsList()) CollectTrees(element, trees);
    } else if (value.GetKind() == Value::Kind::Record) {
        for (const auto& member : value.AsRecord()) CollectTrees(member.second, trees);
    }
}

/// The trees into which described fields point, directly or by way of `candidates`, from outside the candidates.
std::unordered_set<ObjectId> ReachedTrees(const std::unordered_set<ObjectId>& candidates) {
    // Maps a tree to the trees that its fields point into. Everything outside the candidates is
    // gathered under 0, the starting point of the search.
    std::unordered_map<ObjectId, std::unordered_set<ObjectId>> targets_of;
    for (Object* object : ObjectRegistry::All(Object::StaticClass())) {
        const ObjectId tree = TreeOf(object);
        auto& targets = targets_of[candidates.contains(tree) ? tree : 0];
        for (const FieldInfo& field : object->Class().Fields()) CollectTrees(field.get(*object), targets);
    }
    std::unordered_set<ObjectId> reached{0};
    // Follows the pointers outward from 0. If the scene points into tree 5 and 5 into 7, the
    // result is {0, 5, 7}; a candidate 9 that only its own fields point into is not reached, so
    // templates that merely refer to themselves or each other do not stay.
    for (std::vector<ObjectId> pending{0}; !pending.empty();) {
        const auto& targets = targets_of[pending.back()];
        pending.pop_back();
        for (const ObjectId tree : targets) {
            if (reached.insert(tree).second) pending.push_back(tree);
        }
    }
    return reached;
}

}  // namespace

BundleDirectory& BundleDirectory::Instance() {
    return Immortal<BundleDirectory>();
}

void BundleDirectory::Add(std::shared_ptr<BundleContent> bundle) {
    RegisterScenes(bundle);
    mOpen.push_back(std::move(bundle));
}

void BundleDirectory::Remove(const BundleContent& bundle) {
    // This drops the directory's share of the bundle, which is still used below, so the caller
    // must hold one of its own.
    std::erase_if(mOpen, [&](const auto& open) { return open.get() == &bundle; });
    if (bundle.Manifest().scenes.empty()) return;
    for (const auto& scene : bundle.Manifest().scenes) Scenes::Unregister(scene.SceneName());
    // Another bundle may have a scene of the same name.
    for (const auto& open : mOpen) RegisterScenes(open);
}

void BundleDirectory::Remember(std::string_view bundle, std::string_view name, Asset& asset) {
    auto& made = mMade[KeyOf(bundle, name)];
    // Handles of destroyed assets are dropped here, so making one asset over and over does not
    // lengthen its list.
    std::erase_if(made, [](const Handle<Asset>& earlier) { return !earlier; });
    made.emplace_back(&asset);
}

Ref<Asset> BundleDirectory::Find(std::string_view bundle, std::string_view name, const ClassInfo& type) {
    for (const auto& open : mOpen | std::views::reverse) {
        // An open bundle of that name settles the matter: when it lacks the asset, neither an
        // older bundle of the same name nor the remembered assets are tried.
        if (EqualsIgnoreCase(open->Manifest().name, bundle)) return open->Load(name, type);
    }
    const auto made = mMade.find(KeyOf(bundle, name));
    if (made == mMade.end()) return nullptr;
    // Newest first; a handle whose asset has been destroyed reads as null and is passed over.
    for (Asset* asset : made->second | std::views::reverse) {
        if (asset && asset->IsA(type)) return asset;
    }
    return nullptr;
}

void BundleDirectory::Pin(ObjectTemplate& target) {
    // Pinning the same tree again changes nothing, since `emplace` keeps the entry that is there.
    mPinned.emplace(target.Root().Id(), &target);
}

bool BundleDirectory::ReleaseNeedlessPins() {
    if (mPinned.empty()) return false;
    // A template that is held for another reason is as good a starting point as the scene.
    std::unordered_set<ObjectId> candidates;
    for (const auto& [tree, pinned] : mPinned) {
        // A count of 1 means that the pin alone keeps the template, so its own fields must not
        // count as a reason to keep it.
        if (!pinned || pinned->RefCount() == 1) candidates.insert(tree);
    }
    const auto reached = ReachedTrees(candidates);
    // A pin also goes when its template is held elsewhere but no field points into it; the other
    // holder still keeps that template.
    return std::erase_if(mPinned, [&](const auto& pin) { return !reached.contains(pin.first); }) > 0;
}

bool BundleDirectory::ReleaseUnused() {
    bool released = false;
    // `|=` does not cut short, so each open bundle gets its turn even after one has let something
    // go.
    for (const auto& open : mOpen) released |= open->ForgetUnreferenced();
    // The pins are examined only when no bundle released anything, because that search reads the
    // described fields of all registered objects.
    if (released || ReleaseNeedlessPins()) return true;
    std::erase_if(mMade, [](auto& named) {
        return std::ranges::none_of(named.second, [](const Handle<Asset>& asset) { return asset != nullptr; });
    });
    return false;
}

}  // namespace vyr
