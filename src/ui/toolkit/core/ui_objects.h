#pragma once

#include <string>

namespace vyr {

class SceneObject;

/// A new object at the origin of `parent` and on its layer; a root when that is null.
SceneObject& CreateUiObject(std::string name, SceneObject* parent);

/// Moves an existing object to the origin of `parent` and onto its layer. Its rotation and scale stay.
void PlaceUiObject(SceneObject& object, SceneObject* parent);

}  // namespace vyr
