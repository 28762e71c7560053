#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "platform/base/math.h"
#include "platform/engine/object/asset.h"

namespace vyr {

class Mesh;

/// The triangles of a mesh, in a form that planes can cut.
class Hull {
public:
    /// Gives the texture coordinates of a point on a new face.
    using FaceMapping = std::function<Vector2(Vector3 point, Vector3 normal)>;

    /// Of a mesh that is drawable.
    explicit Hull(const Mesh& mesh);

    /// What lies on either side of the plane; nothing when all is on one. With a `fill`, each half gets a face on the
    /// cut, in the first sub-mesh. That face is exact where the cut is convex.
    std::optional<std::array<Hull, 2>> Split(Vector3 point, Vector3 normal, const FaceMapping& fill) const;
    /// The mean of its corners.
    Vector3 Middle() const;
    /// With `origin` moved to zero, and the sub-meshes of the mesh that it came from.
    Ref<Mesh> ToMesh(Vector3 origin) const;

private:
    struct Corner {
        Vector3 position;
        Vector3 normal;
        Vector2 uv;
        Color color = kWhite;
    };

    struct Face {
        std::array<Corner, 3> corners;
        int sub_mesh = 0;
    };

    explicit Hull(int sub_meshes) : mSubMeshes(sub_meshes) {}
    /// What lies behind the plane, whose normal has length 1.
    Hull Behind(Vector3 point, Vector3 normal, const FaceMapping& fill) const;
    /// `rim` holds the ends of each edge that the cut made.
    void Close(const std::vector<Corner>& rim, Vector3 normal, const FaceMapping& fill);

    std::vector<Face> mFaces;
    int mSubMeshes;
};

}  // namespace vyr
