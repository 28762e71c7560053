#include <cstdlib>

#include <malloc.h>

#include "actors/model/model_data.h"
#include "actors/model/model_data_manager.h"
#include "actors/spawn/object_spawn.h"
#include "actors/spawn/spawn_data_manager.h"
#include "actors/spawn/visual_property_info.h"
#include "assets/asset_hooks.h"
#include "assets/shading/shader_manager.h"
#include "assets/textures/tex_decoder.h"
#include "client/core/script/lua_binder.h"
#include "client/core/script/lua_script_mgr.h"
#include "comparison.h"
#include "fx/effects/fx_manager.h"
#include "fx/effects/scene_fx.h"
#include "online/update/res_service.h"
#include "platform/engine/frame/component_scheduler.h"
#include "platform/engine/render/display/display.h"
#include "platform/engine/render/scene/camera.h"
#include "platform/engine/render/scene/light.h"
#include "platform/lua/glue/glue.h"
#include "support/content.h"
#include "support/foundation_fixture.h"
#include "support/frames.h"
#include "tools/art/recipe.h"
#include "tools/pack/converter.h"
#include "ui/framework/effects/ui_follow_target.h"
#include "ui/framework/resources/ui_resource_manager.h"
#include "ui/framework/windows/game_ui_manager.h"
#include "ui/framework/windows/game_ui_panel_base.h"
#include "ui/toolkit/sprites/ui_ex_frame_a_sprite.h"
#include "ui/toolkit/text/ui_label.h"

// A crowd as the sample game shows it, built from the sample's own content by the real managers: 100 animated actors
// that walk in rings, 60 looping effects among them, a name plate over each actor's head, and the sample's hud and
// chat windows open. One iteration is one whole frame, drawn to a headless display, with the managers stepped as the
// frame's dispatch steps them. The game's scripts are not run: their time is the game's, not the client's.
//
// The driver aside. The time is that of the main thread's processor, as for every comparison against a budget. The
// display's driver draws in software, on that thread, so a drawn frame would mostly measure rasterising pixels. The
// bench has the driver discard its work instead (Mesa's GALLIUM_NOOP): every GL call is still made with the same
// arguments, and the driver's front end still checks its state and copies the buffers it is given, but nothing is
// compiled for the processor, drawn or read back. What is measured is the client's main thread plus that front end, so
// the figure is an upper bound of the client's own time. `perf record -g` splits the two.

namespace vyr {
namespace {

constexpr int kActors = 100;
constexpr int kEffects = 60;
constexpr int kHeroes = 10;
constexpr double kFrameBudget = 0.004;
const std::string kEffectNames[] = {"SceneEffect/campfire", "SceneEffect/beacon", "SceneEffect/fireflies"};
const std::string kWindows[] = {"hud", "chat", "plates"};

/// The sample's looks, as "config/looks.lua" has them.
std::shared_ptr<VisualPropertyInfo> Look(int actor) {
    const auto look = std::make_shared<VisualPropertyInfo>();
    const auto add = [&](const std::string& art, std::initializer_list<const char*> parts) {
        look->setBoneAndAnim(art + "_bone", art + "_anim");
        for (const std::string part : parts) {
            look->addPartElement(part, parts.size() == 1 ? art : art + '_' + part, art + "_mat");
        }
    };
    if (actor < kHeroes) {
        add("hero", {"body", "hair", "weapon"});
    } else {
        add(actor % 2 == 0 ? "slime" : "boar", {"body"});
    }
    return look;
}

/// The place of an actor at a time: rings around the middle, half of them turning each way.
Vector3 PlaceOf(int actor, double time) {
    const float ring = 4.0f + static_cast<float>(actor % 5) * 3.0f;
    const float turn = static_cast<float>(actor) * 0.61803f + static_cast<float>(time) * (actor % 2 ? 0.1f : -0.1f);
    return {ring * std::cos(turn * 6.2832f), 0, ring * std::sin(turn * 6.2832f)};
}

/// The sample's art, shaders, effects and windows, installed and loaded.
void InstallSample(const std::string& package) {
    const art::Content drawn = art::Recipe::Make({"actors", "interface", "effect textures", "model extras"});
    TestContent content(drawn.Files());
    std::vector<std::string> folders{"assetbundle/android/shader/", "assetbundle/android/effect/", "misc/textures/",
                                     "resources.abnd/"};
    for (const std::string& window : kWindows)
        folders.push_back(Format("assetbundle/android/gui/UI/{0}.abnd/", window));
    for (const std::string& folder : folders) {
        const std::string source = VYR_SAMPLE_CONTENT "/" + folder;
        for (const std::string& file : pack::ListFiles(source))
            content.Add({{folder + file, *ReadFile(source + file)}});
    }
    content.Install(package);
    ResService::Instance().Reset();
}

/// The frame's dispatch, for the managers that a crowd keeps busy, in its order.
void StepManagers() {
    FrameLoop::Add(FramePhase::Deliver, [] {
        SpawnDataManager::Instance().OnUpdate();
        ModelDataManager::Instance().OnUpdate();
        FxManager::Instance().OnUpdate(Time::DeltaTime());
        TexDecoder::Instance().OnUpdate();
    });
    FrameLoop::Add(FramePhase::End, [] { ModelDataManager::Instance().OnLateUpdate(); });
}

lua::Table WindowTable(const std::string& layout, int index) {
    const std::string chunk = Format(
        "return {{layout_name = '{0}', panel_index = {1}, panel_time_out = 1e6, "
        "__InitGameUIPanel = function(object, ...) end, __OnShow = function() end, __OnClose = function() end}}",
        layout, index);
    return LuaScriptMgr::Instance().DoString(chunk)->front().AsTable();
}

struct Crowd : FoundationFixture {
    static Crowd& Get() {
        static Crowd crowd;
        return crowd;
    }

