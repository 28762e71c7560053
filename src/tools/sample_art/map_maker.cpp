/*
 * Builds one scene in memory and writes it as a folder of files. The calls that place things add
 * entries to the map's JSON and, where it matters, block cells of the walk mask and paint shadows
 * into the ground's light map, all from the same coordinates. Marks overwrite each other, so the
 * order of calls decides what a cell ends up as. The light of effects is only collected, and Write
 * paints it over the finished shadows before it hands the files over. Write adds to the same JSON
 * and light maps, so it is meant to be called once, at the end.
 */
#include "tools/sample_art/map_maker.h"

#include <algorithm>

#include "platform/base/format.h"
#include "tools/art/model.h"
#include "tools/art/noise.h"

namespace vyr::art {
namespace {

// A cell is half a unit wide, which makes 96 cells a side.
constexpr int kCells = 2 * static_cast<int>(MapMaker::kSide);
/// The hills reach this far beyond the level land; the light maps cover them too.
constexpr float kMargin = 20;
// 48 + 2 * 20 = 88 units, so the light maps have about 5.8 pixels to the unit.
constexpr float kSpan = MapMaker::kSide + 2 * kMargin;
constexpr int kLightMapSide = 512;
constexpr float kPixelsPerUnit = kLightMapSide / kSpan;
constexpr float kGroundTile = 4;
/// The band at the level land's edge that is not walked on.
constexpr float kVerge = 3;
/// How far a shadow falls for each unit of height, to agree with the light that is painted on the models.
const Vector2 kShadowSlant{0.55f, -0.3f};

// Takes -20 to 0 and 68 to 1, so the middle of the land, 24, falls on 0.5. ToPixels is the same
// mapping in pixels, where 24 becomes 256; the two must agree, or models would take their light
// from the wrong place.
Vector2 ToLightMap(Vector2 at) {
    return (at + kMargin) / kSpan;
}

Vector2 ToPixels(Vector2 at) {
    return (at + kMargin) * kPixelsPerUnit;
}

/// Negative on the level land.
float BeyondEdge(Vector2 at) {
    // The larger of the two distances counts, so lines of equal distance are squares: {50, 24}
    // lies 2 beyond the edge, and {58, 58} lies 10.
    const Vector2 off = glm::abs(at - MapMaker::kSide / 2);
    return std::max(off.x, off.y) - MapMaker::kSide / 2;
}

float HeightAt(Vector2 at) {
    // Low in the south, where the camera hangs.
    const float peak = (2 + 7 * FractalNoise(at / 14.0f, 3)) * Lerp(0.25f, 1.0f, at.y / 12);
    // Exactly 0 on the level land, and at full height from 14 units beyond it. Stand asks the same
    // function, so that models rest on the slopes.
    return peak * SmoothStep(0, 14, BeyondEdge(at));
}

Json Numbers(Color color) {
    return {color.r, color.g, color.b, 1};
}

Canvas Sunlit(const MapMaker::Weather& weather) {
    return Canvas(kLightMapSide, kLightMapSide).Paint([&](Vector2 uv) {
        const float clouds = SmoothStep(0.45f, 0.8f, FractalNoise(uv * 7.0f, 9, 0, 3));
        return Lerp(weather.sunlight, weather.shade, 0.4f * clouds);
    });
}

}  // namespace

Bytes MeshFile(const MeshBuilder& mesh) {
    return Model{.parts = {{"mesh", mesh}}}.ToGlb();
}

// The mask begins wholly blocked, and only the land inside the verge, from 3 to 45, is opened. The
// open light copies the finished ground light, clouds included, so the header must go on declaring
// `mGroundLight` first.
MapMaker::MapMaker(std::string id, Weather weather)
    : mId(std::move(id)),
      mWeather(weather),
      mMask(kCells, std::string(kCells, '#')),
      mGroundLight(Sunlit(weather)),
      mOpenLight(mGroundLight) {
    Mark({kVerge, kVerge, kSide - 2 * kVerge, kSide - 2 * kVerge}, '.');
    AddGround("grass", Ground({-kMargin, -kMargin, kSpan, kSpan}, 2, HeightAt), true);
}

void MapMaker::AddGround(const std::string& material, const MeshBuilder& mesh, bool takes_shadows) {
    // The scene's id and the count of meshes so far keep names apart in the kit's folder, which
    // the scenes share. The name must be made before the mesh is added, as that changes the count.
    const std::string name = Format("{0}{1}_{2}", material, mId, mMeshes.size());
    mMeshes.emplace_back(name + ".mesh.glb", MeshFile(mesh));
    // The texture's coordinates are the place in tiles, and serve the light map too.
    mGroups["ground"].push_back(
        {{"model", "country/" + name},
         {"material", material},
         {"ground", true},
         {"lightmap", {kGroundTile / kSpan, kGroundTile / kSpan, kMargin / kSpan, kMargin / kSpan}},
         {"lightmapIndex", takes_shadows ? 0 : 1}});
}

// Leaves the mask as it is: paving alone does not open blocked cells.
void MapMaker::Pave(MeshBuilder mesh, bool takes_shadows) {
    AddGround("paving", mesh.ProjectUvs(kGroundTile), takes_shadows);
}

void MapMaker::Stand(const std::string& group, const std::string& model, Vector2 at, float angle, Vector3 scale) {
    const Vector2 light = ToLightMap(at);
    mGroups[group].push_back({{"model", "country/" + model},
                              {"position", {at.x, HeightAt(at), at.y}},
                              {"rotation", {0, angle, 0}},
                              {"scale", {scale.x, scale.y, scale.z}},
                              {"lightmap", {0, 0, light.x, light.y}},
                              {"lightmapIndex", 1}});
}

void MapMaker::Prop(const std::string& model, Vector2 at, float radius, float height, float scale) {
    // Turned only a little, since the light is painted on.
    Stand("props", model, at, 60 * Noise(at * 7.3f) - 30, Vector3(scale));
    // The extra quarter of a unit is half a cell, as cells are judged by their middles.
    MarkWhere('#', [&](Vector2 cell) { return Distance(cell, at) < radius * scale + 0.25f; });
    // Tall things get a crown of a third of their height even if their trunk is thin. An oak with
    // radius 0.4, height 4 and scale 1.15 blocks 0.71 units, but has a crown of about 1.5, whose
    // shadow falls about 1.5 east and 0.8 south.
    const float crown = std::max(radius, 0.33f * height) * scale;
    const Vector2 top = at + kShadowSlant * (0.6f * height * scale);
    mGroundLight.Glow(ToPixels(at), 1.8f * crown * kPixelsPerUnit, Faded(mWeather.shade, 0.9f));
    // The three discs lie on top of each other, so the shadow is darkest in the middle and has a
    // stepped, softer edge.
    for (const float size : {1.15f, 1.0f, 0.85f}) {
        mGroundLight.Disc(ToPixels(top), size * crown * kPixelsPerUnit, Faded(mWeather.shade, 0.4f));
    }
}

// The blocked square and the shadow ignore `angle`, so they fit the house only at quarter turns.
void MapMaker::House(Vector2 at, float angle) {
    constexpr float kReach = 2.5f;
    Stand("houses", "house", at, angle, Vector3(1));
    Mark({at.x - kReach, at.y - kReach, 2 * kReach, 2 * kReach}, '#');
    for (const float z : {-1.4f, 0.0f, 1.4f}) Shadow(at + Vector2(-1.4f, z), at + Vector2(1.4f, z), 1.8f, 3.4f);
}

void MapMaker::Wall(Vector2 from, Vector2 to, float height) {
    constexpr float kPiece = 4, kPieceHeight = 2.4f, kReach = 0.5f;
    // Whole pieces are stretched to fill the length exactly: 8.5 units take 2 pieces, each 4.25
    // long. Even a very short wall gets one.
    const float length = Distance(from, to), pieces = std::max(1.0f, std::round(length / kPiece));
    for (float i = 0.5f; i < pieces; ++i) {
        Stand("walls", "wall", Lerp(from, to, i / pieces), from.x == to.x ? 90 : 0,
              {length / pieces / kPiece, height / kPieceHeight, 1});
    }
    // Widens the blocked strip to the sides but not past its ends, so that a doorway between two
    // walls stays open. Either end may come first, thanks to the minimum and the absolute size.
    const Vector2 across = from.x == to.x ? Vector2(kReach, 0) : Vector2(0, kReach);
    const Vector2 low = glm::min(from, to) - across, size = glm::abs(to - from) + 2.0f * across;
    Mark({low.x, low.y, size.x, size.y}, '#');
    Shadow(from, to, 0.9f, height);
}

void MapMaker::Shadow(Vector2 from, Vector2 to, float width, float height) {
    // Sweeps the line along the slant as it rises. A step moves it by about 0.19 units, far less
    // than the widths in use, so the strokes merge into one shape.
    for (float up = 0; up <= height; up += 0.3f) {
        const Vector2 shift = kShadowSlant * up;
        mGroundLight.Line(ToPixels(from + shift), ToPixels(to + shift), width * kPixelsPerUnit,
                          Faded(mWeather.shade, 0.35f));
    }
}

void MapMaker::Effect(const std::string& name, Vector3 at, Color light, float reach) {
    mMap["effects"].push_back({{"effect", name}, {"position", {at.x, at.y, at.z}}});
    mGlows.push_back({{at.x, at.z}, reach, light});
}

void MapMaker::Mark(Rect area, char zone) {
    MarkWhere(zone, [&](Vector2 cell) { return area.Contains(cell); });
}

void MapMaker::MarkWhere(char zone, const std::function<bool(Vector2)>& is_inside) {
    for (int z = 0; z < kCells; ++z) {
        for (int x = 0; x < kCells; ++x) {
            // Row and column count from 0 at the south-west corner, so cell 0 has its middle at
            // 0.25 and cell 95 at 47.75. What lies outside the mask is passed over, and a later
            // mark replaces an earlier one.
            if (is_inside((Vector2(x, z) + 0.5f) / 2.0f)) mMask[z][x] = zone;
        }
    }
}

void MapMaker::Forest(const std::vector<std::string>& models) {
    constexpr int kRows = 17;
    constexpr float kSpacing = 4.2f;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kRows; ++column) {
            const Vector2 chance{Hash(column, row, 1), Hash(column, row, 2)};
            // With hashes from 0 to 1, each thing stays within the middle 0.8 of its grid square,
            // so neighbours keep at least 0.84 units between them.
            const Vector2 at = kSide / 2 + (Vector2(column, row) - kRows / 2.0f + 0.1f + 0.8f * chance) * kSpacing;
            // Trees may stand up to 2 units inside the edge. The largest blocks 0.4 * 1.5 + 0.25 =
            // 0.85 units, so it stays within the verge of 3 and takes no open ground.
            if (BeyondEdge(at) < 1 - kVerge) continue;
            // Nothing tall stands between the camera and the land.
            if (at.y < kVerge) {
                if (at.y > -kVerge) Prop("rock", at, 0.8f, 0.9f, 0.7f + 0.7f * chance.x);
            } else {
                // Mixes the models without visible rows. The list must not be empty, as its size
                // is the divisor; a model that is listed twice comes up more often.
                Prop(models[(row * 7 + column * 3 + row * column) % models.size()], at, 0.4f, 4, 1 + 0.5f * chance.y);
            }
        }
    }
}

