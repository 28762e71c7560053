/*
 * Checks how source files become engine assets: glTF models first, then the engine's own mesh and
 * clip data, then pictures, sounds, fonts, shaders and materials. Most tests pack files into a
 * bundle in memory, open it and compare what loads with values worked out by hand; those for bad
 * input expect the packing itself to throw an `Error`. The glTF tests start from `ArmModel`, a
 * small valid model whose JSON and buffer they alter before it is written, so a difference in the
 * result comes from that alteration. Views and accessors are addressed by number, so added ones
 * depend on how many the model has.
 */
#include <gmock/gmock.h>

#include "platform/base/json.h"
#include "platform/engine/animation/animation_clip.h"
#include "platform/engine/animation/animation_player.h"
#include "platform/engine/assets/model_formats.h"
#include "platform/engine/assets/object_template.h"
#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/io/zip_reader.h"
#include "platform/engine/net/web_request.h"
#include "platform/engine/render/material/material.h"
#include "platform/engine/render/mesh/mesh.h"
#include "platform/engine/render/scene/skinned_mesh_renderer.h"
#include "platform/engine/render/text/font.h"
#include "platform/engine/render/texture/texture_2d.h"
#include "platform/engine/scene/scene_object.h"
#include "support/arm_model.h"
#include "support/content.h"
#include "support/frames.h"
#include "support/sounds.h"

