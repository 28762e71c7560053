#pragma once

#include "ui/toolkit/core/better_list.h"
#include "ui/toolkit/core/vela_math.h"

namespace vyr {

/// The quads of one widget, four vertices to each, in the order of `Corners`.
struct UIGeometry {
    BetterListVector3 verts;
    BetterListVector2 uvs;
    BetterListColor32 cols;
    /// `verts` in the panel's space.
    BetterListVector3 panelVerts;

    bool HasVertices() const { return !verts.empty(); }

    void AddQuad(const Box& place, const Box& uv, Color32 color) {
        Vector3* v = verts.Extend(4);
        v[0] = {place.min, 0}, v[1] = {place.min.x, place.max.y, 0};
        v[2] = {place.max, 0}, v[3] = {place.max.x, place.min.y, 0};
        Vector2* t = uvs.Extend(4);
        t[0] = uv.min, t[1] = {uv.min.x, uv.max.y}, t[2] = uv.max, t[3] = {uv.max.x, uv.min.y};
        std::fill_n(cols.Extend(4), 4, color);
    }
    void Clear() { verts.Clear(), uvs.Clear(), cols.Clear(), panelVerts.Clear(); }
    /// Gives the buffers back to their pools.
    void Destroy() { verts.Destroy(), uvs.Destroy(), cols.Destroy(), panelVerts.Destroy(); }
};

}  // namespace vyr
