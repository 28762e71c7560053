/*
 * Checks how shaders, material descriptions and decoded textures get from their sources into
 * materials. Shaders and descriptions come from bundles and are then looked up by name, with a
 * fallback or a log entry where a name is unknown. Textures are either converted on the spot or
 * queued under a key; a worker decodes them by priority, and the frames apply them and report the
 * key as complete. The resource hooks are bound once in a process, so their tests each run in one
 * of their own.
 */
#include "assets/asset_hooks.h"
#include "assets/glue/glue.h"
#include "assets/shading/material_manager.h"
#include "assets/shading/shader_manager.h"
#include "assets/textures/rgb_convert.h"
#include "assets/toolkit_hooks/res_common.h"
#include "platform/engine/render/material/material.h"
#include "platform/engine/render/texture/texture_2d.h"
#include "platform/engine/scene/scene_object.h"
#include "support/assets_fixture.h"
#include "support/engine_log_capture.h"
#include "support/own_process.h"

namespace vyr {
namespace {

using testing::ElementsAre;
using Materials = AssetsTest;

// The queue number serves as a mark that tells two shaders of one name apart. The doubled braces
// come out of Format as the empty body of main.
std::string ShaderText(std::string_view name, int queue = 2000) {
    return Format("@shader \"{0}\"\n@queue {1}\n@fragment\nvoid main() {{}}\n", name, queue);
}

TEST_F(Materials, TheShaderBundleReplacesTheRegistryAndSuppliesTheDefault) {
    content.AddBundle("shader/shaderex.abnd", {{"a.shader", ShaderText("S5/Default", 1)},
                                               {"b.shader", ShaderText("S5/Default", 2)},
                                               {"c.shader", ShaderText("S5/Scene/Unlit/Texture")},
                                               {"d.txt", "no shader"}});
    Install();
    ShaderManager& shaders = ShaderManager::Instance();
    shaders.Init();
    shaders.AddShader(Shader::Parse(ShaderText("Early"))[0]);
    EXPECT_EQ(ResCommon::instance().findShader("Early")->Name(), "Early");
    // No default exists before the bundle is loaded, so an unknown name gives null here and the
    // default shader later.
    EXPECT_EQ(shaders.FindShader("Other"), nullptr);

    int found = 0;
    shaders.FindAll("shaderex", [&] { ++found; });
    ASSERT_TRUE(RunUntil([&] { return shaders.CheckAllShaderLoadComplete(); }));
    // The first request has to wait for the bundle, the second is answered within the call; no
    // frame runs before the count.
    shaders.FindAll("shaderex", [&] { ++found; });
    EXPECT_EQ(found, 2) << "the bundle is still loaded";
    ASSERT_TRUE(RunUntilUnloaded());

    // "Early" went with the old registry, so the default answers for it: the first "S5/Default",
    // with queue 1. Looked up by its name, the shader is the second one, with queue 2, because a
    // later entry replaces an earlier one in the registry.
    EXPECT_EQ(shaders.FindShader("Early")->RenderQueue(), 1);
    EXPECT_EQ(shaders.FindShader("S5/Default")->RenderQueue(), 2);
    EXPECT_EQ(shaders.SceneTexShader->Name(), "S5/Scene/Unlit/Texture");
    Register({{ShaderManagerWrap}, {Singleton_ShaderManagerWrap}});
    Run("local s = ShaderManager.GetInstance() assert(s:FindShader(nil) and s:FindShader('') == s:GetDefaultShader())");
}

// The descriptions are read in the order of their names: "null" is logged and skipped, c is kept,
// and the broken d ends the reading, so e is never reached. What was cached before the error stays
// usable.
TEST_F(Materials, DescriptionsAreCachedUpToABadOneAndApplied) {
    const EngineLogCapture engine_log;
    content.AddBundle("mat.abnd", {{"a.png", Image(1, 1).EncodePng()},
                                   {"b.txt", "null"},
                                   {"c.txt", R"({
        "shader": "S5/Default", "materialAttributes": [
            {"attribute": {"Item1": "_Color", "Item2": 0, "Item3": {"x": 1, "y": 0.5, "z": 0, "w": 1}}},
            {"attribute": {"Item1": "_Ignored", "Item2": 2, "Item3": {"x": 9}}, "attributeTex": null},
            {"attribute": {"Item1": "_MainTex", "Item2": 4, "Item3": {"x": 2, "y": 3, "z": 4, "w": 5}},
             "attributeTex": {"Item1": "_MainTex", "Item2": 4, "Item3": {"textureName": "rock"}}},
            {"attributeTex": {"Item1": "_Lonely", "Item2": 4}},
            {"attributeFloat": {"Item1": "_Cutoff", "Item2": 3, "Item3": 7}}]})"},
                                   {"d.txt", "{broken"},
                                   {"e.txt", "{}"}});
    Install();
    MaterialManager& manager = MaterialManager::Instance();
    BatchManager::instance().LoadBundles("mat", {Util::GetAssetPath("mat.abnd")}, [&](WWWLoaderBatch& batch) {
        // Released first because the next call throws at the broken description, and nothing after
        // it would run. The loader can still be read until the callback ends.
        batch.Release();
        manager.CacheMaterialData("Scene", *batch.dependentLoaderQueue()[0].MainLoader);
    });
    ASSERT_TRUE(RunUntilUnloaded());
    EXPECT_TRUE(log.Contains("batchName=mat"));
    EXPECT_FALSE(manager.GetMaterialDataByOutRefPool("Scene", "e") || manager.GetMaterialDataByOutRefPool("None", "c"));
    EXPECT_THAT(engine_log.Lines(), ElementsAre("Data is Faild!! b", "No has e in Scene"));

