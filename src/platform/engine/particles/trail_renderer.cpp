/*
 * Records where an object has been and hands that way to the ribbon base, newest point first.
 * OnLateUpdate() ages and prunes the visits; CollectPoints() turns age into the position along the
 * band.
 */
#include "platform/engine/particles/trail_renderer.h"

#include "platform/engine/frame/time.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/particles/tick_order.h"
#include "platform/engine/scene/transform.h"

namespace vyr {

VYR_DESCRIBE(TrailRenderer) {
    type.TickOrder(kAfterMovement)
        .Field("time", &TrailRenderer::mTime)
        .Field("minVertexDistance", &TrailRenderer::mMinVertexDistance);
}

void TrailRenderer::OnLateUpdate() {
    for (Visit& visit : mWay) visit.age += Time::DeltaTime();
    const Vector3 here = GetTransform().Position();
    if (mWay.empty() || Distance(mWay.back().position, here) > mMinVertexDistance) mWay.push_back({here});

    // One visit that is too old stays: the trail ends between it and the next.
    auto first_needed = mWay.begin();
    while (first_needed + 1 != mWay.end() && !(first_needed[1].age < mTime)) ++first_needed;
    // With a time of 5 and ages 6, 5.5 and 4, only the 6 goes.
    mWay.erase(mWay.begin(), first_needed);
}

void TrailRenderer::CollectPoints(std::vector<Point>& points) const {
    if (!(mTime > 0)) return;
    // The band begins at the object itself, even before it has moved far enough for a new visit.
    Visit newer{GetTransform().Position()};
    points.push_back({newer.position, 0});
    for (auto visit = mWay.rbegin(); visit != mWay.rend(); newer = *visit++) {
        if (visit->age >= mTime) {
            // Between ages 4 and 5.5, a time of 5 cuts the segment at two thirds.
            points.push_back({Lerp(newer.position, visit->position, InverseLerp(newer.age, visit->age, mTime)), 1});
            break;
        }
        points.push_back({visit->position, visit->age / mTime});
    }
}

void TrailRenderer::OnDisable() {
    Super::OnDisable();
    Clear();
}

}  // namespace vyr
