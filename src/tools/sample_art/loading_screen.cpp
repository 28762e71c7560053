// The pictures of the sample's loading screen, which its bundles include from "_art/loading".

#include <cmath>

#include "platform/base/format.h"
#include "tools/art/canvas.h"
#include "tools/art/noise.h"
#include "tools/art/recipe.h"

namespace vyr::art {
namespace {

constexpr Color kNight = Rgb(0x0b1226);
constexpr Color kSky = Rgb(0x2acfff);
constexpr Color kGold = Rgb(0xffd98a);

/// A range of hills whose crest lies around `height`, with mist at its foot.
void PaintRidge(Canvas& canvas, float height, float roughness, Color color, int seed) {
    // Each ridge is blended over what is already on the canvas, so the far ones must be painted
    // first.
    constexpr Color kMist = Rgb(0x4d5c8c);
    const float pixel = 1 / canvas.Size().y;
    canvas.Paint([&](Vector2 uv) {
        // Only X moves through the noise, so each column has one crest. Noise of 0.5 puts it
        // exactly at `height`; noise from 0 to 1 moves it by half of `roughness` either way, such
        // as 0.37 to 0.63 for the farthest ridge.
        const float crest = height + roughness * (FractalNoise({uv.x * 4.5f, 0.5f}, seed, 0, 5) - 0.5f);
        // The mist grows downwards, from none at the crest to its full strength 0.2 below
        // `height`. That strength follows the height, so far ridges are paler: 0.45 at a height of
        // 0.5, but 0.27 at 0.3. Half of `roughness` must stay below 0.2, or a low crest would meet
        // the mist's other end.
        const float mist = height * 0.9f * SmoothStep(crest, height - 0.2f, uv.y);
        // The colour goes from clear to opaque over one pixel on each side of the crest, which
        // smooths its outline.
        return Faded(Lerp(color, kMist, mist), SmoothStep(crest + pixel, crest - pixel, uv.y));
    });
}

/// Hills at dusk. The lower third is dark and plain, since the texts and the bar lie there.
Canvas Background() {
    Canvas canvas(1280, 720);
    canvas.Paint([](Vector2 uv) {
        const Color low = Lerp(Rgb(0xf2a878), Rgb(0x5a5a9a), SmoothStep(0.4f, 0.72f, uv.y));
        return Lerp(low, Rgb(0x141c42), SmoothStep(0.55f, 1.05f, uv.y));
    });
    // One number sets both a star's height and its opacity, so that the stars fade towards the
    // horizon: a rise of 0.5 gives a Y of 600 and an opacity of 0.4. The hashes depend on the
    // star's index alone, which keeps the sky the same from run to run.
    for (int star = 0; star < 110; ++star) {
        const float rise = Hash(star, 1);
        canvas.Disc({Hash(star) * 1280, 480 + rise * 240}, 0.6f + Hash(star, 2) * 0.7f, Faded(kWhite, rise * 0.8f));
    }
    // Painted after the stars and before the ridges, so that it outshines the first and can sink
    // behind the second.
    const Vector2 sun{330, 392};
    canvas.Glow(sun, 320, Faded(kGold, 0.55f)).Disc(sun, 42, Rgb(0xfff1cf));
    PaintRidge(canvas, 0.5f, 0.26f, Rgb(0x5d5f96), 3);
    PaintRidge(canvas, 0.4f, 0.22f, Rgb(0x333f70), 11);
    PaintRidge(canvas, 0.3f, 0.14f, Rgb(0x18224a), 23);
    // Leaves the picture alone above 0.34 of its height, about 245 pixels, and is wholly night
    // below 0.08, about 58 pixels.
    return canvas.Paint([](Vector2 uv) { return Faded(kNight, SmoothStep(0.34f, 0.08f, uv.y)); });
}

/// "VYR" in plain strokes, under a star.
Canvas Logo() {
    // Each stroke is its two ends, as X, Y, X, Y, with Y growing upwards.
    constexpr float kStrokes[][4] = {{52, 128, 86, 48},   {86, 48, 120, 128},                        // V
                                     {143, 128, 175, 88}, {207, 128, 175, 88},  {175, 88, 175, 48},  // Y
                                     {238, 48, 238, 128}, {238, 128, 274, 128}, {274, 128, 294, 108},
                                     {294, 108, 274, 88},  // R
                                     {274, 88, 238, 88},  {268, 88, 296, 48}};
    Canvas canvas(350, 204, Faded(kGold, 0));
    // All the dark strokes come before the first gold one. In a single pass, the dark edge of a
    // later stroke would cut across gold that is already there.
    for (const auto& s : kStrokes) canvas.Line({s[0], s[1] - 3}, {s[2], s[3] - 3}, 15, Rgb(0x141c42));
    for (const auto& s : kStrokes) canvas.Line({s[0], s[1]}, {s[2], s[3]}, 11, kGold);
    canvas.Line({52, 24}, {296, 24}, 2, Faded(kGold, 0.7f)).Glow({175, 166}, 34, Faded(kGold, 0.7f));
    return canvas.Paint([](Vector2 uv) {
        // Back to pixels from the middle of the star. The size must be the canvas's own, and the
        // middle that of the glow above.
        const Vector2 offset = glm::abs(uv * Vector2(350, 204) - Vector2(175, 166));
        // The sum of the two roots draws a star with four points and hollow sides: it equals 4 at
        // 16 pixels along an axis, but at only 4 by 4 pixels on a diagonal.
        return Faded(kWhite, SmoothStep(4.4f, 4, std::sqrt(offset.x) + std::sqrt(offset.y)));
    });
}

// The rim is one pixel wide and touches the picture's border. A radius of 0 gives square corners,
// and the limit keeps the inner radius from falling to -1 then.
Canvas Framed(int width, int height, float radius, Color edge, Color bottom, Color top) {
    Canvas canvas(width, height, Faded(edge, 0));
    const Vector2 size = canvas.Size();
    return canvas.RoundedRect({0, 0, size.x, size.y}, radius, edge)
        .RoundedRect({1, 1, size.x - 2, size.y - 2}, std::max(radius - 1, 0.0f), bottom, top);
}

/// Strongest in the middle, and gone at both ends.
Canvas Streak(int width, int height, Color color) {
    return Canvas(width, height, Faded(color, 0)).Paint([&](Vector2 uv) {
        // The middle fifth of the width has the full strength; from there it falls to nothing at a
        // distance of 0.5, which is either end.
        return Faded(color, SmoothStep(0.5f, 0.1f, std::abs(uv.x - 0.5f)));
    });
}

const Recipe kLoadingScreen("loading screen", [](Content& content) {
    const auto add = [&](std::string_view name, const Canvas& canvas) {
        content.Add(Format("_art/loading/{0}.png", name), canvas.Png());
    };
    // Added directly, since `add` writes PNG files. A JPEG has no transparency, which suits the
    // one picture here that is painted over its whole area.
    content.Add("_art/loading/loading_bg.jpg", Background().Jpeg(94));
    add("loading_logo", Logo());

    add("process_bg", Framed(680, 20, 10, Rgb(0x3b5587), Rgb(0x111a36), Rgb(0x070c1c)));
    add("process_fg", Canvas(4, 8).Gradient(Rgb(0x1173c4), Rgb(0x2aa9ef)));
    add("bottom_light", Canvas(64, 64, Faded(kSky, 0)).Glow({32, 32}, 32, Faded(kSky, 0.4f)));
    add("spark", Canvas(32, 32).Glow({16, 16}, 16, kWhite));

    add("bg_tc", Framed(16, 64, 0, Rgb(0x4a6aa5), Rgb(0x111a36), Rgb(0x1c2a54)));
    add("bg_tc2", Streak(64, 8, Faded(kSky, 0.14f)));
    add("bg_tc3", Streak(64, 2, Faded(kSky, 0.7f)));
    add("black", Canvas(4, 4, kBlack));
    add("ensure", Framed(166, 60, 10, Rgb(0x7fdcff), Rgb(0x1173c4), Rgb(0x2aa9ef)));
    add("cancel", Framed(166, 60, 10, Rgb(0x6c7ea8), Rgb(0x2a3658), Rgb(0x3f4f7a)));
});

}  // namespace
}  // namespace vyr::art
