/*
 * Plays animation, sound and particles from scripts, reads injected input, and then calls these
 * and the drawing classes with bad values while frames run. The fixture builds one model that
 * carries the components, with a child for the clip to move, and the tests share it through Lua
 * globals. Calls only start things; time has to pass before their effects can be measured.
 */
#include "platform/engine/audio/audio_clip.h"
#include "platform/lua/glue/glue.h"
#include "support/clips.h"
#include "support/glue_abuse.h"
#include "support/pixels.h"
#include "support/sounds.h"
#include "support/touches.h"

namespace vyr {
namespace {

class PlaybackGlue : public LuaTest {
protected:
    PlaybackGlue() {
        for (auto wrap : {ObjectWrap, SceneObjectWrap, ComponentWrap, TransformWrap, AnimationCurveWrap, Matrix4x4Wrap,
                          ScreenWrap, ColliderWrap, BoxColliderWrap, CameraWrap, LightWrap, RenderSettingsWrap,
                          ShaderWrap, MaterialWrap, TextureBaseWrap, Texture2DWrap, FontWrap}) {
            // No module is open here, so the classes become plain globals and scripts write
            // SceneObject without a prefix.
            wrap(lua);
        }
        // The clip finds its target by name, so "Bone" has to match the child made in the script
        // below. Both clips must be set before that script runs, because it hands them to the
        // components.
        lua.SetGlobal("slide", SlideClip("slide", "Bone", {}, {8, 0, 0}));
        lua.SetGlobal("tone", AudioClip::Decode(ToneWav(2)));
        Run(R"(
            model = SceneObject.New("Model")
            bone = SceneObject.New("Bone", model.transform).transform
            player, sound = model:AddComponent(AnimationPlayer), model:AddComponent(AudioSource)
            sparks, walker = model:AddComponent(ParticleSystem), model:AddComponent(CharacterController)
            player:AddClip(slide)
            sound.clip = tone
        )");
    }
};

TEST_F(PlaybackGlue, ScriptsPlayClipsSoundsAndParticles) {
    Run("player:State('slide').speed = 0.5 assert(player:Play('slide')) sound:Play() sparks:Play()");
    Run("model:AddComponent('AudioListener')");
    RunFor(1);
    // At half speed, one second covers half of the slide from 0 to 8.
    EXPECT_NEAR(Eval<float>("bone.localPosition.x"), 4, 0.2f);
    EXPECT_GT(Loudness().x, 0.1f);
    EXPECT_GT(Eval<int>("sparks.particleCount"), 0);
    Run("walker:Move(Vector3(0, 0, 2)) assert(math.abs(model.transform.position.z - 2) < 0.01)");
}

TEST_F(PlaybackGlue, ScriptsReadKeysAndTouches) {
    Input::Inject(KeyEvent{KeyCode::W, true});
    PressAt({3, 4});
    // Key names ignore case, as "W" and "w" find the same key, and the list of touches starts at
    // 1.
    Run(R"(
        assert(Input.KeyHeld("W") and Input.KeyPressed("w") and not Input.KeyHeld("Left Shift"))
        assert(Input.touches[1].position == Vector2(3, 4) and Input.touches[1].phase == TouchPhase.Began)
    )");
    EXPECT_THAT(ErrorOf("Input.KeyHeld('Any')"), testing::HasSubstr("no key 'Any'"));
}

TEST_F(PlaybackGlue, NoArgumentsCrashTheFramesThatFollow) {
    OpenTestDisplay(16, 16);
    lua.SetGlobal("paint", TestMaterial());
    Run(R"(
        eye = SceneObject.New("Eye"):AddComponent(Camera)
        eye.transform.position = Vector3(0, 0, -2)
        lamp, quad = eye.sceneObject:AddComponent(Light), model:AddComponent(MeshRenderer)
        quad.mesh, quad.sharedMaterial = Mesh.Quad(), paint
        animator, state = model:AddComponent(Animator), player:State("slide")
    )");
    // Pairs a class name with a Lua table expression that supplies instances and arguments of the
    // right types. Many of them hold 0/0, which is NaN, or huge rectangles, since values of the
    // right type get past a type check and reach the code behind it.
    const std::pair<const char*, const char*> classes[] = {
        {"AnimationPlayer", "{player, slide, 'slide'}"},
        {"ClipState", "{state, player:Play('slide')}"},
        {"Animator", "{animator}"},
        {"ParticleSystem", "{sparks}"},
        {"AudioSource", "{sound, tone}"},
        {"CharacterController", "{walker}"},
        {"Light", "{lamp, Color(0/0)}"},
        {"RenderSettings", "{Color(0/0)}"},
        {"Renderer", "{quad, paint, {paint, paint}, Vector4(0/0)}"},
        {"Texture", "{Texture2D.New(2, 2), RenderTexture.New(2, 2)}"},
        {"Texture2D", "{Texture2D.New(2, 2), Color(), Rect(0/0, -1e30, 1e30, 1)}"},
        {"Material", "{paint, paint.shader, '_MainTex', Texture2D.white, Vector2(0/0), Color(0/0)}"},
        {"Font", "{Font.default}"},
        {"Camera", "{eye, paint.shader, Rect(0/0, -1e30, 1e30, 1), {0/0}, RenderTexture.New(2, 2)}"},
    };
    const std::vector<lua::ClassEntry> catalogue = lua::Catalogue(lua);
    for (const auto& [name, instances] : classes) {
        // Full names carry no "Engine." here because the fixture opened no module. The assertion
        // stops the test before a missing entry is dereferenced.
        const auto entry = std::ranges::find(catalogue, name, &lua::ClassEntry::full_name);
        ASSERT_NE(entry, catalogue.end()) << name;
        EXPECT_GT(AbuseGlue(lua, *entry, instances), 0) << name;
        // Values that a setter accepted are used only when a frame updates and draws, so a crash
        // would show here rather than in the call.
        RunFrames(2);
    }
}

}  // namespace
}  // namespace vyr
