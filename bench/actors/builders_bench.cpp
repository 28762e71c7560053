/*
 * Times two parts of building actors against a reference each: combining a player's parts against
 * copying the bytes of the combined mesh, and spawning a monster with its cache kept against
 * spawning it with the cache cleared. Both build their models through one shared set of test
 * content, which is installed on first use. Loading is asynchronous, so the helpers run frames
 * until a model is ready.
 */
#include <cstring>

#include <malloc.h>

#include "actors/model/model_data.h"
#include "actors/model/model_data_manager.h"
#include "actors/spawn/character_spawn_manager.h"
#include "actors/spawn/object_spawn.h"
#include "actors/spawn/spawn_data_manager.h"
#include "assets/loading/batch_manager.h"
#include "comparison.h"
#include "platform/engine/render/mesh/mesh.h"
#include "support/foundation_fixture.h"
#include "support/frames.h"
#include "support/model_content.h"

namespace vyr {
namespace {

using namespace test_models;

void RunFrame() {
    RunFrames();
    SpawnDataManager::Instance().OnUpdate();
    ModelDataManager::Instance().OnLateUpdate();
}

/// The test models, but with meshes of a few thousand vertices.
struct Models : GameFolders {
    Models() {
        // Or the allocator hands each freed mesh back to the system, and page faults are all that is measured.
        for (const int threshold : {M_TRIM_THRESHOLD, M_MMAP_THRESHOLD}) mallopt(threshold, 16 << 20);
        TestContent content;
        AddAll(content);
        for (const char* mesh : {"characters/head", "characters/body", "characters/weapon", "monster/wolf"}) {
            AddMesh(content, Format("{0}_mesh", mesh), art::MeshBuilder().Ball({}, Vector3(1), 28));
        }
        content.Install(package.Path());
        while (!ObjectSpawn::initMaterialData) RunFrame();
    }

    static ModelData& Build(EntityType type, Record record) {
        static const Models models;
        // Frames are run until the instance object is valid, so callers can use the returned model
        // at once.
        ModelData& model = *ModelDataManager::Instance().CreateModelData(1, type, {}, std::move(record));
        while (!model.IsInstanceObjValid()) RunFrame();
        return model;
    }
};

ModelData& ThePlayer() {
    // Built once, by whichever benchmark asks first, and then shared. In CombineParts that happens
    // before the loop, so loading is not timed.
    static ModelData& player = Models::Build(EntityType::MainRole, Hero());
    return player;
}

void CombineParts(benchmark::State& state) {
    ModelData& player = ThePlayer();
    for (auto _ : state) {
        player.GetObjectSpawn()->Generate(player.GetInstanceObj(), /*change_element=*/true);
        // Collecting inside the loop counts the clean-up of each round in its time.
        ObjectRegistry::Collect();
    }
}

template <class T>
std::unique_ptr<char[]> Copy(const std::vector<T>& values) {
    // The memory is left uninitialised, so the cost is one allocation and one memcpy. An empty
    // vector may have a null data pointer, which memcpy must not be given even for zero bytes.
    const size_t size = values.size() * sizeof(T);
    auto copy = std::make_unique_for_overwrite<char[]>(size);
    if (size > 0) std::memcpy(copy.get(), values.data(), size);
    return copy;
}

void CopyBytes(benchmark::State& state) {
    // The player's own combined mesh is the source, so the reference moves the same amount of data
    // as the result of the other side.
    const Mesh& mesh = *ThePlayer().GetObjectSpawn()->GetCombinedMesh();
    for (auto _ : state) {
        const std::array copies{Copy(mesh.Positions()), Copy(mesh.Normals()), Copy(mesh.Tangents()),
                                Copy(mesh.Colors()),    Copy(mesh.Uvs()),     Copy(mesh.BoneWeights()),
                                Copy(mesh.Indices())};
        benchmark::DoNotOptimize(copies);
    }
}

/// A cached monster is a copy of its template: not even an idle object is at hand.
void SpawnMonsters(benchmark::State& state, bool cached) {
    for (auto _ : state) {
        Models::Build(EntityType::Monster, Wolf()).Destroy(/*cacheInstance=*/false);
        // Clearing after each monster makes the next one start without a template. The loop below
        // runs at least one frame, then goes on until no loader is left.
        if (!cached) CharacterSpawnManager::Instance().ClearAllCache();
        do RunFrame();
        while (BatchManager::instance().LoaderCount() > 0);
    }
}

const bench::Comparison kCombine("actors/combine a player of 3 parts", 3, CombineParts, CopyBytes);
const bench::Comparison kSpawn(
    "actors/a cached monster against an uncached one", 0.5, [](benchmark::State& state) { SpawnMonsters(state, true); },
    [](benchmark::State& state) {
        // The cached benchmark may have left a template behind, which would make the first round
        // here a cheap one.
        CharacterSpawnManager::Instance().ClearAllCache();
        SpawnMonsters(state, false);
    });

}  // namespace
}  // namespace vyr
