// The sample's two scenes, the kit that they are built from, and the objects that they place.

#include "platform/base/format.h"
#include "tools/sample_art/colors.h"
#include "tools/sample_art/map_maker.h"

namespace vyr::art {
namespace {

constexpr float kDoorWidth = 3;
// The lift's floor collider in AddPlacedObjects repeats this side as a plain 3 and must follow it.
constexpr float kLiftSide = 3;
// The lift's end point is tied to this: it stands at 0.08 and rises 2.96, which meets the
// terrace's floor at 3 + 0.04.
constexpr float kTerraceHeight = 3;
constexpr Color kFirelight = Rgb(0xF0A860, 0.9f);
constexpr Color kMagicLight = Rgb(0x78C8F0, 0.8f);
/// White, as an alpha image: wholly opaque.
constexpr Color kOpaque = Rgb(0xFFFFFF);

MeshBuilder House() {
    MeshBuilder house;
    house.Tint(kDarkStone).RoundedBox({0, 0.2f, 0}, {4.4f, 0.5f, 4.4f}, 0.06f);
    house.Tint(kIvory).Box({0, 1.5f, 0}, {4.1f, 2.4f, 4.1f});
    // One wall's post, beam and window, repeated at quarter turns for the four sides. The window
    // sits right of the middle, which leaves room for the door.
    MeshBuilder side;
    side.Tint(kLeather).Box({2, 1.5f, -2}, {0.28f, 2.4f, 0.28f}).Box({0, 2.55f, -2.03f}, {4.2f, 0.22f, 0.2f});
    // The pane stands 0.03 in front of its frame, so that the two surfaces do not flicker into
    // each other.
    side.Box({1.05f, 1.6f, -2.05f}, {0.95f, 0.95f, 0.1f}).Tint(kMagic).Box({1.05f, 1.6f, -2.07f}, {0.7f, 0.7f, 0.12f});
    for (const float angle : {0.0f, 90.0f, 180.0f, 270.0f}) house.Append(side, Placed({}, {0, angle, 0}));
    // Added after the four sides, so only the -Z side has a door.
    house.Append(MeshBuilder().Tint(kWood).RoundedBox({-0.7f, 1.25f, -2.06f}, {1.1f, 1.7f, 0.16f}, 0.04f));
    // A cone with four sides makes a pyramid. The turn of 45 degrees sets its edges along the
    // walls; half its side is then 3.6 * cos 45, about 2.55, so the eaves stand half a unit out
    // from walls at 2.05.
    house.Append(MeshBuilder().Tint(kCrimson).Cone({0, 2.6f, 0}, {0, 4.9f, 0}, 3.6f, 4), Placed({}, {0, 45, 0}));
    house.Tint(kStone).RoundedBox({1.1f, 4.1f, 0.6f}, {0.6f, 1.6f, 0.6f}, 0.05f);
    return SamplePalette().Apply(house);
}

MeshBuilder Hearth() {
    MeshBuilder hearth;
    // Ten steps, each with a stone in the ring and a log that leans from 0.6 out on the ground to
    // 0.1 out at a height of 0.45.
    for (float angle = 0; angle < 360; angle += 36) {
        const Vector3 out = AngleAxis(angle, kUp) * kForward;
        hearth.Tint(kDarkStone).Ball(out * 0.85f + kUp * 0.1f, {0.26f, 0.2f, 0.26f}, 5);
        hearth.Tint(kLeather).Cylinder(out * 0.6f, out * 0.1f + kUp * 0.45f, 0.09f, 0.07f, 5);
    }
    return SamplePalette().Apply(hearth);
}

MeshBuilder Pillar() {
    MeshBuilder pillar;
    pillar.Tint(kStone).Cylinder({}, {0, 2.8f, 0}, 0.42f, 0.36f);
    // The foot spans 0 to 0.36, and the cap 2.72 to 3.08, so the shaft's end at 2.8 is hidden
    // inside the cap.
    for (const float y : {0.18f, 2.9f}) pillar.Tint(kDarkStone).RoundedBox({0, y, 0}, {1.1f, 0.36f, 1.1f}, 0.06f);
    return SamplePalette().Apply(pillar);
}

MeshBuilder Barrel() {
    MeshBuilder barrel;
    // Two tapered halves that share the radius 0.45 where they meet, which gives the belly. The
    // iron band lies 0.02 outside it.
    barrel.Tint(kWood).Cylinder({}, {0, 0.5f, 0}, 0.36f, 0.45f).Cylinder({0, 0.5f, 0}, {0, 1, 0}, 0.45f, 0.36f);
    barrel.Tint(kIron).Cylinder({0, 0.45f, 0}, {0, 0.55f, 0}, 0.47f, 0.47f);
    return SamplePalette().Apply(barrel);
}

// These names are what the scenes ask for: MapMaker puts "country/" before a model's name, and
// uses "grass", "paving" and "scenery" as materials. A name that is changed here must change there
// too.
void AddKit(Content& content) {
    const std::pair<std::string, MeshBuilder> models[] = {
        {"pine", PineTree(1)}, {"fir", PineTree(2)}, {"oak", LeafyTree(1)}, {"lime", LeafyTree(2)}, {"rock", Rock(1)},
        {"wall", Wall(4)},     {"house", House()},   {"hearth", Hearth()},  {"pillar", Pillar()}};
    const std::string folder = kKitFolder;
    for (const auto& [name, mesh] : models) content.Add(folder + name + ".mesh.glb", MeshFile(mesh));
    content.Add(folder + "scenery.png", SceneryTexture().Png());
    content.Add(folder + "grass.png", GrassTexture().Png());
    // A pair of JPEGs, which the client makes into a 16-bit texture and an alpha texture when it builds the scene.
    const Canvas paving = PavingTexture();
    content.Add(folder + "paving.jpg", paving.Jpeg());
    // Takes its size from the paving, so that the pair stays equal when that texture changes.
    content.Add(folder + "paving_a.jpg",
                Canvas(static_cast<int>(paving.Size().x), static_cast<int>(paving.Size().y), kOpaque).Jpeg());
    content.Add(folder + "bundle.json", R"({"settings": {"grass": {"mipmaps": true}}})");
}

/// A template such as "gear/door", whose child "body" shows the mesh. `parts` are its further children.
void AddPlaced(Content& content, const std::string& name, const MeshBuilder& mesh, std::string_view parts = "[]") {
    // Must be a JSON array, because "body" is appended to it. The scripts in the scenes find these
    // children by name, such as "body" and "trigger".
    Json children = ParseJson(parts);
    children.push_back(ParseJson(R"({"name": "body", "components": [
        {"class": "MeshRenderer", "mesh": {"$asset": "shape"}, "materials": [{"$asset": "paint"}]}]})"));
    const std::string bundle = Format("map/model/{0}.abnd", name);
    // The part after the slash names the object's file, so `name` needs one: "gear/door" becomes
    // door.object.json in map/model/gear/door.abnd.
    content.AddToBundle(bundle, Split(name, '/')[1] + ".object.json", WriteJson({{"children", children}}, 2));
    // The mesh, the texture and the material are found as "shape", "palette" and "paint", the
    // names of these files without their endings. Each bundle carries its own copies and needs
    // nothing from the kit.
    content.AddToBundle(bundle, "shape.mesh.glb", MeshFile(mesh));
    content.AddToBundle(bundle, "palette.png", SceneryTexture().Png());
    content.AddToBundle(bundle, "paint.material.json",
                        R"({"shader": "S5/Scene/Unlit/Texture", "properties": {"_MainTex": {"$asset": "palette"}}})");
}

void AddPlacedObjects(Content& content) {
    AddPlaced(content, "gear/door", DoorLeaf(kDoorWidth, 2.2f), R"([{"name": "trigger", "components": [
        {"class": "BoxCollider", "isTrigger": true, "center": [0, 1, 0], "size": [4, 2, 7]}]}])");
    // The floor's collider is 0.4 thick with its middle at -0.2, so its top lies at the lift's own
    // height of 0.
    AddPlaced(content, "gear/lift", LiftPlatform(kLiftSide), R"([
        {"name": "floor", "layer": "Terrain", "components": [
            {"class": "BoxCollider", "center": [0, -0.2, 0], "size": [3, 0.4, 3]}]},
        {"name": "trigger", "components": [
            {"class": "BoxCollider", "isTrigger": true, "center": [0, 1, 0], "size": [1.6, 2, 0.6]}]}])");
    AddPlaced(content, "gear/plate", PressurePlate(1.4f));
    AddPlaced(content, "prop/barrel", Barrel());
}

