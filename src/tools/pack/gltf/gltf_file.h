#pragma once

#include <string>
#include <vector>

#include <tiny_gltf.h>

#include "platform/base/error.h"
#include "platform/base/math.h"

namespace vyr::pack {

// glTF is right-handed with models facing +Z. Mirroring X gives the engine's left-handed world and keeps that facing.
Vector3 Mirrored(Vector3 vector);
Quaternion Mirrored(Quaternion rotation);
Matrix4x4 Mirrored(const Matrix4x4& matrix);

/// An element by an index that the file gave. Throws `Error` for one out of range.
template <class T>
const T& At(const std::vector<T>& list, int64_t index, std::string_view what) {
    if (index < 0 || index >= std::ssize(list)) throw Error("there is no {0} {1}", what, index);
    return list[index];
}

/// A ".gltf" or ".glb" file, with checked access to its data. Whatever fails throws `Error`.
class GltfFile {
public:
    /// A node of the default scene, in the engine's world.
    struct Node {
        /// Unlike those of its siblings, and without a "/".
        std::string name;
        /// From the model's root, whose children are the scene's nodes. Empty for a node outside the scene.
        std::string path;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale{1};
        Matrix4x4 to_root;
    };

    explicit GltfFile(const std::string& path);

    const tinygltf::Model& Model() const { return mModel; }
    const std::vector<int>& Roots() const { return mRoots; }
    const Node& NodeAt(int index) const { return At(mNodes, index, "node"); }

    /// The elements of an accessor as they are stored, whatever their component type. Components that they lack come
    /// from `rest`.
    std::vector<Vector4> Vectors(int accessor, Vector4 rest = {}) const;
    std::vector<Matrix4x4> Matrices(int accessor) const;
    /// All components of all elements.
    std::vector<double> Numbers(int accessor) const;

private:
    /// Refuses a buffer view that reaches beyond its buffer.
    void CheckViews() const;
    void Place(const std::vector<int>& siblings, const Node& parent, int depth);
    /// Appends `count` elements of `width` components, which `accessor` takes from `view`.
    void ReadView(int accessor, int view, size_t offset, size_t count, int width, int component_type, bool normalized,
                  std::vector<double>& out) const;
    int WidthOf(int accessor) const;

    tinygltf::Model mModel;
    std::vector<int> mRoots;
    std::vector<Node> mNodes;
};

/// Hands out names that differ from all before, in any case, by adding a number where needed.
class UniqueNames {
public:
    std::string Take(const std::string& wanted);

private:
    std::map<std::string, int> mUses;
};

}  // namespace vyr::pack
