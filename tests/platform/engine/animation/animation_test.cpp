#include <gtest/gtest.h>

#include "platform/base/error.h"
#include "platform/engine/animation/animation_curve.h"
#include "platform/engine/animation/animation_player.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/render/scene/mesh_renderer.h"
#include "platform/engine/scene/scene_object.h"
#include "support/clips.h"
#include "support/engine_log_capture.h"
#include "support/frames.h"
#include "support/near.h"

namespace vyr {

class ClipListener : public Component {
    VYR_CLASS(ClipListener, Component);

public:
    void Hear(const std::string& argument) {
        heard += argument;
        if (then) then();
    }

    std::string heard;
    std::function<void()> then;
};

VYR_DESCRIBE(ClipListener) {
    type.Message("Hear", &ClipListener::Hear);
}

namespace {

TEST(AnimationCurve, ScalesTangentsByTheSegmentAndWrapsBeyondItsEnds) {
    AnimationCurve curve({{3, 4, 0, 0}, {1, 0, 0, 2}});
    EXPECT_FLOAT_EQ(curve.Evaluate(2), 2.5f);
    EXPECT_FLOAT_EQ(curve.Evaluate(-5), 0);
    EXPECT_FLOAT_EQ(curve.Evaluate(9), 4);
    curve.SetPostWrapMode(WrapMode::Loop);
    EXPECT_FLOAT_EQ(curve.Evaluate(4), 2.5f);
    curve.SetPreWrapMode(WrapMode::PingPong);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), curve.Evaluate(1.5f));

    EXPECT_EQ(AnimationCurve({{0, 1, 0, INFINITY}, {1, 5}}).Evaluate(0.9f), 1);
    EXPECT_EQ(AnimationCurve().Evaluate(1), 0);
}

TEST(AnimationCurve, KeepsItsKeysInOrder) {
    AnimationCurve curve = AnimationCurve::EaseInOut(0, 0, 2, 2);
    EXPECT_EQ(curve.AddKey(1, 1), 1);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 0.25f) << "the tangents are smoothed into a straight line";
    EXPECT_EQ(curve.AddKey(1, 7), -1);
    EXPECT_EQ(curve.MoveKey(0, {5, 9}), 2);
    EXPECT_EQ(curve.MoveKey(0, {5, 3}), 0);
    EXPECT_EQ(curve.Keys()[0], (Keyframe{1, 3}));
    EXPECT_THROW(curve.RemoveKey(3), Error);
}

/// A player on a root with one bone, and frames of a quarter of a second.
class Animation : public testing::Test {
protected:
    Animation() {
        Time::Simulate(0.25);
        player->AddClip(walk);
        player->AddClip(SlideClip("stand", "hips/bone", {0, 8, 0}, {0, 8, 0}));
    }

    /// The bone's X after each of some frames.
    std::vector<float> Trace(int frames) {
        std::vector<float> trace;
        while (frames-- > 0) RunFrames(), trace.push_back(bone.LocalPosition().x);
        return trace;
    }

    SceneObject* root = SceneObject::Create("root");
    Transform& bone = SceneObject::Create("bone", &SceneObject::Create("hips", &root->GetTransform())->GetTransform())
                          ->GetTransform();
    AnimationPlayer* player = root->AddComponent<AnimationPlayer>();
    ClipListener* listener = root->AddComponent<ClipListener>();
    Ref<AnimationClip> walk = SlideClip("walk", "hips/bone", {0, 0, 0}, {4, 0, 0});
};

TEST_F(Animation, WrapModesDecideThePosesAndEventsOfEachPass) {
    walk->AddEvent({1, "Hear", "E"});
    walk->AddEvent({0, "Hear", "S"});
    walk->AddEvent({0.6f, "Hear", "m"});
    const struct {
        WrapMode mode;
        float speed, start;
        std::vector<float> trace;
        std::string events;
        bool playing;
    } cases[] = {
        {WrapMode::Default, 1, 0, {1, 2, 3, 4, 4, 4}, "SmE", false},
        {WrapMode::Once, -2, 1, {2, 0, 0}, "EmS", false},
        {WrapMode::ClampForever, 1, 0.75f, {4, 4, 4}, "E", true},
        {WrapMode::Loop, 1, 0, {1, 2, 3, 0, 1, 2, 3, 0}, "SmESmES", true},
        {WrapMode::Loop, 9, 0, {1}, "SmESmES", true},
        {WrapMode::Loop, -1, 0.5f, {1, 0, 3, 2}, "SEm", true},
        {WrapMode::PingPong, 2, 0, {2, 4, 2, 0, 2}, "SmEmS", true},
        {WrapMode::Loop, 0, 0.5f, {2, 2}, "", true},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(&expected - cases);
        const auto state = player->State("walk");
        state->SetWrapMode(expected.mode);
        state->SetSpeed(expected.speed);
        state->SetNormalizedTime(expected.start);
        ASSERT_TRUE(player->Play("walk"));
        EXPECT_EQ(Trace(static_cast<int>(expected.trace.size())), expected.trace);
        EXPECT_EQ(std::exchange(listener->heard, ""), expected.events);
        EXPECT_EQ(player->IsPlaying(), expected.playing);
        if (!expected.playing) {
            EXPECT_EQ(state->Time(), 0);
        }
    }
}

