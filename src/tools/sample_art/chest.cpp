/*
 * Builds a chest of two bones, a box and a lid that turns about its rear edge, with clips that
 * move nothing but the lid. A negative turn about X raises the front of the lid.
 */
#include "tools/sample_art/actors.h"
#include "tools/sample_art/colors.h"

namespace vyr::art {
namespace {

enum ChestBone { kBox, kLid };

MeshBuilder Body() {
    MeshBuilder body;
    body.Bone(kBox).Tint(kWood).RoundedBox({0, 0.21f, 0}, {0.9f, 0.42f, 0.58f}, 0.02f);
    body.Tint(kIron).Box({0, 0.4f, 0}, {0.93f, 0.05f, 0.61f});
    // The gold lies within the closed lid, which reaches from 0.42 to 0.7, and shows once it
    // opens.
    body.Tint(kGold).Ball({0, 0.42f, 0}, {0.39f, 0.12f, 0.24f});
    body.Bone(kLid).Tint(kWood).RoundedBox({0, 0.56f, 0}, {0.9f, 0.28f, 0.58f}, 0.09f);
    body.Tint(kGold).RoundedBox({0, 0.43f, 0.31f}, {0.14f, 0.18f, 0.05f}, 0.02f);
    body.Tint(kInk).Box({0, 0.42f, 0.335f}, {0.03f, 0.07f, 0.01f});
    for (const float x : {-0.28f, 0.28f}) {
        body.Bone(kBox).Tint(kGold).Box({x, 0.19f, 0}, {0.1f, 0.38f, 0.61f});
        body.Bone(kLid).RoundedBox({x, 0.565f, 0}, {0.2f, 0.3f, 0.61f}, 0.09f);
    }
    return body;
}

/// Something inside rattles the lid now and then.
void Idle(Pose& pose, float t) {
    pose[kLid].turn.x = Through(t, {{0.7f, 0}, {0.76f, -7}, {0.82f, 0}, {0.88f, -4}, {0.94f, 0}});
}

void Open(Pose& pose, float t) {
    // Swings past its goal to -115 degrees and settles at -100, the pose that is then held.
    pose[kLid].turn.x = Through(t, {{0, 0}, {0.7f, -115}, {1, -100}});
}

}  // namespace

Model Chest() {
    return {.parts = {{"body", Body()}},
            .bones = {{"Bip_Base", -1, {}}, {"Bip_Lid", kBox, {0, 0.43f, -0.29f}}},
            .clips = {{"idle", 2.5f, Idle}, {"open", 0.6f, Open}}};
}

}  // namespace vyr::art
