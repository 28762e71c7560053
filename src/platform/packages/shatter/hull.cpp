/*
 * Cuts a mesh as a loose list of triangles, each with its own copies of its corners. `Split`
 * measures whether the plane really divides the hull, then calls `Behind` twice, with the normal
 * turned round for the second half. `Behind` clips each triangle and collects the cut edges in a
 * rim, from which `Close` builds the new face. `ToMesh` turns the result back into a mesh.
 */
#include "platform/packages/shatter/hull.h"

#include <algorithm>

#include "platform/engine/render/mesh/mesh.h"

namespace vyr {
namespace {

/// A plane that takes off less than this has missed.
constexpr float kThinnestSlice = 1e-4f;

}  // namespace

Hull::Hull(const Mesh& mesh) : mSubMeshes(mesh.SubMeshCount()) {
    const auto corner = [&](uint32_t index) {
        return Corner{mesh.Positions()[index], mesh.Has(mesh.Normals()) ? mesh.Normals()[index] : kUp,
                      mesh.Has(mesh.Uvs()) ? mesh.Uvs()[index] : Vector2(),
                      mesh.Has(mesh.Colors()) ? ToColor(mesh.Colors()[index]) : kWhite};
    };
    for (int sub_mesh = 0; sub_mesh < mSubMeshes; ++sub_mesh) {
        const auto indices = mesh.Triangles(sub_mesh);
        for (size_t i = 0; i < indices.size(); i += 3) {
            mFaces.push_back({{corner(indices[i]), corner(indices[i + 1]), corner(indices[i + 2])}, sub_mesh});
        }
    }
}

std::optional<std::array<Hull, 2>> Hull::Split(Vector3 point, Vector3 normal, const FaceMapping& fill) const {
    normal = Normalized(normal);
    float lowest = 0, highest = 0;
    for (const Face& face : mFaces) {
        for (const Corner& corner : face.corners) {
            const float height = Dot(corner.position - point, normal);
            lowest = std::min(lowest, height), highest = std::max(highest, height);
        }
    }
    // Both extremes start at 0, so a hull wholly on one side leaves one of them there and counts
    // as missed. Heights from -0.5 to 0.3 give 0.3, which is enough to cut.
    if (std::min(-lowest, highest) < kThinnestSlice) return std::nullopt;
    return std::array{Behind(point, normal, fill), Behind(point, -normal, fill)};
}

Hull Hull::Behind(Vector3 point, Vector3 normal, const FaceMapping& fill) const {
    Hull part(mSubMeshes);
    std::vector<Corner> kept, rim;
    for (const Face& face : mFaces) {
        kept.clear();
        for (int i = 0; i < 3; ++i) {
            const Corner &a = face.corners[i], &b = face.corners[(i + 1) % 3];
            const float a_height = Dot(a.position - point, normal), b_height = Dot(b.position - point, normal);
            if (a_height < 0) kept.push_back(a);
            if ((a_height < 0) == (b_height < 0)) continue;
            // Heights of -1 and 3 give 0.25, a quarter of the way from `a` to `b`. The signs
            // differ here, so the divisor is not 0.
            const float t = a_height / (a_height - b_height);
            kept.push_back({Lerp(a.position, b.position, t), Normalized(Lerp(a.normal, b.normal, t)),
                            Lerp(a.uv, b.uv, t), Lerp(a.color, b.color, t)});
            // A triangle that is cut crosses the plane on exactly two of its edges, so the rim
            // grows in pairs, as `Close` expects.
            rim.push_back(kept.back());
        }
        // One corner behind the plane leaves a triangle, and two leave a quad, which becomes two
        // triangles. An empty `kept` adds none.
        for (size_t i = 2; i < kept.size(); ++i)
            part.mFaces.push_back({{kept[0], kept[i - 1], kept[i]}, face.sub_mesh});
    }
    if (fill && !rim.empty()) part.Close(rim, normal, fill);
    return part;
}

void Hull::Close(const std::vector<Corner>& rim, Vector3 normal, const FaceMapping& fill) {
    Vector3 middle;
    for (const Corner& corner : rim) middle += corner.position / static_cast<float>(rim.size());
    for (size_t i = 0; i < rim.size(); i += 2) {
        const auto corner = [&](Vector3 at) { return Corner{at, normal, fill(at, normal), rim[i].color}; };
        Vector3 a = rim[i].position, b = rim[i + 1].position;
        // Rim edges run either way round, so this turns each triangle to face along the normal,
        // out of the part.
        if (Dot(Cross(a - middle, b - middle), normal) < 0) std::swap(a, b);
        mFaces.push_back({{corner(middle), corner(a), corner(b)}});
    }
}

Vector3 Hull::Middle() const {
    Vector3 sum;
    for (const Face& face : mFaces) {
        for (const Corner& corner : face.corners) sum += corner.position;
    }
    // Needs at least one face. A corner that four triangles share counts four times.
    return sum / static_cast<float>(3 * mFaces.size());
}

Ref<Mesh> Hull::ToMesh(Vector3 origin) const {
    const auto mesh = MakeAsset<Mesh>();
    std::vector<std::vector<uint32_t>> indices(mSubMeshes);
    std::vector<Vector3> normals;
    for (const Face& face : mFaces) {
        for (const Corner& corner : face.corners) {
            // The index is read before the position is added, while the vertex count is still the
            // new vertex's own index.
            indices[face.sub_mesh].push_back(mesh->VertexCount());
            mesh->EditPositions().push_back(corner.position - origin);
            mesh->EditUvs().push_back(corner.uv);
            mesh->EditColors().push_back(ToColor32(corner.color));
            normals.push_back(corner.normal);
        }
    }
    mesh->SetNormals(normals);
    // Empty sub-meshes are added too, so that the others keep their numbers and with them their
    // materials.
    for (const auto& triangles : indices) mesh->AddSubMesh(triangles);
    return mesh;
}

}  // namespace vyr