namespace vyr {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// The limit is absolute, in units of the scene, and leaves room for rounding in matrices and
// quaternions.
MATCHER_P(IsNear, expected, "") {
    return Distance(arg, expected) < 1e-4f;
}

TEST(Gltf, AMeshIsMirroredAndKeepsItsFront) {
    ArmModel model;
    model.json["buffers"][0]["uri"] = "arm.bin";
    const auto bundle = OpenBundle({{"arm.mesh.gltf", WriteJson(model.json)}, {"arm.bin", model.buffer}});
    // The list is exact: the buffer file is used by the model and does not become an asset itself.
    ASSERT_THAT(bundle->AssetNames(), ElementsAre("arm"));
    // In any case, as the converters match names.
    model.json["buffers"][0]["uri"] = "Arm.BIN";
    EXPECT_THAT(OpenBundle({{"Arm.mesh.GLTF", WriteJson(model.json)}, {"Arm.BIN", model.buffer}})->AssetNames(),
                ElementsAre("Arm"));

    const Ref<Mesh> mesh = bundle->Load<Mesh>("arm");
    const auto& points = mesh->Positions();
    EXPECT_THAT(points, ElementsAre(Vector3(0, 0, 0), Vector3(-2, 0, 0), Vector3(0, 1, 0)));
    EXPECT_THAT(mesh->Uvs(), ElementsAre(Vector2(0, 0), Vector2(1, 0), Vector2(0, 1)));
    EXPECT_THAT(mesh->Normals(), testing::Each(IsNear(kForward)));
    ASSERT_EQ(mesh->SubMeshCount(), 2);
    // Mirroring X turns a triangle's winding round. Corners 0, 1, 2 in that order would give -2 *
    // 1 = -2 for Z here, against the normals, so the importer has to reverse the order of the
    // corners as well.
    for (const auto corners : {mesh->Triangles(0), mesh->Triangles(1)}) {
        EXPECT_GT(Cross(points[corners[1]] - points[corners[0]], points[corners[2]] - points[corners[0]]).z, 0);
    }
}

// The expected places are the glTF ones with X negated. The hand sits at (-1, 0, 0) and the tip
// one unit beyond it; a quarter turn of the hand brings the tip to (-1, 1, 0). A rotation that was
// not mirrored along with the points would send it down to (-1, -1, 0).
TEST(Gltf, AnAnimatedSkinMovesAsItsMirrorImageWould) {
    const auto bundle = OpenBundle({{"hero.glb", ArmModel().Glb()},
                                    {"cloth.material.json", "{}"},
                                    {"bundle.json", R"({"settings": {"hero/wave": {"wrapMode": 8}}})"}});
    SceneObject& hero = *Cast<ObjectTemplate>(bundle->MainAsset())->Instantiate();
    auto& skin = *hero.GetTransform().Find("arm_1")->GetSceneObject().GetComponent<SkinnedMeshRenderer>();
    // Skins one vertex by hand, with the matrix of its first bone, as the shared mesh keeps the
    // points of the bind pose.
    const auto tip = [&] {
        const Mesh& mesh = *skin.SharedMesh();
        return TransformPoint(skin.SkinMatrices()[mesh.BoneWeights()[1].bones[0]], mesh.Positions()[1]);
    };
    EXPECT_THAT(tip(), IsNear(Vector3(-2, 0, 0)));
    EXPECT_TRUE(skin.WorldBounds().Contains({-1, 0.5f, 0}));
    // A sub-mesh without a material keeps an empty slot, so the list still matches the sub-meshes
    // by position.
    EXPECT_THAT(skin.SharedMaterials(), ElementsAre(bundle->Load<Material>("cloth"), nullptr));

    RunFor(1.5);
    // The wrap mode set in "bundle.json" reaches the clip inside the model by the name
    // "hero/wave": the clip still counts as playing and holds the pose of its second key.
    EXPECT_TRUE(hero.GetComponent<AnimationPlayer>()->IsPlaying("wave"));
    EXPECT_THAT(tip(), IsNear(Vector3(-1, 1, 0)));
}

TEST(Gltf, ASkinsBoundsHoldItsClips) {
    ArmModel model;
    // View 7 is the one added here. Its two keys move the hand from Z 0 to Z 20, and accessor 7,
    // which held the rotation keys, now describes them, so the sampler needs no change.
    model.AddView(Raw<float>({1, 0, 0, 1, 0, 20}));
    model.json["accessors"][7] = {{"bufferView", 7}, {"componentType", 5126}, {"count", 2}, {"type", "VEC3"}};
    model.json["animations"][0]["channels"][0]["target"]["path"] = "translation";
    const SceneObject& hero = *OpenBundle({{"hero.glb", model.Glb()}})->Load<ObjectTemplate>("hero")->Instantiate();
    // No frame has run, so the bounds must take in the whole clip from the start. Bounds of the
    // bind pose alone would be flat in Z, and the renderer could be culled while it is in view.
    EXPECT_TRUE(hero.GetComponentInChildren<Renderer>()->WorldBounds().Contains({-2, 0, 19.9f}));
}

// The word before ".glb" in the file name chooses what is taken from the same model. The three
// results come from separate bundles and must still fit together by bone names and paths.
TEST(Gltf, OneFileGivesASkeletonClipsAndAPartThatFit) {
    const Bytes glb = ArmModel().Glb();
    SceneObject& skeleton = *OpenBundle({{"base.skeleton.glb", glb}})->Load<ObjectTemplate>("base")->Instantiate();
    EXPECT_TRUE(skeleton.GetComponent<AnimationPlayer>());
    EXPECT_EQ(skeleton.GetComponentsInChildren<Renderer>().size(), 1u);
    // The renderer is there but empty, ready for the mesh of a part.
    EXPECT_FALSE(skeleton.GetComponent<SkinnedMeshRenderer>()->SharedMesh());

    const auto clips = OpenBundle({{"moves.clips.glb", glb}});
    EXPECT_THAT(clips->AssetNames(), ElementsAre("wave"));
    // The track's path is looked up in the skeleton from the other bundle, which works only if
    // both name their nodes alike and count paths from the same root.
    EXPECT_THAT(skeleton.GetTransform().Find(clips->Load<AnimationClip>("wave")->Tracks().at(0).path)->Position(),
                IsNear(Vector3(-1, 0, 0)));

    const Bytes part = PackBundle({{"meshHolder.part.glb", glb}});
    const auto archive = ZipReader::FromMemory(part);
    // The holder is read straight from the archive. It names the bones and refers to the object
    // that carries the mesh, which is then loaded by that reference.
    const Json holder = ParseJson(archive.Read(*archive.Find("MeshHolder/meshHolder")));
    EXPECT_EQ(WriteJson(holder["BoneContent"]), R"(["arm","hand"])");
    const auto content =
        AssetBundle::OpenMemory(part)->Load<ObjectTemplate>(holder["MeshContent"]["$asset"].get<std::string>());
    // One bind pose for each of the two bones listed above; skinning pairs them by index.
    EXPECT_EQ(content->Root().GetComponent<SkinnedMeshRenderer>()->SharedMesh()->BindPoses().size(), 2u);
}

TEST(Gltf, APartsPrimitivesOfOneMaterialAreOneSubMeshWhereverItIsAndOfTwoStayTwoForPlayers) {
    ArmModel two_materials;
    // The second primitive gets a material of its own. Unchanged, the model loads as a mesh with
    // two sub-meshes, but as a part it must come out with one.
    two_materials.json["meshes"][0]["primitives"][1]["material"] = 1;
    two_materials.json["materials"][1]["name"] = "fur";
    const struct {
        const char* bundle;
        Bytes model;
        size_t sub_meshes;
    } cases[] = {
        // A weapon's builder gives the renderer one material, which would draw only the first of two sub-meshes.
        {"model/characters/weapon/sword.abnd", ArmModel().Glb(), 1},
        {"model/monster/fox.abnd", ArmModel().Glb(), 1},
        {"test.abnd", ArmModel().Glb(), 1},
        {"model/characters/body.abnd", two_materials.Glb(), 2},
    };
    for (const auto& part : cases) {
        SCOPED_TRACE(part.bundle);
        const Bytes packed = PackBundle({{"part.part.glb", part.model}}, part.bundle);
        const auto bundle = AssetBundle::OpenMemory(packed);
        const Json holder =
            ParseJson(ZipReader::FromMemory(packed).Read(*ZipReader::FromMemory(packed).Find("MeshHolder/part")));
        const auto content = bundle->Load<ObjectTemplate>(holder["MeshContent"]["$asset"].get<std::string>());
        const Ref<Mesh> mesh = content->Root().GetComponent<SkinnedMeshRenderer>()->SharedMesh();
        EXPECT_EQ(mesh->SubMeshCount(), part.sub_meshes);
    }
}

TEST(Gltf, AHostileFileIsRefused) {
    // Each case puts one value at one place of a valid model. A count of 2^62 is there for
    // overflow: times the 12 bytes of a position it is 3 * 2^64, which wraps to 0 in 64 bits, so a
    // check that simply multiplies would let it pass.
    const struct {
        const char* place;
        Json value;
        const char* problem;
    } cases[] = {
        {"/accessors/0/count", 4, "accessor 0 reaches beyond buffer view 0, which has 60 bytes"},
        {"/accessors/0/count", uint64_t{1} << 62, "too large"},
        {"/accessors/1/count", 2, "differ in length"},
        {"/accessors/2/bufferView", 3, "vertex that is not there"},
        {"/bufferViews/4/byteOffset", 1 << 30, "buffer view 4 takes bytes 1073741824 to"},
        {"/nodes/1/children", Json::array({0}), "two parents"},
        {"/nodes/2/mesh", 9, "no mesh 9"},
        {"/skins/0/joints", Json::array({0}), "no joint 1"},
        {"/animations/0/channels/0/sampler", 3, "no sampler 3"},
        {"/extensionsRequired", Json::array({"EXT_meshopt_compression"}), "not supported"},
        {"/extensionsRequired", Json::array({"KHR_mesh_quantization"}), "KHR_mesh_quantization is not supported"},
        {"/extensionsRequired", Json::array({"KHR_texture_transform"}), "KHR_texture_transform is not supported"},
        // Forms that only an extension allows, or none.
        {"/accessors/0/componentType", 5121, "accessor 0 (POSITION) holds VEC3 of unsigned bytes, not VEC3 of floats"},
        {"/accessors/0/type", "VEC2", "accessor 0 (POSITION) holds VEC2 of floats, not VEC3 of floats"},
        {"/accessors/1/componentType", 5123, "accessor 1 (TEXCOORD_0) holds VEC2 of unsigned shorts, not VEC2 of"},
        {"/accessors/2/componentType", 5126, "accessor 2 (indices) holds SCALAR of floats, not SCALAR of unsigned"},
        {"/accessors/3/normalized", true, "accessor 3 (JOINTS_0) holds VEC4 of normalized unsigned bytes, not"},
        {"/accessors/4/normalized", false, "accessor 4 (WEIGHTS_0) holds VEC4 of unsigned bytes, not VEC4 of floats"},
        {"/accessors/5/componentType", 5122, "accessor 5 (inverse bind matrices) holds MAT4 of shorts"},
        {"/accessors/6/componentType", 5123, "clip 'wave': accessor 6 (key times) holds SCALAR of unsigned shorts"},
        {"/accessors/7/componentType", 5125, "clip 'wave': accessor 7 (rotation keys) holds VEC4 of unsigned ints"},
        {"/accessors/7/count", 1, "clip 'wave': the rotation of node 1 (hand) has 2 keys and 1 values"},
        {"/animations/0/samplers/0/interpolation", "CUBICSPLINE",
         "has 2 keys and 2 values, and a cubic spline has three"},
        {"/animations/0/samplers/0/input", 7, "clip 'wave': accessor 7 (key times) holds VEC4 of floats"},
    };
    for (const auto& bad : cases) {
        ArmModel model;
        // A fresh model for each case keeps the changes apart. The pointer also adds a member that
        // the model does not have yet.
        model.json[Json::json_pointer(bad.place)] = bad.value;
        // The message has to name the file as well as the problem, since a package is made of many
        // files.
        EXPECT_THAT(
            [&] {
                PackBundle({{"hero.glb", model.Glb()}});
            },
            ThrowsMessage<Error>(AllOf(HasSubstr("hero.glb: "), HasSubstr(bad.problem))));
    }
}

// Stores the same texture coordinates and rotations as normalized integers and expects what the
// plain model gives, then adds colours. The views get the numbers 7, 8 and 9 in the order in which
// they are added, and the accessors rely on that.
TEST(Gltf, EachFormThatTheCoreAllowsIsReadAsMeant) {
    const auto read = [](const ArmModel& model) { return OpenBundle({{"hero.glb", model.Glb()}}); };
    const auto plain = read(ArmModel());
    ArmModel model;
    model.json["extensionsRequired"] = {"KHR_materials_pbrSpecularGlossiness", "KHR_lights_punctual"};
    // 65535 stands for 1, so these are (0, 1), (1, 1) and (0, 0). glTF counts V from the top;
    // turned over they become (0, 0), (1, 0) and (0, 1).
    model.AddView(Raw<uint16_t>({0, 65535, 65535, 65535, 0, 0}));
    model.json["accessors"][1] = {
        {"bufferView", 7}, {"componentType", 5123}, {"normalized", true}, {"count", 3}, {"type", "VEC2"}};
    // Three colours of three bytes without gaps, then three spare bytes that round the view up to
    // 12. There is no alpha, and it must be read as 255.
    model.AddView(Raw<uint8_t>({255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0}));
    model.json["accessors"][8] = {
        {"bufferView", 8}, {"componentType", 5121}, {"normalized", true}, {"count", 3}, {"type", "VEC3"}};
    // 32767 stands for 1, and 23170 / 32767 is about 0.7071: no turn, then a quarter turn about Z.
    model.AddView(Raw<int16_t>({0, 0, 0, 32767, 0, 0, 23170, 23170}));
    model.json["accessors"][7] = {
        {"bufferView", 9}, {"componentType", 5122}, {"normalized", true}, {"count", 2}, {"type", "VEC4"}};
    for (auto& primitive : model.json["meshes"][0]["primitives"]) primitive["attributes"]["COLOR_0"] = 8;
    const auto packed = read(model);

    const Ref<Mesh> mesh = packed->Load<Mesh>("hero/sleeve");
    EXPECT_EQ(mesh->Uvs(), plain->Load<Mesh>("hero/sleeve")->Uvs());
    EXPECT_THAT(mesh->Colors(), ElementsAre(Color32{255, 0, 0, 255}, Color32{0, 255, 0, 255}, Color32{0, 0, 255, 255}));
    const Quaternion turned = packed->Load<AnimationClip>("hero/wave")->Tracks().at(0).rotation.values.at(1);
    const Quaternion expected = plain->Load<AnimationClip>("hero/wave")->Tracks().at(0).rotation.values.at(1);
    // One step of a 16-bit value is about 0.00003, so the rotations agree only within a tolerance,
    // while the coordinates above are exact.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(turned[i], expected[i], 1e-4f);
}

TEST(Gltf, ANodeScaledToNothingAlongAnAxisKeepsItsTurn) {
    const auto hand = [](float x_scale) {
        ArmModel model;  // The hand turned a quarter about Z, and its X scaled.
        // The matrix is stored by columns. With `x_scale` 0 the first column vanishes and its
        // direction has to come from the other two: (-1, 0, 0) x (0, 0, 1) = (0, 1, 0), the same
        // axis as with scale 1. Normalizing the empty column would divide by zero.
        model.json["nodes"][1]["matrix"] = {0, x_scale, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 1};
        const auto bundle = OpenBundle({{"hero.glb", model.Glb()}});
        Transform& found = *Cast<ObjectTemplate>(bundle->MainAsset())->Instantiate()->GetTransform().Find("arm/hand");
        return std::pair(found.LocalRotation(), found.LocalScale());
    };
    const auto [flat_turn, flat_scale] = hand(0);
    const auto [turn, scale] = hand(1);
    EXPECT_THAT(flat_scale, IsNear(Vector3(0, 1, 1)));
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(flat_turn[i], turn[i], 1e-4f);
}

TEST(Gltf, NodesNestAsDeepAsTheLimitAndNoDeeper) {
    // With the arm and the hand above them, 200 levels.
    ArmModel deepest;
    deepest.NestNodes(198);
    // Instantiated as well, so that building the objects is tried at the full depth too.
    EXPECT_TRUE(OpenBundle({{"hero.glb", deepest.Glb()}})->Load<ObjectTemplate>("hero")->Instantiate());
    ArmModel deeper;
    deeper.NestNodes(199);
    EXPECT_THAT(
        [&] {
            PackBundle({{"hero.glb", deeper.Glb()}});
        },
        ThrowsMessage<Error>(HasSubstr("hero.glb: the nodes nest more than 200 deep")));
}

TEST(ModelFormats, DamagedDataFailsWithoutHarm) {
    const auto bundle = OpenBundle({{"hero.glb", ArmModel().Glb()}});
    // Tries every shorter length, from empty on, and then 0xFF in place of each byte in turn. Data
    // cut short must be refused. A changed byte may still decode, for instance inside a
    // coordinate, so there both outcomes pass; a different exception or a crash fails the test.
    const auto damage = [](const Bytes& good, auto decode) {
        for (size_t at = 0; at < good.size(); ++at) {
            EXPECT_THROW(decode(good.substr(0, at)), Error);
            Bytes bad = good;
            bad[at] = '\xFF';
            try {
                decode(bad);
            } catch (const Error&) {
            }
        }
    };
    damage(EncodeMesh(*bundle->Load<Mesh>("hero/sleeve")), DecodeMesh);
    damage(EncodeClip(*bundle->Load<AnimationClip>("hero/wave")), DecodeClip);
}

Bytes RedPng() {
    Image image(4, 2);
    image.Fill({255, 0, 0, 255});
    return image.EncodePng();
}

// The bundle of shaders is opened first and kept, because both materials take their shader from
// it: one by the shader's own name, the other by asset and bundle name.
TEST(Media, EachSourceLoadsAsItsKindWithItsSettings) {
    const std::string body = "@fragment\nvoid main() { fragColor = vec4(1); }\n";
    const auto shaders = OpenBundle({{"lone.shader", "@shader \"Game/Lone\"\n" + body},
                                     {"pair.shader", "@shader \"Game/A\"\n@shader \"Game/B\"\n" + body}},
                                    "shaders.abnd");
    // A file with several shaders gives its own name to the first; the others go by the names they
    // declare.
    EXPECT_THAT(shaders->AssetNames(), ElementsAre("lone", "pair", "Game/B"));
    EXPECT_EQ(shaders->Load("lone")->Name(), "Game/Lone");
    EXPECT_EQ(shaders->Load("Game/B")->Name(), "Game/B");

    const auto bundle = OpenBundle({
        {"red.png", RedPng()},
        {"beep.wav", ToneWav(0.5f)},
        {"named.material.json", R"({"shader": "Game/B", "properties": {"_MainTex": {"$asset": "red"}}})"},
        {"linked.material.json", R"({"shader": {"$asset": "lone", "bundle": "shaders.abnd"}})"},
        {"bundle.json", R"({"settings": {"red": {"mipmaps": true, "wrapMode": 1}},
                            "include": {"title.ttc": "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"}})"},
    });
    const Ref<Texture2D> red = bundle->Load<Texture2D>("red");
    // Three levels: 4 x 2, 2 x 1 and 1 x 1.
    EXPECT_EQ(std::tuple(red->MipCount(), red->Wrap(), red->GetPixel(3, 1)),
              std::tuple(3, TextureWrap::Clamp, Color{1, 0, 0, 1}));
    EXPECT_NEAR(bundle->Load<AudioClip>("beep")->Length(), 0.5, 1e-3);
    // The font is included from the system's folder, so this needs it installed at that path.
    EXPECT_TRUE(bundle->Load<Font>("title")->HasCharacter(U'中'));
    // Compares addresses: the material must hold the very texture that the bundle hands out, not a
    // second copy.
    EXPECT_EQ(bundle->Load<Material>("named")->MainTexture(), red.Get());
    EXPECT_EQ(bundle->Load<Material>("named")->GetShader(), shaders->Load<Shader>("Game/B").Get());
    EXPECT_EQ(bundle->Load<Material>("linked")->GetShader(), shaders->Load<Shader>("lone").Get());
}

TEST(Media, AWebRequestDecodesWhatItFetched) {
    TempFolder folder;
    // The file names have no extension, so the kind has to be found from the bytes. The results
    // are read after some frames have run, and asking a sound for a texture gives null.
    const auto picture = WebRequest::Get(folder.Write("red", RedPng()));
    const auto sound = WebRequest::Get(folder.Write("beep", ToneWav(0.5f)));
    RunFrames();
    EXPECT_EQ(picture->GetTexture()->Width(), 4);
    EXPECT_TRUE(sound->GetAudioClip());
    EXPECT_FALSE(sound->GetTexture());
}

TEST(Media, DamagedFilesAreFoundWhenPacking) {
    // The content is the same each time, so the extension, in any case of letters, decides which
    // converter has to refuse it. The error must name the file.
    for (const char* file : {"a.png", "a.JPG", "a.ttf", "a.wav", "a.ogg", "a.shader", "a.glb", "a.gltf"}) {
        EXPECT_THAT([&] { PackBundle({{file, "not what its name says"}}); }, ThrowsMessage<Error>(HasSubstr(file)));
    }
}

}  // namespace
}  // namespace vyr
