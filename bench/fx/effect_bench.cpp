/*
 * Times making and removing scene effects through the pooling managers against cloning and
 * destroying the same templates directly, then times the pooled path again while many other
 * effects stay alive. All workloads share one stage, built on first use, which installs the
 * content and waits for the templates to load. A pass makes thirty effects, destroys them and has
 * due instances taken back, so each pass starts from an empty list of its own.
 */
#include "comparison.h"
#include "fx/effects/fx_manager.h"
#include "fx/effects/scene_fx.h"
#include "online/update/res_service.h"
#include "platform/engine/frame/component_scheduler.h"
#include "support/content.h"
#include "support/foundation_fixture.h"
#include "support/frames.h"

namespace vyr {
namespace {

constexpr int kEffectsPerFrame = 30;
const std::string kNames[] = {"skill/burst", "skill/hit", "skill/heal"};

/// Three loaded effects, each of four particle systems.
struct Stage : FoundationFixture {
    static Stage& Get() {
        static Stage stage;
        return stage;
    }

    // The content is installed before the preloads ask for it. The wait then lasts until the
    // pool's root has one child per name, so no workload times the loading, and a load that never
    // ends throws instead of giving figures for missing effects.
    Stage() {
        const std::string system = R"("components": [{"class": "ParticleSystem", "sizeOverLife": [1, 0],
            "bursts": [{"time": 0, "count": 10}]}, {"class": "ParticleRenderer", "materials": ["glow"]}])";
        const std::string child = '{' + system + '}';
        ContentFiles files{{"glow.material.json", R"({"shader": "S5/Particles/Additive"})"}};
        for (const std::string& name : kNames) {
            files.emplace_back(name + ".object.json",
                               '{' + system + R"(, "children": [)" + child + ',' + child + ',' + child + "]}");
        }
        TestContent().Add(files, "assetbundle/android/effect/").Install(package.Path());
        ResService::Instance().Reset();
        FxManager::Instance().ReLoad();
        for (const std::string& name : kNames) {
            FxManager::Instance().PreLoadFxTemplate(name, {}, FxWeight::DontDestroyOnLoad, true);
        }
        const Transform& root = SceneObject::Find("FxTemplatePool")->GetTransform();
        if (!RunUntil([&] { return root.ChildCount() == std::ssize(kNames); })) throw Error("The effects did not load");
        templates = root.Children();
    }

    std::vector<Transform*> templates;
};

// The caller must call Destroy on the result, as both users here do before they drop their
// pointers.
std::shared_ptr<SceneFx> CreateEffect(std::string_view name) {
    auto fx = CSceneFxManager::Instance().CreateSceneFx();
    fx->CreateSceneEffect(name, {1, 0, 1}, SceneFx::SceneFxType::PlayLoop, FxWeight::DestroyOnLoad, {}, {});
    return fx;
}

void CreateAndRemove(std::vector<std::shared_ptr<SceneFx>>& effects) {
    // The index wraps over the three names, so thirty effects are ten of each.
    for (int i = 0; i < kEffectsPerFrame; ++i) effects.push_back(CreateEffect(kNames[i % std::size(kNames)]));
    for (const auto& fx : effects) fx->Destroy();
    effects.clear();
    // Taking back here, and not in an update, lets WithListed repeat this call twenty times with
    // no update in between.
    FxManager::Instance().TakeBackDueInstances();
}

void FromPools(benchmark::State& state) {
    Stage::Get();
    std::vector<std::shared_ptr<SceneFx>> effects;
    for (auto _ : state) {
        CreateAndRemove(effects);
        FxManager::Instance().OnUpdate(0);
        RunFrames();
    }
}

void CloneAndDestroy(benchmark::State& state) {
    const std::vector<Transform*>& templates = Stage::Get().templates;
    for (auto _ : state) {
        for (int i = 0; i < kEffectsPerFrame; ++i) {
            // Same position, count and rotation through the templates as in the pooled workload,
            // so the two differ in how the objects are obtained and given up.
            SceneObject* clone = templates[i % templates.size()]->GetSceneObject().Clone({1, 0, 1}, {});
            clone->SetActive(true);
            Destroy(clone);
        }
        ObjectRegistry::FlushDestroys();  // Like the pooled ones, they never play.
        RunFrames();
    }
}

/// The updates of the listed effects, which grow with their number, are not timed.
void WithListed(benchmark::State& state, int count) {
    Stage::Get();
    std::vector<std::shared_ptr<SceneFx>> listed, effects;
    for (int i = 0; i < count; ++i) listed.push_back(CreateEffect(kNames[0]));
    for (auto _ : state) {
        // Twenty rounds make 600 effects per iteration, which keeps the cost of pausing the timer
        // small beside them.
        for (int frame = 0; frame < 20; ++frame) CreateAndRemove(effects);
        state.PauseTiming();
        FxManager::Instance().OnUpdate(0);
        ComponentScheduler::RunStarts();
        state.ResumeTiming();
    }
    // The runs with 2,000 and with 500 listed effects take turns in one process, so effects left
    // here would be added to the count of the next run.
    for (const auto& fx : listed) fx->Destroy();
    FxManager::Instance().ClearAllCache(false);
    RunFrames();
}

// The target is a ratio: thirty pooled effects may take at most half the time of thirty clones.
const bench::Comparison kPools("fx/create and remove 30 effects", 0.5, FromPools, CloneAndDestroy);
// No dearer, but for the noise between two equal workloads.
const bench::Comparison kListed(
    "fx/the same with 2,000 listed against 500", 1.1, [](benchmark::State& state) { WithListed(state, 2000); },
    [](benchmark::State& state) { WithListed(state, 500); });

}  // namespace
}  // namespace vyr
