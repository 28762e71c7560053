/*
 * Keeps a dormant tree of scene objects as an asset and clones it on request. Load makes the root,
 * wraps it in the template and then fills it from the source.
 */
#include "platform/engine/assets/object_template.h"

#include "platform/engine/assets/asset_kind.h"
#include "platform/engine/assets/object_tree.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/scene/scene_object.h"

namespace vyr {

VYR_DESCRIBE(ObjectTemplate) {}

const AssetKind kTemplateKind(ObjectTemplate::StaticClass(),
                              [](AssetSource& source) -> Ref<Asset> { return ObjectTemplate::Load(source); });

ObjectTemplate::ObjectTemplate(SceneObject& dormant_root) : mRoot(&dormant_root) {
    SetName(dormant_root.Name());
}

Ref<ObjectTemplate> ObjectTemplate::Load(AssetSource& source) {
    const auto result = MakeAsset<ObjectTemplate>(*SceneObject::CreateDormant(source.Name()));
    // Comes before the build, since the description may refer back to this template. The tree
    // builder recognises that case by comparing roots.
    source.Announce(*result);
    BuildObjectTree(source, result->Root());
    return result;
}

SceneObject& ObjectTemplate::Root() const {
    return *mRoot;
}

SceneObject* ObjectTemplate::Instantiate(Transform* parent) const {
    return mRoot->Clone(parent);
}

SceneObject* ObjectTemplate::Instantiate(Vector3 position, Quaternion rotation) const {
    return mRoot->Clone(position, rotation);
}

// The template owns its tree, so nothing else has to destroy it.
void ObjectTemplate::OnDestroy() {
    DestroyNow(mRoot);
}

}  // namespace vyr
