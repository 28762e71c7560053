/*
 * Plays generated tones through soundManager from Lua and listens to the peaks of the final mix.
 * The fixture puts the clips in bundles, ticks the manager in the Deliver phase and offers helpers
 * that run a script, wait until its bundles have loaded and gone, and then report loudness,
 * whether a load was needed, or which interface channels play. Tests thus observe volume, pausing,
 * channel choice, caching and position by their effect.
 */
#include "fx/glue/glue.h"
#include "fx/sound/sound_manager.h"
#include "platform/engine/render/scene/camera.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/lua/glue/glue.h"
#include "support/assets_fixture.h"
#include "support/glue_abuse.h"
#include "support/managers.h"
#include "support/sounds.h"

namespace vyr {
namespace {

constexpr float kSilence = 0.001f;

struct SoundTest : AssetsTest {
    SoundTest() {
        ForgetAssetsAtEnd(*this);
        ForgetEffectsAtEnd(*this);
        content.AddBundle("sound/ui/click.abnd", {{"click.wav", ToneWav(0.5f)}});
        content.AddBundle("sound/music.abnd", {{"music.wav", ToneWav(0.5f, 300)}});
        // The bundle exists but has no clip of its own name, so a request for "hollow" loads a
        // bundle and then finds nothing to play.
        content.AddBundle("sound/hollow.abnd", {{"other.wav", ToneWav(0.5f)}});
        Install();
        steps.Add(FramePhase::Deliver, [] { soundManager::Instance().OnUpdate(); });
        Register({{soundManagerWrap}, {Singleton_soundManagerWrap}, {SceneObjectWrap, kEngineModule}});
        Run("sounds = soundManager.GetInstance()  bell = Engine.SceneObject.New('bell')");
    }

