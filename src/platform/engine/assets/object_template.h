#pragma once

#include <vector>

#include "platform/base/math.h"
#include "platform/engine/object/asset.h"

namespace vyr {

class AssetSource;
class SceneObject;
class Transform;

/// A stored tree of scene objects, from which copies are made. The tree is dormant, and dies with the template.
class ObjectTemplate final : public Asset {
    VYR_CLASS(ObjectTemplate, Asset);

public:
    /// Takes over a tree made with `SceneObject::CreateDormant`, and its name.
    explicit ObjectTemplate(SceneObject& dormant_root);
    /// Builds the tree that `source` describes. Throws `Error`.
    static Ref<ObjectTemplate> Load(AssetSource& source);

    /// Throws `Error` once the tree is destroyed.
    SceneObject& Root() const;

    // As `SceneObject::Clone`.
    SceneObject* Instantiate(Transform* parent = nullptr) const;
    SceneObject* Instantiate(Vector3 position, Quaternion rotation) const;

private:
    void OnDestroy() override;

    Handle<SceneObject> mRoot;
};

}  // namespace vyr
