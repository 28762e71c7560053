/*
 * Runs the packer as a process of its own, as a user would, and checks its exit code, the lines it
 * prints and what it leaves on disk. Pack runs it to the end and returns an Outcome, while tests
 * that must stop, kill or run it as another user handle the Process themselves. Snapshot is taken
 * before and after a run to show that an output is untouched. Tables of Broken cases go through
 * one helper that tries them on several kinds of output. The tests on full or mounted file systems
 * run shell scripts in a private mount namespace, and are skipped where that cannot be had.
 */
#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <thread>

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/engine/render/texture/image.h"
#include "support/arm_model.h"
#include "support/content.h"
#include "support/process.h"
#include "tools/serve/update_reply.h"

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
    // Maps relative paths to hashes of content. Permissions, times and owners are not recorded, so
    // two snapshots can be equal although these differ.
    std::map<std::string, size_t> files;
    // A folder that does not exist gives the same empty map as an empty one. Tests that care about
    // the difference ask the file system separately.
    if (!fs::exists(folder)) return files;
    // Links to folders are listed but not entered, which is the iterator's default. A link
    // therefore counts as one entry whatever it leads to.
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const Bytes content = entry.is_directory() ? "" : ReadFile(entry.path().string()).value_or("");
        // std::hash promises equal results only within one run of a program, which is enough
        // because snapshots are compared in the process that took them.
        files[entry.path().lexically_relative(folder).string()] = std::hash<Bytes>()(content);
    }
    return files;
}

// What one finished run of the packer gave: its exit code, and its output cut into lines without
// the final line break.
struct Outcome {
    int code;
    std::vector<std::string> lines;
};

// Runs the packer with the content folder as first argument and `output` as the options after it,
// and blocks until it has ended.
Outcome Pack(const std::string& content, const std::vector<std::string>& output) {
    std::vector<std::string> command{VYR_PACKER, content};
    command.insert(command.end(), output.begin(), output.end());
    Process packer(command);
    const int code = packer.Wait();
    // Trimming first keeps the last line break from adding an empty line. Tests count the lines
    // and use lines.back(), so "a\nb\n" has to give two.
    return {code, Split(Trim(packer.Output()), '\n')};
}