/// A round place, a little above the paths that meet in it.
MeshBuilder Plaza(Vector2 at, float radius) {
    // The rim slopes from 0.4 beyond `radius`, below the ground, up to the top at 0.04. That is
    // above the paths' 0.02, so the surfaces do not flicker where they cross, and plates are
    // placed at the same 0.04.
    return MeshBuilder().Cylinder({at.x, -0.1f, at.y}, {at.x, 0.04f, at.y}, radius + 0.4f, radius, 28);
}

MeshBuilder Floor(Rect area, float height = 0.02f) {
    return Ground(area, 8, [=](Vector2) { return height; });
}

void Campfire(MapMaker& map, Vector2 at, float reach) {
    map.Prop("hearth", at, 1, 0.3f);
    map.Effect("campfire", {at.x, 0.05f, at.y}, kFirelight, reach);
}

// Barrels are objects of their own and not part of the scenery, so they go through Place and paint
// no shadow. Place does not touch the mask, hence the mark, one unit square.
void Barrels(MapMaker& map, std::initializer_list<Vector2> places) {
    for (const Vector2& at : places) {
        map.Place({{"template", "prop/barrel"}, {"position", {at.x, 0, at.y}}});
        map.Mark({at.x - 0.5f, at.y - 0.5f, 1, 1}, '#');
    }
}

