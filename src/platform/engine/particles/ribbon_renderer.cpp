/*
 * Turns a list of world points into a camera-facing mesh strip. CurrentPoints() has the subclass
 * fill one shared list through CollectPoints() and drops consecutive repeats. WorldBounds() and
 * PrepareGeometry() both start from that list, so culling and drawing see the same band.
 */
#include "platform/engine/particles/ribbon_renderer.h"

#include <algorithm>

#include "platform/base/immortal.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/particles/facing.h"
#include "platform/engine/particles/strip_builder.h"

namespace vyr {

VYR_DESCRIBE(RibbonRenderer) {
    type.Field("startWidth", &RibbonRenderer::mStartWidth)
        .Field("endWidth", &RibbonRenderer::mEndWidth)
        .Field("startColor", &RibbonRenderer::mStartColor)
        .Field("endColor", &RibbonRenderer::mEndColor);
}

RibbonRenderer::RibbonRenderer() = default;
RibbonRenderer::~RibbonRenderer() = default;

/// In one list for all ribbons: good until the next call.
std::span<const RibbonRenderer::Point> RibbonRenderer::CurrentPoints() const {
    auto& points = Immortal<std::vector<Point>>();
    points.clear();
    CollectPoints(points);
    // A point on top of the one before would leave the band without a direction there.
    const auto repeats = std::ranges::unique(points, {}, &Point::position);
    // Of a run of equal positions the first stays, and its `along` with it.
    points.erase(repeats.begin(), repeats.end());
    return points;
}

Bounds RibbonRenderer::WorldBounds() const {
    const auto points = CurrentPoints();
    Bounds bounds{points.empty() ? GetTransform().Position() : points[0].position};
    for (const Point& point : points) bounds.Encapsulate(point.position);
    // Half the wider end is added on each axis, as the band may turn any way about its points. A
    // negative width reaches just as far.
    bounds.extents += std::max(std::abs(mStartWidth), std::abs(mEndWidth)) / 2;
    return bounds;
}

Geometry RibbonRenderer::PrepareGeometry(const Camera& camera) {
    const auto points = CurrentPoints();
    if (points.size() < 2) return {};
    if (!mMesh) mMesh = MakeAsset<Mesh>();
    StripBuilder strip(*mMesh);
    for (size_t i = 0; i < points.size(); ++i) {
        const auto& [position, along] = points[i];
        // At either end the neighbour is the point itself, so that segment adds nothing to
        // `ahead`.
        const Vector3 before = points[i - (i > 0)].position, after = points[i + (i + 1 < points.size())].position;
        // Unit vectors keep a long segment from outweighing a short one: (1,0,0) and (0,1,0) give
        // the diagonal (1,1,0).
        const Vector3 ahead = Normalized(position - before) + Normalized(after - position);
        const Vector3 side =
            Normalized(Cross(ahead, DirectionToEye(camera, position))) * (Lerp(mStartWidth, mEndWidth, along) / 2);
        strip.AddRung(position - side, position + side, along, Lerp(mStartColor, mEndColor, along));
    }
    strip.Finish();
    return {.mesh = mMesh};
}

}  // namespace vyr
