/*
 * Each enable collects the renderers below the object and marks the widget dirty. The draw call it
 * is then given arrives through onDrawCallChanged; its render queue goes to the renderers'
 * materials, and a callback left on it brings later changes the same way. renderList and
 * renderQueue are the shared state: the queue is remembered so that materials are touched only
 * when it changes.
 */
#include "ui/framework/effects/ui_depth_helper.h"

#include "platform/engine/object/describe.h"
#include "platform/engine/render/material/material.h"
#include "platform/engine/render/scene/renderer.h"
#include "platform/engine/scene/scene_object.h"
#include "ui/toolkit/panels/ui_draw_call.h"

namespace vyr {

VYR_DESCRIBE(UIDepthHelper) {
    type.Field("isShareMaterial", &UIDepthHelper::isShareMaterial)
        .Field("isRefreshDrawCall", &UIDepthHelper::isRefreshDrawCall);
}

UIDepthHelper* UIDepthHelper::Begin(SceneObject& obj, bool isShareMaterial) {
    auto* helper = obj.GetOrAddComponent<UIDepthHelper>();
    helper->isShareMaterial = isShareMaterial;
    return helper;
}

void UIDepthHelper::End(SceneObject& obj) {
    Destroy(obj.GetComponent<UIDepthHelper>());
}

void UIDepthHelper::SetEnable(bool isEnable) {
    // Walks a copy of the child list, since activation may run code that adds, moves or destroys
    // children; hence the test for life too.
    for (Transform* child : std::vector(GetTransform().Children())) {
        if (child->IsAlive()) child->GetSceneObject().SetActive(isEnable);
    }
}

void UIDepthHelper::OnEnable() {
    UIWidget::OnEnable();
    Init();
}

void UIDepthHelper::Init() {
    const std::vector<Renderer*> renderers = GetSceneObject().GetComponentsInChildren<Renderer>();
    renderList.assign(renderers.begin(), renderers.end());
    // Renderers that are new to the list have not had the queue yet.
    renderQueue = kNoQueue;
    onDrawCallChanged = [this](UIDrawCall* draw_call) { FollowDrawCall(draw_call); };
    SetDirty();
}

Material* UIDepthHelper::GetMaterial() const {
    for (Renderer* renderer : renderList) {
        if (renderer) return MaterialOf(*renderer);
    }
    return nullptr;
}

Material* UIDepthHelper::MaterialOf(Renderer& renderer) const {
    return isShareMaterial ? renderer.SharedMaterial() : renderer.OwnMaterial();
}

void UIDepthHelper::FollowDrawCall(UIDrawCall* draw_call) {
    if (!draw_call) return;
    if (draw_call->RendererEnable()) draw_call->DisableMeshRenderer();
    // Draw calls are reused, and so may outlive this component.
    draw_call->onRenderQueueChanged = [self = Handle(this), draw_call](int queue) {
        // The same draw call may serve other widgets by now, so its queue counts only while it is
        // still the one in use here.
        if (self && self->DrawCall() == draw_call) self->ApplyRenderQueue(queue);
    };
    // One that has the right queue already will report no change.
    ApplyRenderQueue(draw_call->RenderQueue());
}

void UIDepthHelper::ApplyRenderQueue(int queue) {
    // The new queue is stored even as it is compared. After Init a queue of 3000 differs from
    // kNoQueue and is applied; a second 3000 returns at once.
    if (std::exchange(renderQueue, queue) == queue) return;
    for (Renderer* renderer : renderList) {
        if (Material* material = renderer ? MaterialOf(*renderer) : nullptr) material->SetRenderQueue(queue);
    }
}

void UIDepthHelper::OnFill(UIGeometry& geometry) {
    const Box unit{{0, 0}, {1, 1}};
    geometry.AddQuad(unit, unit, {255, 255, 255, 0});
}

}  // namespace vyr
