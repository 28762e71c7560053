/*
 * Builds the hero as three separate meshes on one skeleton, and poses it for three clips. HeroBone
 * holds the index of each bone, which the meshes bind to and the poses are addressed by. Left and
 * right come from one piece of code that loops over kSides, with x as the mirroring factor. Attack
 * does not start from the rest pose but from the first moment of Idle.
 */
#include "tools/sample_art/actors.h"
#include "tools/sample_art/colors.h"

namespace vyr::art {
namespace {

// Must keep the order of the list in Skeleton, where these values also name the parents. Each
// parent stands before its children.
enum HeroBone {
    kPelvis,
    kSpine,
    kHead,
    kCape,
    kArmL,
    kForearmL,
    kThighL,
    kCalfL,
    kArmR,
    kForearmR,
    kThighR,
    kCalfR,
    kProp
};

/// One half of the body.
struct Side {
    /// -1 is its left.
    float x;
    HeroBone arm, forearm, thigh, calf;
};
constexpr Side kSides[] = {{-1, kArmL, kForearmL, kThighL, kCalfL}, {1, kArmR, kForearmR, kThighR, kCalfR}};

// The right hand's place in the model. The prop bone, the hands and the sword all take it from
// here, so the hilt stays in the fist when it is moved.
const Vector3 kGrip{0.35f, 0.7f, 0.02f};

std::vector<Bone> Skeleton() {
    return {{"Bip_Pelvis", -1, {0, 0.68f, 0}},
            {"Bip_Spine", kPelvis, {0, 0.78f, 0}},
            {"Bip_Head", kSpine, {0, 1.22f, 0}},
            {"Bip_Cape", kSpine, {0, 1.17f, -0.18f}},
            {"Bip_L_UpperArm", kSpine, {-0.3f, 1.12f, 0}},
            {"Bip_L_Forearm", kArmL, {-0.34f, 0.92f, 0}},
            {"Bip_L_Thigh", kPelvis, {-0.12f, 0.64f, 0}},
            {"Bip_L_Calf", kThighL, {-0.12f, 0.36f, 0}},
            {"Bip_R_UpperArm", kSpine, {0.3f, 1.12f, 0}},
            {"Bip_R_Forearm", kArmR, {0.34f, 0.92f, 0}},
            {"Bip_R_Thigh", kPelvis, {0.12f, 0.64f, 0}},
            {"Bip_R_Calf", kThighR, {0.12f, 0.36f, 0}},
            {"Bip_Prop1", kForearmR, kGrip}};
}

/// It hangs from the shoulders and follows its own bone more and more towards the hem.
MeshBuilder Cape() {
    constexpr int kColumns = 4, kRows = 3;
    MeshBuilder cape;
    // Two sheets in the same place. Flipping the columns turns the second one's faces the other
    // way, so the cape has both an outside and a lining.
    for (const float face : {-1.0f, 1.0f}) {
        cape.Tint(kCrimson).Bone(kSpine).Sheet(kColumns, kRows, [&](int column, int row) {
            // Row 0 is the hem, where down is 1 and the height 1.2 - 0.72 = 0.48; the last row is
            // at the shoulders, at 1.2. The fold is scaled by down too, so the cloth is smooth at
            // the top and deepest in folds at the hem.
            const float down = 1 - static_cast<float>(row) / kRows, across = (2.0f * column / kColumns - 1) * face;
            const float fold = column % 2 ? 0.05f : 0;
            return Vector3(across * (0.19f + 0.13f * down), 1.2f - 0.72f * down, -0.18f - (0.09f + fold) * down);
        });
    }
    return cape.Edit([](MeshBuilder::Vertex& vertex, Vector3) {
        vertex.other_bone = kCape;
        // The share of the cape bone is 0.125 at the shoulders, at a height of 1.2, and 0.725 at
        // 0.72; the spine keeps the rest.
        vertex.other_weight = InverseLerp(1.3f, 0.5f, vertex.position.y);
    });
}

MeshBuilder Body() {
    // The cape is weighted before anything else joins the builder, so its second bone does not
    // spread to the solids of the body.
    MeshBuilder body = Cape();
    body.Bone(kPelvis).Tint(kCloth).Cylinder({0, 0.55f, 0}, {0, 0.76f, 0}, 0.27f, 0.21f);
    body.Tint(kLeather).Cylinder({0, 0.73f, 0}, {0, 0.81f, 0}, 0.235f, 0.235f);
    body.Tint(kGold).RoundedBox({0, 0.77f, 0.22f}, {0.11f, 0.1f, 0.05f}, 0.015f);
    body.Bone(kSpine).Tint(kCloth).RoundedBox({0, 0.98f, 0}, {0.47f, 0.44f, 0.33f}, 0.07f);
    body.Tint(kGold).Ball({0, 1, 0.16f}, {0.06f, 0.08f, 0.03f}, 4);
    body.Tint(kCrimson).Cylinder({0, 1.16f, 0}, {0, 1.26f, 0}, 0.21f, 0.17f);
    body.Bone(kHead).Tint(kSkin).RoundedBox({0, 1.47f, 0.01f}, {0.5f, 0.46f, 0.46f}, 0.1f);
    body.Tint(kPink).Box({0, 1.36f, 0.24f}, {0.07f, 0.018f, 0.01f});
    for (const auto& [x, arm, forearm, thigh, calf] : kSides) {
        body.Bone(kHead).Tint(kInk).Box({0.1f * x, 1.46f, 0.24f}, {0.055f, 0.1f, 0.01f});
        // The offset of -0.01 is not multiplied by x, so the glints sit on the same side of both
        // eyes, as from one light.
        body.Tint(kIvory).Box({0.1f * x - 0.01f, 1.485f, 0.246f}, {0.02f, 0.028f, 0.01f});
        body.Bone(arm).Tint(kSteel).Ball({0.3f * x, 1.13f, 0}, {0.13f, 0.1f, 0.13f});
        body.Tint(kCloth).Cylinder({0.34f * x, 0.9f, 0}, {0.3f * x, 1.12f, 0}, 0.07f, 0.08f, 6);
        body.Bone(forearm).Tint(kLeather).Cylinder({0.35f * x, 0.75f, 0}, {0.34f * x, 0.94f, 0}, 0.07f, 0.085f, 6);
        body.Tint(kSkin).Ball(kGrip * Vector3(x, 1, 1), Vector3(0.085f), 6);
        body.Bone(thigh).Tint(kIron).Cylinder({0.12f * x, 0.33f, 0}, {0.12f * x, 0.64f, 0}, 0.085f, 0.1f, 6);
        body.Bone(calf).Tint(kLeather).Cylinder({0.12f * x, 0.08f, 0}, {0.12f * x, 0.37f, 0}, 0.085f, 0.105f, 6);
        // Still bound to the calf and in its leather. Half the height is 0.065, the same as the
        // centre, which puts the sole at 0.
        body.RoundedBox({0.12f * x, 0.065f, 0.045f}, {0.18f, 0.13f, 0.29f}, 0.04f);
    }
    return body;
}

MeshBuilder Hair() {
    MeshBuilder hair;
    hair.Bone(kHead).Tint(kHair).RoundedBox({0, 1.67f, -0.01f}, {0.56f, 0.22f, 0.54f}, 0.09f);
    hair.RoundedBox({0, 1.5f, -0.13f}, {0.56f, 0.36f, 0.3f}, 0.08f);
    for (const float x : {-0.17f, -0.02f, 0.14f}) {
        hair.Cone({x, 1.68f, 0.2f}, {x + 0.05f, 1.52f, 0.27f}, 0.09f, 4);
        hair.Cone({x, 1.72f, 0.02f}, {x * 1.7f, 1.9f - std::abs(x) * 0.3f, -0.14f}, 0.13f, 5);
    }
    return hair;
}

MeshBuilder Sword() {
    MeshBuilder blade;
    blade.Bone(kProp).Tint(kSteel).Cylinder({0, 0, 0.14f}, {0, 0, 0.9f}, 0.07f, 0.08f, 4);
    blade.Cone({0, 0, 0.9f}, {0, 0, 1.1f}, 0.08f, 4);
    MeshBuilder sword;
    // The blade has a builder of its own so that the flattening to 0.35 in X leaves the hilt,
    // guard and pommel round. The sword is made about the origin and moved to the grip as a whole
    // at the end.
    sword.Append(blade, Compose({}, {}, {0.35f, 1, 1}));
    sword.Bone(kProp).Tint(kLeather).Cylinder({0, 0, -0.13f}, {0, 0, 0.12f}, 0.03f, 0.03f, 6);
    sword.Tint(kGold).RoundedBox({0, 0, 0.13f}, {0.07f, 0.3f, 0.06f}, 0.02f).Ball({0, 0, -0.14f}, Vector3(0.05f), 6);
    return MeshBuilder().Append(sword, Placed(kGrip));
}

// A turn about X leans the trunk forwards, and swings what hangs down backwards.

void Idle(Pose& pose, float t) {
    const float breath = Sway(t);
    pose[kSpine].shift.y = 0.012f * breath;
    // The head trails the breath by 0.15 of a cycle and the cape by 0.3, so they seem to follow
    // the chest.
    pose[kHead].turn.x = 2 * Sway(t - 0.15f);
    pose[kCape].turn.x = 5 + 4 * Sway(t - 0.3f);
    for (const Side& side : kSides) {
        pose[side.arm].turn.z = side.x * (9 + 2 * breath);
        pose[side.forearm].turn.x = -25 - 3 * breath;
        pose[side.thigh].turn = {0, side.x * 10, side.x * 4};
    }
}

void Run(Pose& pose, float t) {
    // Two bobs per cycle, one for each step: the height goes from -0.03 at t = 0 to 0.05 at t =
    // 0.25.
    pose[kPelvis].shift.y = 0.01f - 0.04f * std::cos(4 * kPi * t);
    pose[kSpine].turn = {13, -10 * Sway(t), 0};
    pose[kHead].turn = {-9, 8 * Sway(t), 0};
    pose[kCape].turn.x = 42 + 10 * Sway(2 * t);
    for (const Side& side : kSides) {
        // The sign of x sets the legs against each other: at t = 0.25 the right thigh is at 35
        // degrees and the left at -55. The arms subtract the same sway, so each swings against the
        // leg on its side.
        pose[side.thigh].turn.x = -10 + 45 * side.x * Sway(t);
        // Stays between 4 and 80 degrees, so the knee never bends forwards.
        pose[side.calf].turn.x = 42 + 38 * side.x * Sway(t - 0.2f);
        pose[side.arm].turn = {10 - 38 * side.x * Sway(t), 0, side.x * 12};
        pose[side.forearm].turn.x = -60;
    }
}

/// Winds up, cuts down across the front, and recovers.
void Attack(Pose& pose, float t) {
    // Takes a value for the wound-up pose and one for the blow. The blow is reached at 0.52 and
    // held to 0.68 by two equal keys, and both ends are 0.
    const auto swing = [t](float raised, float struck) {
        return Through(t, {{0, 0}, {0.3f, raised}, {0.52f, struck}, {0.68f, struck}, {1, 0}});
    };
    // Has to come first, because it assigns the turns that the lines with += build on. The right
    // forearm, for one, starts from -25 degrees, folds to -35 for the wind-up and opens to -10 in
    // the blow.
    Idle(pose, 0);
    pose[kPelvis].shift = {0, swing(0, -0.07f), swing(-0.05f, 0.15f)};
    pose[kSpine].turn = {swing(-10, 20), swing(35, -40), 0};
    pose[kHead].turn = {swing(5, -12), swing(-25, 28), 0};
    pose[kCape].turn.x += swing(5, 30);
    pose[kArmR].turn += Vector3(swing(-150, -55), 0, swing(-25, 0));
    pose[kForearmR].turn.x += swing(-10, 15);
    pose[kProp].turn.x = swing(20, 65);
    pose[kArmL].turn += Vector3(swing(-35, 30), 0, swing(-10, -20));
    pose[kThighR].turn.x = swing(10, -42);
    pose[kCalfR].turn.x = swing(0, 38);
    pose[kThighL].turn.x = swing(-10, 22);
}

}  // namespace

Model Hero() {
    return {.parts = {{"body", Body()}, {"hair", Hair()}, {"weapon", Sword()}},
            .bones = Skeleton(),
            .clips = {{"idle", 2.4f, Idle}, {"run", 0.6f, Run}, {"attack", 0.7f, Attack}}};
}

}  // namespace vyr::art
