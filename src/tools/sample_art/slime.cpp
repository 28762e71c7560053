/*
 * Makes the slime: one mesh hung on two bones, and four clips that pose them. Body spreads each
 * vertex between the bones by its height, so scaling the base reshapes the whole slime while
 * shifting the top makes it lean. The clips are functions of a time t that runs from 0 to 1, and
 * Slime gives each its length.
 */
#include "tools/sample_art/actors.h"
#include "tools/sample_art/colors.h"

namespace vyr::art {
namespace {

// These index both the pose and the bone list in Slime, so the order must be the same there.
enum SlimeBone { kBase, kTop };

MeshBuilder Body() {
    MeshBuilder body;
    body.Tint(kJelly).Ball({0, 0.34f, 0}, {0.55f, 0.44f, 0.52f}, 12);
    body.Tint(kNeedles).Cylinder({0, 0.75f, 0}, {0, 0.92f, 0}, 0.03f, 0.02f, 4);
    const MeshBuilder leaf = MeshBuilder().Tint(kSpringLeaf).Ball({0, 0.17f, 0}, {0.025f, 0.18f, 0.11f}, 6);
    for (const float x : {-1.0f, 1.0f}) {
        body.Append(leaf, Placed({0, 0.9f, 0}, {0, 0, 60 * x}));
        body.Tint(kIvory).Ball({0.18f * x, 0.46f, 0.43f}, {0.11f, 0.13f, 0.07f});
        body.Tint(kInk).Ball({0.17f * x, 0.45f, 0.48f}, {0.055f, 0.075f, 0.04f});
        body.Tint(kPink).Ball({0.32f * x, 0.31f, 0.39f}, {0.07f, 0.04f, 0.05f}, 6);
    }
    body.Tint(kInk).Ball({0, 0.27f, 0.49f}, {0.08f, 0.035f, 0.03f}, 6);
    return body.Edit([](MeshBuilder::Vertex& vertex, Vector3) {
        // Below zero the second value is the greater, so -0.1 becomes -0.005, while heights above
        // zero stay as they are.
        vertex.position.y = std::fmax(vertex.position.y, vertex.position.y * 0.05f);  // It sits on a flat foot.
        vertex.other_bone = kTop;
        // The top bone has no hold up to 0.1, half at 0.5 and all from 0.9.
        vertex.other_weight = InverseLerp(0.1f, 0.9f, vertex.position.y);
    });
}

/// Makes it that many times as tall, at the same volume.
void Stretch(Pose& pose, float height) {
    // Width squared times height stays 1: at height 0.7 the width is about 1.2. The height must be
    // above zero.
    const float width = 1 / std::sqrt(height);
    pose[kBase].scale = {width, height, width};
}

void Idle(Pose& pose, float t) {
    Stretch(pose, 1 + 0.07f * Sway(t));
    pose[kTop].shift.x = 0.03f * Sway(t + 0.25f);
}

void Hop(Pose& pose, float t) {
    const float flight = InverseLerp(0.2f, 0.85f, t);
    // A parabola that is zero at take-off and landing and peaks at 0.4, when t is 0.525.
    pose[kBase].shift.y = 1.6f * flight * (1 - flight);
    // Begins and ends at the same squash, so that the run loops without a jump.
    Stretch(pose, Through(t, {{0, 0.7f}, {0.3f, 1.25f}, {0.55f, 1}, {0.8f, 1.12f}, {1, 0.7f}}));
    pose[kTop].shift.z = 0.12f * Sway(t);
}

void Hit(Pose& pose, float t) {
    // The factor 1 - t lets the wobble die out, so the clip ends at rest.
    const float wobble = Sway(1.5f * t) * (1 - t);
    Stretch(pose, 1 - 0.3f * wobble);
    pose[kTop].shift.z = -0.35f * wobble;
}

void Melt(Pose& pose, float t) {
    // Stretch is not used here: at height 0.12 it would make the slime almost 2.9 times as wide.
    const float width = Through(t, {{0, 1}, {0.25f, 0.85f}, {0.8f, 1.5f}});
    pose[kBase].scale = {width, Through(t, {{0, 1}, {0.25f, 1.35f}, {0.8f, 0.12f}}), width};
}

}  // namespace

Model Slime() {
    return {.parts = {{"body", Body()}},
            .bones = {{"Bip_Base", -1, {}}, {"Bip_Head", kBase, {0, 0.7f, 0}}},
            .clips = {{"idle", 1.4f, Idle}, {"run", 0.6f, Hop}, {"hit", 0.45f, Hit}, {"die", 0.8f, Melt}}};
}

}  // namespace vyr::art
