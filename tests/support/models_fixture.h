#pragma once

#include "actors/glue/glue.h"
#include "actors/model/model_data.h"
#include "actors/model/model_data_manager.h"
#include "assets/asset_hooks.h"
#include "fx/effects/fx_manager.h"
#include "fx/glue/glue.h"
#include "platform/lua/glue/glue.h"
#include "support/actors_fixture.h"
#include "support/effects_fixture.h"

namespace vyr {

/// Entity models as scripts drive them, with frames that step the managers as the shell does. Add to `content` if need
/// be, then call `InstallModels`.
///
/// Scripts have the manager in `models`, the entity types and the looks of "model_content.h" as globals (`Monster`,
/// `Wolf()`), and `Count(name)`, which gives a callback that counts its calls in `calls[name]`.
class ModelsTest : public ActorsTest {
protected:
    ModelsTest() {
        TexDecoder::Instance().Start();
        AssetHooks::Get().effect_decoded = [](const auto& result) { FxManager::Instance().DecodeCallBack(result); };
        steps.Add(FramePhase::Deliver, [] {
            Models().OnUpdate();
            FxManager::Instance().OnUpdate(Time::DeltaTime());
        });
        steps.Add(FramePhase::End, [] { Models().OnLateUpdate(); });
        ForgetEffectsAtEnd(*this);
        for (const auto wrap : {ObjectWrap, SceneObjectWrap, ComponentWrap, TransformWrap, MaterialWrap}) {
            Register({{wrap, kEngineModule}});
        }
        Register({{ModelDataWrap},
                  {ModelData_AnimCBObjectWrap, "ModelData"},
                  {ModelDataManagerWrap},
                  {Singleton_ModelDataManagerWrap},
                  {ModelRotateHelpWrap},
                  {VisualPropertyInfoWrap},
                  {FxStickModeWrap},
                  {AttachFxBuildInfoWrap},
                  {AttachedFXWrap}});
        Run(kPrelude);
    }

    void InstallModels() {
        ActorsTest::InstallModels();
        Run("models = ModelDataManager.GetInstance()");
    }

    static ModelDataManager& Models() { return ModelDataManager::Instance(); }

    /// Creates a model in the global `name`, and waits for its creation callback: `Build("wolf", "Monster, Wolf()")`.
    static ModelData& Build(const std::string& name, const std::string& type_and_look) {
        Run(Format("calls.built = 0; {0} = Create(Count('built'), {1})", name, type_and_look));
        EXPECT_TRUE(RunUntilCalled("built"));
        return *Eval<ModelData*>(name);
    }
    static int Calls(const std::string& name) { return Eval<int>("calls." + name + " or 0"); }
    [[nodiscard]] static bool RunUntilCalled(const std::string& name, int times = 1) {
        return RunUntil([&] { return Calls(name) >= times; });
    }

private:
    static constexpr char kPrelude[] = R"(
        MainRole, OtherRole, NPC, Monster, AnimItem, Item, FX, Weapon, Mount, Pet, Wing, Unknown =
            0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11

        calls = {}
        function Count(name) return function() calls[name] = (calls[name] or 0) + 1 end end

        function Look(stem, ...)
            local look = VisualPropertyInfo.New()
            if stem then look:setBoneAndAnim(stem .. "_bone", stem .. "_anim") end
            for _, part in ipairs({...}) do look:addPartElement(unpack(part)) end
            return look
        end
        function Hero()
            return Look("hero", {"head", "head_mesh", "hero_mat"}, {"weapon", "weapon_mesh", "steel_mat"},
                        {"body", "body_mesh", "hero_mat"})
        end
        function Wolf() return Look("wolf", {"body", "wolf_mesh", "wolf_mat"}) end
        function Gem(stem) return Look(stem, {"body", "gem_mesh", "gem_mat"}) end
        function Chest()
            local look = Look()
            look:setPrefabName("model/item/chest_prefab.abnd")
            return look
        end

        local scene_key = 100
        function Create(on_created, type, look, ...)
            scene_key = scene_key + 1
            return models:CreateModelData(scene_key, type, on_created, look, ...)
        end
    )";
};

}  // namespace vyr
