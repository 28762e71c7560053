#include <filesystem>
#include <map>

#include <gmock/gmock.h>

#include "support/arm_model.h"
#include "support/content.h"
#include "support/process.h"

namespace vyr {
namespace {

using testing::AllOf;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;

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

TEST(Vyrpack, BrokenContentGetsAShortMessageAndLeavesEachOutputAsItWas) {
    const Bytes gltf = LongGltf();
    const Bytes glb = ArmModel().Glb();
    ArmModel unskinned;
    unskinned.json["nodes"][2].erase("skin");
    ArmModel nested;
    nested.NestNodes(199);
    const struct {
        const char* file;
        Bytes content;
        const char* problem;
    } cases[] = {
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
        {"fox.object.json", "{\"layer\": " + std::string(90'000, '[') + "}", "fox.object.json: Malformed JSON"},
    };
    TestContent good({{"misc/news.txt", "old"}});
    good.AddBundle("model/monster/fox.abnd", {{"fox.glb", glb}});
    const TempFolder out;
    const std::string package = out.Path("package"), served = out.Path("served");
    ASSERT_EQ(Pack(good.Path(), {"--package", package, "--update", served}).code, 0);
    const auto package_before = Snapshot(package), served_before = Snapshot(served);

    for (const auto& bad : cases) {
        TestContent content({{"misc/news.txt", "new"}});
        content.AddBundle("model/monster/fox.abnd", {{bad.file, bad.content}});
        // Each with the folders that the last lines name: an update is written before the package.
        const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> outputs = {
            {{"--package", package}, {package}},
            {{"--update", served}, {served}},
            {{"--package", out.Path("fresh/package")}, {out.Path("fresh/package")}},
            {{"--update", out.Path("fresh/served"), "--zip"}, {out.Path("fresh/served")}},
            {{"--package", package, "--update", served, "--version", "2"}, {served, package}},
        };
        for (const auto& [output, folders] : outputs) {
            SCOPED_TRACE(bad.problem + (" " + output[1]));
            const Outcome run = Pack(content.Path(), output);
            EXPECT_EQ(run.code, 1);
            ASSERT_EQ(run.lines.size(), 1 + folders.size()) << Join(run.lines, "\n");
            EXPECT_THAT(run.lines[0], AllOf(HasSubstr("vyrpack: " + content.Path() + "/assetbundle/android/"),
                                            HasSubstr(bad.problem)));
            EXPECT_LT(run.lines[0].size(), content.Path().size() + 200) << run.lines[0];
            for (size_t i = 0; i < folders.size(); ++i)
                EXPECT_EQ(run.lines[1 + i], "vyrpack: " + folders[i] + " is left as it was");
            EXPECT_THAT(Snapshot(out.Path("fresh")), IsEmpty());
            EXPECT_EQ(Snapshot(package), package_before);
            EXPECT_EQ(Snapshot(served), served_before);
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