MapMaker VillageGreen() {
    MapMaker map("1001", {.sunlight = Rgb(0x868274), .shade = Rgb(0x4C5866), .sky = Rgb(0xB4D8EE)});
    // Marked before the fire and the barrels, whose '#' then replaces the 'S' in the cells that
    // they block.
    map.Mark({18, 14, 12, 12}, 'S');
    // The side paths end at 22.5 and begin at 25.5, the edges of the main path, so that no two of
    // them overlap at the same height.
    map.Pave(Plaza({24, 20}, 5.5f)
                 .Append(Floor({22.5f, 3, 3, 38}))
                 .Append(Floor({13, 19, 9.5f, 2}))
                 .Append(Floor({25.5f, 19, 9.5f, 2})));
    Campfire(map, {24, 20}, 5);
    map.House({11, 20}, 270);
    map.House({37, 20}, 90);
    map.House({16, 28}, 0);
    map.House({32, 28}, 0);
    Barrels(map, {{19.25f, 26.25f}, {28.75f, 26.75f}, {34, 17}});

    // A walled garden behind a sliding door, with the plate that leads on.
    map.Wall({14, 33.25f}, {22.5f, 33.25f});
    map.Wall({25.5f, 33.25f}, {34, 33.25f});
    for (const float x : {14.25f, 33.75f}) map.Wall({x, 33.6f}, {x, 45});
    // The door slides 2.9 along X, almost its whole width of 3, and so ends up beside the wall.
    map.Place(ParseJson(R"({"template": "gear/door", "position": [24, 0, 33.25], "scripts": [
        {"class": "SlidingDoorGroupGear"},
        {"class": "SlidingDoor", "on": "body", "target": {"point": [2.9, 0, 0]},
         "door_start_pos": {"cell": [-1.75, 0, 0]}, "door_end_pos": {"cell": [1.75, 0, 0]}},
        {"class": "SlidingDoorGear", "on": "trigger"}]})"));
    map.Pave(Plaza({24, 41}, 2.6f));
    map.Place({{"template", "gear/plate"}, {"position", {24, 0.04f, 41}}});
    map.Effect("beacon", {24, 0.2f, 41}, kMagicLight, 4);
    for (const float x : {20.5f, 27.5f}) map.Prop("pillar", {x, 42}, 0.6f, 3);

    // The first place is spelled as a Vector2 so that the type of the list is known; the others
    // can then be bare pairs.
    for (const Vector2& at : {Vector2(17, 14), {31.5f, 15}, {8, 28}, {41, 29}, {17.5f, 38}, {30.5f, 38}, {7, 12}}) {
        map.Prop(at.x < 24 ? "oak" : "lime", at, 0.4f, 4, 1.15f);
    }
    for (const Vector2& at : {Vector2(19, 8), {29, 10}, {39, 9}, {10, 36}, {39, 38}}) map.Prop("rock", at, 0.8f, 0.9f);
    // "oak" is listed twice of five, which makes it the most frequent tree.
    map.Forest({"oak", "pine", "lime", "fir", "oak"});
    // Each flight ends where the scripts' camera hangs behind the hero.
    map.Flight("intro", {{{36, 12, 30}, {34, -48, 0}}, {{34, 11, 14}, {30, -35, 0}}, {{24, 9, 5}, {37, 0, 0}}});
    return map;
}

