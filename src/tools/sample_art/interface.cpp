// The sample's atlas "common". It is painted at two pixels to the UI's unit, to stay sharp on large screens.

#include <cmath>
#include <numbers>

#include "platform/base/format.h"
#include "tools/art/canvas.h"
#include "tools/art/recipe.h"

namespace vyr::art {
namespace {

// These colours are plain 0xRRGGBB values; where a picture needs clear or half-clear paint, Faded
// lowers the opacity at the place of use.
constexpr Color kNight = Rgb(0x0b1226);
constexpr Color kDusk = Rgb(0x1c2a54);
constexpr Color kGold = Rgb(0xffd98a);
constexpr Color kIvory = Rgb(0xfff8e8);

/// The side of the large round pictures, and their centre.
constexpr int kSide = 192;
constexpr Vector2 kMiddle{kSide / 2, kSide / 2};

// The keys are the names given to `add` below, without ".png", so a picture that is renamed there
// must be renamed here too. A border has to cover the inset and radius of its picture's corners,
// or stretching would bend them: the panel's corner ends at 1 + 30 = 31, inside its 36, and the
// bar's at 9, inside its 10.
constexpr char kSettings[] = R"({"pixelSize": 0.5, "borders":
    {"panel": 36, "shade": 24, "field": 20, "frame": 24, "button": 24, "button_plain": 24, "bar": [10, 0, 10, 0]}})";

/// The point at `reach` from `center`, a share `turn` of the way round from the top.
Vector2 Around(Vector2 center, float reach, float turn) {
    // Y grows upwards, so sine goes to X and cosine to Y, which makes the turns run clockwise.
    // From {96, 96} with a reach of 64, a turn of 0 gives {96, 160} and a quarter gives {160, 96}.
    const float angle = 2 * std::numbers::pi_v<float> * turn;
    return center + reach * Vector2(std::sin(angle), std::cos(angle));
}

// Fills the whole shape with the edge colour, then lays the body over it 3 pixels further in,
// which leaves the rim. The inner radius is smaller by the same 3 pixels, so that the rim keeps
// its width round the corners; `radius` must therefore be at least 3.
Canvas Plate(int side, float radius, Color edge, Color bottom, Color top) {
    const auto size = static_cast<float>(side);
    return Canvas(side, side, Faded(edge, 0))
        .RoundedRect({1, 1, size - 2, size - 2}, radius, edge)
        .RoundedRect({4, 4, size - 8, size - 8}, radius - 3, bottom, top);
}

// The rounded rectangle's radius is half its own side, which makes it a disc: at 192 it has a side
// of 184 and a radius of 92. The ring at 91 then covers the disc's edge.
Canvas Medallion(Color bottom, Color top, int side = kSide) {
    const auto size = static_cast<float>(side);
    return Canvas(side, side, Faded(kGold, 0))
        .RoundedRect({4, 4, size - 8, size - 8}, size / 2 - 4, bottom, top)
        .Ring(Vector2(size / 2), size / 2 - 5, 5, kGold);
}

// The places are written for a medallion of 192 and do not follow another side. The guard is
// painted after the blade and the grip, since it hides the gap between them, from 74 to 78 on the
// diagonal.
Canvas Sword() {
    return Medallion(Rgb(0x8e2433), Rgb(0xe2604f))
        .Line({78, 78}, {138, 138}, 17, kIvory)
        .Line({80, 80}, {134, 134}, 3, Rgb(0xb9c4d4))
        .Line({56, 56}, {74, 74}, 11, Rgb(0x4a2c1c))
        .Line({59, 93}, {93, 59}, 11, kGold)
        .Disc({52, 52}, 9, kGold);
}

Canvas Burst() {
    Canvas canvas = Medallion(Rgb(0x23308c), Rgb(0x3f9be8));
    canvas.Glow(kMiddle, 80, Rgb(0x9beaff));
    for (int ray = 0; ray < 8; ++ray) {
        // Even rays reach 64 and odd ones 50, so the long rays point straight up, down and
        // sideways. They start at 34, clear of the disc of 19 in the middle.
        canvas.Line(Around(kMiddle, 34, ray / 8.0f), Around(kMiddle, ray % 2 ? 50 : 64, ray / 8.0f), 9, kIvory);
    }
    return canvas.Disc(kMiddle, 19, kIvory);
}

Canvas Cog() {
    // Half of the 112 that is passed to the medallion; the two must change together.
    constexpr Vector2 kHub{56, 56};
    Canvas canvas = Medallion(kNight, kDusk, 112);
    for (int tooth = 0; tooth < 8; ++tooth) {
        canvas.Line(Around(kHub, 21, tooth / 8.0f), Around(kHub, 27, tooth / 8.0f), 10, kIvory);
    }
    return canvas.Ring(kHub, 17, 12, kIvory);
}

