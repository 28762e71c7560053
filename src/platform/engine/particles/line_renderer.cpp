/*
 * Keeps the points of a line and hands them to the ribbon code in world space, each with its place
 * along the line.
 */
#include "platform/engine/particles/line_renderer.h"

#include "platform/base/error.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/scene/transform.h"

namespace vyr {

VYR_DESCRIBE(LineRenderer) {
    type.Field("positions", &LineRenderer::mPositions).Field("useWorldSpace", &LineRenderer::mUseWorldSpace);
}

void LineRenderer::SetPointCount(int count) {
    mPositions.resize(std::max(count, 0));
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index < 0 || index >= PointCount()) throw Error("The line of '{0}' has no point {1}", Name(), index);
    mPositions[index] = position;
}

void LineRenderer::CollectPoints(std::vector<Point>& points) const {
    for (int i = 0; i < PointCount(); ++i) {
        // The place goes by index, not by distance: of five points, the second is at 0.25 however
        // far it lies from the first.
        points.push_back({mUseWorldSpace ? mPositions[i] : GetTransform().TransformPoint(mPositions[i]),
                          InverseLerp(0, PointCount() - 1, i)});
    }
}

}  // namespace vyr
