/*
 * Moves one amount between 0 and 1 and writes it to the skin's own material, while the derived
 * types supply only the start value and the signed rate.
 */
#include "fx/model_effects/dissolve.h"

#include "platform/engine/frame/time.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/render/material/material.h"
#include "platform/engine/render/scene/skinned_mesh_renderer.h"
#include "platform/engine/scene/scene_object.h"

namespace vyr {

VYR_DESCRIBE(Dissolve) {
    type.NotAddable().Field("m_fDestruktionSpeed", &Dissolve::m_fDestruktionSpeed).Field("m_fTime", &Dissolve::m_fTime);
}
VYR_DESCRIBE(DissolveTime_Birth) {}
VYR_DESCRIBE(DissolveTime_Decease) {}

void Dissolve::OnStart() {
    if (auto* skin = GetSceneObject().GetComponentInChildren<SkinnedMeshRenderer>()) {
        m_Mat = skin->OwnMaterial();
    } else {
        SetEnabled(false);
    }
}

void Dissolve::OnUpdate() {
    m_fTime += Time::DeltaTime() * m_fDestruktionSpeed * mRate;
    // The sign of the rate tells which end finishes the run. Destroy acts at the frame's end, so
    // the clamped value is still written below.
    if (mRate < 0 ? m_fTime <= 0 : m_fTime >= 1) {
        m_fTime = Clamp01(m_fTime);
        Destroy(this);
    }
    WriteAmount();
}

void Dissolve::WriteAmount() {
    static const PropertyId amount("_Amount");
    if (m_Mat) m_Mat->SetFloat(amount, m_fTime);
}

void DissolveTime_Birth::OnStart() {
    Dissolve::OnStart();
    // Until the first update the skin would otherwise show whatever amount its material came with.
    WriteAmount();
}

}  // namespace vyr
