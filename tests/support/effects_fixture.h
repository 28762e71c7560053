#pragma once

#include "assets/asset_hooks.h"
#include "client/core/quality/hardware_quality.h"
#include "fx/effects/fx_manager.h"
#include "fx/glue/glue.h"
#include "support/assets_fixture.h"
#include "support/managers.h"
#include "support/restore.h"

namespace vyr {

/// The fixture of whatever plays effects. The manager is wired and updated as the shell does it, and has its glue.
/// Add effects, then call `InstallEffects`.
class EffectsTest : public AssetsTest {
protected:
    /// One burst of 5 still particles; a play takes 0.5 s.
    static constexpr char kPuff[] = R"({"components": [{"class": "ParticleSystem", "loop": false, "duration": 0.2,
        "startLifetime": 0.3, "startSpeed": 0, "rate": 0, "bursts": [{"time": 0, "count": 5}]}]})";

    EffectsTest() {
        TexDecoder::Instance().Start();
        AssetHooks::Get().effect_decoded = [](const TexDecoderResult& result) { Effects().DecodeCallBack(result); };
        steps.Add(FramePhase::Deliver, [] {
            Effects().OnUpdate(Time::DeltaTime());
            Effects().PoolUpdate();
        });
        ForgetAssetsAtEnd(*this);
        ForgetEffectsAtEnd(*this);
        Register({{FxStickModeWrap},
                  {AttachFxBuildInfoWrap},
                  {AttachedFXWrap},
                  {SceneFxWrap},
                  {CSceneFxManagerWrap},
                  {Singleton_CSceneFxManagerWrap},
                  {FxManagerWrap},
                  {Singleton_FxManagerWrap},
                  {FxManager_EffectMatDependInfoWrap, "FxManager"}});
    }

    static FxManager& Effects() { return FxManager::Instance(); }

    void AddEffect(const std::string& name, const std::string& object = kPuff) {
        content.Add({{name + ".object.json", object}}, "assetbundle/android/effect/");
    }
    void InstallEffects() {
        Install();
        Effects().ReLoad();
    }
    /// Loads the template, so that the next creation gets its object at once.
    [[nodiscard]] static bool Preload(const std::string& name, FxWeight weight = FxWeight::DestroyOnLoad) {
        Effects().PreLoadFxTemplate(name, {}, weight, true);
        return RunUntil([&] { return HasTemplate(name); });
    }

    /// The objects of that name under one of the manager's roots.
    static int CountUnder(std::string_view root, std::string_view name) {
        const auto& children = SceneObject::Find(root)->GetTransform().Children();
        return static_cast<int>(std::ranges::count(children, name, &Transform::Name));
    }
    static bool HasTemplate(std::string_view name) { return CountUnder("FxTemplatePool", name) > 0; }

private:
    Restore<HardWareQuality::QualityInfo> mQuality{HardWareQuality::GetQualityInfo()};
    MaterialDescriptions mMaterials;
};

}  // namespace vyr
