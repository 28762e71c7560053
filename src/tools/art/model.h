#pragma once

#include <string>

#include "platform/base/text.h"
#include "tools/art/mesh_builder.h"

namespace vyr::art {

/// At rest a bone is unturned: its axes are the model's.
struct Bone {
    std::string name;
    /// The index of an earlier bone, or -1.
    int parent = -1;
    /// In the model's space.
    Vector3 position;
};

/// How far a bone is from rest.
struct BonePose {
    /// Euler angles.
    Vector3 turn;
    Vector3 shift;
    Vector3 scale{1};
};

/// One for each bone.
using Pose = std::vector<BonePose>;

struct Clip {
    std::string name;
    float seconds = 1;
    /// Changes the rest pose into that at `t`, from 0 to 1. It is sampled, for every bone.
    std::function<void(Pose& pose, float t)> pose;
};

struct Part {
    std::string name;
    MeshBuilder mesh;
    /// The name of the bundle's material that is to draw it.
    std::string material;
};

/// The content of a glTF file, in the engine's space. With bones, every part is skinned to them.
struct Model {
    std::vector<Part> parts;
    std::vector<Bone> bones;
    std::vector<Clip> clips;

    /// A ".glb" file, which is right-handed like any other. Throws `Error`.
    Bytes ToGlb() const;
};

}  // namespace vyr::art
