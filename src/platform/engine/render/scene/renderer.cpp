/*
 * Keeps the running renderers in an unordered list, reports changes of visibility to the listeners
 * beside them, and manages private material copies. A copy records its owner's id and the material
 * it came from. Those two fields let later calls recognise a renderer's own copies, look up what
 * it was given, and undo the copying.
 */
#include "platform/engine/render/scene/renderer.h"

#include "platform/base/immortal.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/render/material/material.h"
#include "platform/engine/render/scene/listeners.h"
#include "platform/engine/render/scene/render_events.h"

namespace vyr {
namespace {

struct RunningRenderers : std::vector<Renderer*> {};

}  // namespace

VYR_DESCRIBE(Renderer) {
    type.Field("materials", &Renderer::mMaterials)
        .Field("sortingOrder", &Renderer::mSortingOrder)
        .Field("lightmapIndex", &Renderer::mLightmapIndex)
        .Field("lightmapScaleOffset", &Renderer::mLightmapScaleOffset);
}

const std::vector<Renderer*>& Renderer::All() {
    return Immortal<RunningRenderers>();
}

void Renderer::OnEnable() {
    auto& running = Immortal<RunningRenderers>();
    mPlaceInList = static_cast<int>(running.size());
    running.push_back(this);
}

void Renderer::OnDisable() {
    auto& running = Immortal<RunningRenderers>();
    // A negative place means that the renderer is not in the list, so there is nothing to remove
    // or report.
    if (mPlaceInList < 0) return;
    // Removal without shifting: the last entry fills the gap and learns its new place. If this
    // renderer is itself the last, both writes change nothing, and the reset to -1 must come after
    // them.
    running[mPlaceInList] = running.back();
    running.back()->mPlaceInList = mPlaceInList;
    running.pop_back();
    mPlaceInList = -1;
    SetVisible(false);
}

void Renderer::SetVisible(bool visible) {
    // Only a change is reported. The flag is set before the listeners run, so they already see the
    // new state.
    if (std::exchange(mVisible, visible) == visible) return;
    ForEachListener<RendererListener>(*this, [visible](RendererListener& listener) {
        visible ? listener.OnBecameVisible() : listener.OnBecameInvisible();
    });
}

Material* Renderer::SharedMaterial() const {
    return mMaterials.empty() ? nullptr : mMaterials[0].Get();
}

void Renderer::SetSharedMaterial(Material* material) {
    if (mMaterials.empty()) mMaterials.emplace_back();
    mMaterials[0] = material;
}

Material* Renderer::OwnMaterial() {
    if (!mMaterials.empty()) MakePrivate(mMaterials[0]);
    return SharedMaterial();
}

const std::vector<Ref<Material>>& Renderer::OwnMaterials() {
    for (Ref<Material>& material : mMaterials) MakePrivate(material);
    return mMaterials;
}

std::vector<Ref<Material>> Renderer::GivenMaterials() const {
    std::vector<Ref<Material>> given = mMaterials;
    for (Ref<Material>& material : given) {
        // Works on a copy of the list, so the renderer's own slots keep their private materials.
        if (material && material->mOwner == Id()) material = material->mSource;
    }
    return given;
}

void Renderer::DropOwnMaterials() {
    for (Ref<Material>& material : mMaterials) {
        if (!material || material->mOwner != Id()) continue;
        // Holds the copy while its slot goes back to the source, so `mSource` can still be read
        // and the slot no longer refers to the copy when it is destroyed.
        const Ref<Material> copy = std::move(material);
        material = copy->mSource;
        Destroy(copy);
    }
}

void Renderer::MakePrivate(Ref<Material>& material) {
    // A copy that is already this renderer's stays, so repeated calls do not clone again.
    if (!material || material->mOwner == Id()) return;
    // A copy of another renderer's copy comes from what that one was given.
    Ref<Material> source = material->mSource && material->mOwner != 0 ? material->mSource : material;
    // `source` has to be taken before this, since the slot now lets go of the old material. If
    // renderer B holds A's copy of M, B's new copy has A's changes but records M as its source.
    material = material->Clone();
    material->SetName(material->Name() + " (Instance)");
    material->mOwner = Id();
    material->mSource = std::move(source);
}

}  // namespace vyr