    /// The peaks of the mix, once what `script` asked for has loaded and faded in.
    static Vector2 HearBoth(std::string_view script) {
        // Waiting for the unload comes first because a clip only starts once its bundle has
        // arrived; the three frames after it let the new volume reach the mix. In the result x is
        // the left side and y the right.
        Run(script);
        EXPECT_TRUE(RunUntilUnloaded());
        RunFrames(3);
        return Loudness();
    }
    static float Hear(std::string_view script) { return HearBoth(script).x; }
    /// Whether `script` has to load a bundle.
    static bool Loads(std::string_view script) {
        Run(script);
        // The count is taken straight after the script, before any frame can finish a load.
        // Waiting afterwards keeps this load from being counted by the next call.
        const bool loads = BatchManager::instance().LoaderCount() > 0;
        EXPECT_TRUE(RunUntilUnloaded());
        return loads;
    }
    static std::vector<int> BusyChannels() {
        std::vector<int> busy;
        const auto channels = SceneObject::Find("Sound/UISound")->GetComponents<AudioSource>();
        // A channel's number is the index of its AudioSource among the components of
        // Sound/UISound.
        for (int i = 0; i < std::ssize(channels); ++i) {
            if (channels[i]->IsPlaying()) busy.push_back(i);
        }
        return busy;
    }
};

TEST_F(SoundTest, EachControlIsHeardInTheMix) {
    const float full = Hear("sounds:PlayBGMusic('music', true)");
    ASSERT_GT(full, 0.2f);
    RunFor(1);
    // The rows build on each other, so their order matters. StopBgSound can be undone by
    // ResumeAllSound, while StopBGMusic cannot be undone by ResumeBGMusic. From there on only
    // interface sounds are heard; both tones have the same amplitude, so `full` is the measure for
    // both. Channels -1, 10 and 2 must leave the loop on channel 3 alone. "sounds:" is put before
    // the first call only, so further calls in a row carry their own.
    const struct {
        const char* call;
        float share;
    } steps[] = {
        {"SetBGMusicVolume(0.5)", 0.5f},
        {"PauseBGMusic()", 0},
        {"ResumeBGMusic()", 0.5f},
        {"StopBgSound()", 0},
        {"ResumeAllSound()", 0.5f},
        {"SwitchMusic(false)", 0},
        {"SwitchMusic(true) sounds:ResumeBGMusic()", 0.5f},
        {"StopBGMusic() sounds:ResumeBGMusic()", 0},
        {"PlayUISound('ui/click', true, 3)", 1},
        {"SetSoundVolume(0.25)", 0.25f},
        {"PauseUISound(-1) sounds:StopUISound(10) sounds:StopUISound(2)", 0.25f},
        {"PauseUISound(3)", 0},
        {"ResumeAllSound()", 0.25f},
        {"PauseAllSound()", 0},
        {"ResumeAllSound() sounds:StopUISound(3) sounds:ResumeAllSound()", 0},
        {"SwitchSound(false) sounds:PlayUISound('ui/click', true)", 0},
        {"SwitchSound(true) sounds:PlayUISound('ui/click', true)", 0.25f},
        {"CleanupCache()", 0.25f},
        {"StopAllSound() sounds:ResumeAllSound()", 0},
        {"PlayUISound('ui/click', true)", 0.25f},
        {"UnLoadSoundCache()", 0},
    };
    for (const auto& [call, share] : steps) EXPECT_NEAR(Hear(Format("sounds:{0}", call)), full * share, 0.02f) << call;
}

TEST_F(SoundTest, EachRequestMadeWhileItsClipLoadsGetsItOnItsOwnSource) {
    // Five requests for two clips, all made before either has loaded, so the manager has to
    // remember the source and the loop flag of each.
    Hear(R"(horn = Engine.SceneObject.New('horn')
            sounds:PlayUISound('ui/click', false, 3)  sounds:PlayUISound('ui/click', true, 5)
            sounds:PlayBGMusic('music', true)
            sounds:PlayObjectSound(bell, 'music', true)  sounds:PlayObjectSound(horn, 'music', false))");
    const AudioSource* bell = SceneObject::Find("bell")->GetComponent<AudioSource>();
    const AudioSource* horn = SceneObject::Find("horn")->GetComponent<AudioSource>();
    const AudioSource* music = SceneObject::Find("Sound/BackGroundMusic")->GetComponent<AudioSource>();
    EXPECT_EQ(BusyChannels(), (std::vector{3, 5}));
    EXPECT_TRUE(music->IsPlaying() && bell->IsPlaying() && horn->IsPlaying());
    // The tones are shorter than a second, so only the looping sounds are left.
    RunFor(1);
    EXPECT_EQ(BusyChannels(), std::vector{5}) << "each with its own loop flag";
    EXPECT_TRUE(music->IsPlaying() && bell->IsPlaying() && !horn->IsPlaying());
}

TEST_F(SoundTest, InterfaceSoundsTakeTheFreeChannels) {
    Hear("sounds:PlayUISound('ui/click', true, 5)");
    EXPECT_EQ(BusyChannels(), std::vector{5});
    // Neither request names a usable channel: the first has none and 99 is out of range. They take
    // the lowest free ones, 0 and 1.
    Run("sounds:PlayUISound('ui/click', false)  sounds:PlayUISound('ui/click', false, 99)");
    EXPECT_EQ(BusyChannels(), (std::vector{0, 1, 5}));
    RunFor(1);
    EXPECT_EQ(BusyChannels(), std::vector{5});
    // With the loop on channel 5 this asks for ten endless sounds. No channel is free after that,
    // so a clip that isn't cached must not even be loaded.
    Run("for i = 1, 9 do sounds:PlayUISound('ui/click', true) end");
    EXPECT_FALSE(Loads("sounds:PlayUISound('music', false)"));
}

TEST_F(SoundTest, ACachedClipLastsOneSweepForEachInterfacePlay) {
    constexpr char kOnObject[] = "sounds:PlayObjectSound(bell, 'ui/click', false)";
    // A single frame of 61 seconds brings the cache sweep on at once; then the normal frame time
    // returns.
    const auto sweep = [] {
        Time::Simulate(61);
        RunFrames();
        Time::Simulate(kTestFrameTime);
    };
    for (const char* uncached : {"sounds:PlayBGMusic('music', false)", "sounds:PlayObjectSound(bell, 'music', true)"}) {
        // Loading twice in a row shows that the first play left nothing in the cache.
        EXPECT_TRUE(Loads(uncached) && Loads(uncached)) << uncached;
    }
    // The one-shot on the object loads the clip and leaves it cached, so the interface play finds
    // it. The clip then outlives two sweeps and is gone after the third, although it was played on
    // the object in between: those plays don't prolong its life.
    EXPECT_TRUE(Loads(kOnObject));
    EXPECT_FALSE(Loads("sounds:PlayUISound('ui/click', false)"));
    for (int i = 0; i < 2; ++i) {
        sweep();
        EXPECT_FALSE(Loads(kOnObject));
    }
    sweep();
    EXPECT_TRUE(Loads(kOnObject));
}

TEST_F(SoundTest, AnObjectIsHeardFromItsPlaceBeforeTheCamera) {
    SceneObject* camera = SceneObject::Create("camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>();
    camera->GetTransform().SetPosition({500, 0, 500});
    SceneObject::Find("bell")->GetTransform().SetPosition({510, 0, 500});

    // The bell is 10 units to the right of the camera, so the right side must be clearly louder.
    // Moving the camera to x = 400 makes the distance 110, hence the low bar of 0.01 after
    // resuming.
    const Vector2 near = HearBoth("sounds:PlayObjectSound(bell, 'ui/click', true)");
    EXPECT_GT(near.y, 0.2f);
    EXPECT_LT(near.x, near.y / 2);
    camera->GetTransform().SetPosition({400, 0, 500});
    EXPECT_LT(HearBoth("").y, near.y / 4);
    EXPECT_LT(HearBoth("sounds:PauseObjectSound(bell)").y, kSilence);
    EXPECT_GT(HearBoth("sounds:ResumeObjectSound(bell)").y, 0.01f);
    EXPECT_LT(HearBoth("sounds:StopObjectSound(bell)  sounds:ResumeObjectSound(bell)").y, kSilence);
}

TEST_F(SoundTest, BadRequestsAreSilentAndHoldNoBundle) {
    EXPECT_LT(Hear(R"(sounds:PlayUISound(nil, false)  sounds:PlayBGMusic("", true)  sounds:PlayBGMusic("absent", true)
                      sounds:PlayObjectSound(nil, "music", true)  sounds:PlayUISound("hollow", true))"),
              kSilence);
    // The first request already found the bundle without its clip; asking again must not load it
    // once more.
    EXPECT_FALSE(Loads("sounds:PlayUISound('hollow', true)"));

    Run("sounds:PlayObjectSound(bell, 'music', true)");
    // Run doesn't wait for the load, so the bell dies while its clip is still on the way and the
    // clip arrives for a source that is gone.
    DestroyNow(SceneObject::Find("bell"));
    EXPECT_LT(Hear(""), kSilence);
    EXPECT_TRUE(log.Contains("Audio Source param is null"));

    for (const lua::ClassEntry& entry : lua::Catalogue(Lua())) {
        if (entry.full_name == "soundManager") AbuseGlue(Lua(), entry, "{sounds, Engine.SceneObject.New('other')}");
    }
    EXPECT_TRUE(RunUntilUnloaded());
}

}  // namespace
}  // namespace vyr
