/*
 * Times the building of 5,000 scene nodes from a description tree against cloning one template
 * 5,000 times. Both sides fill a fresh root in each pass through `FillRoots`, and both use the
 * same kind of crate, so the difference is what the tree adds: groups, poses and the lookup of
 * models and materials by name.
 */
#include "comparison.h"
#include "platform/engine/render/material/material.h"
#include "platform/engine/render/scene/mesh_renderer.h"
#include "world/scenes/models/scene_model_load_manager.h"

namespace vyr {
namespace {

constexpr int kGroups = 50;
constexpr int kNodes = 5000;

Ref<ObjectTemplate> Crate() {
    SceneObject& root = *SceneObject::CreateDormant("crate");
    root.AddComponent<MeshRenderer>();
    return MakeAsset<ObjectTemplate>(root);
}

ModelTree Groups() {
    ModelTree tree(kGroups, {{}, "group", std::string(SceneModelInfoProto::kGroup)});
    for (int i = 0; i < kGroups; ++i) {
        tree[i].SetPose({i, 0, 0}, FromEuler({0, i, 0}), Vector3(1));
        // Each group counts as a node itself: 50 groups with 99 crates each make 50 * 100 = 5,000.
        ModelTree& crates = tree[i].sceneModelInfoList.emplace(
            kNodes / kGroups - 1, SceneModelInfoProto{{}, "crate", std::string(SceneModelInfoProto::kModel), "wood"});
        for (int j = 0; j < std::ssize(crates); ++j) crates[j].SetPose({i, 0, j}, FromEuler({0, j, 0}), Vector3(2));
    }
    return tree;
}

/// Times `fill`, but not the removal of what it has made.
void FillRoots(benchmark::State& state, const std::function<void(Transform&)>& fill) {
    for (auto _ : state) {
        SceneObject* root = SceneObject::Create();
        fill(root->GetTransform());
        // The clock stands still while the pass's objects are destroyed and collected, so they
        // neither count nor pile up for the next pass.
        state.PauseTiming();
        DestroyNow(root);
        ObjectRegistry::Collect();
        state.ResumeTiming();
    }
}

void BuildNodes(benchmark::State& state) {
    SceneModelLoadManager builder;
    // The keys "crate" and "wood" must match the names that `Groups` writes into the tree.
    builder.mSceneModelDic.Add("crate", Crate());
    builder.AddSceneMaterial("wood", MakeAsset<Material>());
    const ModelTree tree = Groups();
    FillRoots(state, [&](Transform& root) { builder.BuildTree(tree, root); });
}

void CloneObjects(benchmark::State& state) {
    const Ref<ObjectTemplate> crate = Crate();
    FillRoots(state, [&](Transform& root) {
        for (int i = 0; i < kNodes; ++i) crate->Instantiate(&root);
    });
}

const bench::Comparison kSceneNodes("world/build 5,000 scene nodes", 2.0, BuildNodes, CloneObjects);

}  // namespace
}  // namespace vyr
