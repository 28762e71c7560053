/*
 * Lays a line renderer's points afresh in every late update, from the object to its target, and
 * shifts the inner ones at random. The setters only store values, apart from the width and
 * colours, which go to the renderer at once if it is known.
 */
#include "fx/components/chain_lighting_fx.h"

#include <algorithm>

#include "foundation/log/ylog.h"
#include "platform/base/number.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/particles/line_renderer.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/engine/system/random.h"

namespace vyr {

VYR_DESCRIBE(ChainLightingFx) {
    type.Field("targetPos", &ChainLightingFx::targetPos)
        .Field("targetTrans", &ChainLightingFx::targetTrans)
        .Field("offsetPos", &ChainLightingFx::offsetPos)
        .Field("boltWidth", &ChainLightingFx::boltWidth)
        .Field("noise", &ChainLightingFx::noise)
        .Field("segmentFactor", &ChainLightingFx::segmentFactor)
        .Field("color", &ChainLightingFx::color);
}

void ChainLightingFx::SetChainTarget(Vector3 target, Transform* targetTra, Vector3 offset) {
    targetPos = target;
    targetTrans = targetTra;
    offsetPos = offset;
}

void ChainLightingFx::SetChainArg(Color clr, float width, int segmentFac, float noiseFac) {
    color = clr;
    boltWidth = width;
    segmentFactor = segmentFac;
    noise = noiseFac;
    // Before the start there is no renderer yet; `OnStart` applies the stored look.
    if (lineRenderer) ApplyLook();
}

void ChainLightingFx::ApplyLook() {
    lineRenderer->SetWidth(boltWidth, boltWidth);
    lineRenderer->SetColors(color, color);
}

void ChainLightingFx::OnStart() {
    lineRenderer = GetSceneObject().GetComponentInChildren<LineRenderer>(Inactive::Include);
    if (!lineRenderer) {
        return YLog::LogWarning("ChainLightingFx need a lineRender on gameObject, no lineRender found!!");
    }
    ApplyLook();
    // Nothing is drawn until the first late update has laid the points.
    lineRenderer->SetPointCount(0);
    lineRenderer->SetUseWorldSpace(true);
}

void ChainLightingFx::OnLateUpdate() {
    LineRenderer* line = lineRenderer;
    if (!line) return;
    // Once the transform is gone, the bolt keeps ending at its last position.
    if (targetTrans) targetPos = targetTrans->Position() + offsetPos;
    const Vector3 origin = GetTransform().Position();
    const float wanted = Distance(origin, targetPos) * static_cast<float>(segmentFactor);
    // At 5 points to a unit, a length of 2 gives 10 points and `last` is 9; a length of 10 would
    // give 50 and is cut to 15. The minimum of 3 also keeps the division by `last` below from
    // being by zero.
    const int last = std::clamp(RoundToInt(wanted), kMinLength, maxLength) - 1;
    GetTransform().LookAt(targetPos);

    const auto stray = [this] { return Random::Range(-noise, noise); };
    line->SetPointCount(last + 1);
    line->SetPosition(0, origin);
    for (int i = 1; i < last; ++i) {
        const float along = static_cast<float>(i) / static_cast<float>(last);
        line->SetPosition(i, Lerp(origin, targetPos, along) + Vector3{stray(), stray(), stray()});
    }
    line->SetPosition(last, targetPos);
}

}  // namespace vyr
