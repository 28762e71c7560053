#pragma once

#include <string>

#include "platform/base/math.h"

namespace vyr {

class SceneObject;
class Shader;
class Transform;

/// A new object at the origin of `parent` and on its layer; a root when that is null.
SceneObject& CreateUiObject(std::string name, SceneObject* parent);

/// Moves an existing object to the origin of `parent` and onto its layer. Its rotation and scale stay.
void PlaceUiObject(SceneObject& object, SceneObject* parent);

/// From the space of `from` to that of `to`; null is the world. It goes by their common ancestor, so it stays exact
/// however far from the origin the UI is parked.
Matrix4x4 RelativeMatrix(const Transform* from, const Transform* to);

/// The shader that the resource hooks give for the name. Null when they have none, or only their default in its place.
Shader* FindUiShader(const std::string& name);

}  // namespace vyr