    Crowd() {
        for (const int threshold : {M_TRIM_THRESHOLD, M_MMAP_THRESHOLD}) mallopt(threshold, 16 << 20);
        setenv("GALLIUM_NOOP", "1", 1);
        setenv("LP_NUM_THREADS", "0", 0);
        Display::Open({.width = 1280, .height = 720, .headless = true});
        Time::Simulate(kTestFrameTime);

        InstallSample(package.Path());
        TexDecoder::Instance().Start();
        AssetHooks::Get().effect_decoded = [](const auto& result) { FxManager::Instance().DecodeCallBack(result); };
        StepManagers();
        ShaderManager::Instance().FindAll("shaderex", nullptr);
        ObjectSpawn::InitMaterialInfo();
        if (!RunUntil([] {
                return ObjectSpawn::initMaterialData && ShaderManager::Instance().CheckAllShaderLoadComplete();
            })) {
            throw Error("The shaders did not load");
        }

        SceneObject& eye = *SceneObject::CreateKept("camera");
        eye.SetTag("MainCamera");
        eye.AddComponent<Camera>()->SetFieldOfView(45);
        eye.GetTransform().SetPosition({0, 30, -34});
        eye.GetTransform().LookAt({});
        SceneObject::CreateKept("sun")->AddComponent<Light>()->GetTransform().SetEulerAngles({50, 30, 0});

        LuaBinder::Register({ComponentWrap, kEngineModule});
        LuaBinder::Register({SceneObjectWrap, kEngineModule});
        UIResourceManager::instance().Reload();
        GameUIManager::CreateInstance();
        for (int i = 0; i < std::ssize(kWindows); ++i)
            GameUIManager::instance()->ShowWindow(WindowTable(kWindows[i], i + 1), true);

        FxManager::Instance().ReLoad();
        for (int i = 0; i < kEffects; ++i) {
            auto fx = CSceneFxManager::Instance().CreateSceneFx();
            const Vector3 place = PlaceOf(i, 0.5) * 1.1f;
            fx->Create(kEffectNames[i % std::size(kEffectNames)], place, SceneFx::SceneFxType::PlayLoop,
                       FxWeight::DestroyOnLoad, [this](SceneFx&) { ++effectsShown; });
            effects.push_back(std::move(fx));
        }

        for (int i = 0; i < kActors; ++i) {
            actors.push_back(ModelDataManager::Instance().CreateModelData(
                i + 1, i < kHeroes ? EntityType::OtherRole : EntityType::Monster, {}, Look(i)));
            heads.push_back(&SceneObject::Create("head")->GetTransform());
        }
        if (!RunUntil([&] { return std::ranges::all_of(actors, &ModelData::IsInstanceObjValid); }))
            throw Error("The actors were not built");
        for (int i = 0; i < kActors; ++i) {
            actors[i]->OpenCircleShadow(true);
            actors[i]->SetAnimation(i % 3 == 0 ? "idle" : "run", WrapMode::Loop, EAnimCrossFadeType::True, 0);
            AddPlate(i);
        }
        if (!RunUntil([&] { return effectsShown == kEffects; })) throw Error("The effects did not load");
        for (int frame = 0; frame < 30; ++frame) RunFrame();
        if (!log.Errors().empty()) throw Error(log.Errors().front());
    }

    /// A copy of the plates window's template over the actor's head, named, with a health bar.
    void AddPlate(int actor) {
        Transform& window = GameUIManager::instance()->GetWindow(3)->GetTransform();
        SceneObject& plate = *window.Find("plate")->GetSceneObject().Clone(&window);
        plate.SetActive(true);
        plate.GetTransform().Find("name")->GetSceneObject().GetComponent<UILabel>()->SetText(
            Format("{0} {1}",
                   actor < kHeroes  ? "Hero"
                   : actor % 2 == 0 ? "Slime"
                                    : "Boar",
                   actor));
        plate.GetTransform().Find("bar/health")->GetSceneObject().GetComponent<UIExFrameASprite>()->SetFillAmount(0.7f);
        UIFollowTarget::Create(&plate.GetTransform(), heads[actor], true);
    }

    /// A frame, after what the sample's scripts do for each actor in one: walk it on, and keep its head over it.
    void RunFrame() {
        const double time = Time::PreciseRealTime();
        for (int i = 0; i < kActors; ++i) {
            const Vector3 place = PlaceOf(i, time);
            actors[i]->SetPosition(place);
            heads[i]->SetPosition(place + kUp * 1.5f);
        }
        FrameLoop::RunFrame();
    }

    std::vector<std::shared_ptr<ModelData>> actors;
    std::vector<Transform*> heads;
    std::vector<std::shared_ptr<SceneFx>> effects;
    int effectsShown = 0;
};

void CrowdFrame(benchmark::State& state) {
    Crowd& crowd = Crowd::Get();
    for (auto _ : state) {
        crowd.RunFrame();
    }
}

const bench::Comparison kCrowd("actors/a frame of a crowd, the driver aside, against 4 ms", 1.0, CrowdFrame,
                               kFrameBudget);

}  // namespace
}  // namespace vyr
