#pragma once

#include "platform/engine/render/mesh/mesh.h"

namespace vyr {

/// Refills a mesh, in the memory that it has, with a band like a ladder: one quad between each rung and the next.
class StripBuilder {
public:
    explicit StripBuilder(Mesh& mesh)
        : mMesh(mesh), mPositions(mesh.EditPositions()), mUvs(mesh.EditUvs()), mColors(mesh.EditColors()) {
        mesh.MarkDynamic();
        mPositions.clear(), mUvs.clear(), mColors.clear();
    }

    /// The texture's V runs from `low` to `high`. From the front, with `high` above, rungs follow to the right.
    void AddRung(Vector3 low, Vector3 high, float u, Color color) {
        const Rung rung{low, high, u, ToColor32(color)};
        if (mRungs++ > 0) {
            mPositions.insert(mPositions.end(), {mLast.low, mLast.high, high, low});
            mUvs.insert(mUvs.end(), {{mLast.u, 0}, {mLast.u, 1}, {u, 1}, {u, 0}});
            mColors.insert(mColors.end(), {mLast.color, mLast.color, rung.color, rung.color});
        }
        mLast = rung;
    }

    void Finish() { mMesh.SetQuads(mMesh.VertexCount() / 4); }

private:
    struct Rung {
        Vector3 low;
        Vector3 high;
        float u = 0;
        Color32 color;
    };

    Mesh& mMesh;
    std::vector<Vector3>& mPositions;
    std::vector<Vector2>& mUvs;
    std::vector<Color32>& mColors;
    Rung mLast;
    int mRungs = 0;
};

}  // namespace vyr
