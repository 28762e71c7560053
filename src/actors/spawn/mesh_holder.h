#pragma once

#include <string>
#include <vector>

#include "platform/engine/object/asset.h"

namespace vyr {

class ObjectTemplate;
class SceneObject;
class SkinnedMeshRenderer;
class Transform;

/// A part's mesh as its bundle stores it, apart from any skeleton.
class MeshHolder final : public Asset {
    VYR_CLASS(MeshHolder, Asset);

public:
    /// The renderer of the stored object, which is not to be changed. Null when there is none.
    const SkinnedMeshRenderer* ContentRenderer() const;
    /// For each name of `BoneContent`, the first of `transforms` that has it. Names that none has are skipped.
    std::vector<Handle<Transform>> FindBones(const std::vector<Transform*>& transforms) const;

    /// The names of the bones, in the order of the mesh's bone indices.
    std::vector<std::string> BoneContent;
    /// An object with a skinned renderer that holds the mesh.
    Ref<ObjectTemplate> MeshContent;

private:
    void OnDestroy() override { MeshContent = nullptr; }
};

}  // namespace vyr
