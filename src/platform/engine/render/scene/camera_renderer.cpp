/*
 * Draws one camera's view in steps that hand lists to each other: Cull fills mSeen,
 * TellSeenRenderers runs the renderers' callbacks, CollectItems turns mSeen into sorted items, and
 * Draw paints them. Post-render listeners and image effects follow. Items point into mSeen, so
 * that list must not change between CollectItems and the end of Draw. Callbacks can stop renderers
 * or destroy the camera, so later steps ask again instead of relying on earlier answers.
 */
#include "platform/engine/render/scene/camera_renderer.h"

#include <algorithm>

#include "platform/base/error.h"
#include "platform/engine/render/display/display.h"
#include "platform/engine/render/material/material.h"
#include "platform/engine/render/scene/camera.h"
#include "platform/engine/render/scene/frustum.h"
#include "platform/engine/render/scene/listeners.h"
#include "platform/engine/render/scene/projector.h"
#include "platform/engine/render/scene/render_events.h"
#include "platform/engine/render/scene/render_settings.h"

namespace vyr {
namespace {

LayerMask LayerOf(const Component& component) {
    return Layers::Mask(component.GetSceneObject().Layer());
}

Texture* LightmapOf(const Renderer& renderer) {
    const auto& table = RenderSettings::Current().lightmaps;
    // A negative index becomes a huge number here, so the one comparison below rejects it too.
    const auto index = static_cast<size_t>(renderer.LightmapIndex());
    return index < table.size() ? table[index].Get() : nullptr;
}

}  // namespace

bool CameraRenderer::Item::IsTransparent() const {
    return queue > kLastOpaqueQueue;
}

// Opaque items come first whatever their sorting order, and Draw relies on that to split the list
// in two. An opaque item of order 5 still precedes a transparent one of order 0.
bool CameraRenderer::Item::DrawsBefore(const Item& other) const {
    const auto rank = [](const Item& item) {
        return std::tuple(item.IsTransparent(), item.seen->renderer->SortingOrder(), item.queue);
    };
    if (rank(*this) != rank(other)) return rank(*this) < rank(other);

    // The transparent must go from back to front. The opaque are grouped to save state changes and join up batches.
    const auto by_depth = [](const Item& item) {
        // Negated so that the farther sorts first: depths 12 and 5 become -12 and -5. Id and slot
        // settle ties, which could otherwise change order between frames.
        return std::tuple(-item.seen->depth, item.seen->renderer->Id(), item.slot);
    };
    // The range's start puts the parts of one mesh in index order, which ContinuesInto needs to
    // find neighbours that touch.
    const auto by_state = [](const Item& item) {
        return std::tuple(item.slot, item.material->Id(), item.seen->geometry.mesh->Id(), item.range.first,
                          item.seen->depth, item.seen->renderer->Id());
    };
    return IsTransparent() ? by_depth(*this) < by_depth(other) : by_state(*this) < by_state(other);
}

// Whether one draw call can cover both. A call carries a single material, lightmap and layer, so
// these must match, and the ranges must touch: first 0, count 36 continues into first 36.
bool CameraRenderer::Item::ContinuesInto(const Item& next) const {
    return seen->geometry.batch_part >= 0 && seen->geometry.mesh == next.seen->geometry.mesh &&
           range.first + range.count == next.range.first && material == next.material && lightmap == next.lightmap &&
           LayerOf(*seen->renderer) == LayerOf(*next.seen->renderer);
}

void CameraRenderer::Render() {
    // A nested run would overwrite mSeen and mItems while the outer one still reads them.
    if (mRendering) throw Error("Camera '{0}' cannot render from inside its own rendering", mCamera.Name());
    mRendering = true;
    // Resets the flag on each way out, exceptions included. It comes after the check, so a refused
    // nested call leaves the outer run's flag set.
    const std::unique_ptr<bool, void (*)(bool*)> until_return(&mRendering, [](bool* flag) { *flag = false; });

    // Any callback may destroy the camera or change its target, so nothing is kept from one step to the next.
    ForEachListener<CameraListener>(mCamera, [&](auto& listener) { listener.OnPreRender(mCamera); });
    if (!mCamera.IsAlive()) return;
    Cull();
    TellSeenRenderers();
    // Asked after the callbacks, since those can change the answers. The seen renderers have been
    // told by then, even if nothing gets drawn.
    if (!mCamera.IsAlive() || mCamera.HasLostTarget() || !Display::IsOpen() || PixelArea().IsEmpty()) return;
    CollectItems();
    Draw();

    const Handle<RenderTexture> was_active = RenderTexture::Active();
    RenderTexture::SetActive(mCamera.TargetTexture());
    ForEachListener<CameraListener>(mCamera, [&](auto& listener) { listener.OnPostRender(mCamera); });
    if (mCamera.IsAlive()) PostProcess();
    RenderTexture::SetActive(was_active);
}

void CameraRenderer::DrawAlone(Renderer& renderer, Material& material, const Camera& camera, gl::Surface& target) {
    const Geometry geometry = renderer.PrepareGeometry(camera);
    if (!geometry.mesh || !geometry.mesh->IsDrawable() || !material.GetShader()) return;
    // Without a batch part, one call covers all the sub-meshes, which works because they lie in
    // the index list without gaps.
    const Mesh::SubMesh everything{0, static_cast<uint32_t>(geometry.mesh->Indices().size())};
    gl::Painter(target, target.Whole(), camera.ViewMatrix(), camera.ProjectionMatrix())
        .Draw({.material = &material,
               .shader = material.GetShader(),
               .geometry = &geometry,
               .range = geometry.batch_part >= 0 ? geometry.mesh->SubMeshes()[geometry.batch_part] : everything,
               .layer = LayerOf(renderer),
               .bounds = renderer.WorldBounds()});
}

gl::Area CameraRenderer::PixelArea() const {
    const Rect rect = mCamera.PixelRect();
    return {static_cast<int>(rect.x), static_cast<int>(rect.y), static_cast<int>(rect.width),
            static_cast<int>(rect.height)};
}

void CameraRenderer::Cull() {
    const Matrix4x4 view = mCamera.ViewMatrix();
    const Frustum frustum(mCamera.ProjectionMatrix() * view);
    // The view matrix's third row: its product with a world point is the distance ahead of the
    // camera.
    const Vector4 ahead(view[0].z, view[1].z, view[2].z, view[3].z);

    mSeen.clear();
    for (Renderer* renderer : Renderer::All()) {
        if (!(LayerOf(*renderer) & mCamera.CullingMask())) continue;
        const Bounds bounds = renderer->WorldBounds();
        if (!frustum.Touches(bounds)) continue;
        const float limit = mCamera.LayerCullDistance(renderer->GetSceneObject().Layer());
        // Negated twice to get the nearest point of the box instead of the farthest: a box from 90
        // to 110 ahead passes a limit of 100.
        if (limit > 0 && -Frustum::Reach(-ahead, bounds) > limit) continue;
        mSeen.push_back({renderer, bounds, Frustum::Reach(ahead, {bounds.center})});
    }
}

void CameraRenderer::TellSeenRenderers() {
    for (const Seen& seen : mSeen) {
        Renderer& renderer = *seen.renderer;
        // An earlier renderer's listener may have stopped this one, and SetVisible may do so too,
        // hence the second check below.
        if (!renderer.IsRunning()) continue;
        renderer.mSeenThisFrame = true;
        renderer.SetVisible(true);
        if (!renderer.IsRunning()) continue;
        ForEachListener<RendererListener>(renderer, [&](auto& listener) { listener.OnWillRender(mCamera); });
    }
}

void CameraRenderer::CollectItems() {
    mItems.clear();
    for (Seen& seen : mSeen) {
        if (!seen.renderer->IsRunning()) continue;
        // Comes after all the OnWillRender calls, so that what they changed can still show in this
        // frame.
        seen.geometry = seen.renderer->PrepareGeometry(mCamera);
        if (seen.geometry.mesh && seen.geometry.mesh->IsDrawable()) AddItems(seen);
    }
    std::ranges::sort(mItems, &Item::DrawsBefore);
}

void CameraRenderer::AddItems(const Seen& seen) {
    const Geometry& geometry = seen.geometry;
    const auto& materials = seen.renderer->SharedMaterials();
    const Shader* replacement = mCamera.ReplacementShader();
    for (int slot = 0; slot < std::ssize(materials); ++slot) {
        Material* material = materials[slot];
        if (!material || !(replacement || material->GetShader())) continue;
        // A batched renderer draws its own part in each slot. Otherwise slots past the last
        // sub-mesh draw that one again: with 2 sub-meshes and 3 materials, slots 0, 1 and 2 draw
        // parts 0, 1 and 1.
        const int part =
            geometry.batch_part >= 0 ? geometry.batch_part : std::min(slot, geometry.mesh->SubMeshCount() - 1);
        const Mesh::SubMesh range = geometry.mesh->SubMeshes()[part];
        const int queue = replacement ? replacement->RenderQueue() : material->RenderQueue();
        if (range.count > 0) mItems.push_back({&seen, material, LightmapOf(*seen.renderer), range, queue, slot});
    }
}

void CameraRenderer::Draw() {
    gl::Surface& target = gl::Surface::Of(mCamera.TargetTexture());
    const gl::Area area = PixelArea();
    if (mCamera.GetClearMode() == ClearMode::Depth) {
        target.Clear(area, std::nullopt);
    } else if (mCamera.GetClearMode() != ClearMode::Nothing) {
        target.Clear(area, mCamera.BackgroundColor());
    }

    gl::Painter painter(target, area, mCamera.ViewMatrix(), mCamera.ProjectionMatrix());
    const auto first_transparent = std::ranges::find_if(mItems, &Item::IsTransparent);
    const std::span opaque(mItems.begin(), first_transparent);
    DrawItems(painter, opaque);
    // Projectors fall on the opaque items, before the transparent ones cover them. Under a
    // replacement they are left out: DrawItems would use it in place of their own shader, and
    // receivers may then have materials without a shader, which DrawProjectors reads.
    if (!mCamera.ReplacementShader()) DrawProjectors(painter, opaque);
    DrawItems(painter, std::span(first_transparent, mItems.end()));
}

void CameraRenderer::DrawItems(gl::Painter& painter, std::span<const Item> items, const Matrix4x4* projector) {
    Shader* replacement = mCamera.ReplacementShader();
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        const Seen& seen = *item.seen;
        const bool batched = seen.geometry.batch_part >= 0;
        gl::DrawCall call{.material = item.material,
                          .shader = replacement ? replacement : item.material->GetShader(),
                          .geometry = &seen.geometry,
                          .range = item.range,
                          .lightmap = item.lightmap,
                          .lightmap_placement = batched ? kWholeTexture : seen.renderer->LightmapScaleOffset(),
                          .projector = projector,
                          .layer = LayerOf(*seen.renderer),
                          .bounds = seen.bounds};
        // Moves the outer loop's i as well, so joined items are not drawn twice. Ranges {0, 36},
        // {36, 24} and {60, 12} become one call of {0, 72} with bounds around all three.
        for (; i + 1 < items.size() && items[i].ContinuesInto(items[i + 1]); ++i) {
            call.range.count += items[i + 1].range.count;
            call.bounds.Encapsulate(items[i + 1].seen->bounds);
        }
        painter.Draw(call);
    }
}

