/*
 * Times a frame of 100 animated models in the engine against the same kind of work on flat arrays.
 * AnimateModels builds objects with players and skinned renderers, then runs frames and reads the
 * skin matrices. AnimateFlat samples the clips, blends, chains the bones and applies the bind
 * poses in one nested loop. Both take their clips from MakeClip, their hierarchy from ParentOf and
 * the models that blend two clips from IsFading.
 */
#include "comparison.h"
#include "platform/engine/animation/animation_player.h"
#include "platform/engine/render/mesh/mesh.h"
#include "platform/engine/render/scene/skinned_mesh_renderer.h"
#include "platform/engine/scene/scene_object.h"
#include "support/frames.h"

// A frame of a crowd: from the clips' keys to the matrices that the skins are drawn with.

namespace vyr {
namespace {

constexpr int kModels = 100;
constexpr int kBones = 60;
// 31 keys bound 30 intervals of 1/30 second, so the last key lies at exactly 1, where AnimateFlat
// wraps its time.
constexpr int kKeys = 31;
constexpr float kFrameTime = 1.0f / 60;

/// Six limbs of ten bones.
int ParentOf(int bone) {
    // Bones 0, 10, 20 and so on start a limb, and bone 13 hangs from 12. A parent's index is lower
    // than its child's, so loops in rising order find the parent finished.
    return bone % 10 == 0 ? -1 : bone - 1;
}

bool IsFading(int model) {
    return model % 4 == 0;
}

Ref<AnimationClip> MakeClip(float phase) {
    const auto clip = MakeAsset<AnimationClip>();
    for (int bone = 0; bone < kBones; ++bone) {
        AnimationTrack track;
        // A parent is the bone just before, so its path is that of the last track added: bone 12
        // gets "10/11/12". This holds only while the tracks are added in order.
        track.path = (ParentOf(bone) < 0 ? "" : clip->Tracks().back().path + "/") + std::to_string(bone);
        for (int key = 0; key < kKeys; ++key) {
            // One full sine wave in the clip's second, so the last key meets the first and the
            // loop has no jump.
            const float time = static_cast<float>(key) / (kKeys - 1), swing = std::sin(2 * kPi * time + phase + bone);
            track.position.times.push_back(time);
            track.position.values.emplace_back(0, 0.1f, swing * 0.01f);
            track.rotation.values.push_back(FromEuler({swing * 30, swing * 10, 0}));
        }
        // Positions and rotations share their key times, which lets SampleFlat use one index for
        // both.
        track.rotation.times = track.position.times;
        clip->AddTrack(std::move(track));
    }
    return clip;
}

void AnimateModels(benchmark::State& state) {
    Time::Simulate(kFrameTime);
    const Ref<AnimationClip> walk = MakeClip(0), run = MakeClip(1);
    const auto mesh = MakeAsset<Mesh>();
    mesh->SetBindPoses(std::vector<Matrix4x4>(kBones));
    std::vector<SkinnedMeshRenderer*> skins;
    for (int model = 0; model < kModels; ++model) {
        SceneObject* const root = SceneObject::Create();
        std::vector<Handle<Transform>> bones;
        for (int bone = 0; bone < kBones; ++bone) {
            Transform* const parent = ParentOf(bone) < 0 ? &root->GetTransform() : bones[ParentOf(bone)].Get();
            // Objects are named by bone number, so their hierarchy spells the same paths as the
            // tracks.
            bones.push_back(&SceneObject::Create(std::to_string(bone), parent)->GetTransform());
        }
        skins.push_back(root->AddComponent<SkinnedMeshRenderer>());
        skins.back()->SetSharedMesh(mesh);
        skins.back()->SetBones(std::move(bones));

        auto* const player = root->AddComponent<AnimationPlayer>();
        player->AddClip(walk, "walk");
        player->AddClip(run, "run");
        player->SetWrapMode(WrapMode::Loop);
        player->Play("walk");
        // Spreads the models over the clip: model 25 starts at 0.25. AnimateFlat uses the same
        // offsets.
        player->State("walk")->SetTime(static_cast<float>(model) / kModels);
        // At steps of 1/60 a fade of 1e4 takes 600,000 frames, so these models go on sampling both
        // clips.
        if (IsFading(model)) player->CrossFade("run", 1e4f);
    }

    for (auto _ : state) {
        RunFrames();
        for (SkinnedMeshRenderer* skin : skins) benchmark::DoNotOptimize(skin->SkinMatrices().data());
    }
    for (SkinnedMeshRenderer* skin : skins) DestroyNow(&skin->GetSceneObject());
}

struct FlatPose {
    Vector3 position;
    Quaternion rotation;
};

// Blends rotations by a weighted sum. As q and -q are the same rotation, a negative dot product
// flips the weight of `b` to take the shorter way round. The sum is not of unit length, so
// AnimateFlat normalizes it after the last blend.
FlatPose Mix(const FlatPose& a, const FlatPose& b, float t) {
    return {a.position + (b.position - a.position) * t,
            a.rotation * (1 - t) + b.rotation * (glm::dot(a.rotation, b.rotation) < 0 ? -t : t)};
}

/// Knows that the keys are evenly spaced.
FlatPose SampleFlat(const AnimationTrack& track, float time) {
    // Needs a time from 0 up to, but not including, 1. Time 0.52 gives place 15.6, so key 15 is
    // blended by 0.6 towards key 16. Just below 1 the key is 29, and key + 1 is still the last
    // one.
    const float place = time * (kKeys - 1);
    const int key = static_cast<int>(place);
    return Mix({track.position.values[key], track.rotation.values[key]},
               {track.position.values[key + 1], track.rotation.values[key + 1]}, place - static_cast<float>(key));
}

void AnimateFlat(benchmark::State& state) {
    const Ref<AnimationClip> clips[] = {MakeClip(0), MakeClip(1)};
    const AnimationTrack *const walk = clips[0]->Tracks().data(), *const run = clips[1]->Tracks().data();
    const std::vector<Matrix4x4> bind_poses(kBones), roots(kModels);
    std::vector<Matrix4x4> worlds(kModels * kBones), skins(kModels * kBones);
    float clock = 0;
    for (auto _ : state) {
        clock = std::fmod(clock + kFrameTime, 1.0f);
        for (int model = 0; model < kModels; ++model) {
            // Wrapped again after adding the offset: clock 0.7 for model 50 gives 1.2, hence 0.2.
            const float time = std::fmod(clock + static_cast<float>(model) / kModels, 1.0f);
            Matrix4x4* const world = &worlds[model * kBones];
            for (int bone = 0; bone < kBones; ++bone) {
                FlatPose pose = SampleFlat(walk[bone], time);
                // The second clip is read at the shared clock, without the model's offset, and at
                // a fixed weight.
                if (IsFading(model)) pose = Mix(pose, SampleFlat(run[bone], clock), 0.3f);
                const Matrix4x4& parent = ParentOf(bone) < 0 ? roots[model] : world[ParentOf(bone)];
                world[bone] = parent * Compose(pose.position, glm::normalize(pose.rotation), Vector3(1));
                skins[model * kBones + bone] = world[bone] * bind_poses[bone];
            }
        }
        benchmark::DoNotOptimize(skins.data());
    }
}

const bench::Comparison kCrowd("engine/animate 100 models of 60 bones", 2.0, AnimateModels, AnimateFlat);

}  // namespace
}  // namespace vyr
