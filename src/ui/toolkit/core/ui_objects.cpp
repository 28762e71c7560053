/*
 * Places UI objects under a parent, looks up shaders, and derives the matrix between two
 * transforms from local values climbed to a common ancestor, so that what lies above it stays out
 * of the product.
 */
#include "ui/toolkit/core/ui_objects.h"

#include "assets/shading/shader_manager.h"
#include "assets/toolkit_hooks/res_common.h"
#include "platform/engine/render/material/shader.h"
#include "platform/engine/scene/scene_object.h"

namespace vyr {
namespace {

Matrix4x4 MatrixToAncestor(const Transform* from, const Transform* ancestor) {
    Matrix4x4 matrix;
    // `ancestor` must lie above `from`, be `from` itself, or be null, which climbs past the root
    // to the world.
    for (const Transform* step = from; step != ancestor; step = step->Parent()) {
        const Matrix4x4 local = Compose(step->LocalPosition(), step->LocalRotation(), step->LocalScale());
        matrix = step == from ? local : local * matrix;
    }
    return matrix;
}

}  // namespace

SceneObject& CreateUiObject(std::string name, SceneObject* parent) {
    SceneObject& object = *SceneObject::Create(std::move(name), parent ? &parent->GetTransform() : nullptr);
    if (parent) object.SetLayer(parent->Layer());
    return object;
}

void PlaceUiObject(SceneObject& object, SceneObject* parent) {
    object.GetTransform().SetParent(parent ? &parent->GetTransform() : nullptr, Keep::Local);
    object.GetTransform().SetLocalPosition({});
    if (parent) object.SetLayer(parent->Layer());
}

Matrix4x4 RelativeMatrix(const Transform* from, const Transform* to) {
    // Without `from`, the climb is empty and only the inverse for `to` counts.
    const Transform* ancestor = from ? to : nullptr;
    while (ancestor && !from->IsChildOf(*ancestor)) ancestor = ancestor->Parent();
    const Matrix4x4 up = MatrixToAncestor(from, ancestor);
    return ancestor == to ? up : Inverse(MatrixToAncestor(to, ancestor)) * up;
}

Shader* FindUiShader(const std::string& name) {
    Shader* shader = ResCommon::instance().findShader(name);
    // The default shader still comes back when it is asked for by its own name.
    const bool is_stand_in = shader && shader->Name() != name && shader == ShaderManager::Instance().GetDefaultShader();
    return is_stand_in ? nullptr : shader;
}

}  // namespace vyr
