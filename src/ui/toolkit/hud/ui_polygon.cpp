/*
 * Draws a polygon as a triangle fan through a mesh renderer of its own, and can put an atlas
 * sprite on one of four points. `Build` makes the mesh and a plain material from `vertex`.
 * `SetRes` only notes the names and marks a quad dirty; the next `OnUpdate` requests the atlas,
 * and `InitAfterLoadAtlas` binds it and leads to `ApplySprite`. `Paint` brings the widget's colour
 * to the material, or to the vertices once a sprite shows. `FollowDrawCall` copies the drawing
 * order from the widget's draw call.
 */
#include "ui/toolkit/hud/ui_polygon.h"

#include <glm/common.hpp>

#include "assets/toolkit_hooks/res_common.h"
#include "platform/base/number.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/render/material/material.h"
#include "platform/engine/render/mesh/mesh.h"
#include "platform/engine/render/scene/mesh_renderer.h"
#include "platform/engine/scene/scene_object.h"
#include "ui/toolkit/core/ui_helper.h"
#include "ui/toolkit/core/ui_objects.h"
#include "ui/toolkit/panels/ui_draw_call.h"
#include "ui/toolkit/sprites/ui_atlas.h"

namespace vyr {
namespace {

constexpr size_t kFewestPoints = 3;
constexpr char kShader[] = "S5/Default";

Ref<Mesh> MakeFan(const std::vector<Vector3>& points) {
    std::vector<uint32_t> triangles;
    // Five points give (0, 1, 2), (0, 2, 3) and (0, 3, 4). The sum `k + 1` stays clear of the
    // underflow that `size() - 1` would have for an empty list.
    for (uint32_t k = 1; k + 1 < points.size(); ++k) triangles.insert(triangles.end(), {0, k, k + 1});
    auto fan = MakeAsset<Mesh>();
    fan->SetPositions(points);
    fan->EditUvs().resize(points.size());
    fan->SetTriangles(triangles);
    return fan;
}

}  // namespace

VYR_DESCRIBE(UIPolygon) {
    type.Field("vertex", &UIPolygon::vertex)
        .Field("atlasName", &UIPolygon::mAtlasName)
        .Field("spriteName", &UIPolygon::spriteName);
}

UIPolygon::UIPolygon() = default;
UIPolygon::~UIPolygon() = default;

bool UIPolygon::IsQuad() const {
    return mesh && vertex.size() == 4;
}

UIPolygon* UIPolygon::Create(const std::string& name, SceneObject* parent, const std::vector<Vector2>& points) {
    if (points.size() < kFewestPoints) return nullptr;
    auto* polygon = CreateUiObject(name, parent).AddComponent<UIPolygon>();
    for (const Vector2& point : points) polygon->vertex.emplace_back(point, 0);
    polygon->Build();
    return polygon;
}

void UIPolygon::OnCreate() {
    // One from a template, or a clone, comes with its points.
    if (!mesh && vertex.size() >= kFewestPoints) Build();
}

void UIPolygon::Build() {
    Vector3 reach;
    // The farthest distance from the origin on each axis. Doubled, it gives a box centred on the
    // origin that holds all points: x from -30 to 20 makes a width of 60, not 50.
    for (const Vector3& point : vertex) reach = glm::max(reach, glm::abs(point));
    SetDimensions(RoundToInt(2 * reach.x), RoundToInt(2 * reach.y));

    Shader* shader = FindUiShader(kShader);
    if (!shader) UIHelper::LogError("The polygon {0} lacks the shader {1}", Name(), kShader);
    render = GetSceneObject().GetOrAddComponent<MeshRenderer>();
    render->SetSharedMesh(mesh = MakeFan(vertex));
    render->SetSharedMaterial(shader ? MakeAsset<Material>(shader) : Ref<Material>());
    render->SetEnabled(true);
}

Material* UIPolygon::GetMaterial() const {
    return render ? render->OwnMaterial() : nullptr;
}

void UIPolygon::SetRes(const std::string& atlasName, const std::string& sprite) {
    mAtlasName = atlasName;
    spriteName = sprite;
    // Other polygons only remember the names and stay visible, since a sprite needs exactly four
    // corners.
    if (!IsQuad()) return;
    mDirty = true;
    // `ApplySprite` enables it again. If the atlas has no such sprite, the polygon stays hidden.
    if (render) render->SetEnabled(false);
}

void UIPolygon::OnStart() {
    onRender.Add([this](Material*) { FollowDrawCall(); });
    UIWidget::OnStart();
    if (!mAtlasName.empty() && !spriteName.empty()) InitAtlas();
}

void UIPolygon::OnUpdate() {
    // A transparent widget is not filled, but its renderer must fade with it all the same.
    Paint();
    if (mDirty) InitAtlas();
}

void UIPolygon::InitAtlas() {
    // The mark is taken before the request, so a `SetRes` made while the atlas loads sets it anew
    // and is served by a later update.
    const bool requested = std::exchange(mDirty, false);
    if (mAtlasName.empty() || (atlas && !requested)) return;
    const auto request = [](UIPolygon& polygon, voidDelegate on_loaded) {
        polygon.InitAfterLoadAtlas(ResCommon::instance().getAtlas(
            &polygon.GetSceneObject(), std::string(polygon.mAtlasName), std::move(on_loaded)));
    };
    // The first request passes a delegate that asks once more, this time with an empty one, so the
    // asking ends there. The handle covers a polygon destroyed in the meantime, and the name is
    // read again, so the latest one counts. A null answer is ignored by `InitAfterLoadAtlas`.
    request(*this, [self = Handle(this), request] {
        if (self && !self->mAtlasName.empty()) request(*self, {});
    });
}

void UIPolygon::InitAfterLoadAtlas(UIAtlas* loaded) {
    if (!loaded || !IsAlive()) return;
    atlas = loaded;
    Initialize();
    // Called through a copy, so the function may replace `ResLoadCallback` while it runs. It may
    // also destroy the polygon, which is why `IsAlive` is asked again afterwards.
    if (const lua::Function callback = ResLoadCallback) callback();
    // The callback may have named another sprite.
    if (IsAlive() && IsQuad() && render && atlas && !mDirty) ApplySprite();
}

void UIPolygon::ApplySprite() {
    const Texture* texture = atlas->GetTexture();
    const UISpriteData* sprite = atlas->GetSprite(spriteName);
    if (!texture || !sprite) return;

    const Vector4 pixels(sprite->x, sprite->y, sprite->width, sprite->height);
    const Rect uv =
        VelaMath::ConvertToTexCoords({pixels.x, pixels.y, pixels.z, pixels.w}, texture->Width(), texture->Height());
    // In the order of the points: bottom left, top left, top right, bottom right. Four entries
    // match the mesh because the caller has checked `IsQuad`.
    mesh->EditUvs() = {{uv.x, uv.y}, {uv.x, uv.YMax()}, {uv.XMax(), uv.YMax()}, {uv.XMax(), uv.y}};
    render->SetSharedMaterial(atlas->SpriteMaterial());
    render->SetEnabled(true);
    mShowsSprite = true;
    // The remembered colour went to the earlier material. Without the reset, `Paint` would see no
    // change and leave the vertices uncoloured.
    mPainted.reset();
    Paint();
    RebindPanel();
}

void UIPolygon::OnFill(UIGeometry& geometry) {
    const Box unit{{0, 0}, {1, 1}};
    geometry.AddQuad(unit, unit, ToColor32(DrawingColor()));
    Paint();
}

void UIPolygon::Paint() {
    CalculateFinalAlpha();
    const Color color = DrawingColor();
    // An empty `mPainted` differs from every colour, so the first call gets through.
    if (std::exchange(mPainted, color) == color) return;
    if (mShowsSprite && mesh) {
        mesh->EditColors().assign(vertex.size(), ToColor32(color));
    } else if (Material* material = GetMaterial()) {
        material->SetMainColor(color);
    }
}

void UIPolygon::FollowDrawCall() {
    Material* material = GetMaterial();
    // Before the panel has given the widget a draw call there is no order to copy.
    if (!material || !DrawCall()) return;
    material->SetRenderQueue(DrawCall()->RenderQueue());
    render->SetSortingOrder(DrawCall()->SortingOrder());
}

}  // namespace vyr
