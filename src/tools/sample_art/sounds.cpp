// The sample's music and sounds, each in the bundle "sound/<name>.abnd".

#include "platform/base/format.h"
#include "tools/art/recipe.h"
#include "tools/art/sound.h"

namespace vyr::art {
namespace {

/// Eight slow bars: a bass, a harp that spells each chord, and a flute.
Sound Music() {
    constexpr float kBeat = 0.6f;
    // The rest is a marker far below any note of the tune, which runs from 7 to 21.
    constexpr int kBars = 8, kRest = -99;
    // Notes here are semitone steps for Pitch, so 0, 4, 7 is a major chord.
    constexpr int kChords[kBars][3] = {{0, 4, 7}, {-1, 2, 7}, {-3, 0, 4}, {-3, 0, 5},
                                       {0, 4, 7}, {-3, 0, 5}, {-1, 2, 7}, {-1, 2, 7}};
    constexpr int kBass[kBars] = {-12, -17, -15, -19, -12, -19, -17, -17};
    constexpr int kTune[kBars][4] = {{16, kRest, 19, 16},   {14, kRest, 11, 14},  {12, 14, 16, 12},
                                     {9, kRest, kRest, 12}, {16, 19, 21, 19},     {17, 16, 12, 9},
                                     {14, kRest, 16, 14},   {11, kRest, 7, kRest}};
    // Picks from the three notes of the bar's chord, so the first bar plays 0, 4, 7, 4, 0, 7, 4,
    // 7.
    constexpr int kHarpOrder[8] = {0, 1, 2, 1, 0, 2, 1, 2};

    // Eight bars of four beats at 0.6 seconds make 19.2 seconds.
    Sound sound(kBars * 4 * kBeat);
    for (int bar = 0; bar < kBars; ++bar) {
        // Turns a beat of this bar into seconds: beat 1 of bar 2, counted from 0, is at 9 * 0.6 =
        // 5.4.
        const auto at = [&](float beat) { return (static_cast<float>(bar) * 4 + beat) * kBeat; };
        // Five beats in a bar of four, so that each bass note reaches into the next bar.
        sound.Add({Wave::Triangle, at(0), 5 * kBeat, Pitch(kBass[bar]), 0.2f, 1, 0.03f});
        for (int step = 0; step < 8; ++step) {
            // Steps are half a beat apart but notes last one and a half, so up to three sound
            // together.
            sound.Add({Wave::Pluck, at(step / 2.0f), 1.5f * kBeat, Pitch(kChords[bar][kHarpOrder[step]]), 0.11f});
        }
        for (int beat = 0; beat < 4; ++beat) {
            // Must come before Pitch, which would take the marker for a very low note.
            if (kTune[bar][beat] == kRest) continue;
            sound.Add({Wave::Sine, at(beat), 2.2f * kBeat, Pitch(kTune[bar][beat]), 0.17f, 1, 0.06f});
        }
    }
    return sound.Echo(0.75f * kBeat, 0.25f);
}

/// Four slow chords on the harp, for the wait at start-up.
Sound LoadingMusic() {
    constexpr float kStep = 0.4f;
    constexpr int kNotes[] = {-3, 4, 9, 12, -7, 0, 5, 9, -12, -5, 4, 7, -5, 2, 7, 11};
    // Sixteen notes at 0.4 seconds make 6.4 seconds; adding notes lengthens the sound by itself.
    Sound sound(std::size(kNotes) * kStep);
    // Starts one step early because the loop adds the step before it uses the time: the first note
    // falls at 0 and the last at 6.
    float start = -kStep;
    for (const int note : kNotes) sound.Add({Wave::Pluck, start += kStep, 3 * kStep, Pitch(note), 0.14f});
    return sound.Echo(0.75f * kStep, 0.3f);
}

Sound Click() {
    return Sound(0.08f).Add({Wave::Pluck, 0, 0.08f, 900, 0.5f, 0.7f, 0.002f});
}

Sound Hit() {
    // A short burst of noise gives the impact, and a low tone carries on beneath it to the end.
    return Sound(0.25f)
        .Add({Wave::Noise, 0, 0.14f, 6000, 0.45f, 0.15f, 0.002f})
        .Add({Wave::Sine, 0, 0.25f, 170, 0.5f, 0.35f, 0.002f});
}

/// A rush of air under a rising run of chimes.
Sound Spell() {
    Sound sound(1.4f);
    sound.Add({Wave::Noise, 0, 0.7f, 700, 0.3f, 8, 0.2f});
    float start = 0;
    // The first chime comes at 0.06 and the last at 0.36, ending at 0.96, which leaves the rest of
    // the 1.4 seconds to the echo.
    for (const int note : {12, 16, 19, 24, 28, 31}) sound.Add({Wave::Pluck, start += 0.06f, 0.6f, Pitch(note), 0.2f});
    return sound.Echo(0.13f, 0.35f);
}

const Recipe kSounds("sounds", [](Content& content) {
    const auto add = [&](const std::string& name, const Sound& sound) {
        // The bundle keeps the whole name but the file only its last part: "ui/click" gives
        // "sound/ui/click.abnd" with "click.wav". Without a slash, rfind gives npos, which plus 1
        // is 0, and the whole name is used.
        content.AddToBundle(Format("sound/{0}.abnd", name), name.substr(name.rfind('/') + 1) + ".wav", sound.Wav());
    };
    add("scene/meadow", Music());
    add("scene/loadingmusic", LoadingMusic());
    add("ui/click", Click());
    add("skill/hit", Hit());
    add("skill/spell", Spell());
});

}  // namespace
}  // namespace vyr::art
