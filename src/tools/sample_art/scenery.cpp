/*
 * Builds the scenery's meshes out of simple tinted shapes, and paints the textures that go with
 * them. Apart from the ground, each mesh is finished by the sample palette, whose picture is what
 * SceneryTexture returns, so the two belong together. Trees and rocks are first roughened, while
 * walls, doors, lifts and plates keep their exact measures. The ground takes its UVs from its
 * position instead, for the repeating grass and paving. Variety comes from hashes and noise of a
 * seed, an index or a position, and no random state is carried from one call to the next.
 */
#include "tools/sample_art/scenery.h"

#include <algorithm>

#include "tools/art/noise.h"
#include "tools/sample_art/colors.h"

namespace vyr::art {
namespace {

constexpr int kTextureSide = 256;
constexpr float kGroundTile = 4;

/// Moves each corner by up to `amount`. Corners at one place move alike, so the surface stays closed.
MeshBuilder Roughened(MeshBuilder mesh, float amount, int seed) {
    return mesh.Edit([&](MeshBuilder::Vertex& vertex, Vector3) {
        // The offset depends on the position alone, which is what keeps shared corners together.
        // Height is mixed into both coordinates, or corners straight above one another would all
        // move alike: (0, 0, 0) samples at (0, 0), but (0, 1, 0) at (5.1, 5.1).
        const Vector2 place = (Vector2(vertex.position.x, vertex.position.z) + vertex.position.y * 1.7f) * 3.0f;
        // Each mesh seed takes three noise seeds of its own, one for each axis: 0 takes 0 to 2,
        // and 1 takes 3 to 5.
        const Vector3 chance{Noise(place, 3 * seed), Noise(place, 3 * seed + 1), Noise(place, 3 * seed + 2)};
        vertex.position += (chance - 0.5f) * (2 * amount);
    });
}

/// How many whole pieces of about `size` fill `length`.
int CountIn(float length, float size) {
    // Never less than one, because callers divide by the count: a length of 0.4 in pieces of 1.1
    // would round to none.
    return std::max(1, static_cast<int>(std::lround(length / size)));
}

/// A square frame lying flat, with its top at `top`.
void AddFrame(MeshBuilder& mesh, float side, float width, float top, float depth) {
    MeshBuilder bar;
    // The bar is one width shorter than the side and pushed towards one corner, so that four
    // quarter turns close the square without overlapping. With side 2 and width 0.3 it spans x
    // from -0.7 to 1, and the next bar fills the corner that is left.
    bar.Tint(kDarkStone)
        .RoundedBox({width / 2, top - depth / 2, (side - width) / 2}, {side - width, depth, width}, 0.03f);
    for (const float angle : {0.0f, 90.0f, 180.0f, 270.0f}) mesh.Append(bar, Placed({}, {0, angle, 0}));
}

}  // namespace

Canvas SceneryTexture() {
    return SamplePalette().Picture();
}

MeshBuilder PineTree(int seed) {
    MeshBuilder tree;
    // The trunk starts below the origin, so that it still meets ground that is a little uneven.
    tree.Tint(kLeather).Cylinder({0, -0.2f, 0}, {0, 1.2f, 0}, 0.24f, 0.16f, 6);
    for (const float tier : {0.0f, 1.0f, 2.0f, 3.0f}) {
        // The feet are at 0.85, 1.57, 2.29 and 3.01. Each cone reaches past the foot of the next,
        // the lowest up to 2.35, so no trunk shows between them. The top one ends at 4.21.
        const float foot = 0.85f + 0.72f * tier;
        tree.Tint(kNeedles).Cone({0, foot, 0}, {0, foot + 1.5f - 0.1f * tier, 0}, 1.35f - 0.25f * tier, 7);
    }
    return SamplePalette().Apply(Roughened(tree, 0.12f, seed));
}

MeshBuilder LeafyTree(int seed) {
    MeshBuilder tree;
    tree.Tint(kLeather).Cylinder({0, -0.2f, 0}, {0.05f, 2.2f, 0}, 0.3f, 0.17f, 6);
    tree.Tint(kLeaf).Ball({0, 2.9f, 0}, {1.3f, 1.15f, 1.3f});
    for (int bough = 0; bough < 3; ++bough) {
        // The hash turns all three boughs by the same angle, so they stay 120 degrees apart
        // whatever the seed.
        const Vector3 out = AngleAxis(120 * (static_cast<float>(bough) + Hash(seed)), kUp) * kForward;
        const Vector3 tip = out + kUp * (2.1f + 0.6f * Hash(seed, bough + 1));
        tree.Tint(kLeather).Cylinder({0, 1.2f, 0}, tip, 0.12f, 0.07f, 5);
        tree.Tint(bough == 0 ? kLeaf : kSpringLeaf).Ball(tip, {0.8f, 0.65f, 0.8f}, 7);
    }
    return SamplePalette().Apply(Roughened(tree, 0.14f, seed));
}

MeshBuilder Rock(int seed) {
    MeshBuilder rock;
    // Only the height varies with the seed. The ball's centre is lower than its smallest vertical
    // radius, so the rock is always partly sunk.
    rock.Tint(kStone).Ball({0, 0.25f, 0}, {0.8f, 0.55f + 0.25f * Hash(seed), 0.68f}, 7);
    rock.Tint(kDarkStone).Ball({0.65f, 0.08f, -0.4f}, {0.36f, 0.3f, 0.34f}, 6);
    return SamplePalette().Apply(Roughened(rock, 0.16f, seed));
}

MeshBuilder Wall(float length, float height) {
    const int courses = CountIn(height, 0.6f), stones = CountIn(length, 1.1f);
    // Stones are stretched or squeezed to fill the wall exactly. A wall of 5 by 2.4 gets 4 courses
    // of 5 stones, each 1 by 0.6.
    const Vector2 stone = Vector2(length, height) / Vector2(stones, courses);
    MeshBuilder wall;
    // A core 0.06 behind each face, so that one cannot see through where rounded stones meet.
    wall.Tint(kIron).Box({0, height / 2 - 0.05f, 0}, {length - 0.1f, height - 0.1f, 0.68f});
    for (int course = 0; course < courses; ++course) {
        // Every other course begins and ends with half a stone.
        for (int i = 0; i < stones + course % 2; ++i) {
            // Odd courses shift left by half a stone and have one stone more; clipping then trims
            // both ends. With 5 stones of width 1 they start at -0.5, 0.5 and so on to 4.5, and
            // the first and last keep only 0 to 0.5 and 4.5 to 5.
            const float start = (static_cast<float>(i) - 0.5f * static_cast<float>(course % 2)) * stone.x;
            const float left = std::max(start, 0.0f), right = std::min(start + stone.x, length);
            wall.Tint(Hash(i, course) < 0.3f ? kDarkStone : kStone)
                .RoundedBox({(left + right - length) / 2, (static_cast<float>(course) + 0.5f) * stone.y, 0},
                            {right - left, stone.y, 0.8f}, 0.05f);
        }
    }
    return SamplePalette().Apply(wall);
}

MeshBuilder DoorLeaf(float width, float height) {
    const int planks = CountIn(width, 0.35f);
    const float plank = width / static_cast<float>(planks);
    MeshBuilder door;
    for (int i = 0; i < planks; ++i) {
        // Centres the row of planks on x = 0: a width of 1.2 gives three planks of 0.4, at -0.4, 0
        // and 0.4.
        const float x = (static_cast<float>(i) + 0.5f) * plank - width / 2;
        door.Tint(kWood).RoundedBox({x, height / 2, 0}, {plank, height, 0.14f}, 0.03f);
        // Each plank carries its own piece of the two bands, which join up across the door. A band
        // stands 0.03 out from the wood on both sides, and its studs 0.04 out from the band.
        for (const float y : {0.22f, 0.78f}) {
            door.Tint(kIron).Box({x, y * height, 0}, {plank, 0.18f, 0.2f});
            door.Tint(kGold).Ball({x, y * height, 0}, {0.06f, 0.06f, 0.14f}, 4);
        }
    }
    return SamplePalette().Apply(door);
}

MeshBuilder LiftPlatform(float side) {
    MeshBuilder lift;
    AddFrame(lift, side, 0.3f, 0, 0.4f);
    // The slab reaches 0.1 into the frame on every side, so no gap shows, and its top lies 0.02
    // below the frame's.
    lift.Tint(kStone).Box({0, -0.2f, 0}, {side - 0.4f, 0.36f, side - 0.4f});
    // The dark disc that follows is narrower and 0.01 higher, so of this one only a ring remains
    // visible. Tops at equal height would flicker.
    lift.Tint(kMagic).Cylinder({0, -0.1f, 0}, {0, -0.01f, 0}, side * 0.28f, side * 0.28f, 12);
    lift.Tint(kDarkStone).Cylinder({0, -0.1f, 0}, {}, side * 0.23f, side * 0.23f, 12);
    return SamplePalette().Apply(lift);
}

MeshBuilder PressurePlate(float side) {
    MeshBuilder plate;
    AddFrame(plate, side, 0.14f, 0.07f, 0.1f);
    // The plate is 0.02 clear of the frame all round and rises to 0.1, above the frame's 0.07.
    plate.Tint(kGold).RoundedBox({0, 0.04f, 0}, {side - 0.32f, 0.12f, side - 0.32f}, 0.03f);
    plate.Tint(kCrimson).Cylinder({}, {0, 0.11f, 0}, side * 0.22f, side * 0.22f, 4);
    return SamplePalette().Apply(plate);
}

MeshBuilder Ground(Rect area, float cell, const std::function<float(Vector2)>& height) {
    // An empty std::function throws when called, hence the test before each use.
    return MeshBuilder()
        .HeightField(area, cell, [&](Vector2 xz) { return height ? height(xz) : 0; })
        .ProjectUvs(kGroundTile);
}

Canvas GrassTexture() {
    Canvas grass(kTextureSide, kTextureSide);
    // The last argument equals the scale of 4, which makes the noise repeat at the texture's
    // edges. Change the two together.
    grass.Paint([](Vector2 uv) { return Lerp(Rgb(0x69A84A), Rgb(0x8CC45A), FractalNoise(uv * 4.0f, 0, 4)); });
    // Blades and flowers keep clear of the edges.
    const auto spot = [](int i, int seed) {
        // Spots lie between 4 and 248 of 256 pixels. A blade adds at most 2 sideways and 5 in y,
        // so it is never cut at a seam.
        return Vector2(Hash(i, 0, seed), Hash(i, 1, seed)) * (kTextureSide - 12.0f) + 4.0f;
    };
    for (int i = 0; i < 260; ++i) {
        const Color color = i % 2 ? Rgb(0x548F3E, 0.55f) : Rgb(0xA9D96E, 0.55f);
        grass.Line(spot(i, 1), spot(i, 1) + Vector2(4 * Hash(i) - 2, 5), 1.4f, color);
    }
    for (int i = 0; i < 7; ++i) grass.Disc(spot(i, 2), 2.2f, i % 2 ? kIvory : kGold);
    return grass;
}

Canvas PavingTexture() {
    constexpr int kRows = 4;
    constexpr float kSlab = kTextureSide / kRows, kJoint = 3;
    Canvas paving(kTextureSide, kTextureSide, Rgb(0x8A8172));
    for (int row = 0; row < kRows; ++row) {
        for (int i = 0; i <= kRows; ++i) {
            // Odd rows start half a slab to the left, at -32 pixels, so a fifth slab is needed to
            // fill them up to 256. In even rows that fifth one falls outside the picture.
            const Vector2 corner = Vector2(i - 0.5f * (row % 2), row) * kSlab + kJoint / 2;
            // The fifth slab takes the colour of the first, since in odd rows they are two halves
            // of one slab across the seam.
            const Color color = Lerp(Rgb(0xB9AE98), Rgb(0xD3C9B2), Hash(i % kRows, row));
            paving.RoundedRect({corner.x, corner.y, kSlab - kJoint, kSlab - kJoint}, 8, color);
        }
    }
    return paving.Paint([](Vector2 uv) { return Rgb(0x6F6A5C, 0.3f * FractalNoise(uv * 8.0f, 5, 8)); });
}

}  // namespace vyr::art