void MapMaker::Flight(const std::string& name, const std::vector<std::pair<Vector3, Vector3>>& poses) {
    Json path = {{"name", name}, {"orientationMode", "custom"}, {"speed", 9}};
    for (const auto& [at, angles] : poses) {
        // Read before the point is added, so that a turn and its point share one index, from 0.
        const size_t index = path["points"].size();
        path["orientations"].push_back({{"at", index}, {"value", {angles.x, angles.y, angles.z}}});
        path["points"].push_back({at.x, at.y, at.z});
    }
    mFlights.push_back(std::move(path));
}

void MapMaker::Write(Content& content) {
    for (const auto& [group, children] : mGroups.items()) {
        mMap["models"].push_back({{"group", group}, {"material", "scenery"}, {"children", children}});
    }
    Json sun = {{"name", "Sun"}, {"rotation", {58, 114, 0}}};
    sun["components"].push_back({{"class", "Light"}, {"color", Numbers(mWeather.sunlight)}});
    sun["components"].push_back({{"class", "SceneAtmosphere"},
                                 {"ambientLight", Numbers(mWeather.shade * 2)},
                                 {"skyColor", Numbers(mWeather.sky)},
                                 {"fogStartDistance", 24},
                                 {"fogEndDistance", 85}});
    mMap["objects"].push_back(sun);
    // Done here rather than in Effect, so that no shadow painted later can darken the light. Both
    // maps get it, which lights the ground and what stands on it alike.
    for (const Glow& glow : mGlows) {
        for (Canvas* light : {&mGroundLight, &mOpenLight}) {
            light->Glow(ToPixels(glow.at), glow.reach * kPixelsPerUnit, glow.color);
        }
    }

    const std::string folder = Format("assetbundle/android/map/{0}.map/", mId);
    content.Add(folder + "map.json", WriteJson(mMap, 2));
    // Written from the last row to the first, so that north is at the top of the drawing.
    content.Add(folder + "walk.mask.txt", Join(std::vector(mMask.rbegin(), mMask.rend()), "\n"));
    content.Add(folder + "camera.paths.json", WriteJson(mFlights, 2));
    content.Add(folder + "lightmap.png", mGroundLight.Png());
    content.Add(folder + "lightmap1.png", mOpenLight.Png());
    for (const auto& [name, file] : mMeshes) content.Add(kKitFolder + name, file);
}

}  // namespace vyr::art
