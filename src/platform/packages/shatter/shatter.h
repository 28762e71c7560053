#pragma once

#include <vector>

#include "platform/base/math.h"
#include "platform/engine/scene/component.h"

namespace vyr {

/// Breaks the mesh of the `MeshRenderer` on its object into pieces. Each piece is a new root object with the same
/// layer, materials and motion, a convex mesh collider, a rigid body, and a `Shatter` of the next generation.
/// Fields: "generationLimit", "cuts", "fillCut".
class Shatter final : public Component {
    VYR_CLASS(Shatter, Component);

public:
    /// Each cut can double the pieces, so further ones are not made.
    static constexpr int kMaxCuts = 8;

    /// `generation_limit` is how many times over the object and its pieces can break. `fill_cut` closes the cuts with
    /// new faces, which a `WorldUvMapper` beside it gives their texture coordinates.
    void Init(int generation_limit, int cuts, bool fill_cut);
    /// 0 for an object that is no piece.
    int Generation() const { return mGeneration; }

    /// Cuts by random planes through the world point, destroys its own object at once and gives the pieces. A plane
    /// that misses a piece passes through its middle instead. At the generation limit, or without a mesh, it does
    /// nothing and gives none.
    std::vector<SceneObject*> ShatterAt(Vector3 point);

private:
    int mGenerationLimit = 3;
    int mCuts = 2;
    bool mFillCut = true;
    int mGeneration = 0;
};

}  // namespace vyr
