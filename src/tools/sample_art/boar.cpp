/*
 * Builds the boar from simple solids, each bound to one bone, and moves those bones with one
 * function per clip. BoarBone ties it together: its values are the places of the bones in
 * Skeleton, the parents named there, the bones that Body binds to and the indices into a pose. A
 * change to the order of the bones therefore has to be made in the enum and in Skeleton alike.
 */
#include "tools/sample_art/actors.h"
#include "tools/sample_art/colors.h"

namespace vyr::art {
namespace {

// The legs have no names of their own: leg i is bone kFirstLeg + i, so kLegs must follow directly
// after the three named bones.
enum BoarBone { kTrunk, kHead, kTail, kFirstLeg };

// Forelegs come first, left before right. Gallop's lags and the leg < 2 test in KeelOver rely on
// this order.
const Bone kLegs[] = {{"Bip_L_Foreleg", kTrunk, {-0.21f, 0.42f, 0.28f}},
                      {"Bip_R_Foreleg", kTrunk, {0.21f, 0.42f, 0.28f}},
                      {"Bip_L_Hindleg", kTrunk, {-0.21f, 0.42f, -0.38f}},
                      {"Bip_R_Hindleg", kTrunk, {0.21f, 0.42f, -0.38f}}};

std::vector<Bone> Skeleton() {
    std::vector<Bone> bones{{"Bip_Spine", -1, {0, 0.58f, 0}},
                            {"Bip_Head", kTrunk, {0, 0.64f, 0.4f}},
                            {"Bip_Tail", kTrunk, {0, 0.72f, -0.56f}}};
    bones.insert(bones.end(), std::begin(kLegs), std::end(kLegs));
    return bones;
}

MeshBuilder Body() {
    MeshBuilder body;
    body.Bone(kTrunk).Tint(kFur).RoundedBox({0, 0.6f, -0.05f}, {0.7f, 0.66f, 1.1f}, 0.17f);
    for (const float z : {0.32f, 0.12f, -0.08f, -0.28f}) {
        body.Tint(kLeather).Cone({0, 0.88f, z}, {0, 1.1f + 0.2f * z, z - 0.13f}, 0.13f, 4);
    }
    // Bone and Tint stay in force until they are set again, so the tail is still kLeather from the
    // bristles.
    body.Bone(kTail).Cone({0, 0.72f, -0.56f}, {0, 0.86f, -0.82f}, 0.05f, 4);
    body.Bone(kHead).Tint(kFur).RoundedBox({0, 0.62f, 0.6f}, {0.56f, 0.52f, 0.44f}, 0.11f);
    body.Cylinder({0, 0.54f, 0.78f}, {0, 0.52f, 0.95f}, 0.17f, 0.14f);
    body.Tint(kPink).Cylinder({0, 0.52f, 0.95f}, {0, 0.52f, 1}, 0.145f, 0.135f);
    for (const float x : {-1.0f, 1.0f}) {
        body.Tint(kInk).Box({0.05f * x, 0.52f, 1}, {0.035f, 0.07f, 0.01f});
        body.Box({0.13f * x, 0.725f, 0.82f}, {0.06f, 0.07f, 0.01f});
        body.Tint(kIvory).Cone({0.15f * x, 0.44f, 0.85f}, {0.27f * x, 0.69f, 0.99f}, 0.05f, 5);
        body.Tint(kLeather).Cone({0.18f * x, 0.82f, 0.56f}, {0.34f * x, 1.02f, 0.58f}, 0.1f, 4);
    }
    for (int leg = 0; leg < 4; ++leg) {
        const Vector3 hip = kLegs[leg].position, ankle(hip.x, 0.08f, hip.z);
        body.Bone(kFirstLeg + leg).Tint(kFur).Cylinder(ankle, hip, 0.075f, 0.12f, 6);
        body.Tint(kInk).Cylinder({hip.x, 0, hip.z}, ankle, 0.09f, 0.078f, 6);
    }
    return body;
}

void Idle(Pose& pose, float t) {
    // The sways in this clip run a whole number of times per cycle, so the last pose meets the
    // first when it loops.
    pose[kTrunk].scale.x = 1 + 0.02f * Sway(2 * t);
    pose[kHead].turn = {8 + 7 * Sway(2 * t), 12 * Sway(t), 0};
    pose[kTail].turn.y = 30 * Sway(4 * t);
}

void Gallop(Pose& pose, float t) {
    pose[kTrunk].shift.y = 0.05f + 0.06f * Sway(t);
    pose[kTrunk].turn.x = -7 * Sway(t + 0.25f);
    pose[kHead].turn.x = 10 + 7 * Sway(t + 0.2f);
    pose[kTail].turn.x = 20 * Sway(t);
    // In parts of a cycle, in the order of kLegs. The forelegs run half a cycle behind the hind
    // legs, and each right leg 0.1 behind its left: at t = 0.25 the left hind leg is at 45 degrees
    // and the left foreleg at -45.
    constexpr float kLag[] = {0.5f, 0.6f, 0, 0.1f};
    for (int leg = 0; leg < 4; ++leg) pose[kFirstLeg + leg].turn.x = 45 * Sway(t - kLag[leg]);
}

void Hit(Pose& pose, float t) {
    const float flinch = Through(t, {{0, 0}, {0.25f, 1}, {1, 0}});
    pose[kTrunk].shift = Vector3(0, 0.08f, -0.2f) * flinch;
    pose[kTrunk].turn.x = -14 * flinch;
    pose[kHead].turn = Vector3(-22, 18, 0) * flinch;
}

void KeelOver(Pose& pose, float t) {
    const float fallen = Through(t, {{0, 0}, {0.6f, 1.08f}, {0.8f, 1}});
    // A hop, then the drop. The spine rests at 0.58, and 0.23 less leaves it at 0.35, half the
    // body's width of 0.7, so the boar ends up lying with its flank on the ground.
    pose[kTrunk].shift.y = Through(t, {{0, 0}, {0.25f, 0.25f}, {0.6f, -0.23f}});
    pose[kTrunk].turn.z = 92 * fallen;
    pose[kHead].turn.x = 18 * fallen;
    for (int leg = 0; leg < 4; ++leg) pose[kFirstLeg + leg].turn.x = (leg < 2 ? -25 : 25) * fallen;
}

}  // namespace

Model Boar() {
    return {.parts = {{"body", Body()}},
            .bones = Skeleton(),
            .clips = {{"idle", 3, Idle}, {"run", 0.45f, Gallop}, {"hit", 0.4f, Hit}, {"die", 0.9f, KeelOver}}};
}

}  // namespace vyr::art