    const auto material = MakeAsset<Material>();
    MaterialManager::AnalysisMaterial(manager.GetMaterialDataByOutRefPool("Scene", "c"), material);
    EXPECT_EQ(material->MainColor(), (Color{1, 0.5f, 0, 1}));
    // The four numbers of a texture attribute become the scale and offset of that texture, here
    // (2, 3) and (4, 5). Entries with a null or absent half are passed over without an error.
    EXPECT_EQ(material->GetVector("_MainTex_ST"), Vector4(2, 3, 4, 5));
    EXPECT_EQ(material->GetFloat("_Ignored"), 0);
    EXPECT_EQ(material->GetFloat("_Cutoff"), 7);
}

// The second bundle names only "kept", so "old" must vanish with the first pool: caching replaces
// the pool and does not merge into it.
TEST_F(Materials, CachingAPoolAgainReplacesItWholeAndNullDescriptionsAreNotKept) {
    const EngineLogCapture engine_log;
    content.AddBundle("first.abnd", {{"old.txt", R"({"shader": "A"})"}, {"kept.txt", R"({"shader": "B"})"}})
        .AddBundle("second.abnd", {{"kept.txt", R"({"shader": "C"})"}});
    Install();
    MaterialManager& manager = MaterialManager::Instance();
    for (const char* bundle : {"first.abnd", "second.abnd"}) {
        BatchManager::instance().LoadBundles(bundle, {Util::GetAssetPath(bundle)}, [&](WWWLoaderBatch& batch) {
            batch.Release();
            manager.CacheMaterialData("Model", *batch.dependentLoaderQueue()[0].MainLoader);
        });
        ASSERT_TRUE(RunUntilUnloaded());
    }
    EXPECT_EQ(manager.GetMaterialDataByOutRefPool("Model", "kept")->shader, "C");
    EXPECT_EQ(manager.GetMaterialDataByOutRefPool("Model", "old"), nullptr);

    manager.PushMaterialDataInPool("Pushed", nullptr);
    EXPECT_FALSE(manager.Check("Pushed"));
    manager.PushMaterialDataInPool("Pushed", MaterialDates::Parse(R"({"shader": "S5/Fx"})"));
    // A single pushed description is filed under the name of its shader, as it has no file name to
    // go by.
    EXPECT_EQ(manager.GetMaterialDataByOutRefPool("Pushed", "S5/Fx")->shader, "S5/Fx");
    EXPECT_THAT(engine_log.Lines(), ElementsAre("No has old in Model"));
}

// The fallbacks are bound once in a process, when they are first asked for.
TEST_F(Materials, TheFallbackHooksAnswerAtOnce) {
    if (!InOwnProcess()) return;
    int calls = 0;
    UIAtlas* atlas = nullptr;
    std::vector<std::string> sprites;
    const ResCommon& hooks = ResCommon::instance();
    hooks.getAtlases({"main"}, [&] { ++calls; });
    for (const char* symbol : {"main:up|plain|main:a:b", ""})
        hooks.getsprite(symbol, atlas, sprites, nullptr, [&] { ++calls; });
    // getAtlases answers once, and the two getsprite calls together add only one more. Of the
    // symbols, "plain" has no atlas part and is left out, while "main:a:b" is cut at its first
    // colon and gives "a:b".
    EXPECT_EQ(calls, 2);
    EXPECT_THAT(sprites, ElementsAre("up", "a:b"));
    EXPECT_EQ(hooks.findShader("Engine/Copy"), &Shader::Copy());
}

// The fallbacks are bound once in a process, when they are first asked for.
TEST_F(Materials, TheResourceManagersObjectKeepsTheFallbacksUnbound) {
    if (!InOwnProcess()) return;
    // Must exist before the hooks are first asked for, as that is when the binding is decided. An
    // unbound hook can still be called and then does nothing, so the count stays 0 until the
    // binding is made by hand.
    SceneObject::Create("UI_Resource");
    int calls = 0;
    const ResCommon& hooks = ResCommon::instance();
    hooks.getAtlases({"main"}, [&] { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(hooks.findShader || hooks.getsprite || hooks.getAtlas || hooks.pushSpriteIntoCreateContentList);
    EXPECT_EQ(ResCommon::GetOsType(), "android");

    ResCommon::BindResDelegate();
    hooks.getAtlases({"main"}, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(hooks.readtesInStreamingAsset || hooks.destroyLuaObj || hooks.getButtonFromPool);
}

Bytes Jpeg(int width, int height) {
    return Image(width, height).EncodeJpeg();
}

// Textures are kept by name in the map that the caller passes in, so calls with the same map share
// them.
TEST_F(Materials, SceneTexturesAreConvertedOnceAndBadOnesChangeNothing) {
    RGBConvert::TextureMap known;
    const auto convert = [&](const std::string& name, const Bytes& jpg, bool alpha) {
        const auto material = MakeAsset<Material>();
        material->SetName(name);
        RGBConvert::ConvertToRGBByScene(jpg, Jpeg(9, 9), alpha, *material, known, name, name + "_a");
        return material;
    };
    const auto first = convert("rock", Jpeg(5, 3), false);
    EXPECT_EQ(Cast<Texture2D>(first->MainTexture())->Format(), TextureFormat::RGB565);
    // The empty picture could not be decoded; the result is right only because the known name is
    // answered from the map.
    EXPECT_EQ(convert("rock", "", false)->MainTexture(), first->MainTexture());

    const auto cut_out = convert("rock", Jpeg(5, 3), true);
    EXPECT_NE(cut_out->MainTexture(), first->MainTexture());
    EXPECT_EQ(known["rock"], first->MainTexture());
    EXPECT_EQ(known["rock_a"], cut_out->GetTexture("_AlphaTex"));
    // The alpha picture is 9 wide and the colour picture 5, so the alpha texture takes the size of
    // the colour one.
    EXPECT_EQ(known["rock_a"]->Width(), 5);

    EXPECT_TRUE(convert("largest", Jpeg(1024, 1024), false)->MainTexture());
    // A side of 1024 is still accepted and 1025 is not. Neither the oversized nor the unreadable
    // picture leaves a texture on its material.
    EXPECT_FALSE(convert("huge", Jpeg(1025, 1024), false)->MainTexture() || convert("bad", "x", false)->MainTexture());
    EXPECT_TRUE(log.Contains("not big enough for convert !!! huge") && log.Contains("ConvertToRGBImpl failed"));
}

// All keys are queued before the worker starts, so their order shows the priority and not the time
// of arrival. Keys of PARTICLE priority report to effect_decoded, the others here to
// model_decoded, which queues a key without any textures; that key completes too, behind the older
// "damaged".
TEST_F(Materials, TheWorkerServesKeysByPriorityAndCompletesEachWhateverItsTextures) {
    std::vector<std::string> done;
    AssetHooks::Get().model_decoded = [&](const std::string& key) {
        done.push_back(key);
        RGBConvert::StartMultiDecode("follow-up", TexDecodeType::JPG2PNG, TexDecodePriority::NORMAL);
    };
    AssetHooks::Get().effect_decoded = [&](const TexDecoderResult& result) { done.push_back(result.KeyName); };
    const auto body = MakeAsset<Material>(), fire = MakeAsset<Material>(), ice = MakeAsset<Material>();

    const Bytes whole = Jpeg(64, 64);
    RGBConvert::AddMultiDecodeInfo("damaged", "a", body, whole, "no picture", false, false);
    RGBConvert::AddMultiDecodeInfo("damaged", "dropped", body, whole, "", true, false);
    RGBConvert::StartMultiDecode("damaged", TexDecodeType::JPG2PNG, TexDecodePriority::NORMAL);
    RGBConvert::AddMultiDecodeInfo("effect", "too big", fire, Jpeg(1024, 1024), "", false, false);
    RGBConvert::AddMultiDecodeInfo("effect", "glow", fire, whole, "", true, true);
    // The same name under the same key yields one texture for two materials: fire gets it as its
    // mask, ice as its main texture. The picture of 1024 by 1024 queued before is not applied, so
    // fire has no main texture.
    RGBConvert::AddMultiDecodeInfo("effect", "glow", ice, whole, whole, false, true);
    RGBConvert::StartMultiDecode("effect", TexDecodeType::JPG2PNG, TexDecodePriority::PARTICLE);
    RGBConvert::AddMultiDecodeInfo("model", "skin", body, whole, whole, false, false);
    RGBConvert::StartMultiDecode("model", TexDecodeType::RGB565, TexDecodePriority::MODEL);
    EXPECT_TRUE(TexDecoder::Instance().IsDecoding("model"));

    TexDecoder::Instance().Start();
    ASSERT_TRUE(RunUntil([&] { return done.size() == 4; }));
    EXPECT_THAT(done, ElementsAre("model", "effect", "damaged", "follow-up"));
    EXPECT_FALSE(TexDecoder::Instance().IsDecoding("model"));
    EXPECT_TRUE(body->MainTexture() && body->GetTexture("_AlphaTex") && !body->GetTexture("_MaskTex"));
    EXPECT_TRUE(ice->MainTexture() && !fire->MainTexture());
    EXPECT_EQ(fire->GetTexture("_MaskTex"), ice->MainTexture());
}

// Three textures under one key are applied over at least three frames, and the hook is called with
// the last of them, not when the first is ready.
TEST_F(Materials, AKeyGetsOneTextureAFrameAndCompletesWithItsLast) {
    int completions = 0;
    AssetHooks::Get().effect_decoded = [&](const TexDecoderResult& result) {
        ++completions;
        EXPECT_EQ(result.KeyName, "fx");
    };
    std::vector<Ref<Material>> materials;
    for (int i = 0; i < 3; ++i) {
        materials.push_back(MakeAsset<Material>());
        // The names t0, t1 and t2 differ so that each entry has a texture of its own to apply.
        RGBConvert::AddMultiDecodeInfo("fx", Format("t{0}", i), materials.back(), Jpeg(8, 8), "", false, false);
    }
    RGBConvert::StartMultiDecode("fx", TexDecodeType::JPG2PNG, TexDecodePriority::PARTICLE);
    TexDecoder::Instance().Start();

    int frames = 0;
    std::ptrdiff_t applied = 0;
    ASSERT_TRUE(RunUntil([&] {
        const auto now = std::ranges::count_if(materials, [](const auto& material) { return material->MainTexture(); });
        // Looks at every step on the way: the number of dressed materials may stay or grow by one,
        // from 0 to 3, and the completion must come in the same step as the third.
        EXPECT_LE(now - applied, 1) << "one result a frame";
        EXPECT_EQ(completions, now == 3 ? 1 : 0) << "only the last result completes the key";
        applied = now;
        ++frames;
        return completions == 1;
    }));
    EXPECT_GE(frames, 3);
    EXPECT_FALSE(TexDecoder::Instance().IsDecoding("fx"));
}

}  // namespace
}  // namespace vyr
