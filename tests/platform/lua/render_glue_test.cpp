/*
 * Builds a small lit scene from a script, draws it and compares the pixels with a colour worked
 * out by hand, then tests texture errors and text width. The script sets up camera, light and
 * material, C++ draws the frame, and only after that can a script copy the screen into a texture.
 */
#include "platform/lua/glue/glue.h"
#include "support/lua.h"
#include "support/pixels.h"

namespace vyr {
namespace {

class RenderGlue : public LuaTest {
protected:
    RenderGlue() {
        for (auto wrap :
             {ObjectWrap, SceneObjectWrap, ComponentWrap, TransformWrap, Matrix4x4Wrap, RenderSettingsWrap, LightWrap,
              CameraWrap, FontWrap, ScreenWrap, ShaderWrap, MaterialWrap, TextureBaseWrap, Texture2DWrap}) {
            wrap(lua);
        }
    }
};

TEST_F(RenderGlue, AScriptBuildsALitSceneAndReadsItBack) {
    OpenTestDisplay(32, 16);
    const auto lit =
        TestMaterial(kWhite, "@common\nuniform float _Glow;", "vec4(_Color.rgb * SceneLight() + _Glow, 1.0)");
    // Ambient light and the lamp give 0.25 each, so the red quad has 0.5 in red, and the global
    // glow of 0.25 lifts the pixel to (0.75, 0.25, 0.25).
    Run(R"(
        local eye = SceneObject.New("Eye")
        eye.tag = "MainCamera"
        eye.transform.position = Vector3(0, 0, -2)
        eye:AddComponent(Camera).backgroundColor = Color(0, 0, 1, 1)
        eye:AddComponent(Light).intensity = 0.25
        RenderSettings.ambientLight = Color(0.25, 0.25, 0.25, 1)
        Shader.SetGlobalFloat("_Glow", 0.25)

        quad = SceneObject.New("Quad"):AddComponent(MeshRenderer)
        quad.mesh = Mesh.Quad()
        shared = Material.New(Shader.Find("Test"))
        quad.sharedMaterial = shared
        quad.material:SetColor("_Color", Color(1, 0, 0, 1))
    )");
    const Image screen = DrawFrame();
    EXPECT_TRUE(PixelIs(screen, 16, 8, {0.75f, 0.25f, 0.25f, 1}));
    // Reading quad.material gave the quad a material of its own, so setting that one red left the
    // shared one white. The quad's centre lies in the middle of the 32 by 16 screen, 2 units in
    // front of the camera.
    EXPECT_EQ(Eval<Color>("shared.color"), kWhite);
    EXPECT_EQ(Eval<Vector3>("Camera.main:WorldToScreenPoint(quad.bounds.center)"), Vector3(16, 8, 2));

    // PNG loses nothing, so the pixels must match exactly. RGB24 stores no alpha, which works
    // because shader and background both write an alpha of 1.
    const auto file = Eval<Bytes>(R"((function()
        local copy = Texture2D.New(Screen.width, Screen.height, TextureFormat.RGB24)
        copy:ReadPixels(Camera.main.pixelRect, 0, 0)
        return copy:EncodePng()
    end)())");
    EXPECT_TRUE(Image::Decode(file).Pixels() == screen.Pixels());
}

TEST_F(RenderGlue, BadTexturesAreErrorsAndFontsMeasure) {
    EXPECT_THAT(ErrorOf("Texture2D.New(0, 4)"), testing::HasSubstr("0 x 4"));
    EXPECT_THAT(ErrorOf("Texture2D.New(4, 4, 99)"), testing::HasSubstr("not a texture format"));
    // Data that cannot be decoded gives false rather than a script error, unlike a bad size or
    // format.
    EXPECT_FALSE(Eval<bool>("Texture2D.New(4, 4):LoadImage('junk')"));
    // Both characters are as wide as the font size, so two of them at 20 measure 40.
    EXPECT_EQ(Eval<int>("Font.default:TextWidth('中文', 20)"), 40);
}

}  // namespace
}  // namespace vyr
