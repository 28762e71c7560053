/*
 * Runs the small harness components inside a simulated game and checks what they leave behind. One
 * test reads the engine log and the file written by a sample record, and one hands a Lua function
 * to a singleton. The last builds a whole package with stub scripts, a layout and a shader,
 * installs it, opens a display and taps a button. There the order counts: content is complete
 * before `Install`, and the display and the wiring are ready before the component is added.
 */
#include <filesystem>

#include "client/shell/harness/lua_host_test_help.h"
#include "client/shell/harness/protol_buf_test.h"
#include "client/shell/wiring.h"
#include "support/engine_log_capture.h"
#include "support/touches.h"
#include "support/windows_fixture.h"

namespace vyr {
namespace {

using Harnesses = WindowsTest;

TEST_F(Harnesses, TheSampleRecordSurvivesItsRoundTrip) {
    // The capture has to exist before the component is added, or lines logged at its start would
    // be missed.
    const EngineLogCapture engine_log;
    SceneObject::Create()->AddComponent("ProtolBufTest");
    RunFrames();
    EXPECT_THAT(engine_log.Lines(), testing::ElementsAre("Create scene effect info success!!",
                                                         "TestObject {\r\n"
                                                         "   StringAttr1: \"string 1\",\r\n"
                                                         "   StringAttr2: \"string 2\",\r\n"
                                                         "   IntAttr: 300,\r\n"
                                                         "   LongAttr: 1,\r\n"
                                                         "   DecimalAttr: 34.10091,\r\n"
                                                         "   FloatAttr: 12.3,\r\n"
                                                         "   ArrayAttr: [ 600, -9 ],\r\n"
                                                         "   ListAttr: [ \"string 3\", \"string 5\" ],\r\n"
                                                         "   EmbeddedAttr: {\r\n"
                                                         "      Attr1: \"string 6\",\r\n"
                                                         "      Attr2: \"2010-02-01\",\r\n"
                                                         "      Attr3: False,\r\n"
                                                         "      Attr4: 8,\r\n"
                                                         "      Attr5: -63\r\n"
                                                         "   }\r\n"
                                                         "}"));
    // In the protobuf wire format, 0x0a is field 1 with a length-delimited value and 0x08 is its
    // length, the eight characters of "string 1".
    EXPECT_THAT(ReadFile(package.Path() + ProtolBufTest::kFile).value_or(""), testing::StartsWith("\x0a\x08string 1"));
}

TEST_F(Harnesses, AHandedFunctionIsCalledOnceAndLetGo) {
    // The script adds one per call and one per argument, so a result of 1 means a single call
    // without arguments. A second call, or one argument, would give 2.
    const auto function = Eval<lua::Function>("function(...) calls = (calls or 0) + 1 + select('#', ...) end");
    LuaHostTestHelp::Instance().TestFunCallBack(function);
    EXPECT_EQ(Eval<int>("calls"), 1);
    // The local handle is const and yet reads as empty now, so letting go reaches the handles that
    // share the function.
    EXPECT_FALSE(function);
    EXPECT_TRUE(SceneObject::Find("LuaHostTestHelp")->IsKeptAcrossScenes());
}

TEST_F(Harnesses, TheTestWindowRunsTheTextOfItsLabel) {
    constexpr char kScripts[] = "scriptspak/android/config.pak/";
    for (const std::string module :
         {"utils/utils", "gameui/uibase/uirendermanager", "common/compat2d", "common/uitool", "common/luaengine",
          "common/uitool/richlabel", "common/uitool/uilabel", "common/uitool/scrollview", "common/uitool/uiicon",
          "common/uitool/uislider", "common/uitool/uisprite"}) {
        // Each stub adds one to a global that platform.txt sets to 0. That file must run first,
        // since adding to nil is an error in Lua, and the final 11 means that each of the eleven
        // stubs ran once.
        content.Add({{module + ".lua", "modules = modules + 1"}}, kScripts);
    }
    // `shown` is the signal awaited below: it turns true when the panel's display callback runs.
    content.Add({{"common/base_ui_panel.lua", "return {__OnDisplay = function() shown = true end}"}}, kScripts);
    content.Add({{"main.lua", ""}}, kScripts);  // Without it, no game is packed.
    content.Add({{"platform/platform.txt", "modules = 0"}});
    // The label holds Lua source as its text. It sits away from the origin, where the button has
    // its green sprite and its collider, so the pixel and the tap at {0, 0} both meet the button.
    AddLayout("LuaTestPanel", R"(
        {"name": "lb_lua", "position": [0, 200, 0], "components": [{"class": "UILabel", "text": "answer = 6 * 7"}]},
        {"name": "DoLuaBtn", "components": [
            {"class": "UIExFrameASprite", "atlasName": "test", "spriteName": "green", "width": 100, "height": 100},
            {"class": "BoxCollider", "size": [100, 100, 0]}, {"class": "ExUIButton"}]})");
    // `std::filesystem::copy` does not create the folders above its target, so they are made
    // first.
    MakeFolders(content.Path() + "/assetbundle/android/shader");
    std::filesystem::copy(kSampleShaderFolder, content.Path() + "/assetbundle/android/shader/shaderex.abnd");
    Install();
    OpenTestDisplay(284, 160);
    WireLayers();

    SceneObject::Create()->AddComponent("UITestMain");
    ASSERT_TRUE(RunUntil([] { return Eval<bool>("shown == true"); })) << log.Text();
    EXPECT_EQ(Eval<int>("modules"), 11);
    EXPECT_TRUE(Shows(DrawFrame(), {0, 0}, kGreen));
    TapAt(PointOf({0, 0}));
    // The answer 42 comes from 6 * 7 in the label, which shows that the tap ran that text.
    EXPECT_EQ(Eval<int>("answer"), 42);
}

}  // namespace
}  // namespace vyr
