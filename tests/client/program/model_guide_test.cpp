// The way from a skinned glTF file to a monster on the screen, step by step as docs/content.md tells it.

#include <algorithm>
#include <filesystem>

#include "client/program/installed_game.h"
#include "platform/engine/render/texture/image.h"
#include "support/arm_model.h"
#include "support/pixels.h"

namespace vyr {
namespace {

Bytes GreenPng() {
    Image image(2, 2);
    image.Fill({0, 255, 0, 255});
    return image.EncodePng();
}

/// A skinned arm as a modelling tool exports it in centimetres: its bones at the top are named by the rule, its mesh's
/// own node is not, its root scales it up a hundredfold, and its picture is inside.
Bytes ExportedModel() {
    ArmModel model;
    model.json["nodes"][0]["name"] = "Bip_Arm";
    model.json["nodes"][0]["scale"] = {100, 100, 100};
    model.json["nodes"][1]["name"] = "Bip_Hand";
    model.json["animations"][0]["name"] = "Run";
    Image red(2, 2);
    red.Fill({255, 0, 0, 255});
    model.AddView(red.EncodePng());
    model.json["images"] = Json::parse(R"([{"bufferView": 7, "mimeType": "image/png"}])");
    model.json["textures"] = Json::parse(R"([{"source": 0}])");
    model.json["materials"][0]["pbrMetallicRoughness"]["baseColorTexture"]["index"] = 0;
    return model.Glb();
}

/// The guide's main.lua for the monster, with the two lines that it says to add in the function that runs once the
/// model is built: the scale for a file made in centimetres, and a print of where the model stands.
std::string GuideMainScript() {
    const std::string guide = *ReadFile(VYR_SOURCE_FOLDER "/docs/content.md");
    const size_t begin = guide.find("```lua\nfunction start()");
    const size_t end = guide.find("```", begin + 3);
    if (begin == std::string::npos || end == std::string::npos) return {};
    std::string script = guide.substr(begin + 7, end - begin - 7);
    const std::string built = "function()\n", ended = "    end, visual)";
    const size_t body = script.find(built), close = script.find(ended);
    if (body == std::string::npos || close == std::string::npos) return {};
    script.insert(close, "        print(\"built at \" .. tostring(fox:GetPosition()))\n");
    script.insert(body + built.size(), "        fox:SetScale(0.01)\n");
    return script;
}

/// Runs in `folder` the guide's commands that make the smallest content folder, with the repository's sample and the
/// build's folder where they look for them.
void MakeSmallestContent(const std::string& folder) {
    namespace fs = std::filesystem;
    const std::string guide = *ReadFile(VYR_SOURCE_FOLDER "/docs/content.md");
    const size_t begin = guide.find("```sh\nart=");
    const size_t end = guide.find("```", begin + 3);
    ASSERT_NE(begin, std::string::npos);
    fs::create_directory_symlink(VYR_SOURCE_FOLDER "/sample", folder + "/sample");
    fs::create_directories(folder + "/build");
    fs::create_directory_symlink(kBuildFolder, folder + "/build/release");
    Process shell({"/bin/sh", "-ec", "cd " + folder + "\n" + guide.substr(begin + 6, end - begin - 6)});
    ASSERT_EQ(shell.Wait(), 0) << shell.Output();
}

/// The files below `folder`, as sorted paths from it.
std::vector<std::string> FilesBelow(const std::string& folder) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) files.push_back(std::filesystem::relative(entry.path(), folder).string());
    }
    std::ranges::sort(files);
    return files;
}

TEST_F(InstalledGame, ASkinnedModelPackedAsTheGuideSaysStandsAsAMonsterWithItsOwnPicture) {
    namespace fs = std::filesystem;
    // From an empty folder: the smallest content folder, copied from the sample's as the guide says.
    const TempFolder work;
    const std::string game = work.Path("content");
    MakeSmallestContent(work.Path());

    // The monster's four bundles, and the script at the top of a script package.
    const ContentFiles files = {
        {"_models/fox.glb", ExportedModel()},
        {"assetbundle/android/model/monster/fox_bone.abnd/bundle.json",
         R"({"include": {"characterbase.skeleton.glb": "_models/fox.glb"}})"},
        {"assetbundle/android/model/monster/fox_anim.abnd/bundle.json",
         R"({"include": {"fox.clips.glb": "_models/fox.glb"}, "settings": {"Run": {"wrapMode": 2}}})"},
        {"assetbundle/android/model/monster/fox.abnd/bundle.json",
         R"({"include": {"meshHolder.part.glb": "_models/fox.glb"}})"},
        {"assetbundle/android/model/monster/fox_mat.abnd/fox.png", GreenPng()},
        // The script as the guide gives it, in front of the arm, which faces +Z.
        {"scriptspak/android/scripts.pak/main.lua", GuideMainScript()}};
    ASSERT_THAT(files.back().second, testing::HasSubstr("SetScale(0.01)"));
    for (const auto& [path, text] : files) ReplaceFile(game + "/" + path, text);

    // Packed and served as the guide says.
    fs::remove_all(package.Path());
    Process packer({kBuildFolder + "/bin/vyrpack", game, "--package", package.Path(), "--update", served.Path()});
    ASSERT_EQ(packer.Wait(), 0) << packer.Output();
    EXPECT_THAT(packer.Output(), testing::HasSubstr("content/_models/fox.glb: 100.00 units tall\n"));
    // Of the sample, only what every game needs: none of its own models or scenes, and of its sounds and effects only
    // the loading music and one material.
    std::vector<std::string> bundle_files;
    for (const std::string& file : FilesBelow(package.Path() + "/assetbundle/android")) {
        if (!file.ends_with("material_datas.abnd")) bundle_files.push_back(file);
    }
    EXPECT_THAT(bundle_files, testing::ElementsAre("effect/Texture/spark.mat.abnd", "effect/Texture/spark.png.abnd",
                                                   "model/monster/fox.abnd", "model/monster/fox_anim.abnd",
                                                   "model/monster/fox_bone.abnd", "model/monster/fox_mat.abnd",
                                                   "shader/shaderex.abnd", "sound/scene/loadingmusic.abnd"));
    EXPECT_THAT(packer.Output(), testing::HasSubstr(": version 1, 32 files written\n"));
    Serve(served);

    const std::string shot = data.Path("fox.png");
    Process client = Launch({"--frames", "60", "--frame-time", "0.05", "--screenshot", shot});
    ASSERT_EQ(client.Wait(), 0) << client.Output();
    EXPECT_THAT(Log(), testing::HasSubstr("built at (10.0, 0.0, 12.0)"));
    // A good run, which says nothing that would send its author looking for a fault.
    std::vector<std::string> alarms;
    for (const std::string& line : Split(Log(), '\n')) {
        if (Contains(line, "] [Critical] ") || Contains(line, "] [Error] ") || Contains(line, "] [Warn] "))
            alarms.push_back(line);
    }
    EXPECT_THAT(alarms, testing::IsEmpty());
    EXPECT_THAT(Log(), testing::Not(testing::HasSubstr("DefaultFont load error")));
    const Image picture = Image::Decode(*ReadFile(shot));
    SaveScreenshot(picture, "model_guide");
    const int green = CountPixels(picture, kGreen, 24), red = CountPixels(picture, kRed, 24);
    // The texture of the "_mat" bundle, and none of the picture inside the file. Unscaled, the arm would fill much
    // of the view.
    EXPECT_GT(green, 320 * 180 / 50);
    EXPECT_LT(green, 320 * 180 / 10);
    EXPECT_EQ(red, 0);
}

}  // namespace
}  // namespace vyr
