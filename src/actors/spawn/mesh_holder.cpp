/*
 * Reads the renderer of a stored mesh and ties the mesh to a live skeleton by bone name.
 */
#include "actors/spawn/mesh_holder.h"

#include <algorithm>

#include "platform/engine/assets/object_template.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/render/scene/skinned_mesh_renderer.h"
#include "platform/engine/scene/scene_object.h"

namespace vyr {

VYR_DESCRIBE(MeshHolder) {
    type.Field("BoneContent", &MeshHolder::BoneContent).Field("MeshContent", &MeshHolder::MeshContent);
}

const SkinnedMeshRenderer* MeshHolder::ContentRenderer() const {
    return MeshContent ? MeshContent->Root().GetComponent<SkinnedMeshRenderer>() : nullptr;
}

std::vector<Handle<Transform>> MeshHolder::FindBones(const std::vector<Transform*>& transforms) const {
    const auto name_of = [](const Transform* bone) -> const std::string& { return bone->GetSceneObject().Name(); };
    std::vector<Handle<Transform>> bones;
    bones.reserve(BoneContent.size());
    // The result follows the stored names, not the skeleton: names hip, knee against transforms
    // root, knee, hip give hip, knee. Each name is searched from the start, so of two transforms
    // with one name the earlier wins.
    for (const std::string& name : BoneContent) {
        const auto bone = std::ranges::find(transforms, name, name_of);
        if (bone != transforms.end()) bones.emplace_back(*bone);
    }
    return bones;
}

}  // namespace vyr
