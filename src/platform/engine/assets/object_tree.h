#pragma once

namespace vyr {

class AssetSource;
class SceneObject;

// Trees of scene objects from the JSON that docs/content.md describes. Both throw `Error`.

/// Gives the dormant `root` the pose, components and children of the object that `source` describes.
void BuildObjectTree(AssetSource& source, SceneObject& root);
/// Puts the objects of a stored scene into the world: all of them, or none.
void BuildSceneObjects(AssetSource& source);

}  // namespace vyr
