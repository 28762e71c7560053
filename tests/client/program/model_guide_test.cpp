// The way from a skinned glTF file to a monster on the screen, step by step as docs/content.md tells it.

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

/// A skinned arm as a modelling tool exports it: its bones at the top are named by the rule, its mesh's own node is
/// not, and its picture is inside.
Bytes ExportedModel() {
    ArmModel model;
    model.json["nodes"][0]["name"] = "Bip_Arm";
    model.json["nodes"][1]["name"] = "Bip_Hand";
    Image red(2, 2);
    red.Fill({255, 0, 0, 255});
    model.AddView(red.EncodePng());
    model.json["images"] = Json::parse(R"([{"bufferView": 7, "mimeType": "image/png"}])");
    model.json["textures"] = Json::parse(R"([{"source": 0}])");
    model.json["materials"][0]["pbrMetallicRoughness"]["baseColorTexture"]["index"] = 0;
    return model.Glb();
}

TEST_F(InstalledGame, ASkinnedModelPackedAsTheGuideSaysStandsAsAMonsterWithItsOwnPicture) {
    content.Add({{"_models/fox.glb", ExportedModel()}});
    const std::string folder = "model/monster/";
    content.AddBundle(folder + "fox_bone.abnd",
                      {{"bundle.json", R"({"include": {"characterbase.skeleton.glb": "_models/fox.glb"}})"}});
    content.AddBundle(folder + "fox_anim.abnd", {{"bundle.json", R"({"include": {"fox.clips.glb": "_models/fox.glb"},
                                                                     "settings": {"wave": {"wrapMode": 2}}})"}});
    content.AddBundle(folder + "fox.abnd",
                      {{"bundle.json", R"({"include": {"meshHolder.part.glb": "_models/fox.glb"}})"}});
    content.AddBundle(folder + "fox_mat.abnd", {{"fox.png", GreenPng()}});
    // The arm spans x from -2 to 0 and y from 0 to 1, facing +Z, so the camera looks at it from in front.
    SetScript("scripts", "main", R"(
        function start()
            UILoadPanel.Instance:Destroy()
            local camera = Engine.Camera.main.transform
            camera.position = Vector3(9, 0.5, 15)
            camera:LookAt(Vector3(9, 0.5, 12))
            local visual = VisualPropertyInfo.New()
            visual:setBoneAndAnim("fox_bone", "fox_anim")
            visual:addPartElement("body", "fox", "fox_mat")
            local MONSTER = 3
            local fox
            fox = ModelDataManager.Instance:CreateModelData(1001, MONSTER, function()
                fox:SetPosition(12, 0, 10)
                fox:SetAnimation("wave", Engine.WrapMode.Loop, 1, 0)
                print("built at " .. tostring(fox:GetPosition()))
            end, visual)
        end
        function update() end
        function OnCreateUiManager() end
        function OnNetRecv() end)");
    Install(1);
    Serve(package);

    const std::string shot = data.Path("fox.png");
    Process game = Launch({"--frames", "60", "--frame-time", "0.05", "--screenshot", shot});
    ASSERT_EQ(game.Wait(), 0) << game.Output();
    EXPECT_THAT(Log(), testing::HasSubstr("built at (10.0, 0.0, 12.0)"));
    EXPECT_THAT(Log(), testing::Not(testing::HasSubstr("[Error]")));
    const Image picture = Image::Decode(*ReadFile(shot));
    SaveScreenshot(picture, "model_guide");
    const int green = CountPixels(picture, kGreen, 24), red = CountPixels(picture, kRed, 24);
    // The texture of the "_mat" bundle, and none of the picture inside the file.
    EXPECT_GT(green, 320 * 180 / 50);
    EXPECT_EQ(red, 0);
}

}  // namespace
}  // namespace vyr