void CameraRenderer::DrawProjectors(gl::Painter& painter, std::span<const Item> receivers) {
    for (const Projector* projector : Projector::All()) {
        Material* material = projector->material;
        if (!material || !material->GetShader() || !(LayerOf(*projector) & mCamera.CullingMask())) continue;
        const Matrix4x4 to_box = projector->WorldToBox();
        const Frustum box(to_box);

        mProjected.clear();
        for (const Item& item : receivers) {
            // Later slots of a batched part, and slots past the last sub-mesh, go over the same
            // triangles as the slot before them; the projector would fall on those twice.
            const bool is_repeat = item.slot > 0 && (item.seen->geometry.batch_part >= 0 ||
                                                     item.slot >= item.seen->geometry.mesh->SubMeshCount());
            if (is_repeat || (LayerOf(*item.seen->renderer) & projector->ignoreLayers)) continue;
            if (!box.Touches(item.seen->bounds)) continue;
            if (EqualsIgnoreCase(item.material->GetShader()->Tag("IgnoreProjector"), "True")) continue;
            mProjected.push_back({.seen = item.seen, .material = material, .range = item.range});
        }
        DrawItems(painter, mProjected, &to_box);
    }
}

void CameraRenderer::PostProcess() {
    const Ref<RenderTexture> target = mCamera.TargetTexture();
    // Noted before the effects run, because one of them may destroy the target. The null that this
    // leaves must not be taken for the screen.
    const bool to_screen = !target && !mCamera.HasLostTarget();
    const gl::Area area = PixelArea();
    if (area.IsEmpty()) return;

    Ref<RenderTexture> source, destination;
    ForEachListener<ImageEffect>(mCamera, [&](ImageEffect& effect) {
        // The temporaries are taken when the first effect comes up, so a camera without effects
        // copies nothing.
        if (!source) {
            source = RenderTexture::GetTemporary(area.width, area.height);
            destination = RenderTexture::GetTemporary(area.width, area.height);
            gl::Surface::Of(target).CopyTo(area, source->GetSurface());
        }
        effect.OnRenderImage(*source, *destination);
        // Leaves the newest picture in source, where the next effect reads it and from where the
        // final one goes to the target.
        std::swap(source, destination);
    });
    if (source && (to_screen || target)) gl::Painter(gl::Surface::Of(target), area).Cover(source);
    RenderTexture::ReleaseTemporary(source);
    RenderTexture::ReleaseTemporary(destination);
}

}  // namespace vyr
