/*
 * Renders trails, shattered pieces and outlines into a small image and checks chosen pixels or the
 * covered area. AddCube supplies the models and VolumeOf measures the pieces. FlatViewTest
 * provides the camera; the checks work with 8 pixels to a unit and the world origin at pixel (32,
 * 32). DrawFrame also moves simulated time on, so the order and number of draws matter where an
 * effect fades or flashes.
 */
#include <gtest/gtest.h>

#include "platform/engine/physics/mesh_collider.h"
#include "platform/engine/physics/rigid_body.h"
#include "platform/engine/render/mesh/mesh.h"
#include "platform/engine/render/scene/mesh_renderer.h"
#include "platform/engine/system/random.h"
#include "platform/packages/outline/highlight_renderer.h"
#include "platform/packages/outline/highlighter.h"
#include "platform/packages/shatter/shatter.h"
#include "platform/packages/shatter/world_uv_mapper.h"
#include "platform/packages/weapon_trail/weapon_trail.h"
#include "support/flat_view.h"

namespace vyr {
namespace {

/// A white cube of side 2 about its origin.
SceneObject& AddCube(Transform* parent = nullptr) {
    const auto mesh = MakeAsset<Mesh>();
    for (const Vector3& facing : {kRight, -kRight, kUp, -kUp, kForward, -kForward}) {
        // Turns the face at z = -1 towards each direction in turn. A rotation keeps the corner
        // order, so all six faces point outwards.
        const Quaternion turn = FromToRotation(-kForward, facing);
        for (const Vector3& corner : {Vector3(-1, -1, -1), Vector3(-1, 1, -1), Vector3(1, 1, -1), Vector3(1, -1, -1)}) {
            mesh->EditPositions().push_back(turn * corner);
        }
    }
    mesh->SetQuads(6);
    auto& renderer = *SceneObject::Create("cube", parent)->AddComponent<MeshRenderer>();
    renderer.SetSharedMesh(mesh);
    renderer.SetSharedMaterial(TestMaterial());
    return renderer.GetSceneObject();
}

/// Right only for a closed mesh that faces outwards.
float VolumeOf(const SceneObject& object) {
    const Mesh& mesh = *object.GetComponent<MeshRenderer>()->SharedMesh();
    const auto corner = [&](size_t i) {
        return object.GetTransform().TransformPoint(mesh.Positions()[mesh.Indices()[i]]);
    };
    // Each triangle forms a tetrahedron with the origin, whose signed volume is a sixth of the
    // triple product. Parts outside the mesh cancel out, and a mesh facing inwards gives a
    // negative sum.
    float volume = 0;
    for (size_t i = 0; i < mesh.Indices().size(); i += 3)
        volume += Dot(corner(i), Cross(corner(i + 1), corner(i + 2))) / 6;
    return volume;
}

class ModelEffects : public FlatViewTest {};

TEST_F(ModelEffects, AWeaponTrailFillsTheSweptArcAndFades) {
    Time::Simulate(0.05);
    SceneObject& owner = *SceneObject::Create("owner");
    Transform& arm = SceneObject::Create("arm", &owner.GetTransform())->GetTransform();
    Transform &hilt = SceneObject::Create("hilt", &arm)->GetTransform(),
              &tip = SceneObject::Create("tip", &arm)->GetTransform();
    hilt.SetLocalPosition({1, 0, 0});
    tip.SetLocalPosition({3.5f, 0, 0});
    auto& trail = *owner.AddComponent<WeaponTrail>();
    trail.Init(&hilt, &tip, TestMaterial(kWhite, "@cull Off\n@blend SrcAlpha One"));
    const auto swing = [&] {
        // The arm is sampled at 0, 60 and 120 degrees and drawn at 180, so a smooth arc has to be
        // made from few positions.
        for (int frame = 0; frame < 3; ++frame) arm.SetEulerAngles({0, 0, 60 * frame}), RunFrames();
        arm.SetEulerAngles({0, 0, 180});
        return DrawFrame();
    };
    const Image screen = swing();
    // The pixel lies about 3.3 units up. A straight edge between the tips at 60 and 120 degrees
    // reaches only 3.5 * cos 30 = 3.03, so the fill must be curved.
    EXPECT_TRUE(PixelIs(screen, 32, 58, {0.7f, 0.7f, 0.7f}, 10)) << "beyond the chord between two frames";
    // The left end of the arc is the newest and the right end the oldest, which has already faded.
    EXPECT_GT(screen.Pixel(12, 34).r, screen.Pixel(52, 34).r + 100);
    // About 0.4 units from the centre, inside the hilt's radius of 1, where nothing is swept.
    EXPECT_TRUE(PixelIs(screen, 32, 35, kBlack));
    EXPECT_FALSE(owner.GetComponentInChildren<Renderer>());
    RunFor(0.4);
    EXPECT_EQ(Covered(DrawFrame()), Rect());

    swing();
    trail.Deactivate();
    EXPECT_EQ(Covered(DrawFrame()), Rect());
    trail.Activate();
    EXPECT_NE(Covered(swing()), Rect());
    // The trail has to outlive one of its transforms and then draw nothing.
    DestroyNow(&tip);
    EXPECT_EQ(Covered(DrawFrame()), Rect());
    DestroyNow(&owner);
    // The trail's renderer is not found under the owner, yet it must go away together with it.
    EXPECT_TRUE(Renderer::All().empty());
}

TEST_F(ModelEffects, ShatteredPiecesMakeUpTheWholeAndThenFall) {
    Random::Seed(1);
    // A handle turns false once its object is destroyed, which is how the end of the whole cube is
    // seen below.
    const Handle<SceneObject> cube = &AddCube();
    // Scaled to 4 by 2 by 2, the cube has a volume of 16 and covers x from -1 to 3 and y from 1 to
    // 3.
    cube->GetTransform().SetLocalPose({1, 2, 0}, {}, {2, 1, 1});
    cube->AddComponent<WorldUvMapper>();
    cube->AddComponent<Shatter>()->Init(2, 3, true);
    const std::vector<SceneObject*> pieces = cube->GetComponent<Shatter>()->ShatterAt({1, 1, 0});
    EXPECT_FALSE(cube);
    ASSERT_EQ(pieces.size(), 8);
    float volume = 0;
    for (const SceneObject* piece : pieces) {
        // A positive volume shows that the cut faces point outwards as well.
        EXPECT_GT(VolumeOf(*piece), 0);
        volume += VolumeOf(*piece);
        EXPECT_TRUE(piece->GetComponent<MeshCollider>()->Convex());
        EXPECT_NE(piece->GetComponent<MeshRenderer>()->SharedMesh()->Uvs().back(), Vector2());
    }
    EXPECT_NEAR(volume, 16, 0.01f);
    // Stops time so that the pieces are drawn before they fall and must cover exactly the area of
    // the whole.
    Time::SetScale(0);
    EXPECT_EQ(Covered(DrawFrame()), (Rect{-1, 1, 4, 2}));
    Time::SetScale(1);
    RunFor(0.6);
    // The lowest edge started at y = 1, so the pieces have dropped by more than one unit.
    EXPECT_LT(Covered(DrawFrame()).y, 0);

    const auto crumbs = pieces[0]->GetComponent<Shatter>()->ShatterAt({100, 0, 0});
    ASSERT_GT(crumbs.size(), 1);
    // The cube was given two rounds of shattering and both are used up, so the crumb stays whole
    // and alive.
    EXPECT_TRUE(crumbs[0]->GetComponent<Shatter>()->ShatterAt({}).empty());
    EXPECT_TRUE(crumbs[0]->IsAlive());
}

TEST_F(ModelEffects, AnOutlineSurroundsTheModelInTheColourThatIsDue) {
    Time::Simulate(0.25);
    camera.GetSceneObject().AddComponent<HighlightRenderer>();
    SceneObject& model = *SceneObject::Create("model");
    AddCube(&model.GetTransform()).GetTransform().SetPosition({0, 1, 0});
    SceneObject& shadow = AddCube(&model.GetTransform());
    shadow.GetTransform().SetPosition({0, -2.5f, 0});
    // The cube in the transparent queue belongs to the same model but must get no outline, as the
    // black pixel at (40, 12) checks.
    shadow.GetComponent<Renderer>()->SharedMaterial()->SetRenderQueue(kTransparentQueue);
    auto& highlighter = *model.AddComponent<Highlighter>();
    // Pixel (40, 40) lies just outside the right edge of the upper cube, at x = 1. Each call draws
    // a new frame.
    const auto rim_is = [](Color color) { return PixelIs(DrawFrame(), 40, 40, color, 12); };
    EXPECT_TRUE(rim_is(kBlack));

    highlighter.ShowConstant(kRed);
    const Image screen = DrawFrame();
    EXPECT_TRUE(PixelIs(screen, 40, 40, kRed, 12));
    EXPECT_TRUE(PixelIs(screen, 32, 48, kRed, 12));
    EXPECT_TRUE(PixelIs(screen, 47, 40, kBlack));
    EXPECT_TRUE(PixelIs(screen, 40, 12, kBlack));
    // Each cube shows 16 * 16 white pixels, so the outline covers neither of them.
    EXPECT_EQ(CountPixels(screen, kWhite), 2 * 16 * 16);

    highlighter.StartFlashing(kGreen, kBlue, 2);
    // At 2 flashes a second, a frame of 0.25 seconds is half a period, so the colour changes with
    // every draw.
    EXPECT_TRUE(rim_is(kBlue));
    EXPECT_TRUE(rim_is(kGreen));
    highlighter.StopFlashing();
    // Takes precedence over the constant red for a single frame, after which red returns.
    highlighter.ShowOnce(kBlue);
    EXPECT_TRUE(rim_is(kBlue));
    EXPECT_TRUE(rim_is(kRed));
    highlighter.Remove();
    EXPECT_TRUE(rim_is(kBlack));
}

}  // namespace
}  // namespace vyr
