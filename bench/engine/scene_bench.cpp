/*
 * Times two costs of the scene: updating 10,000 components in a frame, held against plain virtual
 * calls, and cloning and destroying large trees, held against the same number of objects in
 * smaller ones. BenchCounter is the component in both. The engine's side runs whole frames through
 * FrameLoop, so the frame's own overhead counts.
 */
#include <memory>

#include "comparison.h"
#include "platform/engine/frame/frame_loop.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/scene/scene_object.h"

namespace vyr {

class BenchCounter : public Component {
    VYR_CLASS(BenchCounter, Component);

    void OnUpdate() override { ++mCount; }

    int mCount = 0;
    Handle<Transform> mTarget;
};
VYR_DESCRIBE(BenchCounter) {
    type.Field("count", &BenchCounter::mCount).Field("target", &BenchCounter::mTarget);
}

/// The reference's objects. They have external linkage, so that the compiler cannot see through the calls.
struct PlainUpdatable {
    virtual ~PlainUpdatable() = default;
    virtual void Update() = 0;
};

namespace {

constexpr int kComponentCount = 10'000;

// Each Step makes a class of its own, with its own Update.
template <int Step>
struct PlainCounter : PlainUpdatable {
    void Update() override { count += Step; }
    int count = 0;
};

void UpdateComponents(benchmark::State& state) {
    SceneObject* root = SceneObject::Create();
    for (int i = 0; i < kComponentCount; ++i) {
        SceneObject::Create("", &root->GetTransform())->AddComponent<BenchCounter>();
    }
    Time::Simulate(1.0 / 30);
    // A frame ahead of the timing keeps any work for newly added components out of the result.
    FrameLoop::RunFrame();
    for (auto _ : state) FrameLoop::RunFrame();
    DestroyNow(root);
    ObjectRegistry::Collect();
}

void CallVirtuals(benchmark::State& state) {
    // With a second class in use, the calls stay virtual.
    std::vector<std::unique_ptr<PlainUpdatable>> objects;
    // One object of the second class; the loop below adds 9,999 of the first.
    objects.push_back(std::make_unique<PlainCounter<2>>());
    while (objects.size() < kComponentCount) objects.push_back(std::make_unique<PlainCounter<1>>());
    for (auto _ : state) {
        for (const auto& object : objects) object->Update();
    }
}

/// Clones and destroys 10,000 objects, as trees of `size`.
void CloneTrees(benchmark::State& state, int size) {
    SceneObject* tree = SceneObject::CreateDormant("tree");
    // Starts at 1 because the root counts as well: a size of 1,000 is a root with 999 leaves
    // directly below it.
    for (int i = 1; i < size; ++i) SceneObject::Create("leaf", &tree->GetTransform())->AddComponent<BenchCounter>();
    for (auto _ : state) {
        // One clone of 10,000 or ten of 1,000. The total is equal, so a ratio above 1 means that
        // the cost grows faster than the tree.
        for (int i = 0; i < 10'000 / size; ++i) Destroy(tree->Clone());
        // Within the timed loop, so that destruction which Destroy puts off is measured too.
        FrameLoop::RunFrame();
    }
    DestroyNow(tree);
}

const bench::Comparison kUpdates("engine/update 10,000 components", 2.0, UpdateComponents, CallVirtuals);
const bench::Comparison kClones(
    "engine/clone and destroy one tree of 10,000 against ten of 1,000", 1.5,
    [](benchmark::State& state) { CloneTrees(state, 10'000); },
    [](benchmark::State& state) { CloneTrees(state, 1000); });

}  // namespace
}  // namespace vyr
