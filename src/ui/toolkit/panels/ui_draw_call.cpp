// The pool of draw calls, and their meshes. Materials and clipping are in "ui_draw_call_material.cpp".

#include "ui/toolkit/panels/ui_draw_call.h"

#include "platform/engine/object/describe.h"
#include "platform/engine/render/material/material.h"
#include "platform/engine/render/mesh/mesh.h"
#include "platform/engine/render/scene/mesh_renderer.h"
#include "platform/engine/scene/scene_object.h"
#include "ui/toolkit/core/ui_helper.h"
#include "ui/toolkit/panels/ui_panel.h"

namespace vyr {
namespace {

constexpr std::string_view kDefaultName = "_UIDrawCall";

/// A draw call takes itself out of these when it is destroyed.
struct Pool {
    // `Create` moves a draw call from `parked` to `active`, and `Destroy` moves it back, so it is
    // in at most one of them once either has returned.
    std::vector<UIDrawCall*> active;
    std::vector<UIDrawCall*> parked;
    float last_check = 0;
};

Pool& GetPool() {
    return Immortal<Pool>();
}

void DestroyParkedBeyond(size_t kept) {
    auto& parked = GetPool().parked;
    while (parked.size() > kept) {
        UIDrawCall* draw_call = parked.back();
        // Taken out first, so that `OnDestroy` finds nothing left to erase and the loop is sure to
        // advance.
        parked.pop_back();
        DestroyNow(&draw_call->GetSceneObject());
    }
}

void ShrinkWhenCrowded() {
    // Crowding starts above `shrinkPoint`, but the shrinking goes down to `lowPoint`. The signed
    // size keeps the comparison with a signed limit sound.
    if (std::ssize(GetPool().parked) > UIDrawCall::shrinkPoint) UIDrawCall::ShrinkDc();
}

}  // namespace

VYR_DESCRIBE(UIDrawCall) {}

UIDrawCall::UIDrawCall() = default;
UIDrawCall::~UIDrawCall() = default;

UIDrawCall& UIDrawCall::Create(UIPanel& panel, Material* material, Texture* texture, Shader* shader) {
    return Create(kDefaultName, panel, material, texture, shader);
}

UIDrawCall& UIDrawCall::Create(std::string_view name, UIPanel& panel, Material* material, Texture* texture,
                               Shader* shader) {
    Pool& pool = GetPool();
    // With none parked, a new one is parked first, so both cases go on in the same way. `OnCreate`
    // must have run by the time it is used below, since it sets `mRenderer`.
    if (pool.parked.empty()) pool.parked.push_back(SceneObject::CreateKept("")->AddComponent<UIDrawCall>());
    UIDrawCall& draw_call = *pool.active.emplace_back(pool.parked.back());
    pool.parked.pop_back();

    SceneObject& object = draw_call.GetSceneObject();
    object.SetName(std::string(name));
    object.SetLayer(panel.GetSceneObject().Layer());
    object.SetActive(true);
    draw_call.mPanel = &panel;
    draw_call.mRenderQueue = panel.startingRenderQueue;
    // A reused draw call still has the flags of its last use, so each is set anew here.
    draw_call.mActive = draw_call.mRendererEnable = draw_call.mRebuildMaterial = true;
    draw_call.hasSetTrans = draw_call.ignoreRebuildBoundingbox = draw_call.mReportedTilt = false;
    draw_call.SetLook(material, texture, shader);
    draw_call.SetSortingOrder(panel.SortingOrder());
    draw_call.RefreshRenderer();
    return draw_call;
}

void UIDrawCall::Destroy(UIDrawCall* draw_call) {
    Pool& pool = GetPool();
    // Null, or one that is already parked, is not in the list and nothing happens. That also ends
    // a repeated call made while `Park` runs.
    if (std::erase(pool.active, draw_call) == 0) return;
    draw_call->Park();
    draw_call->GetSceneObject().SetActive(false);
    pool.parked.push_back(draw_call);
    ShrinkWhenCrowded();
}

// Drops whatever ties the draw call to its panel and its look, but keeps the mesh object and the
// renderer for the next use. `OnDestroy` goes through here too, so the panel is told in both
// cases.
void UIDrawCall::Park() {
    onRender.Clear();
    onRenderQueueChanged.Clear();
    // `mPanel` is emptied before the panel is told, so the panel is told once even if this is
    // entered again.
    if (UIPanel* panel = std::exchange(mPanel, nullptr)) panel->ForgetDrawCall(*this);
    SetLook(nullptr, nullptr, nullptr);
    // An empty range: the first depth taken in by minimum and maximum replaces both ends.
    depthStart = INT_MAX, depthEnd = INT_MIN;
    verts.Clear(), uvs.Clear(), cols.Clear();
    mMesh->Clear();
    mTriangles = widgetCount = 0;
    // The renderer lets go of the materials before the dynamic one is destroyed below.
    if (mRenderer) mRenderer->SetSharedMaterials({});
    DestroyNow(std::exchange(mDynamicMaterial, {}));
}

void UIDrawCall::UpdateDc() {
    Pool& pool = GetPool();
    // Looks at the pool at most once in each `shrinkTime`, by real time.
    if (Time::RealTime() - pool.last_check <= shrinkTime) return;
    pool.last_check = Time::RealTime();
    ShrinkWhenCrowded();
}

void UIDrawCall::ShrinkDc() {
    // A negative `lowPoint` would turn into a huge unsigned count, and nothing would be destroyed.
    DestroyParkedBeyond(std::max(lowPoint, 0));
}

void UIDrawCall::ClearAll() {
    while (!ActiveList().empty()) Destroy(ActiveList().back());
}

void UIDrawCall::ReleaseAll() {
    // Parks the active ones first, so that the next call destroys them with the rest.
    ClearAll();
    ReleaseInactive();
}

void UIDrawCall::ReleaseInactive() {
    DestroyParkedBeyond(0);
}

int UIDrawCall::Count(const UIPanel* panel) {
    return static_cast<int>(std::ranges::count(ActiveList(), panel, &UIDrawCall::mPanel));
}

const std::vector<UIDrawCall*>& UIDrawCall::ActiveList() {
    return GetPool().active;
}

const std::vector<UIDrawCall*>& UIDrawCall::InactiveList() {
    return GetPool().parked;
}

void UIDrawCall::SetRenderQueue(int queue) {
    if (queue == mRenderQueue) return;
    // Listeners run while `mRenderQueue` still holds the old queue; the new one is their argument.
    onRenderQueueChanged(queue);
    mRenderQueue = queue;
    if (mDynamicMaterial) mDynamicMaterial->SetRenderQueue(queue);
    RefreshRenderer();
}

int UIDrawCall::SortingOrder() const {
    return mRenderer->SortingOrder();
}

void UIDrawCall::SetSortingOrder(int order) {
    mRenderer->SetSortingOrder(order);
}

void UIDrawCall::SetActive(bool active) {
    mActive = active;
    RefreshRenderer();
}

void UIDrawCall::DisableMeshRenderer() {
    mRendererEnable = false;
    RefreshRenderer();
}

void UIDrawCall::RefreshRenderer() {
    // Both flags must be set, so `SetActive(true)` alone does not bring back a renderer turned off
    // by `DisableMeshRenderer`.
    mRenderer->SetEnabled(mActive && mRendererEnable);
}

void UIDrawCall::UpdateGeometry(int widget_count) {
    widgetCount = widget_count;
    const int count = verts.size();
    // Each quad is four vertices, each with one UV and one colour. An empty buffer does not count
    // as quads.
    const bool is_quads = count > 0 && count % 4 == 0 && uvs.size() == count && cols.size() == count;
    const bool is_drawable = is_quads && count < kVertexLimit;
    // Two triangles for every four vertices: 12 vertices make 3 quads and 6 triangles.
    mTriangles = is_drawable ? count / 2 : 0;
    if (is_drawable) {
        mMesh->SetPositions(verts.Items());
        mMesh->SetUvs(uvs.Items());
        mMesh->SetColors(cols.Items());
        mMesh->SetQuads(count / 4);
        if (ignoreRebuildBoundingbox) mMesh->SetBounds(meshBounds);
    } else {
        mMesh->Clear();
    }
    // Emptied whether or not the mesh was drawn, so the next fill starts from nothing. The
    // messages below use `count`, which was read before.
    verts.Clear(), uvs.Clear(), cols.Clear();

    if (is_drawable) return UpdateMaterials();
    if (is_quads) return UIHelper::Log("Too many vertices on one panel: {0}", count);
    UIHelper::Log("UIWidgets must fill the buffer with 4 vertices per quad. Found {0}", count);
}

void UIDrawCall::OnCreate() {
    mMesh = MakeAsset<Mesh>();
    mMesh->SetName("[Vela] Mesh");
    mMesh->MarkDynamic();
    mRenderer = GetSceneObject().GetOrAddComponent<MeshRenderer>();
    mRenderer->SetSharedMesh(mMesh);
}

void UIDrawCall::OnDestroy() {
    // It may be in either list, or in neither when `DestroyParkedBeyond` has already taken it out.
    std::erase(GetPool().active, this);
    std::erase(GetPool().parked, this);
    // Before the buffers and the mesh are destroyed, because `Park` still clears them.
    Park();
    verts.Destroy(), uvs.Destroy(), cols.Destroy();
    DestroyNow(mMesh);
}

}  // namespace vyr
