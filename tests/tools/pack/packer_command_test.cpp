#include <filesystem>
#include <functional>
#include <map>

#include <gmock/gmock.h>

#include "platform/engine/render/texture/image.h"
#include "support/arm_model.h"
#include "support/content.h"
#include "support/process.h"

namespace vyr {
namespace {

using testing::AllOf;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

/// Every file and folder below a folder, hidden ones too, with a digest of its content.
std::map<std::string, size_t> Snapshot(const std::string& folder) {
    namespace fs = std::filesystem;
    std::map<std::string, size_t> files;
    if (!fs::exists(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const Bytes content = entry.is_directory() ? "" : ReadFile(entry.path().string()).value_or("");
        files[entry.path().lexically_relative(folder).string()] = std::hash<Bytes>()(content);
    }
    return files;
}

struct Outcome {
    int code;
    std::vector<std::string> lines;
};

Outcome Pack(const std::string& content, const std::vector<std::string>& output) {
    std::vector<std::string> command{VYR_PACKER, content};
    command.insert(command.end(), output.begin(), output.end());
    Process packer(command);
    const int code = packer.Wait();
    return {code, Split(Trim(packer.Output()), '\n')};
}

/// A model whose one line of JSON holds a long buffer, as a file with an embedded buffer does.
Bytes LongGltf() {
    ArmModel model;
    model.json["buffers"][0]["uri"] = "data:application/octet-stream;base64," + std::string(90'000, 'A');
    return WriteJson(model.json);
}

Bytes ArmWith(const char* place, Json value) {
    ArmModel model;
    model.json[Json::json_pointer(place)] = std::move(value);
    return model.Glb();
}

/// The bundle that a one-file case breaks.
constexpr char kFoxBundle[] = "model/monster/fox.abnd";
const std::string kFox = std::string("assetbundle/android/") + kFoxBundle;
const std::string kFoxMat = "assetbundle/android/model/monster/fox_mat.abnd";

using MakeContent = std::function<void(TestContent&)>;

MakeContent Files(const ContentFiles& files) {
    return [files](TestContent& content) { content.Add(files); };
}

/// An empty folder.
MakeContent Folder(const std::string& path) {
    return [path](TestContent& content) { MakeFolders(content.Path() + '/' + path); };
}

MakeContent Link(const std::string& path, const std::string& target) {
    return [path, target](TestContent& content) {
        const std::filesystem::path link = content.Path() + '/' + path;
        MakeFolders(link.parent_path().string());
        std::filesystem::create_symlink(target, link);
    };
}

/// A bundle's "bundle.json" that includes `path` as its model.
Bytes Included(const std::string& path) {
    return WriteJson({{"include", {{"fox.glb", path}}}});
}

/// A content folder with one fault in it, and the first line that packing it prints.
struct Broken {
    /// The file `file` of the fox's bundle holds `content`, and the line begins with that file.
    Broken(const char* file, Bytes content, const char* problem)
        : named(std::string("assetbundle/android/") + kFoxBundle + '/' + file),
          problem(problem),
          make([file = std::string(file), content = std::move(content)](TestContent& folder) {
              folder.AddBundle(kFoxBundle, {{file, content}});
          }) {}
    Broken(std::string named, std::string problem, MakeContent make, std::string more = "", int code = 1)
        : named(std::move(named)),
          problem(std::move(problem)),
          more(std::move(more)),
          make(std::move(make)),
          code(code) {}

    /// The path from the content folder with which the line begins.
    std::string named;
    /// What else the line says, and perhaps more of it further on.
    std::string problem;
    std::string more;
    MakeContent make;
    /// 1 for a refusal, after which each output is as it was; 0 for a warning, after which each is written.
    int code = 1;
};

TEST(Vyrpack, BrokenContentGetsAShortMessageAndLeavesEachOutputAsItWas) {
    namespace fs = std::filesystem;
    const Bytes gltf = LongGltf();
    const Bytes glb = ArmModel().Glb();
    ArmModel unskinned;
    unskinned.json["nodes"][2].erase("skin");
    ArmModel nested;
    nested.NestNodes(199);
    ArmModel two_materials;  // Its two primitives, which would be drawn as one part, with their own materials.
    two_materials.json["meshes"][0]["primitives"][1]["material"] = 1;
    two_materials.json["materials"][1]["name"] = "fur";
    ArmModel far_out;  // Each number finite, but not what they make of the hand's place.
    far_out.json["nodes"][0]["scale"] = {1e30, 1e30, 1e30};
    far_out.json["nodes"][1]["matrix"][12] = 1e10;
    ArmModel twice_waved;
    twice_waved.json["animations"][1] = twice_waved.json["animations"][0];
    const Bytes png = Image(4, 4).EncodePng();
    const auto settings = [&](const std::string& file, const Bytes& content, const char* json) {
        return Files(
            {{kFox + '/' + file, content}, {kFox + "/bundle.json", std::string(R"({"settings": )") + json + "}"}});
    };
    const Broken cases[] = {
        {"fox.gltf", gltf.substr(0, gltf.size() / 2), "fox.gltf: ends early"},
        {"fox.glb", glb.substr(0, glb.size() - 9), "fox.glb: ends early"},
        {"fox.glb", glb.substr(0, 40), "fox.glb: ends early"},
        {"fox.glb", glb.substr(0, 8), "fox.glb: ends early"},
        {"fox.gltf", gltf, "fox.gltf: is not a glTF file that can be read"},
        {"fox.gltf", "{\"asset\": {\"version\": \"2.0\"}, \"nodes\": [" + std::string(90'000, 'x') + "]}",
         "fox.gltf: is not JSON"},
        {"fox.glb", ArmWith("/bufferViews/6/byteLength", 400),
         "fox.glb: buffer view 6 takes bytes 228 to 628 of buffer 0, which has only 260 bytes"},
        {"fox.part.glb", unskinned.Glb(), "fox.part.glb: needs a skin"},
        {"fox.glb", ArmWith("/accessors/0/componentType", 5121),
         "fox.glb: accessor 0 (POSITION) holds VEC3 of unsigned bytes, not VEC3 of floats"},
        {"fox.glb", ArmWith("/extensionsRequired", Json::array({"KHR_mesh_quantization"})),
         "fox.glb: KHR_mesh_quantization is not supported"},
        {"fox.glb", ArmWith("/accessors/7/count", 1),
         "fox.glb: clip 'wave': the rotation of node 1 (hand) has 2 keys and 1 values"},
        {"fox.glb", nested.Glb(), "fox.glb: the nodes nest more than 200 deep"},
        {"fox.glb", ArmWith("/bufferViews/0/byteStride", 8),
         "fox.glb: accessor 0 (POSITION) is in buffer view 0, whose byteStride of 8 is less than the 12 bytes of its "
         "VEC3 of floats"},
        {"fox.glb", ArmWith("/nodes/2/translation", {0, 1e39, 0}),
         "fox.glb: node 2 (arm_1): its translation holds 1E+39, which is not a finite float"},
        {"fox.glb", far_out.Glb(), "fox.glb: node 1 (hand) is placed so far out that its place is not a finite float"},
        // A monster's part is drawn with the one material of its "_mat" bundle.
        {"fox.part.glb", two_materials.Glb(),
         R"(fox.part.glb: the mesh "sleeve" has 2 primitives with 2 materials ("cloth", "fur"), but a part in )"
         "model/monster/ is drawn with one"},
        // Settings that the client would not read.
        {kFox + "/bundle.json", R"("wrapMod" is no setting of "fox", which as Texture2D takes mipmaps, filterMode, )",
         settings("fox.png", png, R"({"fox": {"wrapMod": 1}})")},
        {kFox + "/bundle.json", R"("WrapMode" is no setting of "fox")",
         settings("fox.png", png, R"({"fox": {"WrapMode": 1}})")},
        {kFox + "/bundle.json", R"(the setting "wrapMode" of the Texture2D "fox" cannot be read: expected a number)",
         settings("fox.png", png, R"({"fox": {"wrapMode": "clamp"}})")},
        {kFox + "/bundle.json", R"("lenght" is no setting of "wave", which as AnimationClip takes length, wrapMode)",
         settings("fox.clips.glb", glb, R"({"wave": {"lenght": 2}})")},
        {kFox + "/bundle.json", R"(the setting "events" of the AnimationClip "wave" cannot be read)",
         settings("fox.clips.glb", glb, R"({"wave": {"events": [{"time": "soon"}]}})")},
        {kFox + "/bundle.json", R"("wrapMode" is a setting of "notes", which takes none as TextAsset)",
         settings("notes.txt", "", R"({"notes": {"wrapMode": 1}})")},
        // Include names that lead out of the bundle, or nowhere.
        {kFox + "/bundle.json", R"("include" names a file "../../escape": a name is a path in the bundle's folder)",
         Files({{kFox + "/bundle.json", R"({"include": {"../../escape": "misc/news.txt"}})"}})},
        {kFox + "/bundle.json", R"("include" names a file "")",
         Files({{kFox + "/bundle.json", R"({"include": {"": "misc/news.txt"}})"}})},
        {"fox.object.json", "{\"layer\": " + std::string(90'000, '[') + "}", "fox.object.json: Malformed JSON"},
        // What yields nothing is refused rather than left out.
        {kFoxMat, "is a directory without a file to pack", Folder(kFoxMat)},
        {kFoxMat, "is a directory without a file to pack (names that begin with \".\" are left out)",
         Files({{kFoxMat + "/.fox.png", glb}})},
        {kFoxMat + "/fox.png", "is a directory without a file to pack", Folder(kFoxMat + "/fox.png")},
        {kFoxMat, "is a bundle without assets", Files({{kFoxMat + "/bundle.json", "{}"}})},
        {"assetbundle/android/components/extra.abnd", "is a bundle without assets",
         Files({{"assetbundle/android/components/extra.abnd/bundle.json", "{}"}})},
        {"assetbundle/android/effect/extra.abnd", "is a bundle without assets",
         Files({{"assetbundle/android/effect/extra.abnd/bundle.json", "{}"}})},
        {"platform/platform.lua", "is a directory without a file to pack", Folder("platform/platform.lua")},
        {"misc/gone.txt", "cannot be read: there is no such file", Link("misc/gone.txt", "lost.txt")},
        {"scriptspak/main.lua", "is in no script package", Files({{"scriptspak/main.lua", "start()"}})},
        {"scriptspak/android/main.lua", "is in no script package",
         Files({{"scriptspak/android/main.lua", ""}, {"scriptspak/android/game.pak/a.lua", ""}})},
        {"scriptspak/config.pak", "is a script package outside scriptspak/android/",
         Files({{"scriptspak/config.pak/main.lua", ""}})},
        {"scriptspak/android/game.pak", "Main.lua is never run: the client starts from main.lua, in lower case",
         Files({{"scriptspak/android/game.pak/Main.lua", ""}})},
        // What points elsewhere names both ends.
        {"_shared/fxo.gltf", "no such file; ", Files({{kFox + "/bundle.json", Included("_shared/fxo.gltf")}}),
         kFox + "/bundle.json includes it"},
        {"_models", "is a directory, not a file",
         Files({{kFox + "/bundle.json", Included("_models")}, {"_models/fox.glb", glb}})},
        {"_shared/coin.png", "no such file; ",
         Files({{"assetbundle/android/gui/Atlas/common.atlas/frame.png", png},
                {"assetbundle/android/gui/Atlas/common.atlas/atlas.json",
                 R"({"include": {"coin": "_shared/coin.png"}})"}}),
         "assetbundle/android/gui/Atlas/common.atlas/atlas.json includes it"},
        {"_shared/slash.png", "no such file; ",
         Files({{"assetbundle/android/gui/Font/damage.font/1.png", png},
                {"assetbundle/android/gui/Font/damage.font/font.json",
                 R"({"include": {"slash": "_shared/slash.png"}})"}}),
         "assetbundle/android/gui/Font/damage.font/font.json includes it"},
        {kFox + "/loop", "is a symlink that loops", Link(kFox + "/loop", ".")},
        {"misc/self", "is a symlink that loops", Link("misc/self", "self")},
        {kFox + "/", "is a symlink that loops",
         [](TestContent& content) {
             Link(kFox + "/b", "a")(content);
             Link(kFox + "/a/b", "../b")(content);
         }},
        {"misc/", "is a symlink that loops",
         [](TestContent& content) {
             Link("misc/a/loop", "../b")(content);
             Link("misc/b/loop", "../a")(content);
         }},
        // A warning, after which the outputs are written.
        {"assetbundle/android/components/village/bundle.json",
         "the JPEG \"stone\" goes in as it is, without its settings mipmaps, wrapMode",
         Files({{"assetbundle/android/components/village/stone.jpg", Image(4, 4, TextureFormat::RGB24).EncodeJpeg()},
                {"assetbundle/android/components/village/sand.jpg", Image(4, 4, TextureFormat::RGB24).EncodeJpeg()},
                {"assetbundle/android/components/village/bundle.json",
                 R"({"settings": {"stone": {"mipmaps": true, "wrapMode": 1}, "sand": {}}})"}}),
         "", 0},
        {kFox + "/fox.clips.glb", R"(clips 0 and 1 are both named "wave": the second is packed as "wave_1")",
         Files({{kFox + "/fox.clips.glb", twice_waved.Glb()}}), "", 0},
    };
    TestContent good({{"misc/news.txt", "old"}});
    good.AddBundle(kFoxBundle, {{"fox.glb", glb}});
    const TempFolder out;
    const std::string good_package = out.Path("good/package"), good_served = out.Path("good/served");
    ASSERT_EQ(Pack(good.Path(), {"--package", good_package, "--update", good_served}).code, 0);
    const auto package_before = Snapshot(good_package), served_before = Snapshot(good_served);

    for (size_t row = 0; row < std::size(cases); ++row) {
        const Broken& bad = cases[row];
        SCOPED_TRACE(bad.named + ": " + bad.problem);
        TestContent content({{"misc/news.txt", "new"}});
        bad.make(content);
        // Each case has outputs of its own, as the good run left them, and a parent folder that is not there.
        const std::string place = out.Path(std::to_string(row));
        const std::string package = place + "/package", served = place + "/served", fresh = place + "/fresh";
        fs::create_directories(place);
        fs::copy(good_package, package, fs::copy_options::recursive);
        fs::copy(good_served, served, fs::copy_options::recursive);
        // Each with the folders that the last lines name: an update is written before the package. The version is new
        // to the served folder, so that only the fault stops an update.
        const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> outputs = {
            {{"--package", package}, {package}},
            {{"--update", served}, {served}},
            {{"--package", fresh + "/package"}, {fresh + "/package"}},
            {{"--update", fresh + "/served", "--zip"}, {fresh + "/served"}},
            {{"--package", package, "--update", served}, {served, package}},
            {{"--package", fresh + "/a/b/package", "--update", fresh + "/served"},
             {fresh + "/served", fresh + "/a/b/package"}},
        };
        for (const auto& [output, folders] : outputs) {
            SCOPED_TRACE(output[1]);
            std::vector<std::string> command = output;
            command.insert(command.end(), {"--version", "2"});
            const Outcome run = Pack(content.Path(), command);
            EXPECT_EQ(run.code, bad.code);
            EXPECT_EQ(run.lines.size(), 1 + folders.size()) << Join(run.lines, "\n");
            if (run.lines.size() != 1 + folders.size()) continue;  // On to the next case, which may fare better.
            const std::string prefix = bad.code == 0 ? "vyrpack: warning: " : "vyrpack: ";
            EXPECT_THAT(run.lines[0], AllOf(StartsWith(prefix + content.Path() + '/' + bad.named),
                                            HasSubstr(bad.problem), HasSubstr(bad.more)));
            EXPECT_LT(ReplaceAll(run.lines[0], content.Path(), "").size(), 200) << run.lines[0];
            for (size_t i = 0; i < folders.size(); ++i) {
                if (bad.code == 0) {
                    EXPECT_THAT(run.lines[1 + i], StartsWith(folders[i] + ": version 2, "));
                    EXPECT_EQ(ReadFile(folders[i] + "/version/version.txt"), "2");
                } else {
                    const bool is_new = folders[i].starts_with(fresh);
                    EXPECT_EQ(run.lines[1 + i],
                              "vyrpack: " + folders[i] + (is_new ? " was not made" : " is left as it was"));
                }
            }
            if (bad.code != 0) {
                EXPECT_FALSE(fs::exists(fresh));
                EXPECT_EQ(Snapshot(package), package_before);
                EXPECT_EQ(Snapshot(served), served_before);
            }
            EXPECT_THAT(Snapshot(out.Path()), testing::Each(testing::Key(testing::Not(HasSubstr("staging")))));
        }
    }
}

TEST(Vyrpack, AFreshFolderAppearsWholeAndARepackChangesOnlyWhatChanged) {
    TestContent content({{"misc/news.txt", "old"}, {"misc/gone.txt", "x"}});
    const TempFolder out;
    const std::string package = out.Path("deep/package");
    EXPECT_THAT(Pack(content.Path(), {"--package", package}).lines.back(), EndsWith("2 files written"));
    EXPECT_EQ(Snapshot(out.Path("deep")).size(), Snapshot(package).size() + 1);  // The package, and no staging.

    std::filesystem::remove(content.Path() + "/misc/gone.txt");
    content.Add({{"misc/news.txt", "new"}});
    EXPECT_THAT(Pack(content.Path(), {"--package", package}).lines.back(), EndsWith("1 files written"));
    const auto files = Snapshot(package);
    EXPECT_EQ(ReadFile(package + "/misc/news.txt"), "new");
    EXPECT_FALSE(files.contains("misc/gone.txt"));
    EXPECT_EQ(Snapshot(out.Path("deep")).size(), files.size() + 1);
}

TEST(Vyrpack, BadPackageDescriptionWritesNothing) {
    const TestContent content({{"package.json", R"({"version": 0})"}});
    const TempFolder out;
    const Outcome run = Pack(content.Path(), {"--package", out.Path("package")});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.lines.back(), "vyrpack: nothing was written");
    EXPECT_THAT(Snapshot(out.Path()), IsEmpty());
}

TEST(Vyrpack, TellsOnceHowTallEachModelStandsAsTheClientStandsIt) {
    ArmModel large;  // Its root, and so the bones that carry the skin, three times as large.
    large.json["nodes"][0]["scale"] = {3, 3, 3};
    ArmModel stretched;  // Placed by its own node, which stretches it.
    stretched.json["nodes"][2].erase("skin");
    stretched.json["nodes"][2]["scale"] = {1, 2, 1};
    const struct {
        const char* file;
        Bytes model;
        std::vector<std::string> told;
    } cases[] = {
        {"arm.glb", large.Glb(), {"arm.glb: 3.00 units tall"}},
        {"arm.part.glb", large.Glb(), {"arm.part.glb: 3.00 units tall"}},
        {"arm.mesh.glb", large.Glb(), {"arm.mesh.glb: 1.00 units tall"}},  // Its nodes' poses are ignored.
        {"arm.glb", stretched.Glb(), {"arm.glb: 2.00 units tall"}},
        {"arm.skeleton.glb", large.Glb(), {}},
        {"arm.clips.glb", large.Glb(), {}},
    };
    for (const auto& model : cases) {
        SCOPED_TRACE(model.file);
        TestContent content;
        content.AddBundle("model/arm.abnd", {{model.file, model.model}});
        const TempFolder out;
        const Outcome run = Pack(content.Path(), {"--package", out.Path("package"), "--update", out.Path("served")});
        ASSERT_EQ(run.code, 0) << Join(run.lines, "\n");
        std::vector<std::string> told, wanted;
        for (const std::string& line : run.lines) {
            if (!line.ends_with("files written")) told.push_back(line);
        }
        for (const std::string& line : model.told)
            wanted.push_back(content.Path() + "/assetbundle/android/model/arm.abnd/" + line);
        EXPECT_EQ(told, wanted);
    }
}

}  // namespace
}  // namespace vyr