Canvas Cross() {
    return Medallion(kNight, kDusk, 96).Line({34, 34}, {62, 62}, 7, kIvory).Line({34, 62}, {62, 34}, 7, kIvory);
}

Canvas JoystickBase() {
    Canvas canvas(kSide, kSide, Faded(kIvory, 0));
    canvas.Disc(kMiddle, 92, Faded(kNight, 0.35f)).Ring(kMiddle, 92, 3, Faded(kIvory, 0.6f));
    for (int side = 0; side < 4; ++side) canvas.Disc(Around(kMiddle, 76, side / 4.0f), 4, Faded(kIvory, 0.7f));
    return canvas;
}

// The shadow's disc spans 1 to 91 in height and the knob 8 to 92, so the shadow shows below and at
// the sides but not above.
Canvas Knob() {
    return Canvas(96, 96, Faded(kNight, 0))
        .Disc({48, 46}, 45, Faded(kNight, 0.35f))
        .RoundedRect({6, 8, 84, 84}, 42, Rgb(0xd9c9a3), kIvory);
}

/// The lines behind a chart of five values.
Canvas Web() {
    constexpr Vector2 kHub{200, 200};
    constexpr Color kLine = Rgb(0x4a6aa5);
    Canvas canvas(400, 400, Faded(kLine, 0));
    for (int spoke = 0; spoke < 5; ++spoke) {
        canvas.Line(kHub, Around(kHub, 196, spoke / 5.0f), 2, kLine);
        for (const float reach : {65.0f, 130.0f, 196.0f}) {
            // For the last spoke the second end lies at 5 / 5, a full turn, which is the top again
            // and closes the pentagon.
            canvas.Line(Around(kHub, reach, spoke / 5.0f), Around(kHub, reach, (spoke + 1) / 5.0f), 3, kLine);
        }
    }
    return canvas;
}

Canvas Smile() {
    constexpr Color kLine = Rgb(0x5a3410);
    Canvas canvas(40, 40, Faded(kGold, 0));
    canvas.Disc({20, 20}, 19, Rgb(0xffcf4a)).Disc({13, 25}, 2.5f, kLine).Disc({27, 25}, 2.5f, kLine);
    // Half a turn is straight down, so this arc is the mouth. Its 17 dots lie about 1.4 pixels
    // apart (2 pi * 11 * 0.02) with a radius of 1.4, and so run together into one line.
    for (float turn = 0.33f; turn < 0.66f; turn += 0.02f) canvas.Disc(Around({20, 20}, 11, turn), 1.4f, kLine);
    return canvas;
}

const Recipe kInterface("interface", [](Content& content) {
    constexpr std::string_view kAtlas = "gui/Atlas/common.atlas";
    const auto add = [&](std::string_view name, const Canvas& canvas) {
        content.AddToBundle(kAtlas, Format("{0}.png", name), canvas.Png());
    };
    content.AddToBundle(kAtlas, "atlas.json", kSettings);

    add("panel", Plate(128, 30, Rgb(0x8f815f), Rgb(0x111a36), kDusk));
    add("shade", Canvas(64, 64, Faded(kNight, 0)).RoundedRect({1, 1, 62, 62}, 20, Faded(kNight, 0.6f)));
    // Unlike the other plates, this one is darker at the top than at the bottom, which makes it
    // look sunken.
    add("field", Plate(64, 16, Rgb(0x3b5587), Rgb(0x0e1630), Rgb(0x070c1c)));
    add("button", Plate(96, 20, Rgb(0xfff1cf), Rgb(0xe9a23b), kGold));
    add("button_plain", Plate(96, 20, Rgb(0x6c7ea8), Rgb(0x2a3658), Rgb(0x3f4f7a)));
    add("bar", Canvas(32, 20).RoundedRect({0, 0, 32, 20}, 9, Rgb(0xd0d0d0), kWhite));
    add("white", Canvas(16, 16, kWhite));
    add("disc", Canvas(kSide, kSide).Disc(kMiddle, 90, kWhite));
    add("frame", Plate(96, 20, kGold, kDusk, Rgb(0x3b6fb0)));
    add("knob", Knob());
    add("joystick", JoystickBase());
    add("web", Web());
    add("sword", Sword());
    add("burst", Burst());
    add("cog", Cog());
    add("cross", Cross());
    add("smile", Smile());
});

}  // namespace
}  // namespace vyr::art
