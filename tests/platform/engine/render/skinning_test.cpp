/*
 * Draws squares that hang on bones, reads the screen back as a row of letters and compares it with
 * the row that the bone positions call for. The fixture builds a model with two child bones, a
 * skinned renderer and a camera; a test then gives the renderer a mesh, moves things and calls
 * `Picture`, which runs frames before it looks. The combination test at the end draws nothing and
 * checks the arrays that `CombineMeshes` writes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/base/error.h"
#include "platform/engine/animation/animation_player.h"
#include "platform/engine/render/display/display.h"
#include "platform/engine/render/material/material.h"
#include "platform/engine/render/mesh/mesh_combination.h"
#include "platform/engine/render/scene/camera.h"
#include "platform/engine/render/scene/skinned_mesh_renderer.h"
#include "platform/engine/scene/scene_object.h"
#include "support/clips.h"
#include "support/frames.h"
#include "support/pixels.h"

namespace vyr {
namespace {

using testing::ElementsAre;

/// A square of side 1 about the origin, with the same weights at each corner, bound to bones that stand at the origin.
Ref<Mesh> SkinnedSquare(BoneWeight weight, int bone_count, Color color = {1, 0, 0}) {
    const Ref<Mesh> mesh = Mesh::Quad()->Clone();
    mesh->SetColors(std::vector(4, ToColor32(color)));
    mesh->SetBoneWeights(std::vector(4, weight));
    mesh->SetBindPoses(std::vector<Matrix4x4>(bone_count));
    return mesh;
}

/// A model of two bones before a camera that sees X from 0 to 8.
class Skinning : public testing::Test {
protected:
    Skinning() {
        OpenTestDisplay(64, 16);
        auto* const camera = SceneObject::Create("camera")->AddComponent<Camera>();
        camera->GetTransform().SetPosition({3.5f, 0, -10});
        camera->SetOrthographic(true);
        // Half the height is 1, so 16 pixels cover 2 units. That makes 8 pixels a unit, and the
        // width of 64 covers 8 units about X 3.5.
        camera->SetOrthographicSize(1);
        camera->SetBackgroundColor(kBlack);
        skin->SetSharedMaterial(MakeAsset<Material>(&Shader::VertexColor()));
        skin->SetBones({&first, &second});
        skin->SetLocalBounds({{3.5f, 0, 0}, {4, 1, 1}});
    }

    /// The colour at each whole X, as a letter.
    static std::string Picture() {
        RunFrames();
        const Image screen = Display::Screenshot();
        std::string row;
        // The middle of a square at whole X is at pixel 4 + 8 * X, so X 3 is read at pixel 28.
        for (int x = 4; x < 64; x += 8)
            row += screen.Pixel(x, 8).r > 128 ? 'R' : screen.Pixel(x, 8).g > 128 ? 'G' : '.';
        return row;
    }

    // The order of these members matters: the bones and the renderer are made from `model`, and
    // the constructor's body uses all of them.
    SceneObject* model = SceneObject::Create("model");
    Transform& first = SceneObject::Create("first", &model->GetTransform())->GetTransform();
    Transform& second = SceneObject::Create("second", &model->GetTransform())->GetTransform();
    SkinnedMeshRenderer* skin = model->AddComponent<SkinnedMeshRenderer>();
};

TEST_F(Skinning, VerticesFollowTheirBonesFromTheBindPoseByWeightAndQuality) {
    skin->SetSharedMesh(SkinnedSquare({{0, 1}, {0.25f, 0.75f}}, 2));
    skin->SharedMesh()->SetBindPoses({{Matrix4x4(1), Inverse(Compose({1, 0, 0}, {}, Vector3(1)))}});
    // Bone 1 stands where its bind pose has it, so both bones leave the square at 0.
    second.SetLocalPosition({1, 0, 0});
    skin->SetQuality(2);
    EXPECT_EQ(Picture(), "R.......");
    // Bone 1 is now 4 away from its bind pose: 0.25 * 0 + 0.75 * 4 = 3.
    second.SetLocalPosition({5, 0, 0});
    EXPECT_EQ(Picture(), "...R....");
    // With one bone a vertex the heavier one counts in full, which gives 4 and not 3.
    skin->SetQuality(1);
    EXPECT_EQ(Picture(), "....R...");
    model->GetTransform().SetPosition({2, 0, 0});
    EXPECT_EQ(Picture(), "......R.");
}

TEST_F(Skinning, BadIndicesAndLostBonesStillDraw) {
    first.SetLocalPosition({2, 0, 0});
    // Neither index names one of the two bones, yet the square lands at 2, where `first` stands.
    skin->SetSharedMesh(SkinnedSquare({{100000, -3}, {0.5f, 0.5f}}, 3));
    EXPECT_EQ(Picture(), "..R.....");
    // Without the bone the square falls back to the model's origin.
    DestroyNow(&first.GetSceneObject());
    EXPECT_EQ(Picture(), "R.......");
    skin->SharedMesh()->SetBoneWeights({});
    model->GetTransform().SetPosition({1, 0, 0});
    EXPECT_EQ(Picture(), ".R......");
}

TEST_F(Skinning, ACloneIsAnimatedOnItsOwnBonesWhileItIsSeen) {
    // Each frame lasts 0.25 s, and the slide of 8 units advances by 2 a frame. The letter that
    // stays at 0 is the original, whose bones the clone's player does not move.
    Time::Simulate(0.25);
    skin->SetSharedMesh(SkinnedSquare({{1}, {1}}, 2));
    auto* const player = model->Clone()->AddComponent<AnimationPlayer>();
    player->SetCulling(AnimationCulling::BasedOnRenderers);
    player->SetDefaultClip(SlideClip("walk", "second", {}, {8, 0, 0}));
    player->Play();
    EXPECT_EQ(Picture(), "R.R.....");
    EXPECT_EQ(Picture(), "R...R...");
}

TEST_F(Skinning, CombinedPartsKeepTheirOwnBones) {
    first.SetLocalPosition({1, 0, 0});
    second.SetLocalPosition({5, 0, 0});
    // Every part brings a whole skeleton, so the list of bones gets long.
    const CombineEntry parts[] = {{SkinnedSquare({{0}, {1}}, 300)}, {SkinnedSquare({{0}, {1}}, 1, {0, 1, 0})}};
    // The first part brings 300 bind poses, so bone 0 of the second part becomes bone 300, which
    // is `second`. An index cut to 8 bits would be 44 and pick `first`.
    std::vector<Handle<Transform>> bones(300, &first);
    bones.push_back(&second);
    skin->SetBones(bones);
    skin->SetSharedMesh(MakeAsset<Mesh>());
    CombineMeshes(*skin->SharedMesh(), parts, CombineMode::Merged);
    EXPECT_EQ(Picture(), ".R...G..");
    CombineMeshes(*skin->SharedMesh(), parts, CombineMode::SubMeshEach);
    EXPECT_EQ(Picture(), ".R......") << "the second sub-mesh has no material";
    skin->SetSharedMaterials({skin->SharedMaterial(), skin->SharedMaterial()});
    EXPECT_EQ(Picture(), ".R...G..");
}

TEST(MeshCombination, TheSubMeshesOfOnePartShareItsVerticesAndBones) {
    const Ref<Mesh> coat = SkinnedSquare({{1, 9}, {1}}, 2), hat = SkinnedSquare({{2, 9}, {1}}, 3);
    coat->SetTriangles({{0, 1, 2}});
    coat->AddSubMesh({{2, 3, 0}});
    coat->SetColors({});
    hat->SetTriangles({{3, 2, 1}});

    // `hat` has one sub-mesh, so index 1 is out of range. `coat` is the target here and must come
    // through the error intact, as the next call reads it as a source.
    const CombineEntry missing[] = {{coat, 0}, {hat, 1}};
    EXPECT_THROW(CombineMeshes(*coat, missing, CombineMode::Merged), Error);
    // The two entries of `coat` share one copy of its 4 vertices, but the repeated `hat` is copied
    // again: 4 + 4 + 4 = 12 vertices and 2 + 3 + 3 = 8 bind poses. The corners 3, 2, 1 of `hat`
    // shift by 4 and then by 8.
    const CombineEntry entries[] = {{coat, 0}, {coat, 1}, {hat, 0}, {hat, 0}};
    CombineMeshes(*coat, entries, CombineMode::Merged);
    EXPECT_THAT(coat->Indices(), ElementsAre(0, 1, 2, 2, 3, 0, 7, 6, 5, 11, 10, 9));
    EXPECT_EQ(coat->SubMeshCount(), 1);
    EXPECT_EQ(coat->BindPoses().size(), 8u);
    ASSERT_EQ(coat->BoneWeights().size(), 12u);
    EXPECT_THAT(coat->BoneWeights()[3].bones, ElementsAre(1, 0, 0, 0));
    // Bones shift by the poses before their part: 2 + 2 = 4 here, 5 + 2 = 7 in the second copy.
    // Index 9 has no weight and becomes the part's first bone instead of pointing past the list.
    EXPECT_THAT(coat->BoneWeights()[4].bones, ElementsAre(4, 2, 2, 2));
    EXPECT_THAT(coat->BoneWeights()[8].bones, ElementsAre(7, 5, 5, 5));
    ASSERT_EQ(coat->Colors().size(), 12u);
    // `coat` has no colours, so its vertices are filled with white to match the coloured part.
    EXPECT_EQ(coat->Colors()[3], ToColor32(kWhite));
    EXPECT_EQ(coat->Colors()[4], ToColor32({1, 0, 0}));
}

}  // namespace
}  // namespace vyr