MapMaker DuskRuins() {
    MapMaker map("1002", {.sunlight = Rgb(0x6C5862), .shade = Rgb(0x363854), .sky = Rgb(0x6A5A8C)});
    map.Pave(Plaza({24, 20}, 6.5f).Append(Floor({22.5f, 8, 3, 21})).Append(Plaza({24, 7}, 2.6f)));
    map.Place({{"template", "gear/plate"}, {"position", {24, 0.04f, 7}}});
    map.Effect("beacon", {24, 0.2f, 7}, kMagicLight, 5);
    // Six pillars, from 30 to 330 degrees, just outside the plaza's rim at 6.9. Starting at 30
    // leaves 0 and 180 free, where the path runs through: the nearest pillars stand 3.6 to either
    // side of it.
    for (float angle = 30; angle < 360; angle += 60) {
        const Vector3 out = AngleAxis(angle, kUp) * kForward * 7.2f;
        map.Prop("pillar", {24 + out.x, 20 + out.z}, 0.6f, 3);
    }
    for (const float x : {17.0f, 31.0f}) Campfire(map, {x, 28}, 8);
    Campfire(map, {12, 14}, 8);
    map.Wall({8, 18}, {14, 18}, 1.8f);
    map.Wall({8.25f, 11}, {8.25f, 17.6f}, 1.8f);
    map.Wall({35, 24}, {41, 24}, 1.8f);
    Barrels(map, {{9.5f, 16.5f}, {10.5f, 17}});

    // A terrace that only the lift leads to. Its south edge opens at the bottom, and its north edge at the top.
    for (const float z : {32.4f, 41.6f}) map.Wall({17, z}, {31, z}, kTerraceHeight);
    for (const float x : {17.4f, 30.6f}) map.Wall({x, 32.8f}, {x, 41.2f}, kTerraceHeight);
    // Takes no shadows, since the light map is addressed by X and Z alone: the terrace would show
    // the shadows that its walls cast on the ground beneath it.
    map.Pave(Floor({17.2f, 32, 13.6f, 9.8f}, kTerraceHeight + 0.04f), false);
    // The order matters. This blocks a strip 3 wide before the wall, and the next mark opens the
    // middle 2 through strip and wall alike, so half a unit stays blocked on each side.
    map.Mark({22.5f, 31.5f, 3, 0.5f}, '#');  // An edge that opens also frees its corners.
    map.Mark({23, 31.5f, 2, 2}, '.');
    // The lift is 3 wide around Z = 30.5, so its north edge touches the terrace's floor at 32.
    map.Place(ParseJson(R"({"template": "gear/lift", "position": [24, 0.08, 30.5], "scripts": [
        {"class": "MobilePlatformBaseOnAvatar", "startPoint": [0, 0, 0], "endPoint": [0, 2.96, 0],
         "blockPoint1": {"cell": [-1.25, 0, -1.25]}, "blockPoint2": {"cell": [1.25, 0, -1.25]},
         "blockPoint3": {"cell": [1.25, 0, 1.25]}, "blockPoint4": {"cell": [-1.25, 0, 1.25]},
         "is_open_line_1": 0, "is_open_line_2": 2, "is_open_line_3": 1, "is_open_line_4": 2},
        {"class": "MobilePlatformGear", "on": "trigger"}]})"));
    map.Effect("fireflies", {24, kTerraceHeight, 37}, kMagicLight, 8);
    map.Effect("fireflies", {37, 0, 15}, Faded(kMagicLight, 0.4f), 7);

    for (const Vector2& at : {Vector2(11, 29), {37, 31}, {40, 12}, {9, 36}, {38, 39}, {14, 7}}) {
        map.Prop("fir", at, 0.4f, 4, 1.3f);
    }
    for (const Vector2& at : {Vector2(33, 9), {17, 11}, {42, 20}, {6, 23}, {34, 17}})
        map.Prop("rock", at, 0.8f, 0.9f, 1.2f);
    map.Forest({"pine", "fir"});
    map.Flight("intro", {{{15, 11, 27}, {30, 42, 0}}, {{15, 11, 12}, {28, 30, 0}}, {{24, 9, 1.5f}, {37, 0, 0}}});
    return map;
}

const Recipe kMaps("maps", [](Content& content) {
    AddKit(content);
    AddPlacedObjects(content);
    // Each scene lives only until its files are handed over, and shares nothing with the other but
    // the kit's folder.
    VillageGreen().Write(content);
    DuskRuins().Write(content);
});

}  // namespace
}  // namespace vyr::art