TEST_F(Animation, SamplesEveryKindOfChannelAndLeavesTheOthersAlone) {
    const auto clip = MakeAsset<AnimationClip>();
    clip->AddTrack(
        {.path = "hips/bone",
         .rotation = {{0, 1}, {Quaternion(), -AngleAxis(160, kUp)}},
         .scale = {{0, 0.1f, 0.2f, 1}, {Vector3(1), Vector3(2), Vector3(3), Vector3(4)}, KeyInterpolation::Step}});
    clip->AddTrack(
        {.path = "", .position = {{0, 0.5f}, {{}, {}, {8, 0, 0}, {}, {0, 2, 0}, {}}, KeyInterpolation::Cubic}});
    clip->AddTrack({.path = "missing", .position = {{0}, {kUp}}});
    EXPECT_THROW(clip->AddTrack({.position = {{0, 1}, {kUp}}}), Error);
    EXPECT_THROW(clip->AddTrack({.position = {{1, 0}, {kUp, kUp}}}), Error);

    bone.SetLocalPosition({7, 7, 7});
    player->AddClip(clip, "all");
    player->Play("all");
    RunFrames();
    EXPECT_NEAR(bone.LocalEulerAngles().y, 40, 0.01f);
    EXPECT_EQ(bone.LocalScale(), Vector3(3));
    EXPECT_EQ(bone.LocalPosition(), Vector3(7));
    EXPECT_TRUE(Near(root->GetTransform().LocalPosition(), {0.5f, 1, 0}));
}

TEST_F(Animation, CrossFadeBlendsAndThenStopsTheOldClip) {
    player->SetWrapMode(WrapMode::Loop);
    player->CrossFade("stand", 1);
    RunFrames();
    EXPECT_EQ(bone.LocalPosition(), Vector3(0, 8, 0)) << "there was nothing to fade from";

    for (const Vector3& expected : {Vector3(0.25f, 6, 0), {1, 4, 0}, {2.25f, 2, 0}, {0, 0, 0}}) {
        player->CrossFade("walk", 1);
        RunFrames();
        EXPECT_TRUE(Near(bone.LocalPosition(), expected));
    }
    EXPECT_FALSE(player->IsPlaying("stand"));

    // Turning back half way.
    player->CrossFade("stand", 0.5f);
    RunFrames();
    player->CrossFade("walk", 0.5f);
    RunFrames();
    EXPECT_TRUE(Near(bone.LocalPosition(), {1.5f, 2, 0}));
    EXPECT_FALSE(player->CrossFade("unknown"));
    player->Play("stand");
    EXPECT_FALSE(player->IsPlaying("walk"));
}

TEST_F(Animation, HandlersMayAddEventsReplayAndDestroy) {
    const EngineLogCapture log;
    walk->AddEvent({1, "Hear", "E"});
    listener->then = [&] {
        for (int i = 0; i < 20; ++i) walk->AddEvent({1, "Unheard"});
        player->Play("walk");
    };
    player->Play("walk");
    EXPECT_EQ(Trace(6), (std::vector<float>{1, 2, 3, 4, 1, 2}));

    walk->AddEvent({1, "Hear", "too late"});
    std::string heard;
    listener->then = [&] { heard = listener->heard, DestroyNow(root); };
    RunFrames(4);
    EXPECT_EQ(heard, "EE");
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(Animation, SurvivesTheLossOfBonesAndClips) {
    const auto state = player->State("walk");
    player->Play("stand");
    player->CrossFade("walk", 2);
    RunFrames();
    DestroyNow(&bone.GetSceneObject());
    RunFrames();
    DestroyNow(walk);
    RunFrames(8);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(player->ClipCount(), 1);
    DestroyNow(root);
    RunFrames();
    EXPECT_EQ(state->Length(), 0);
}

TEST_F(Animation, AnUnseenModelKeepsItsTimeAndEventsButNotItsPose) {
    bone.GetSceneObject().AddComponent<MeshRenderer>();
    walk->AddEvent({0.5f, "Hear", "m"});
    player->SetCulling(AnimationCulling::BasedOnRenderers);
    player->Play("walk");
    EXPECT_EQ(Trace(4), (std::vector<float>{1, 1, 1, 4}));
    EXPECT_EQ(listener->heard, "m");
}

TEST_F(Animation, ACloneHasTheClipsAndStartsTheDefaultOneOnItsOwnBones) {
    player->AddClip(walk, "run");
    player->SetDefaultClip(walk);
    SceneObject* const clone = root->Clone();
    RunFrames();
    EXPECT_EQ(clone->GetComponent<AnimationPlayer>()->GetClip("run"), walk.Get());
    EXPECT_EQ(clone->GetTransform().Find("hips/bone")->LocalPosition().x, 1);
    EXPECT_EQ(bone.LocalPosition().x, 0);
}

TEST_F(Animation, AnAnimatorReplaysItsStateAndStartsOverWhenShownAgain) {
    auto* const animator = root->AddComponent<Animator>();
    EXPECT_THROW(animator->CurrentStateLength(), Error);
    animator->SetStates({{"slow", walk, 0.5f}, {"cycle", walk, 2, true}});
    EXPECT_EQ(animator->CurrentStateLength(), 2);
    animator->Replay(0.75f);
    EXPECT_EQ(Trace(3), (std::vector<float>{3.5f, 4, 4}));
    EXPECT_TRUE(animator->Play("cycle"));
    EXPECT_EQ(Trace(3), (std::vector<float>{2, 0, 2}));
    root->SetActive(false);
    EXPECT_EQ(Trace(1), (std::vector<float>{2}));
    root->SetActive(true);
    EXPECT_EQ(Trace(1), (std::vector<float>{0.5f}));
}

}  // namespace
}  // namespace vyr
