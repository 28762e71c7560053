/*
 * Times a panel pass with nothing to do against a full rebuild, and that rebuild against a bare
 * loop that computes the same number of vertices. The interface is ten panels of 200 sprites,
 * built once on first use and kept for the whole process. Each workload touches it before its
 * timed loop, so construction is never counted. A rebuild marks every panel dirty and then runs
 * the same pass as the idle case.
 */
#include "comparison.h"
#include "platform/engine/frame/frame_loop.h"
#include "platform/engine/render/material/material.h"
#include "platform/engine/render/texture/texture_2d.h"
#include "platform/engine/scene/scene_object.h"
#include "ui/toolkit/core/ui_objects.h"
#include "ui/toolkit/core/ui_root.h"
#include "ui/toolkit/panels/ui_panel.h"
#include "ui/toolkit/sprites/ui_sprite.h"

namespace vyr {
namespace {

constexpr int kPanels = 10;
constexpr int kWidgetsPerPanel = 200;
constexpr int kSide = 32;

// Twenty widgets make a row: widget 45 is in column 5 of row 2, at 160 and 64.
Vector3 PlaceOf(int widget) {
    return {widget % 20 * kSide, widget / 20 * kSide, 0};
}

/// Simple sprites of one atlas.
const std::vector<UIPanel*>& Panels() {
    static const std::vector<UIPanel*> panels = [] {
        const auto material = MakeAsset<Material>(&Shader::VertexColor());
        material->SetMainTexture(MakeAsset<Texture2D>(64, 64));
        UIAtlas& atlas = *SceneObject::Create()->AddComponent<UIAtlas>();
        atlas.SetSpriteMaterial(material);
        atlas.SetSpriteList({{"icon", 0, 0, kSide, kSide}});

        SceneObject& root = UIRoot::Create(false, 0).GetSceneObject();
        std::vector<UIPanel*> made;
        for (int i = 0; i < kPanels; ++i) {
            SceneObject& parent = CreateUiObject("Panel", &root);
            made.push_back(parent.AddComponent<UIPanel>());
            for (int j = 0; j < kWidgetsPerPanel; ++j) {
                UISprite& sprite = *CreateUiObject("Sprite", &parent).AddComponent<UISprite>();
                sprite.GetTransform().SetLocalPosition(PlaceOf(j));
                sprite.SetAtlas(&atlas);
                sprite.ShowSprite("icon");
                sprite.SetDimensions(kSide, kSide);
                // Each sprite in a panel gets a depth of its own, so their order is settled.
                sprite.SetDepth(j);
            }
        }
        // The new objects get a frame and a panel pass here, ahead of the timed ones.
        FrameLoop::RunFrame();
        UIPanel::UpdatePanel();
        return made;
    }();
    return panels;
}

/// The whole pass. The root's panel, whose rebuild starts it, is empty.
void RunPass() {
    Panels()[0]->ParentPanel()->Refresh();
}

void Idle(benchmark::State& state) {
    Panels();
    for (auto _ : state) RunPass();
}

/// Every widget is filled, transformed, batched and written to its mesh.
void Rebuild(benchmark::State& state) {
    Panels();
    for (auto _ : state) {
        // The comma keeps both calls in the loop body, so each of the ten panels gets both marks.
        for (UIPanel* panel : Panels()) panel->SetDirty(), panel->DirtyPanel();
        RunPass();
    }
    // More draw calls would mean that the sprites were not batched together, and the time would
    // describe other work.
    if (Panels()[0]->DrawCalls().size() != 1) state.SkipWithError("one atlas must be one draw call");
}

void PlainLoop(benchmark::State& state) {
    struct Quad {
        Matrix4x4 to_panel;
        Box place = Box::Around({}, Vector2(kSide));
        // The icon fills the top left 32 by 32 of a 64 by 64 texture. Since v counts from the
        // bottom, that is 0 to 0.5 across and 0.5 to 1 up.
        Box uv{{0, 0.5f}, {0.5f, 1}};
        Color color = kWhite;
    };
    std::vector<Quad> quads(kPanels * kWidgetsPerPanel);
    // Column 3 holds the translation. The index wraps at each panel, so quad 245 takes the place
    // of widget 45.
    for (size_t i = 0; i < quads.size(); ++i) quads[i].to_panel[3] = {PlaceOf(i % kWidgetsPerPanel), 1};
    std::vector<Vector3> positions(quads.size() * 4);
    std::vector<Vector2> uvs(positions.size());
    std::vector<Color32> colors(positions.size());
    for (auto _ : state) {
        size_t next = 0;
        for (const Quad& quad : quads) {
            const Color32 color = ToColor32(quad.color);
            for (int corner = 0; corner < 4; ++corner, ++next) {
                // Corners run bottom left, top left, top right, bottom right: corner 1 is top but
                // not right, and corner 3 is right but not top.
                const auto pick = [right = corner >= 2, top = corner == 1 || corner == 2](const Box& box) {
                    return Vector2(right ? box.max.x : box.min.x, top ? box.max.y : box.min.y);
                };
                positions[next] = TransformPoint(quad.to_panel, {pick(quad.place), 0});
                uvs[next] = pick(quad.uv);
                colors[next] = color;
            }
        }
        // The arrays are never read, so without these calls the compiler could drop the stores.
        benchmark::DoNotOptimize(positions.data()), benchmark::DoNotOptimize(uvs.data());
        benchmark::DoNotOptimize(colors.data());
        benchmark::ClobberMemory();
    }
}

// Rebuild is the reference here and the workload below: an idle pass may cost a fifth of a
// rebuild, and a rebuild four times the plain loop.
const bench::Comparison kIdle("toolkit/idle panel pass", 0.2, Idle, Rebuild);
const bench::Comparison kRebuild("toolkit/rebuild panels", 4.0, Rebuild, PlainLoop);

}  // namespace
}  // namespace vyr
