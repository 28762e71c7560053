/*
 * Plays a tone through the mixer on a simulated clock and judges the result by its loudness in
 * each ear or by the number of frames until it ends. The Sound fixture sets the clock to a tenth
 * of a second a frame and gives each test a listener and a source with its clip. Changes are
 * measured with SettledLoudness, which itself uses up two frames of playing time.
 */
#include <gtest/gtest.h>
#include <sndfile.h>

#include "platform/engine/assets/asset_kind.h"
#include "platform/engine/audio/audio_listener.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/scene/scene_object.h"
#include "support/frames.h"
#include "support/sounds.h"
#include "support/temp_folder.h"

namespace vyr {
namespace {

/// A source with a clip that lasts ten frames.
class Sound : public testing::Test {
protected:
    Sound() {
        Time::Simulate(0.1);
        // At 0.1 seconds a frame, 0.95 seconds end in the middle of the tenth frame, clear of
        // rounding at a frame's edge.
        source->SetClip(AudioClip::Decode(ToneWav(0.95f)));
    }

    /// Of the second frame from now: the mixer fades into a change.
    static Vector2 SettledLoudness() {
        RunFrames(2);
        return Loudness();
    }

    int FramesUntilSilent() {
        int frames = 0;
        // The limit keeps a source that never stops from hanging the test.
        for (; source->IsPlaying() && frames < 100; ++frames) RunFrames();
        return frames;
    }

    Handle<AudioListener> listener = SceneObject::Create()->AddComponent<AudioListener>();
    Handle<AudioSource> source = SceneObject::Create()->AddComponent<AudioSource>();
};

TEST_F(Sound, MixesTheClipAtTheSourcesVolumeAndPitch) {
    source->Play();
    const Vector2 full = SettledLoudness();
    EXPECT_GT(full.x, 0.2f);
    EXPECT_NEAR(full.x, full.y, 1e-3);

    source->SetVolume(0.25f);
    source->SetPitch(2);
    EXPECT_NEAR(SettledLoudness().x, full.x / 4, 0.005);
    const auto mix = AudioMixer::Get().LastMix();
    int waves = 0;
    // The mix holds left and right samples in turn, so a step of two stays in the left channel.
    // Each rise through zero counts as one wave.
    for (size_t i = 2; i < mix.size(); i += 2) waves += mix[i - 2] < 0 && mix[i] >= 0;
    EXPECT_NEAR(waves, 90, 1);

    listener->SetEnabled(false);
    EXPECT_LT(SettledLoudness().x, 1e-4);
}

TEST_F(Sound, PlayResumesAPausedSourceAndRestartsAnyOther) {
    source->Play();
    RunFrames(4);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(SettledLoudness(), Vector2());
    source->Play();
    // Four of the ten frames were played before the pause, and the two silent frames do not count,
    // so six are left.
    EXPECT_EQ(FramesUntilSilent(), 6);

    source->Play();
    RunFrames(4);
    source->Play();
    EXPECT_EQ(FramesUntilSilent(), 10);
}

TEST_F(Sound, ALoopRunsUntilItIsSwitchedOff) {
    source->SetLoop(true);
    source->Play();
    RunFrames(25);
    EXPECT_GT(Loudness().x, 0.2f);
    // After 25 frames, or 2.5 seconds, the clip is 0.6 seconds into its third round. The remaining
    // 0.35 seconds take four frames.
    source->SetLoop(false);
    EXPECT_EQ(FramesUntilSilent(), 4);
}

TEST_F(Sound, ASpatialSourceIsHeardFromItsPlace) {
    source->SetSpatial(true);
    source->SetLoop(true);
    source->GetTransform().SetPosition({2, 0, 0});
    source->Play();
    const Vector2 near = SettledLoudness();
    EXPECT_GT(near.y, 3 * near.x);

    listener->GetTransform().SetPosition({-2, 0, 0});
    listener->GetTransform().SetEulerAngles({0, 180, 0});
    // The distance has doubled from 2 to 4, which halves the loudness. The listener has also
    // turned round, so the source is now at its left and x is compared with the former y.
    EXPECT_NEAR(SettledLoudness().x, near.y / 2, 0.01);
}

TEST_F(Sound, StopsWithItsSourceOrItsClip) {
    source->Play();
    source->SetEnabled(false);
    // Playing a disabled source has no effect, and it must not start later by itself.
    source->Play();
    EXPECT_FALSE(source->IsPlaying());

    source->SetEnabled(true);
    AudioSource* const copy = source->GetSceneObject().Clone()->GetComponent<AudioSource>();
    copy->Play();
    EXPECT_GT(SettledLoudness().x, 0.2f);
    DestroyNow(&copy->GetSceneObject());
    EXPECT_EQ(SettledLoudness(), Vector2());

    source->Play();
    // The clip goes while the source is playing it; the source must fall silent and refuse to play
    // again without one.
    DestroyNow(source->Clip());
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(SettledLoudness(), Vector2());
}

TEST_F(Sound, BundlesLoadOggClips) {
    const TempFolder folder;
    SF_INFO format{.samplerate = 8000, .channels = 2, .format = SF_FORMAT_OGG | SF_FORMAT_VORBIS};
    SNDFILE* const file = sf_open(folder.Path("a.ogg").c_str(), SFM_WRITE, &format);
    for (int i = 0; i < 4000; ++i) {
        const float left_only[] = {std::sin(static_cast<float>(i) / 3), 0};
        sf_writef_float(file, left_only, 1);
    }
    // The file has to be closed before it is read, as the encoder writes its last data only then.
    sf_close(file);

    AssetSource asset("a", *folder.Read("a.ogg"));
    source->SetClip(Cast<AudioClip>(AssetKind::Load(AudioClip::StaticClass(), asset)));
    // 4000 sample frames at 8000 a second make half a second.
    EXPECT_FLOAT_EQ(source->Clip()->Length(), 0.5f);
    source->Play();
    const Vector2 loudness = SettledLoudness();
    // Vorbis is lossy, so the right channel need not be exactly silent.
    EXPECT_GT(loudness.x, 3 * loudness.y);
}

TEST(AudioClip, DamagedFilesFailCleanly) {
    const Bytes good = ToneWav(0.01f);
    for (const Bytes& bad :
         {Bytes(), Bytes("plain text"), Bytes("OggS and no more"), good.substr(0, 30), good.substr(0, 44)}) {
        EXPECT_THROW(AudioClip::Decode(bad), Error);
    }
    Bytes boastful = good;
    // In a plain WAV header the four bytes at offset 40 give the size of the sample data. Here
    // they claim far more than the file has, and the clip must settle for the samples that are
    // there.
    boastful.replace(40, 4, "\xF0\xFF\xFF\x7F");
    EXPECT_EQ(AudioClip::Decode(boastful)->SampleCount(), 220);
}

}  // namespace
}  // namespace vyr