/// A model whose one line of JSON holds a long buffer, as a file with an embedded buffer does.
Bytes LongGltf() {
    ArmModel model;
    // 90,000 letters, the base64 form of 67,500 zero bytes. A message that quoted the offending
    // line would far exceed the 200 characters that the tests allow.
    model.json["buffers"][0]["uri"] = "data:application/octet-stream;base64," + std::string(90'000, 'A');
    return WriteJson(model.json);
}

// Builds a binary model with one value replaced. `place` is a JSON pointer, such as
// "/bufferViews/6/byteLength". Each call starts from a new ArmModel, so the faults of different
// cases do not add up.
Bytes ArmWith(const char* place, Json value) {
    ArmModel model;
    model.json[Json::json_pointer(place)] = std::move(value);
    return model.Glb();
}

/// The bundle that a one-file case breaks.
constexpr char kFoxBundle[] = "model/monster/fox.abnd";
// The bundle's path from the content folder, as the messages print it. AddBundle takes the shorter
// kFoxBundle instead.
const std::string kFox = std::string("assetbundle/android/") + kFoxBundle;
const std::string kFoxMat = "assetbundle/android/model/monster/fox_mat.abnd";

using MakeContent = std::function<void(TestContent&)>;

// Copies the files into the returned function, because it runs much later than the table row that
// names them, when the content folder exists.
MakeContent Files(const ContentFiles& files) {
    return [files](TestContent& content) { content.Add(files); };
}

/// An empty folder.
MakeContent Folder(const std::string& path) {
    return [path](TestContent& content) { MakeFolders(content.Path() + '/' + path); };
}

// Makes a symlink at `path` in the content folder. `target` is stored as given, so a relative one
// is resolved from the link's own folder, and it need not exist.
MakeContent Link(const std::string& path, const std::string& target) {
    return [path, target](TestContent& content) {
        const std::filesystem::path link = content.Path() + '/' + path;
        // create_symlink does not make missing parent folders, so they have to be there first.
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
    // The general form, for faults that the short form above cannot express: `named` is the whole
    // path from the content folder, and `make` may add any files, folders or links. A code of 0
    // turns the case into a warning.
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
    // Kept apart from `problem` because the text between the two may hold the path of a temporary
    // folder, which the table cannot know.
    std::string more;
    MakeContent make;
    /// 1 for a refusal, after which each output is as it was; 0 for a warning, after which each is written.
    int code = 1;
};

/// Packs the content of each case into each kind of output, and checks the message and what became of the outputs.
void ExpectEachOutputRefusedOrWarned(std::span<const Broken> cases) {
    namespace fs = std::filesystem;
    // One good run makes a package and a served folder with the news "old". Every case works on
    // copies of them, which is cheaper than packing again and gives the cases the same start.
    const Bytes glb = ArmModel().Glb();
    TestContent good({{"misc/news.txt", "old"}});
    good.AddBundle(kFoxBundle, {{"fox.glb", glb}});
    const TempFolder out;
    const std::string good_package = out.Path("good/package"), good_served = out.Path("good/served");
    // A failed ASSERT returns from this helper alone, and works here because the helper returns
    // void.
    ASSERT_EQ(Pack(good.Path(), {"--package", good_package, "--update", good_served}).code, 0);
    const auto package_before = Snapshot(good_package), served_before = Snapshot(good_served);

    for (size_t row = 0; row < cases.size(); ++row) {
        const Broken& bad = cases[row];
        SCOPED_TRACE(bad.named + ": " + bad.problem);
        // Besides the fault there is a sound file with new text. If a refused run published even
        // that one, the snapshots would differ.
        TestContent content({{"misc/news.txt", "new"}});
        bad.make(content);
        // Each case has outputs of its own, as the good run left them, and a parent folder that is not there.
        const std::string place = out.Path(std::to_string(row));
        // `fresh` is named but not created, since the packer must make it for a good run and must
        // leave no trace of it after a refusal.
        const std::string package = place + "/package", served = place + "/served", fresh = place + "/fresh";
        // The copies below need an existing parent. The recursive option is needed too, or else
        // files in subfolders would not be copied.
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
        // The rows share the case's folders. After a refusal they are unchanged, so the next row
        // starts as the first did. After a warning the last two rows meet folders already at
        // version 2 with the same content, and must still exit with 0.
        for (const auto& [output, folders] : outputs) {
            SCOPED_TRACE(output[1]);
            std::vector<std::string> command = output;
            command.insert(command.end(), {"--version", "2"});
            const Outcome run = Pack(content.Path(), command);
            EXPECT_EQ(run.code, bad.code);
            // One line for the fault and one for each output folder, so a run with both a package
            // and an update prints three lines.
            EXPECT_EQ(run.lines.size(), 1 + folders.size()) << Join(run.lines, "\n");
            // The checks below index the lines by folder and would read past the end if some were
            // missing.
            if (run.lines.size() != 1 + folders.size()) continue;  // On to the next case, which may fare better.
            const std::string prefix = bad.code == 0 ? "vyrpack: warning: " : "vyrpack: ";
            // The line must start with the full path of the file at fault. The two texts may stand
            // anywhere after it, in any order.
            EXPECT_THAT(run.lines[0], AllOf(StartsWith(prefix + content.Path() + '/' + bad.named),
                                            HasSubstr(bad.problem), HasSubstr(bad.more)));
            // The content folder's own path is taken out before measuring, because its length
            // depends on the machine and not on the message.
            EXPECT_LT(ReplaceAll(run.lines[0], content.Path(), "").size(), 200) << run.lines[0];
            for (size_t i = 0; i < folders.size(); ++i) {
                if (bad.code == 0) {
                    // After a warning the output is written as usual, and its line reports the new
                    // version instead of a refusal.
                    EXPECT_THAT(run.lines[1 + i], StartsWith(folders[i] + ": version 2, "));
                    EXPECT_EQ(ReadFile(folders[i] + "/version/version.txt"), "2");
                } else {
                    // An output that was not there cannot be left as it was, so the packer words
                    // the two situations differently.
                    const bool is_new = folders[i].starts_with(fresh);
                    EXPECT_EQ(run.lines[1 + i],
                              "vyrpack: " + folders[i] + (is_new ? " was not made" : " is left as it was"));
                }
            }
            if (bad.code != 0) {
                // Not even the parent folders that the packer had to make for a new output may
                // remain.
                EXPECT_FALSE(fs::exists(fresh));
                EXPECT_EQ(Snapshot(package), package_before);
                EXPECT_EQ(Snapshot(served), served_before);
            }
            // Runs for warnings and refusals alike, over the outputs of all cases so far, so
            // staging left by any of them is found.
            EXPECT_THAT(Snapshot(out.Path()), testing::Each(testing::Key(testing::Not(HasSubstr("staging")))));
        }
    }
}

// Covers content that cannot be read, is not what its name says, or would yield nothing. Each row
// gives the start of the expected line and a part of its text, and the last rows are warnings with
// code 0.
TEST(Vyrpack, BrokenContentGetsAShortMessageAndLeavesEachOutputAsItWas) {
    namespace fs = std::filesystem;
    const Bytes gltf = LongGltf();
    const Bytes glb = ArmModel().Glb();
    ArmModel unskinned;
    // The arm's mesh hangs on node 2. Without its skin the model is still valid, but a part has to
    // be bound to bones.
    unskinned.json["nodes"][2].erase("skin");
    ArmModel nested;
    nested.NestNodes(199);
    ArmModel two_materials;  // Its two primitives, which would be drawn as one part, with their own materials.
    // The second primitive gets material 1 while the first keeps its own, and both names appear in
    // the expected message.
    two_materials.json["meshes"][0]["primitives"][1]["material"] = 1;
    two_materials.json["materials"][1]["name"] = "fur";
    ArmModel far_out;  // Each number finite, but not what they make of the hand's place.
    // The root's scale of 1e30 times the hand's offset of 1e10 gives 1e40, above the largest float
    // of about 3.4e38. Element 12 of a glTF matrix is the x translation, as matrices are stored by
    // column.
    far_out.json["nodes"][0]["scale"] = {1e30, 1e30, 1e30};
    far_out.json["nodes"][1]["matrix"][12] = 1e10;
    ArmModel twice_waved;
    // A second clip with the same name, which the packer renames to "wave_1" with a warning.
    twice_waved.json["animations"][1] = twice_waved.json["animations"][0];
    const Bytes png = Image(4, 4).EncodePng();
    // Puts `content` into the fox's bundle together with a bundle.json such as {"settings":
    // {"fox": {"wrapMod": 1}}}.
    const auto settings = [&](const std::string& file, const Bytes& content, const char* json) {
        return Files(
            {{kFox + '/' + file, content}, {kFox + "/bundle.json", std::string(R"({"settings": )") + json + "}"}});
    };
    // Some expected numbers can be worked out. View 6 starts at byte 228, so a length of 400 ends
    // at 628, beyond the buffer's 260. A VEC3 of floats takes 3 times 4 bytes, more than a stride
    // of 8. 1e39 is finite as a double but not as a float. A glb cut to 8 bytes ends inside its
    // 12-byte header, and one cut to 40 ends after the header, in the JSON.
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
        {"misc/memory.txt", "cannot be read: input/output error", Link("misc/memory.txt", "/proc/self/mem")},
        {"scriptspak/main.lua", "is in no script package", Files({{"scriptspak/main.lua", "start()"}})},
        {"scriptspak/android/main.lua", "is in no script package",
         Files({{"scriptspak/android/main.lua", ""}, {"scriptspak/android/game.pak/main.lua", ""}})},
        {"scriptspak/config.pak", "is a script package outside scriptspak/android/",
         Files({{"scriptspak/config.pak/main.lua", ""}})},
        {"scriptspak/android/game.pak", "Main.lua is never run: the client starts from main.lua, in lower case",
         Files({{"scriptspak/android/game.pak/Main.lua", ""}})},
        {"scriptspak/android/game.pak",
         "no script package has main.lua at its top, as in scriptspak/android/scripts.pak",
         Files({{"scriptspak/android/game.pak/game/main.lua", ""}})},
        {"scriptspak/android/core.pak", "no script package has main.lua at its top",
         Files({{"scriptspak/android/core.pak/a.lua", ""}, {"scriptspak/android/game.pak/b.lua", ""}})},
        // A folder named as a file that the client or the packer reads.
        {"platform/platform.lua", "is a directory, but the client reads it as a file",
         Files({{"platform/platform.lua/a.txt", ""}})},
        {"scriptspak/engineconfig.lua", "is a directory, but the client reads it as a file",
         Files({{"scriptspak/engineconfig.lua/a.txt", ""}})},
        {kFox + "/bundle.json", "is a directory, but bundle.json is read as a file",
         Files({{kFox + "/bundle.json/a.txt", ""}, {kFox + "/fox.glb", glb}})},
        // The files that the packer reads by name, in any case.
        {kFox + "/Bundle.JSON", "unknown key \"orders\"",
         Files({{kFox + "/Bundle.JSON", R"({"orders": []})"}, {kFox + "/fox.glb", glb}})},
        {kFox + "/Bundle.json", "bundle.json is there too, and only one bundle.json is read",
         Files({{kFox + "/Bundle.json", "{}"}, {kFox + "/bundle.json", "{}"}, {kFox + "/fox.glb", glb}})},
        {"assetbundle/android/gui/Atlas/common.atlas", "\"borders\": there is no picture \"nothing\"",
         Files({{"assetbundle/android/gui/Atlas/common.atlas/Atlas.JSON", R"({"borders": {"nothing": 2}})"},
                {"assetbundle/android/gui/Atlas/common.atlas/a.png", Image(4, 4).EncodePng()}})},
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
        // And names the file as it is spelt.
        {"_shared/fxo.gltf", "no such file; ", Files({{kFox + "/Bundle.Json", Included("_shared/fxo.gltf")}}),
         kFox + "/Bundle.Json includes it"},
        {"_shared/coin.png", "no such file; ",
         Files({{"assetbundle/android/gui/Atlas/common.atlas/frame.png", png},
                {"assetbundle/android/gui/Atlas/common.atlas/ATLAS.json",
                 R"({"include": {"coin": "_shared/coin.png"}})"}}),
         "assetbundle/android/gui/Atlas/common.atlas/ATLAS.json includes it"},
        {kFox + "/loop", "is a symlink that loops", Link(kFox + "/loop", ".")},
        {"misc/self", "is a symlink that loops", Link("misc/self", "self")},
        {kFox + "/", "is a symlink that loops",
         [](TestContent& content) {
             // Neither link loops by itself: `b` leads to folder `a`, and `a/b` leads back to `b`.
             // Following them goes from a to a/b to b to a. The expected text stops after the
             // folder, so either link may be the one named.
             Link(kFox + "/b", "a")(content);
             Link(kFox + "/a/b", "../b")(content);
         }},
        {"misc/", "is a symlink that loops",
         [](TestContent& content) {
             // Two folders that lead into each other, so the loop shows only when both links have
             // been followed.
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
    ExpectEachOutputRefusedOrWarned(cases);
}

// These files are well formed, but would be drawn, read or stored as something other than what
// they say. They go through the same outputs as the broken ones and must be refused just as
// completely.
TEST(Vyrpack, ContentThatTheClientOrThePackerWouldTakeAsSomethingElseIsRefusedAndLeavesEachOutputAsItWas) {
    const Bytes glb = ArmModel().Glb();
    const Bytes png = Image(4, 4).EncodePng();
    Json lines = ArmModel().json["meshes"][0]["primitives"][0];
    // In glTF mode 0 draws points and mode 1 draws lines. Both copies keep the attributes of the
    // arm's first primitive, so the mode is the one thing wrong with them.
    lines["mode"] = 1;
    Json points = lines;
    points["mode"] = 0;
    const auto settings = [&](const std::string& file, const Bytes& content, const char* json) {
        return Files(
            {{kFox + '/' + file, content}, {kFox + "/bundle.json", std::string(R"({"settings": )") + json + "}"}});
    };
    // A value is refused although it parses when it is outside the allowed set, as 7 for
    // filterMode, or would be changed on loading, as a length of -1 read as 0.0. Paths that the
    // packer writes itself are compared without case, so Level.txt is refused as well. With
    // "model/" scrambled, x.abnd is packaged as x.bytes and so meets the plain file of that name.
    const Broken cases[] = {
        // Primitives that the client cannot draw, as a model's only ones.
        {"fox.glb", ArmWith("/meshes/0/primitives", Json::array({lines})),
         R"(fox.glb: the mesh "sleeve" has no triangles to draw: primitive 0 is lines (mode 1))"},
        {"fox.part.glb", ArmWith("/meshes/0/primitives", Json::array({points, lines})),
         R"(the mesh "sleeve" has no triangles to draw: primitive 0 is points (mode 0), primitive 1 is lines (mode 1))"},
        // Values that the client's loader would take without a word, as something else.
        {kFox + "/bundle.json",
         R"(the setting "filterMode" of the Texture2D "fox" cannot be read: 7 is none of 0, 1, 2)",
         settings("fox.png", png, R"({"fox": {"filterMode": 7}})")},
        {kFox + "/bundle.json", R"(the setting "wrapMode" of the Texture2D "fox" cannot be read: 1.5 is none of 0, 1)",
         settings("fox.png", png, R"({"fox": {"wrapMode": 1.5}})")},
        {kFox + "/bundle.json", R"("wrapMode" of the AnimationClip "wave" cannot be read: 99 is none of 0, 1, 2, 4, 8)",
         settings("fox.clips.glb", glb, R"({"wave": {"wrapMode": 99}})")},
        {kFox + "/bundle.json", R"("length" of the AnimationClip "wave" cannot be read: 1E+39 is no finite float)",
         settings("fox.clips.glb", glb, R"({"wave": {"length": 1e39}})")},
        {kFox + "/bundle.json", R"("length" of the AnimationClip "wave" cannot be read: the client reads -1 as 0.0)",
         settings("fox.clips.glb", glb, R"({"wave": {"length": -1}})")},
        {kFox + "/bundle.json", R"("events" of the AnimationClip "wave" cannot be read: 1E+39 is no finite float)",
         settings("fox.clips.glb", glb, R"({"wave": {"events": [{"time": 1e39, "functionName": "Hit"}]}})")},
        // Content at the packer's own paths, whose lists would then hold wrong checksums.
        {"version/version.txt",
         "would be packaged as \"version/version.txt\", where the packer writes a file of its own",
         Files({{"version/version.txt", "9"}})},
        {"version/Level.txt", "where the packer writes a file of its own", Files({{"version/Level.txt", "1"}})},
        {"pack/rawpack/local_res.json", "where the packer writes", Files({{"pack/rawpack/local_res.json", "{}"}})},
        {"version/remote/android_remote_file.json", "where the packer writes",
         Files({{"version/remote/android_remote_file.json", "{}"}})},
        {"control/level_pack.php", "where the packer writes", Files({{"control/level_pack.php", "[]"}})},
        {"zip/android_1.zip", "where the packer writes", Files({{"zip/android_1.zip", "PK"}})},
        // A scrambled bundle and a plain file that would be packaged under one name.
        {"assetbundle/android/model/x.bytes", "another file is packaged as \"assetbundle/android/model/x.bytes\" too",
         Files({{"package.json", R"({"zip_mode": {"zip_key": "k", "bundles": ["model/"]}})"},
                {"assetbundle/android/model/x.abnd/a.txt", "a"},
                {"assetbundle/android/model/x.bytes", "b"}})},
        {kFox + "/bundle.json", R"("include" names a file "fox.png", which the bundle's folder has already)",
         Files({{kFox + "/fox.png", png},
                {kFox + "/bundle.json", R"({"include": {"fox.png": "_shared/fox.png"}})"},
                {"_shared/fox.png", png}})},
    };
    ExpectEachOutputRefusedOrWarned(cases);
}

TEST(Vyrpack, AFreshFolderAppearsWholeAndARepackChangesOnlyWhatChanged) {
    TestContent content({{"misc/news.txt", "old"}, {"misc/gone.txt", "x"}});
    const TempFolder out;
    // The parent "deep" does not exist yet, so the packer has to make it.
    const std::string package = out.Path("deep/package");
    EXPECT_THAT(Pack(content.Path(), {"--package", package}).lines.back(), EndsWith("2 files written"));
    // The snapshot of the parent has one entry more than that of the package: the entry for the
    // package folder itself. Staging left beside it would add others.
    EXPECT_EQ(Snapshot(out.Path("deep")).size(), Snapshot(package).size() + 1);  // The package, and no staging.

    std::filesystem::remove(content.Path() + "/misc/gone.txt");
    content.Add({{"misc/news.txt", "new"}});
    // The changed news is counted, while the removal of gone.txt is not, although the next checks
    // show that it took place.
    EXPECT_THAT(Pack(content.Path(), {"--package", package}).lines.back(), EndsWith("1 files written"));
    const auto files = Snapshot(package);
    EXPECT_EQ(ReadFile(package + "/misc/news.txt"), "new");
    EXPECT_FALSE(files.contains("misc/gone.txt"));
    // The same count as after the first run, now for a commit that replaced an existing package.
    EXPECT_EQ(Snapshot(out.Path("deep")).size(), files.size() + 1);
}

TEST(Vyrpack, AnOutputThatIsASymlinkIsWrittenWhereItPointsEvenOnAnotherFileSystem) {
    namespace fs = std::filesystem;
    // Memory-backed, and so another file system than the temporary folders' on most machines.
    std::string elsewhere = "/dev/shm/vyr-XXXXXX";
    const TempFolder out;
    struct stat here = {};
    struct stat there = {};
    // mkdtemp fills in the X's of `elsewhere` in place and returns null when it cannot make the
    // folder. The stat comes first, so that if it fails no folder has been made that would need
    // removing.
    if (stat(out.Path().c_str(), &here) != 0 || !mkdtemp(elsewhere.data())) GTEST_SKIP() << "no /dev/shm";
    stat(elsewhere.c_str(), &there);
    const std::string link = out.Path("package");
    fs::create_symlink(elsewhere, link);
    TestContent content({{"misc/news.txt", "old"}});
    // The first run fills the empty folder behind the link and the second replaces its content. A
    // plain rename cannot move files between file systems, so both ways of committing are tried.
    const Outcome fresh = Pack(content.Path(), {"--package", link});
    content.Add({{"misc/news.txt", "new"}});
    const Outcome repack = Pack(content.Path(), {"--package", link});
    // Read before the folder is removed, and checked afterwards, so that nothing stays in /dev/shm
    // whatever the checks say.
    const bool moved = ReadFile(elsewhere + "/misc/news.txt") == "new";
    // With an error code remove_all does not throw, and a failure to clean up does not hide the
    // test's result.
    std::error_code ignored;
    fs::remove_all(elsewhere, ignored);
    EXPECT_EQ(fresh.code, 0) << Join(fresh.lines, "\n");
    EXPECT_EQ(repack.code, 0) << Join(repack.lines, "\n");
    EXPECT_TRUE(moved);
    // The packer must write through the link and not put a folder in its place.
    EXPECT_TRUE(fs::is_symlink(link));
    // Snapshot counts the link as one entry and does not enter it, so a second entry would be
    // something left beside it.
    EXPECT_EQ(Snapshot(out.Path()).size(), 1) << "the link, and no staging beside it";
    // On the same file system the checks above still count, but the case that the test is named
    // for was not tried, which the skip reports.
    if (here.st_dev == there.st_dev) GTEST_SKIP() << "/dev/shm is on the temporary folders' file system";
}

/// Content of many small files, so that a run takes a while: `count` of them hold `text`, and as many more never
/// change.
TestContent ManyFiles(int count, const std::string& text) {
    // Makes twice `count` files. With a text of "old", misc/changing/7.txt holds "old7", so a file
    // with another one's content is noticed too.
    ContentFiles files;
    for (int i = 0; i < count; ++i) {
        files.emplace_back(Format("misc/changing/{0}.txt", i), text + std::to_string(i));
        files.emplace_back(Format("misc/staying/{0}.txt", i), "same");
    }
    return TestContent(files);
}

/// Whether the package holds every file of `ManyFiles(count, text)`.
bool HoldsAll(const std::string& package, int count, const std::string& text) {
    for (int i = 0; i < count; ++i) {
        // ReadFile yields nothing for a missing file, which is unequal to any text, so one
        // comparison covers both absence and wrong content.
        if (ReadFile(Format("{0}/misc/changing/{1}.txt", package, i)) != text + std::to_string(i)) return false;
        if (!FileExists(Format("{0}/misc/staying/{1}.txt", package, i))) return false;
    }
    return FileExists(package + "/version/version.txt");
}

TEST(Vyrpack, ARunHoldsItsOutputUntilItEndsSoThatASecondOneRefusesAtOnce) {
    // Large enough, at 2000 files of content, for two runs to overlap and for a run to be stopped
    // halfway.
    constexpr int kFiles = 1000;
    const TestContent content = ManyFiles(kFiles, "text");
    const TempFolder out;
    const std::string package = out.Path("package");
    // Two at once: one of them may be refused, but none succeeds with files missing.
    for (int round = 0; round < 3; ++round) {
        // Both runs of a round start without a package, so neither can pass by finding the files
        // of the round before.
        std::filesystem::remove_all(package);
        Process first({VYR_PACKER, content.Path(), "--package", package});
        Process second({VYR_PACKER, content.Path(), "--package", package});
        // Elements of a braced list are evaluated from left to right, so both runs have ended
        // before any output is looked at.
        const int codes[] = {first.Wait(), second.Wait()};
        for (Process* run : {&first, &second}) {
            // The run has ended already, so this call just gives its exit code once more.
            if (run->Wait() != 0) {
                EXPECT_THAT(run->Output(), HasSubstr(package + ": another run of vyrpack is writing it"));
            }
        }
        // Both may succeed if one ends before the other begins, but both being refused would mean
        // that they blocked each other.
        EXPECT_TRUE(codes[0] == 0 || codes[1] == 0);
        EXPECT_TRUE(HoldsAll(package, kFiles, "text"));
    }
    // One stopped in the middle holds the output, and one killed there holds it no longer.
    const TestContent changed = ManyFiles(kFiles, "changed");
    // Names both outputs, so that the run holds two folders at once while it is stopped.
    Process stopped({VYR_PACKER, changed.Path(), "--package", package, "--update", out.Path("served")});
    // Waits for a file in the package's staging folder, which shows that the run is writing but
    // has not committed. The run's end is accepted as well, so that the wait cannot hang on a run
    // that was too fast.
    ASSERT_TRUE(
        Eventually([&] { return stopped.HasEnded() || FileExists(out.Path(".package.staging/misc/changing/9.txt")); }));
    // A stopped process keeps its files open and its locks, so to the other runs it looks like one
    // that is still at work.
    stopped.Signal(SIGSTOP);
    const auto before = Snapshot(package);
    // Either held folder is enough for a refusal, also when both are asked for in the opposite
    // order.
    for (const std::vector<std::string>& output : {std::vector<std::string>{"--package", package},
                                                   {"--update", out.Path("served")},
                                                   {"--update", out.Path("served"), "--package", package}}) {
        const Outcome refused = Pack(content.Path(), output);
        EXPECT_EQ(refused.code, 1);
        // Exactly two lines: a refused run may not begin on the folder that is free.
        EXPECT_THAT(refused.lines, testing::ElementsAre(HasSubstr("another run of vyrpack is writing it"),
                                                        "vyrpack: nothing was written"));
    }
    // A folder inside the held one, or one that holds it, would be carried along or dropped by its commit; one beside
    // it is free.
    for (const auto& [output, problem] :
         {std::pair(std::vector<std::string>{"--update", package + "/served"}, "which holds it"),
          std::pair(std::vector<std::string>{"--package", out.Path()}, "is writing a folder inside it")}) {
        // The first path lies inside the held package and the second is the folder around it. The
        // messages tell the two relations apart.
        const Outcome refused = Pack(content.Path(), output);
        EXPECT_EQ(refused.code, 1);
        EXPECT_THAT(refused.lines, testing::ElementsAre(HasSubstr(problem), "vyrpack: nothing was written"));
    }
    EXPECT_EQ(Snapshot(package), before);
    // Shares the parent folder with the held package, which shows that the parent as such is not
    // held.
    EXPECT_EQ(Pack(content.Path(), {"--package", out.Path("beside")}).code, 0);
    // SIGKILL leaves the process no chance to tidy up, so its staging remains and its hold must
    // end with the process. The result follows the shell's convention, 128 plus the signal's
    // number 9.
    EXPECT_EQ(stopped.Stop(SIGKILL), 128 + SIGKILL);
    // The next run into each folder replaces what the killed one left beside it.
    EXPECT_EQ(Pack(changed.Path(), {"--package", package, "--update", out.Path("served")}).code, 0);
    EXPECT_TRUE(HoldsAll(package, kFiles, "changed"));
    // Neither the killed run's staging nor that of the runs since may be left anywhere below the
    // folder.
    EXPECT_THAT(Snapshot(out.Path()), testing::Each(testing::Key(testing::Not(HasSubstr("staging")))));
    // One run of both, nested, holds them as one.
    EXPECT_EQ(Pack(content.Path(), {"--update", package + "/served", "--package", package}).code, 0);
    // The served folder lies inside the package here, so committing the package must not drop the
    // update that was written by the same run.
    EXPECT_TRUE(HoldsAll(package, kFiles, "text") && HoldsAll(package + "/served", kFiles, "text"));
}

// A server may read the folder at any moment, so a reply must be made from one version throughout.
// The first part checks the reader against folders that keep swapping, and the second checks the
// packer's commit with and without a kill.
TEST(Vyrpack, AServedFolderIsWholeOldOrWholeNewToItsServerWhileARunCommitsAndAfterAKill) {
    namespace fs = std::filesystem;
    constexpr int kFiles = 2000;
    const TestContent old_content = ManyFiles(kFiles, "old"), new_content = ManyFiles(kFiles, "new");
    const TempFolder out;
    const std::string served = out.Path("served"), newer = out.Path("newer");
    ASSERT_EQ(Pack(old_content.Path(), {"--update", served, "--version", "2"}).code, 0);
    // The new state is made from a copy of the old one, which leaves `served` at version 2 as the
    // start for the later parts.
    fs::copy(served, newer, fs::copy_options::recursive);
    ASSERT_EQ(Pack(new_content.Path(), {"--update", newer, "--version", "3"}).code, 0);
    // Asks the server's own code for its answer to one fixed request, so replies differ only
    // through the folder.
    const auto reply = [](const std::string& folder) { return serve::UpdateReply(folder, "http://here", {1, 40}); };
    const std::string old_reply = reply(served), new_reply = reply(newer);
    const auto old_files = Snapshot(served), new_files = Snapshot(newer);
    // If both versions gave the same reply, none of the checks below could notice a mixture.
    ASSERT_NE(old_reply, new_reply);

    // The server answers from one folder while the other keeps changing places with it, as a run's commit does.
    {
        const std::string one = out.Path("one"), other = out.Path("other");
        fs::copy(served, one, fs::copy_options::recursive);
        fs::copy(newer, other, fs::copy_options::recursive);
        // The thread uses these two and the paths above. They are declared before it, so they are
        // destroyed after it has been joined.
        std::atomic<int> exchanges = 0;
        std::atomic<bool> exchanging = true;
        std::jthread exchanger([&](std::stop_token stop) {
            // RENAME_EXCHANGE swaps the two paths in one step, so `one` exists at every moment.
            // The loop also ends when the call fails, as on a file system that does not offer the
            // exchange.
            while (!stop.stop_requested() &&
                   renameat2(AT_FDCWD, one.c_str(), AT_FDCWD, other.c_str(), RENAME_EXCHANGE) == 0)
                ++exchanges;
            exchanging = false;
        });
        // Goes on for at least 200 replies and until 200 exchanges have been made. `exchanging`
        // turns false when the thread gives up, which keeps this loop from waiting forever for
        // exchanges that will not come.
        for (int i = 0; i < 200 || (exchanges < 200 && exchanging); ++i) {
            const std::string answer = reply(one);
            // Leaving early is fine: the jthread's destructor asks the thread to stop and joins
            // it.
            ASSERT_TRUE(answer == old_reply || answer == new_reply) << answer;
        }
    }

    // Killed when its first new file is in view, or else when it has ended, in a copy of the old folder each time.
    for (const bool kill : {false, true}) {
        SCOPED_TRACE(kill ? "killed" : "whole run");
        const std::string folder = out.Path(kill ? "killed" : "whole");
        fs::copy(served, folder, fs::copy_options::recursive);
        Process run({VYR_PACKER, new_content.Path(), "--update", folder, "--version", "3"});
        // A set, because the polling gives the same reply many times and only the distinct ones
        // need checking.
        std::set<std::string> seen;
        // Each poll takes a reply while the run is at work. When `kill` is set, polling stops as
        // soon as the first changed file reads "new0", which is the moment the new version comes
        // into view.
        ASSERT_TRUE(Eventually([&] {
            seen.insert(reply(folder));
            return run.HasEnded() || (kill && ReadFile(folder + "/misc/changing/0.txt") == "new0");
        }));
        run.Stop(SIGKILL);
        // One more reply after the process is gone, since its last step may have come after the
        // last poll.
        seen.insert(reply(folder));
        for (const std::string& answer : seen) EXPECT_TRUE(answer == old_reply || answer == new_reply) << answer;
        const auto files = Snapshot(folder);
        // The files themselves must be wholly old or wholly new, which covers more than the reply
        // does.
        EXPECT_TRUE(files == old_files || files == new_files);
        // The same command again must finish the work from either state, also when the folder is
        // already at version 3 with this content.
        ASSERT_EQ(Pack(new_content.Path(), {"--update", folder, "--version", "3"}).code, 0);
        EXPECT_EQ(Snapshot(folder), new_files);
    }
}

// Every refusal here comes from the paths alone, before content is packed. The whole place is
// compared before and after, with content, extra folder and outputs in it.
TEST(Vyrpack, AnOutputThatTheRunMustNotWriteIsRefusedBeforeAnythingIsWritten) {
    const TempFolder place;
    const std::string content = place.Path("content"), extra = place.Path("extra");
    ReplaceFile(content + "/misc/news.txt", "news");
    ReplaceFile(extra + "/misc/more.txt", "more");
    const std::string file = place.Write("file", "mine");
    // Links that lead to an output, or to a folder that holds one.
    MakeFolders(place.Path("linked"));
    // The content's link leads to an existing folder, which either is the output or holds it. The
    // other link leads straight to an output that does not exist yet.
    std::filesystem::create_symlink(place.Path("linked"), content + "/misc/linked");
    std::filesystem::create_symlink(place.Path("linked/package"), extra + "/misc/package");
    // Paths are compared by where they lead and not as text: "content/../content/x" counts as
    // inside the content, and "./out/" as the same folder as "out". The message still quotes the
    // output as it was typed.
    const struct {
        std::vector<std::string> output;
        std::string message;
    } cases[] = {
        {{"--package", ""}, "--package names no folder"},
        {{"--update", ""}, "--update names no folder"},
        {{"--update", place.Path("served"), "--base", ""}, "--base names no folder"},
        {{"--package", content + "/out"}, content + "/out: lies inside the content folder " + content},
        {{"--update", content + "/misc/"}, content + "/misc/: lies inside the content folder " + content},
        {{"--package", content}, content + ": lies inside the content folder " + content},
        {{"--package", content + "/../content/x"},
         content + "/../content/x: lies inside the content folder " + content},
        {{"--update", place.Path()}, place.Path() + ": holds the content folder " + content},
        {{"--package", extra + "/out"}, extra + "/out: lies inside the content folder " + extra},
        {{"--package", file}, file + ": is a file, not a folder"},
        {{"--package", place.Path("linked/package")},
         content + "/misc/linked: is a symlink to " + place.Path("linked") + ", which holds the output " +
             place.Path("linked/package")},
        {{"--update", place.Path("linked")},
         content + "/misc/linked: is a symlink into the output " + place.Path("linked")},
        {{"--update", file}, file + ": is a file, not a folder"},
        {{"--package", place.Path("out"), "--update", place.Path("./out/")},
         "--package and --update name the same folder"},
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(Join(bad.output, " "));
        const auto before = Snapshot(place.Path());
        // The extra folder is added in every case, so it must be protected in the same way as the
        // content folder, and its link is examined as well.
        std::vector<std::string> command{"--add", extra};
        command.insert(command.end(), bad.output.begin(), bad.output.end());
        const Outcome run = Pack(content, command);
        EXPECT_EQ(run.code, 1);
        // The list must match exactly, so no line about a written folder can slip in between.
        EXPECT_THAT(run.lines, testing::ElementsAre("vyrpack: " + bad.message, "vyrpack: nothing was written"));
        EXPECT_EQ(Snapshot(place.Path()), before);
    }
}

TEST(Vyrpack, AFolderOrFileThatPermissionsCloseIsNamedWithTheReason) {
    namespace fs = std::filesystem;
    TestContent folder({{"misc/locked/a.txt", "a"}}), file({{"misc/secret.txt", "s"}});
    const TempFolder out;
    // Opens the temporary folders to everybody, so that the other user can reach them and is
    // stopped by nothing but the two entries closed below.
    for (const std::string& open : {folder.Path(), file.Path(), out.Path()}) fs::permissions(open, fs::perms::all);
    fs::permissions(folder.Path() + "/misc/locked", fs::perms::none);
    fs::permissions(file.Path() + "/misc/secret.txt", fs::perms::none);
    for (const auto& [content, problem] : {std::pair(&folder, "misc/locked: cannot be opened: permission denied"),
                                           std::pair(&file, "misc/secret.txt: cannot be read: permission denied")}) {
        // As a user whom permissions stop, which the tests' own may not be.
        std::vector<std::string> command{"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
        // Root passes permission checks and has to become another user first. Any other user is
        // stopped already and could not switch, so the prefix is dropped.
        if (getuid() != 0) command.clear();
        command.insert(command.end(), {VYR_PACKER, content->Path(), "--package", out.Path("package")});
        Process packer(command);
        EXPECT_EQ(packer.Wait(), 1);
        // Looks for the line among the others, since this test is about the reason given and not
        // about the number of lines.
        EXPECT_THAT(Split(packer.Output(), '\n'), testing::Contains("vyrpack: " + content->Path() + '/' + problem));
    }
    // The output folder is writable for this user, so its emptiness shows that the packer left
    // neither a package nor staging.
    EXPECT_THAT(Snapshot(out.Path()), IsEmpty());
}

TEST(Vyrpack, BadPackageDescriptionOrClientSettingsWriteNothing) {
    // The texts are compared with the end of the first line, because the path before them is
    // different in each run. Level "0" is just below the allowed range of 1 to 40.
    const std::pair<ContentFiles, std::string> cases[] = {
        {{{"package.json", R"({"version": 0})"}}, "vyrpack: the version must be 1 or more"},
        // Read in any case, as suffixes are, and only as a file.
        {{{"Package.JSON", R"({"levels": {"0": []}})"}}, "/Package.JSON: a level is a number from 1 to 40"},
        {{{"Package.json/a.txt", ""}}, "/Package.json: is a directory, but package.json is read as a file"},
        // Settings that the client would not start with, though no script package asks for them.
        {{{"settings.json", R"({"setings": {}})"}, {"misc/news.txt", "news"}},
         "/settings.json: unknown setting \"setings\""},
        {{{"SETTINGS.JSON", "[1]"}}, "/SETTINGS.JSON: \"settings\" must be an object"},
    };
    for (const auto& [files, problem] : cases) {
        SCOPED_TRACE(problem);
        const TestContent content(files);
        const TempFolder out;
        const Outcome run = Pack(content.Path(), {"--package", out.Path("package")});
        EXPECT_EQ(run.code, 1);
        EXPECT_THAT(run.lines.front(), EndsWith(problem));
        EXPECT_EQ(run.lines.back(), "vyrpack: nothing was written");
        // Checks the folder around the package, so staging would be noticed as well as a package.
        EXPECT_THAT(Snapshot(out.Path()), IsEmpty());
    }
}

TEST(Vyrpack, OnlyTheContentFolderOrTheSettingsOptionGiveTheClientItsSettings) {
    const TestContent content({{"misc/news.txt", "news"}}),
        settings({{"settings.json", R"({"script_package_seed": 12345})"}});
    // Both names are refused in an added folder even though the files hold just an empty object,
    // so it is the place that matters and not the content. The second is spelt with a capital to
    // show that case does not matter.
    for (const char* name : {"settings.json", "Package.json"}) {
        SCOPED_TRACE(name);
        const TestContent added({{name, "{}"}});
        const TempFolder out;
        const Outcome run = Pack(content.Path(), {"--add", added.Path(), "--package", out.Path("package")});
        EXPECT_EQ(run.code, 1);
        // The whole line is compared, since it also has to tell the user of the option that does
        // the same job.
        EXPECT_EQ(run.lines.front(), "vyrpack: " + added.Path() + '/' + name +
                                         ": is read only from the content folder; the client's settings can also come "
                                         "from --settings");
        EXPECT_THAT(Snapshot(out.Path()), IsEmpty());
    }
    // The settings that the scripts are packed for are the ones that the package gives the client.
    const TestContent own({{"settings.json", R"({"development_build": true})"}, {"misc/news.txt", "news"}});
    const TempFolder out;
    // The content has a settings.json of its own, but the file named by the option is the one that
    // reaches the package, byte for byte.
    ASSERT_EQ(
        Pack(own.Path(), {"--settings", settings.Path() + "/settings.json", "--package", out.Path("package")}).code, 0);
    EXPECT_EQ(ReadFile(out.Path("package/settings.json")), R"({"script_package_seed": 12345})");
    // The same content without the option now gets its own file, so the option had no lasting
    // effect on the content folder.
    ASSERT_EQ(Pack(own.Path(), {"--package", out.Path("own")}).code, 0);
    EXPECT_EQ(ReadFile(out.Path("own/settings.json")), R"({"development_build": true})");
}

// The plain arm is one unit tall, so the reported number is the factor that its nodes add.
TEST(Vyrpack, TellsOnceHowTallEachModelStandsAsTheClientStandsIt) {
    ArmModel large;  // Its root, and so the bones that carry the skin, three times as large.
    // Node 0 is the root above the bones, so a skinned model grows to 3.00 with it. A ".mesh.glb"
    // takes no poses from the nodes and stays at 1.00.
    large.json["nodes"][0]["scale"] = {3, 3, 3};
    ArmModel stretched;  // Placed by its own node, which stretches it.
    // Without a skin the mesh is placed by node 2 itself. That node stretches y alone, which makes
    // the height 2.00.
    stretched.json["nodes"][2].erase("skin");
    stretched.json["nodes"][2]["scale"] = {1, 2, 1};
    // `told` holds the lines expected for the file, without the path before them. Skeletons and
    // clips have nothing that stands, so theirs are empty.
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
        // Writes two outputs in one run, which must not make the packer report a model twice.
        const Outcome run = Pack(content.Path(), {"--package", out.Path("package"), "--update", out.Path("served")});
        ASSERT_EQ(run.code, 0) << Join(run.lines, "\n");
        std::vector<std::string> told, wanted;
        for (const std::string& line : run.lines) {
            // Leaves out the closing line of each output. Everything else is kept, so an
            // unexpected warning also fails the comparison.
            if (!line.ends_with("files written")) told.push_back(line);
        }
        for (const std::string& line : model.told)
            wanted.push_back(content.Path() + "/assetbundle/android/model/arm.abnd/" + line);
        EXPECT_EQ(told, wanted);
    }
}

/// Runs `script` with sh in a mount namespace of its own, so that what it mounts goes with it. "$P" is the packer,
/// and "digest FOLDER" prints a digest of the names and contents below a folder. Nothing when this machine cannot
/// make a namespace and mount a file system in it, and `why` says what failed.
std::optional<Outcome> InOwnMounts(const std::string& script, std::string& why) {
    const TempFolder probe;
    // "-m" gives the shell its own mounts, and private propagation keeps them from showing up
    // outside. With "-e" the script stops at the first command that fails unhandled.
    const std::vector<std::string> unshare{"/usr/bin/unshare", "-m", "--propagation", "private", "/bin/sh", "-ec"};
    std::vector<std::string> command = unshare;
    // A small mount as a trial. It tells a machine that does not allow mounting, where the test is
    // skipped, from a script that goes wrong later.
    command.push_back("mount -t tmpfs -o size=64k tmpfs " + probe.Path());
    Process trial(command);
    if (trial.Wait() != 0) {
        why = "cannot mount a file system of its own: " + std::string(Trim(trial.Output()));
        return std::nullopt;
    }
    // Starts again from the common part, which drops the trial's script.
    command = unshare;
    // Doubled braces are Format's way to write single ones, which the shell function needs. The
    // digest runs over the sorted names of files and folders and then the md5 of each file, so an
    // empty folder counts while permissions and times do not. It is cut to the 32 digits of an
    // md5.
    command.push_back(
        Format("P={0}\n"
               "digest() {{ (cd \"$1\" && find . | sort && find . -type f | sort | xargs -r md5sum) | "
               "md5sum | cut -c1-32; }}\n{1}",
               VYR_PACKER, script));
    Process run(command);
    const int code = run.Wait();
    return Outcome{code, Split(Trim(run.Output()), '\n')};
}

/// The lines of `run` that begin with `word`, without it.
std::vector<std::string> Said(const Outcome& run, const std::string& word) {
    // The space is part of the match, so "whole" does not pick up a longer word that begins with
    // it. The line "old 3f" asked for with "old" gives "3f".
    std::vector<std::string> lines;
    for (const std::string& line : run.lines) {
        if (line.starts_with(word + ' ')) lines.push_back(line.substr(word.size() + 1));
    }
    return lines;
}

/// Content with files in several folders, and a bundle.
TestContent Nested(const std::string& text) {
    // Three of the four files follow `text`, and scene/c.txt is the same in every version. A
    // repack thus has changed and unchanged files to deal with, in folders of different depth.
    return TestContent(ContentFiles{{"misc/a.txt", text},
                                    {"misc/deep/b.txt", text + "b"},
                                    {"scene/c.txt", "c"},
                                    {"assetbundle/android/model/x.abnd/a.txt", text}});
}

// Lets the file system run out at many different points of a run. Wherever that happens, the
// package must be whole, or be the old one with the cause named.
TEST(Vyrpack, OnAFullFileSystemARunFailsNamingTheCauseOrWritesThePackageWhole) {
    const TestContent content = Nested("old"), changed = Nested("new");
    const TempFolder out;
    const std::string disk = out.Path("disk");
    MakeFolders(disk);
    // Each time with so many inodes left, the same content again and then new content; and once with no room for data.
    std::string why;
    // Every empty file uses up one inode, so filling the disk with them and deleting 1 to 30 sets
    // exactly how many the packer can use. The "data" round frees three and fills the space
    // itself, as 2,000,000 bytes do not fit into 1 MiB. "|| code=$?" keeps a failed run from
    // ending the script, and the messages go to another file system, since this one may be full.
    const std::optional<Outcome> run = InOwnMounts(Format(R"sh(
mount -t tmpfs -o size=1m,nr_inodes=300 tmpfs {0}
for free in $(seq 1 30) data; do
    rm -rf {0}/* {0}/.p*
    $P {1} --package {0}/package >/dev/null
    before=$(digest {0}/package)
    i=0; while touch {0}/f$i 2>/dev/null; do i=$((i+1)); done
    if [ $free = data ]; then
        rm {0}/f1 {0}/f2 {0}/f3
        head -c 2000000 /dev/zero > {0}/fill 2>/dev/null || true
    else
        for j in $(seq 1 $free); do rm {0}/f$j; done
    fi
    for source in {1} {2}; do
        code=0; $P $source --package {0}/package > {3}/said 2>&1 || code=$?
        echo "run $free $source $code $(digest {0}/package) $before $(ls -a {0} | grep -c '^\.package\.') $(tail -c 300 {3}/said | tr '\n' ' ')"
    done
done
$P {1} --package {3}/old >/dev/null; echo "whole {1} $(digest {3}/old)"
$P {2} --package {3}/new >/dev/null; echo "whole {2} $(digest {3}/new)"
)sh",
                                                          disk, content.Path(), changed.Path(), out.Path()),
                                                   why);
    if (!run) GTEST_SKIP() << why;
    std::map<std::string, std::string> whole;
    // Maps each source folder to the digest of a package made from it on the ordinary file system,
    // where there was room.
    for (const std::string& line : Said(*run, "whole")) whole[Split(line, ' ')[0]] = Split(line, ' ')[1];
    ASSERT_EQ(whole.size(), 2) << Join(run->lines, "\n");
    const std::vector<std::string> runs = Said(*run, "run");
    // 30 inode counts and the data round make 31 rounds, each with two sources.
    ASSERT_EQ(runs.size(), 62) << Join(run->lines, "\n");
    int failed = 0;
    for (const std::string& line : runs) {
        SCOPED_TRACE(line);
        // The words are the round, the source, the exit code, the digest afterwards, the digest
        // before, the number of leftovers and then the message. The old digest serves both
        // sources, because a successful first one repeats the same content.
        const std::vector<std::string> words = Split(line, ' ');
        const std::string& source = words[1];
        const std::string& digest = words[3];
        EXPECT_EQ(words[5], "0") << "a staging folder or lock file is left";
        // Success reported for a package with a file missing is the worst outcome, so the digest
        // is compared with the one made where there was room.
        if (words[2] == "0") {
            EXPECT_EQ(digest, whole[source]) << "exit 0, but the package is not whole";
        } else {
            ++failed;
            EXPECT_EQ(digest, words[4]) << "the package is not left as it was";
            // Starts at the second letter, so that it matches "No" as well as "no".
            EXPECT_THAT(line, HasSubstr("o space left on device"));
            EXPECT_THAT(line, HasSubstr("package is left as it was"));
        }
    }
    // If no run failed, the loop would have proved nothing about a full disk.
    EXPECT_GT(failed, 0) << "the file system never filled";
}

// A package may hold folders without write permission, and replacing files in them fails unless
// the packer deals with that. Root would not notice, so the packer runs here as an ordinary user
// who owns the package.
TEST(Vyrpack, APackageWithFoldersClosedToWritingIsRepackedWholeByItsOwner) {
    namespace fs = std::filesystem;
    if (getuid() != 0) GTEST_SKIP() << "needs root to run the packer as another user, whom permissions stop";
    const TestContent content = Nested("old"), changed = Nested("new");
    const TempFolder out;
    for (const std::string& open : {content.Path(), changed.Path(), out.Path()}) fs::permissions(open, fs::perms::all);
    const std::string package = out.Path("package");
    const auto pack_as_nobody = [&](const TestContent& from) {
        Process packer({"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", VYR_PACKER, from.Path(),
                        "--package", package});
        const int code = packer.Wait();
        return Outcome{code, Split(Trim(packer.Output()), '\n')};
    };
    // This run makes the other user the owner of the package, which the permissions set below
    // depend on.
    ASSERT_EQ(pack_as_nobody(content).code, 0);
    // Reference packages of both versions, made in the usual way. Snapshots do not record owners
    // or permissions, so they can be compared with the other user's package.
    const TempFolder expected_old, expected_new;
    ASSERT_EQ(Pack(content.Path(), {"--package", expected_old.Path("package")}).code, 0);
    ASSERT_EQ(Pack(changed.Path(), {"--package", expected_new.Path("package")}).code, 0);
    const auto files = [](const std::string& folder) {
        auto files = Snapshot(folder);
        return files;
    };
    // Read and enter for everybody, write for nobody, on a folder near the top. misc/deep below it
    // is closed too, and holds a file that changes between the versions.
    fs::permissions(package + "/assetbundle", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                                  fs::perms::group_exec | fs::perms::others_read |
                                                  fs::perms::others_exec);
    fs::permissions(package + "/misc/deep", fs::perms::owner_read | fs::perms::owner_exec);
    // As a run that was killed in the middle of such a package leaves its staging folder.
    const std::string left = out.Path(".package.staging/misc/deep");
    ReplaceFile(left + "/b.txt", "b");
    // The test made these as root, so they are handed to the other user, as if that user's own run
    // had left them.
    for (const std::string& path :
         {out.Path(".package.staging"), out.Path(".package.staging/misc"), left, left + "/b.txt"})
        ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
    // Closed last, after the file is in it. To clear away the old staging the packer must be able
    // to empty this folder.
    fs::permissions(left, fs::perms::owner_read | fs::perms::owner_exec);
    // Three situations in turn: the same content over the closed package, then changed content,
    // then that content once more with nothing to change.
    for (const TestContent* from : {&content, &changed, &changed}) {
        const Outcome run = pack_as_nobody(*from);
        EXPECT_EQ(run.code, 0) << Join(run.lines, "\n");
        EXPECT_EQ(files(package), files((from == &content ? expected_old : expected_new).Path("package")));
        // b.txt was replaced in this folder, yet the folder must come out with the permissions
        // that its owner gave it.
        EXPECT_EQ(fs::status(package + "/misc/deep").permissions(), fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_EQ(Snapshot(out.Path()).size(), Snapshot(package).size() + 1) << "the package, and nothing beside it";
    }
    fs::permissions(package + "/assetbundle", fs::perms::owner_all);
    fs::permissions(package + "/misc/deep", fs::perms::owner_all);
}

TEST(Vyrpack, APackageAtOrAboveAMountPointIsWrittenWholeOrLeftAsItWas) {
    // The first goes into the packages that exist at the start, and the second is what the later
    // runs write over them.
    const TestContent content = Nested("old"), changed = Nested("new");
    const TempFolder out;
    // A mount point cannot be renamed away or replaced, and files cannot be renamed across its
    // border. A commit that swaps whole folders therefore does not work at these places, and the
    // packer has to reach the same result in another way.
    std::string why;
    // A new package into an empty mount point; a package that is one; one whose version/ is one, with room and
    // without.
    const std::optional<Outcome> run = InOwnMounts(Format(R"sh(
cd {0}
mkdir empty && mount -t tmpfs tmpfs empty
code=0; $P {1} --package empty > said 2>&1 || code=$?; echo "new $code $(digest empty) $(ls -a | grep -c staging) $(tr '\n' ' ' < said)"
mkdir itself && mount -t tmpfs tmpfs itself && $P {1} --package itself >/dev/null
code=0; $P {2} --package itself > said 2>&1 || code=$?; echo "itself $code $(digest itself) $(ls -a | grep -c staging) $(tr '\n' ' ' < said)"
for room in 1m 16k; do
    rm -rf inner; $P {1} --package inner >/dev/null; before=$(digest inner)
    mv inner/version kept && mkdir inner/version && mount -t tmpfs -o size=$room tmpfs inner/version
    cp -a kept/. inner/version/ && rm -rf kept
    if [ $room = 16k ]; then head -c 100000 /dev/zero > inner/version/fill 2>/dev/null || true; fi
    # With an update beside it, which is not published when the package fails.
    code=0; $P {2} --update served$room --package inner > said 2>&1 || code=$?; rm -f inner/version/fill
    echo "inner$room $code $(digest inner) $before $(find . -name '*staging*' | wc -l) $(ls | grep -c served$room) $(tr '\n' ' ' < said)"
    umount inner/version
done
$P {2} --package whole >/dev/null; echo "whole $(digest whole)"
$P {1} --package whole_old >/dev/null; echo "old $(digest whole_old)"
)sh",
                                                          out.Path(), content.Path(), changed.Path()),
                                                   why);
    if (!run) GTEST_SKIP() << why;
    ASSERT_EQ(Said(*run, "whole").size(), 1) << Join(run->lines, "\n");
    ASSERT_EQ(Said(*run, "old").size(), 1) << Join(run->lines, "\n");
    // Digests of packages made on the ordinary file system. They cover names and content, so a
    // package spread over two file systems can equal them.
    const std::string whole_new = Said(*run, "whole")[0], whole_old = Said(*run, "old")[0];
    for (const char* word : {"new", "itself", "inner1m", "inner16k"}) {
        SCOPED_TRACE(word);
        ASSERT_EQ(Said(*run, word).size(), 1) << Join(run->lines, "\n");
        const std::string line = Said(*run, word)[0];
        const std::vector<std::string> said = Split(line, ' ');
        // For "inner" the words are the exit code, the digest afterwards, the digest before, the
        // number of staging leftovers, and whether the served folder is there. 100,000 bytes do
        // not fit into 16k, so version/ has no room for the new lists.
        if (std::string(word) == "inner16k") {
            // No room for the new lists on the inner file system: nothing changes, and the cause is named.
            EXPECT_EQ(said[0], "1") << line;
            EXPECT_EQ(said[1], said[2]) << line;
            EXPECT_EQ(said[3], "0") << line;
            EXPECT_THAT(line, HasSubstr("o space left on device"));
            EXPECT_THAT(line, HasSubstr("is left as it was"));
            // The update was asked for in the same run and had room enough, but it must not appear
            // when the package beside it fails.
            EXPECT_EQ(said[4], "0") << line;
            EXPECT_THAT(line, HasSubstr("served16k was not made"));
        } else {
            EXPECT_EQ(said[0], "0") << line;
            // "new" packs the first content into an empty mount, while the other two write the
            // second content over the first.
            EXPECT_EQ(said[1], std::string(word) == "new" ? whole_old : whole_new) << line;
            // The "inner" line has the earlier digest as an extra word, so its count of leftovers
            // stands one place further on.
            EXPECT_EQ(said[std::string(word) == "inner1m" ? 3 : 2], "0") << line;
        }
    }
}

}  // namespace
}  // namespace vyr
