/*
 * Tests what stands on top of the manager: the wrapper around an engine object, the effects that
 * scripts create in the scene, and the effects attached to a model. An effect joins a record, an
 * instance and an object, and these go back to pools and serve again. Many tests therefore keep a
 * reference past the end of one use and check that it cannot touch the next. Lua drives much of
 * this, and its callbacks append letters to the global "events", so the order of calls can be read
 * as text. Callbacks and playback come with later frames, so a test runs frames before it looks.
 */
#include "foundation/diagnostics/stat_helper.h"
#include "fx/effects/attached_fx.h"
#include "fx/effects/scene_fx.h"
#include "fx/model/fx_model.h"
#include "platform/engine/animation/animation_clip.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/particles/line_renderer.h"
#include "platform/engine/particles/particle_renderer.h"
#include "platform/engine/particles/particle_system.h"
#include "platform/engine/physics/box_collider.h"
#include "platform/engine/render/material/material.h"
#include "platform/engine/render/scene/mesh_renderer.h"
#include "platform/engine/scene/layers.h"
#include "platform/lua/glue.h"
#include "platform/lua/glue/glue.h"
#include "support/effects_fixture.h"
#include "support/glue_abuse.h"

namespace vyr {
namespace {

using Mode = FxStickMode::TStickMode;

TEST(Instance, LooksUpBonesAndRenderersAndSwapsItsObjectInPlace) {
    Instance wrapper;
    // An empty wrapper answers with the zero quaternion, which is not the identity rotation, and
    // with kNoBone instead of failing.
    EXPECT_EQ(wrapper.Rotate(), Quaternion(0, 0, 0, 0));
    EXPECT_EQ(wrapper.GetBoneIDByName("hand"), Instance::kNoBone);

    SceneObject* parent = SceneObject::Create("parent");
    const Handle<SceneObject> body = SceneObject::Create("body", &parent->GetTransform());
    SceneObject* hidden = SceneObject::Create("hidden", &body->GetTransform());
    SceneObject* hand = SceneObject::Create("hand", &body->GetTransform());
    hidden->AddComponent<MeshRenderer>();
    hidden->SetActive(false);
    body->SetLayer(5);
    wrapper.Cast(body, true);
    EXPECT_EQ(wrapper.GetBoneIDByName("hand"), 1);
    // The bone lookup passes over an inactive child, while the list of renderers below includes
    // the one that sits on it.
    EXPECT_EQ(wrapper.GetBoneByName("hidden"), nullptr);
    EXPECT_EQ(wrapper.MeshRenders().size(), 1u);
    // The body is already in layer 5, so the call changes nothing and does not go down to the
    // children: the hand stays in layer 0.
    wrapper.SetLayer(5);
    EXPECT_EQ(hand->Layer(), 0);
    // Parenting to an empty wrapper is ignored. The body keeps its parent, which the replacement
    // takes over below.
    wrapper.Parent(Instance());
    wrapper.SetLocalPos({1, 2, 3});

    const Handle<SceneObject> other = SceneObject::Create("other");
    // The swap gives the old object back to the caller alive and moves its parent and local
    // position to the new one. The list of renderers must follow, and the new object has none.
    EXPECT_EQ(wrapper.ReplaceInstanceObject(other), body.Get());
    EXPECT_EQ(other->GetTransform().Parent(), &parent->GetTransform());
    EXPECT_EQ(wrapper.LocalPos(), Vector3(1, 2, 3));
    EXPECT_TRUE(wrapper.MeshRenders().empty());

    // Taking a new object this way destroys the one held before. The body survives because the
    // swap had already released it.
    wrapper.Cast(body, true);
    RunFrames();
    EXPECT_TRUE(body && !other);
    DestroyNow(body);
    // The object has died behind the wrapper's back; the call must do nothing, and the wrapper
    // then reports itself empty.
    wrapper.SetPos({1, 1, 1});
    EXPECT_TRUE(wrapper.Empty());
}

TEST(Instance, LendsWhatItsObjectHasWhenItTakesItAndNotWhatItsOwnerHangsOnIt) {
    SceneObject* body = SceneObject::Create("body");
    SceneObject* skeleton = SceneObject::Create("skeleton");
    skeleton->GetTransform().SetParent(&body->GetTransform());  // As a builder assembles an object.
    Instance wrapper;
    wrapper.Cast(body, false);
    // Hung on the body after the wrapper took it, the plate belongs to whoever put it there.
    // Ending the body's use raises the use number of the skeleton, which ends references to it,
    // and leaves the plate's alone.
    const SceneObject* plate = SceneObject::Create("plate", &body->GetTransform());
    const uint64_t skeleton_use = skeleton->Use(), plate_use = plate->Use();
    wrapper.UnCast()->EndUse();
    EXPECT_EQ(skeleton->Use(), skeleton_use + 1);
    EXPECT_EQ(plate->Use(), plate_use);
    DestroyNow(body);
}

TEST_F(EffectsTest, AnEffectWithoutParticlesLastsAndStartsByItsAnimator) {
    SceneObject* object = SceneObject::Create();
    auto* animator = object->AddComponent<Animator>();
    const auto instance = std::make_shared<ParticleInstance>();
    instance->Cast(object, false);
    // Without particles the length comes from the animator. It has no clip yet, so the answer is 0
    // with a log line.
    EXPECT_EQ(instance->LifeTime(), 0);
    EXPECT_TRUE(log.Contains("Get Animator length failed !!! fx = "));

    const auto clip = MakeAsset<AnimationClip>();
    clip->SetLength(2);
    animator->SetStates({{"spin", clip}});
    EXPECT_EQ(instance->LifeTime(), 0) << "the first answer stands";
    instance->UnCast();
    // The stored length goes only with this reset; after it the same object is measured again and
    // gives the clip's 2.
    instance->Reset();
    instance->Cast(object, false);
    EXPECT_EQ(instance->LifeTime(), 2);

    instance->Play(0.25f, false);
    // A start as close to 0 as this does not rewind an animator that is playing, so it stays at
    // 0.25. The value is a share of the clip: taken as seconds of a clip of 2, it would show as
    // 0.125. With true, the call below does start over.
    instance->Play(0.0005f, false);
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.25f);
    instance->Play(0, true);
    EXPECT_EQ(animator->NormalizedTime(), 0);
}

struct SceneFxTest : EffectsTest {
    void SetUp() override {
        for (const auto wrap : {ObjectWrap, SceneObjectWrap, ComponentWrap, TransformWrap}) {
            Register({{wrap, kEngineModule}});
        }
        AddEffect("puff");
        // Six systems: on the object, on a child, on an inactive child, and on another child and its two children.
        const std::string system = R"({"class": "ParticleSystem", "loop": false, "duration": 0.2, "startLifetime": 0.3,
            "startSpeed": 0, "rate": 0, "bursts": [{"time": 0, "count": 5}]})";
        // The burst of 5 at time 0 with a rate of 0 makes the particle count exact: an effect that
        // has just started from its beginning holds 5 in each system.
        const std::string child = R"({"components": [)" + system + "]}";
        AddEffect("sparks", R"({"components": [)" + system + R"(], "children": [)" + child +
                                R"(, {"active": false, "components": [)" + system + R"(]}, {"components": [)" + system +
                                R"(], "children": [)" + child + ", " + child + "]}]}");
        InstallEffects();
        ASSERT_TRUE(Preload("puff"));
        // After the name and position come the kind, the weight, the success callback and the
        // destroy callback. Of the kinds, 0 plays once and ends, 1 plays once and hides, 2 loops
        // and 3 is used for bolts. note returns a function, so it can be passed as a callback;
        // note("x")() appends at once.
        Run(R"(events = ""
               function note(text) return function() events = events .. text end end
               function create(...) return play("puff", Vector3(1, 2, 3), ...) end
               function sparks() return play("sparks", Vector3(), 2, 1) end
               function play(name, ...)
                   local fx = CSceneFxManager.Instance:CreateSceneFx()
                   fx:Create(name, ...)
                   return fx
               end)");
    }
    static std::string Events() { return Eval<std::string>("events"); }
    // Takes a Lua expression, so a creation can be looked into as well as a global.
    static SceneObject* ObjectOf(std::string_view fx) { return Eval<SceneFx*>(fx)->GetSceneobject(); }
    // Counts the objects of "puff" under the root of live effects; one that is parked in the pool
    // is not among them.
    static int Live() { return CountUnder("SceneFxInstaceRoot", "puff"); }
    /// Whether the pool hands the record out again, which it must not do while the record holds an effect.
    static bool IsPooled(const SceneFx* record) {
        // The twelve are held at the same time. If each were given back before the next was
        // rented, the pool could hand out one and the same record twelve times and the one looked
        // for would stay unseen.
        Run("rented = {}; for i = 1, 12 do rented[i] = CSceneFxManager.Instance:CreateSceneFx() end");
        bool pooled = false;
        for (int i = 1; i <= 12; ++i) pooled = pooled || Eval<SceneFx*>(Format("rented[{0}]", i)) == record;
        Run("for _, fx in ipairs(rented) do CSceneFxManager.Instance:DestroySceneFx(fx) end");
        return pooled;
    }
};

TEST_F(SceneFxTest, EachKindEndsInItsOwnWay) {
    Run(R"(once, hiding, looping = create(0, 1, note("s"), note("d")), create(1, 1), create(2, 1)
           assert(once:GetPosition() == Vector3(1, 2, 3))
           once:SetPosition(1, 2, 3)
           hiding:SetPosition(Vector3(1, 2, 3))
           assert(once:GetPosition() == Vector3(3, 2, 1) and hiding:GetPosition() == Vector3(3, 2, 1)))");
    EXPECT_EQ(ObjectOf("once")->Layer(), Layers::Find("SceneEffect"));
    RunFor(0.45);
    EXPECT_EQ(Events(), "s");
    RunFor(0.2);
    EXPECT_EQ(Events(), "sd");
    // The effect that plays once has gone; the hidden one and the looping one remain. Hiding keeps
    // the effect and only switches its object off.
    EXPECT_EQ(Live(), 2);
    EXPECT_FALSE(ObjectOf("hiding")->ActiveSelf());
    EXPECT_GT(ObjectOf("looping")->GetComponent<ParticleSystem>()->ParticleCount(), 0);

    // Showing the object again replays the effect from its burst, and when that has run out it
    // hides a second time.
    Run("hiding:SetHideObject(false)");
    RunFrames(2);
    EXPECT_EQ(ObjectOf("hiding")->GetComponent<ParticleSystem>()->ParticleCount(), 5);
    RunFor(0.6);
    EXPECT_FALSE(ObjectOf("hiding")->ActiveSelf());
}

TEST_F(SceneFxTest, CallbacksMayDestroyAndCreateWithoutAnyoneBeingSkipped) {
    // The success callback of a destroys both a and b, so b's own success callback must not come,
    // while c after them must still get its turn. The second a:Destroy() inside the destroy
    // callback must not call it again. The heir is created during the callbacks and is served in
    // the next frame, hence "xc" and then "xch".
    Run(R"(a = create(2, 1, function() object = a:GetSceneobject(); a:Destroy(); b:Destroy() end,
                      function() note("x")(); a:Destroy(); heir = create(2, 1, note("h")) end)
           b = create(2, 1, note("b"))
           c = create(2, 1, note("c")))");
    RunFrames();
    EXPECT_EQ(Events(), "xc");
    EXPECT_FALSE(Eval<bool>("Engine.Object.IsAlive(object)")) << "parked, which ends the script's hold on it";
    RunFrames();
    EXPECT_EQ(Events(), "xch");
    EXPECT_EQ(Live(), 2);
    // The record of a was destroyed twice. Had that put a record into the pool twice, one of these
    // rentals could return the one that the heir holds.
    Run("for i = 1, 12 do assert(CSceneFxManager.Instance:CreateSceneFx() ~= heir) end");
}

TEST_F(SceneFxTest, AHandleServesOneUseOfThePooledEffectAndDiesWithIt) {
    Run("a = create(2, 1)");
    const SceneFx* pooled = Eval<SceneFx*>("a");
    Run(R"(a:Destroy(); b = create(2, 1, note("b")))");
    ASSERT_EQ(Eval<SceneFx*>("b"), pooled) << "the pool hands the effect out again";
    // Both names lead to the same C++ record, yet the script values differ. What a script holds
    // stands for one use and not for the record.
    Run("assert(not rawequal(a, b))");
    for (const char* use : {"a:SetPosition(7, 8, 9)", "a:Create('puff', Vector3(), 2, 1)",
                            "CSceneFxManager.Instance:DestroySceneFx(a)"}) {
        EXPECT_THAT(ErrorOf(use), testing::HasSubstr("got destroyed SceneFx")) << use;
    }
    // Destroy and IsTimeOut are still answered on a dead handle, while the calls above raise an
    // error. Scripts can thus clean up without asking first, and b, on the same record, is not
    // disturbed.
    Run("a:Destroy(); assert(a:IsTimeOut())");
    RunFrames();
    EXPECT_EQ(Events(), "b") << "a second destroy does nothing";
    EXPECT_TRUE(ObjectOf("b")->ActiveSelf());
    EXPECT_EQ(Eval<Vector3>("b:GetPosition()"), Vector3(1, 2, 3));
}

TEST_F(SceneFxTest, AnObjectKeptFromAnEndedEffectCannotReachTheNextEffect) {
    Run("a = create(2, 1); kept = a:GetSceneobject(); a:Destroy()");
    // The C++ handle follows the object for as long as it exists, so it can show that the object
    // is reused. The script's reference ends with the effect.
    const Handle<SceneObject> object = Eval<SceneObject*>("kept");
    RunFrames();
    Run("b = create(2, 1)");
    ASSERT_EQ(ObjectOf("b"), object) << "the cache hands the object out again";
    // Destroying through a dead reference is quietly ignored, whereas SetActive raises an error.
    // In both cases the object, which now plays for b, must come out unharmed.
    Run(R"(assert(not Engine.Object.IsAlive(kept))
           Engine.Object.Destroy(kept))");
    EXPECT_THAT(ErrorOf("kept:SetActive(false)"), testing::HasSubstr("got destroyed SceneObject"));
    RunFrames();
    ASSERT_TRUE(object);
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_GT(object->GetComponent<ParticleSystem>()->ParticleCount(), 0);
}

TEST_F(SceneFxTest, TheParticleSystemsKeptFromAnEndedEffectCannotStopTheNextEffect) {
    Register({{PlaybackWrap, kEngineModule}});
    ASSERT_TRUE(Preload("sparks"));
    Run(R"(a = sparks()
           kept = a:GetSceneobject():GetComponentsInChildren(Engine.ParticleSystem, true)
           assert(#kept == 6)
           a:Destroy())");
    // The object has to be fetched by way of the first system, since a has already been destroyed;
    // its references are still good here because the parking waits for the frames below.
    const Handle<SceneObject> object = Eval<SceneObject*>("kept[1].sceneObject");
    RunFrames();
    Run("b = sparks()");
    ASSERT_EQ(ObjectOf("b"), object) << "the cache hands the object out again";
    Run(R"(for i, system in ipairs(kept) do
               assert(not Engine.Object.IsAlive(system), i)
               assert(not pcall(function() system:Stop() end) and not pcall(function() system.emission = false end))
           end)");
    RunFrames(2);
    // Without Inactive::Include the search returns five of the six systems. Each has to play with
    // emission on, so a stop or a switched-off emission that got through would lower the sum.
    int emitting = 0;
    for (const ParticleSystem* system : object->GetComponentsInChildren<ParticleSystem>()) {
        emitting += system->IsPlaying() && system->EmissionEnabled();
    }
    EXPECT_EQ(emitting, 5) << "each active one";
}

TEST_F(SceneFxTest, TheNextEffectIsDrawnWithTheTemplatesMaterialsWhateverTheLastOneMadeItsOwn) {
    Register({{CameraWrap, kEngineModule}, {MaterialWrap, kEngineModule}});
    ASSERT_TRUE(Preload("sparks"));
    const auto look = MakeAsset<Material>(nullptr);
    look->SetMainColor(Color(1, 1, 1, 1));
    SceneObject* sparks = nullptr;
    // The template itself is edited, before the first copy is made, so the copies start out with
    // this material.
    for (Transform* child : SceneObject::Find("FxTemplatePool")->GetTransform().Children()) {
        if (child && child->Name() == "sparks") sparks = &child->GetSceneObject();
    }
    ASSERT_NE(sparks, nullptr);
    for (auto* system : sparks->GetComponentsInChildren<ParticleSystem>(Inactive::Include)) {
        system->GetRenderer().SetSharedMaterial(look);
    }
    // A script makes one child's material its own and edits it, and keeps it past the end of the effect.
    Run(R"(a = sparks()
           local renderers = a:GetSceneobject():GetComponentsInChildren(Engine.Renderer, true)
           assert(#renderers == 6)
           kept = renderers[2].material
           kept.color = Color(1, 0, 0, 1))");
    // Reading "material" gave that renderer a copy of its own, and the red went into the copy.
    // When the object is parked, the renderer must go back to the shared material, or b would be
    // drawn in red.
    const Handle<SceneObject> object = ObjectOf("a");
    Run("a:Destroy()");
    RunFrames();
    Run("b = sparks()");
    ASSERT_EQ(ObjectOf("b"), object) << "the cache hands the object out again";
    for (const Renderer* renderer : object->GetComponentsInChildren<Renderer>(Inactive::Include)) {
        EXPECT_EQ(renderer->SharedMaterial(), look.Get());
    }
    // The edit must not have reached the shared material, which the template and its other copies
    // use.
    EXPECT_EQ(look->MainColor(), Color(1, 1, 1, 1));
    Run(R"(assert(not Engine.Object.IsAlive(kept)))");
}

TEST_F(SceneFxTest, CreatingAgainEndsTheEarlierEffectAsADestroyWould) {
    Run(R"(fx = create(2, 1, note("1"), note("x")))");
    const Handle<SceneObject> first = ObjectOf("fx");
    RunFrames();
    // The destroy callback of the first effect comes inside this call: "1x" is there before
    // another frame has run.
    Run(R"(fx:Create("puff", Vector3(), 2, 1, note("2"), note("y")))");
    EXPECT_EQ(Events(), "1x");
    RunFrames(2);
    EXPECT_EQ(Events(), "1x2") << "the new effect calls back and plays";
    EXPECT_GT(ObjectOf("fx")->GetComponent<ParticleSystem>()->ParticleCount(), 0);
    // The first object may be parked or already gone, but it must not be seen beside the new one.
    EXPECT_FALSE(first && first->ActiveSelf());
    EXPECT_EQ(Live(), 1);

    Run("fx:Destroy()");
    // Long enough for a late or repeated callback to show up; "y" has to appear once.
    RunFrames(200);
    EXPECT_EQ(Events(), "1x2y");
    EXPECT_EQ(Live(), 0);
}

TEST_F(SceneFxTest, TheCallbacksOfTheEarlierEffectMayDestroyOrRemakeItWhileItIsCreatedAgain) {
    // The destroy callback runs in the middle of the outer Create and may overtake it. For "gone"
    // it ends the record, so nothing is created; for "remade" the inner creation stands and the
    // outer one is dropped. None of the "-" callbacks may come. "again" starts over from its
    // success callback, and the two live effects are "remade" and "again".
    Run(R"(gone = create(2, 1, nil, function() gone:Destroy() end)
           gone:Create("puff", Vector3(), 2, 1, note("-"), note("-"))
           remade = create(2, 1, nil, function() remade:Create("puff", Vector3(), 2, 1, note("r")) end)
           remade:Create("puff", Vector3(), 2, 1, note("-"), note("-"))
           again = create(2, 1, function() again:Create("puff", Vector3(), 2, 1, note("a")) end))");
    RunFrames(3);
    EXPECT_EQ(Events(), "ra");
    EXPECT_EQ(Live(), 2);
    EXPECT_THAT(ErrorOf("gone:Play()"), testing::HasSubstr("got destroyed SceneFx"));
}

TEST_F(SceneFxTest, AnEffectCreatedAgainFromItsDestroyCallbackStandsUntilItIsDestroyed) {
    Run(R"(function again()
               note("d")()
               fx:Create("puff", Vector3(), 2, 1, nil, note("e"))
           end)");
    // Three routes lead to the destroy callback, and each one goes on to release the record. A
    // creation made in the callback has to stop that release, or the pool would lend out a record
    // that is in use.
    const struct {
        const char* way;
        const char* create;
        const char* end;
    } ways[] = {
        {"destroyed by the script", "fx = create(2, 1, nil, again)", "fx:Destroy()"},
        {"timed out", "fx = create(0, 1, nil, again)", ""},
        {"given back to the pool", "fx = create(2, 1, nil, again)", "CSceneFxManager.Instance:DestroySceneFx(fx)"},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        Run(Format(R"(events = ""; {0}; {1})", way.create, way.end));
        // Read before the second is simulated, so that the pool can be asked about the same record
        // before and after the real end.
        const SceneFx* record = Eval<SceneFx*>("fx");
        // Time enough for the effect of kind 0 to run out; the other two have ended by then.
        RunFor(1);
        EXPECT_EQ(Events(), "d");
        ASSERT_TRUE(Eval<bool>("Engine.Object.IsAlive(fx)"));
        EXPECT_EQ(Live(), 1);
        EXPECT_GT(ObjectOf("fx")->GetComponent<ParticleSystem>()->ParticleCount(), 0) << "the loop plays";
        EXPECT_FALSE(IsPooled(record));

        Run("fx:Destroy()");
        RunFrames(2);
        EXPECT_EQ(Events(), "de");
        EXPECT_EQ(Live(), 0);
        // Once it has ended without being created again, the record does return to the pool.
        EXPECT_TRUE(IsPooled(record));
    }

    // Given back while it plays, without a new creation: it ends, and says so, before the pool takes it.
    Run(R"(events = ""; fx = create(2, 1, nil, note("d")); CSceneFxManager.Instance:DestroySceneFx(fx))");
    RunFrames(2);
    EXPECT_EQ(Events(), "d");
    EXPECT_EQ(Live(), 0);
    Run("assert(not Engine.Object.IsAlive(fx))");
}

TEST_F(SceneFxTest, TheSystemsCallbackGetsTheEffectAndDelaysItsPlay) {
    Run("fx = create(0, 1, SceneFx.mSuccessCallBack(function(given) got = given end))");
    const ParticleInstance* instance = Eval<SceneFx*>("fx")->GetFX();
    // The first frame delivers the callback with the effect as its argument, but does not start
    // the play; the second frame starts it.
    RunFrames();
    EXPECT_TRUE(Eval<bool>("got == fx") && instance->IsIgnoreCount());
    EXPECT_FALSE(instance->IsPlaying());
    RunFrames();
    EXPECT_TRUE(instance->IsPlaying());
}

TEST_F(SceneFxTest, AnEffectWhoseObjectDiedStillHandsBackItsInstance) {
    Run("fx = create(2, 1)");
    const SceneFx* fx = Eval<SceneFx*>("fx");
    const ParticleInstance* instance = fx->GetFX();
    // With the object gone there is nothing to park, but the instance must still return to its
    // pool. The next creation gets the same one, which proves that it did.
    DestroyNow(ObjectOf("fx"));
    Run("fx:Destroy()");
    EXPECT_TRUE(fx->IsTimeOut());
    RunFrames();
    EXPECT_EQ(Eval<SceneFx*>("create(2, 1)")->GetFX(), instance);
}

TEST_F(SceneFxTest, AnEffectPlaysOutWithoutTheComponentsThatWereDestroyed) {
    // SetLightningEffect is called here so that there is a LineRenderer to destroy along with the
    // particle system.
    Run(R"(fx = create(0, 1, nil, note("d")); fx:SetLightningEffect(Vector3()))");
    DestroyNow(ObjectOf("fx")->GetComponent<ParticleSystem>());
    DestroyNow(ObjectOf("fx")->GetComponent<LineRenderer>());
    Run("fx:LookAtTarget(Vector3(), false); fx:Play()");
    // Without particles the effect has no length left to wait for, so it ends within three frames
    // instead of staying unfinished.
    RunFrames(3);
    EXPECT_EQ(Events(), "d");
}

TEST_F(SceneFxTest, TheDiagnosticsHideAllButThoseOfTheUi) {
    StatHelper::Instance().SetHideSceneEffect(true);
    // The main role effect is refused although it is given the same 2 and 3 that let the plain
    // creation below through.
    Run(R"(create(2, 1)
           SceneFx.New():CreateMainRoleEffect("puff", Vector3(), 2, 3, nil, nil, true, true))");
    EXPECT_EQ(Live(), 0);
    Run("create(2, 3)");
    EXPECT_EQ(Live(), 1);
}

TEST_F(SceneFxTest, ABoltHasThreeToFifteenPointsAndFollowsItsTarget) {
    // The effect stands at the point it is aimed at, so the distance is 0 and the count is held at
    // its lower limit of 3.
    Run("fx = create(3, 1); fx:SetLightningEffect(Vector3(1, 2, 3))");
    const auto* line = ObjectOf("fx")->GetComponent<LineRenderer>();
    RunFrames();
    EXPECT_EQ(line->PointCount(), 3);
    Run("fx:SetLightningEffect(Vector3(1, 2, 7.5), Color(1, 0, 0, 1), 0.4, 1, 0)");
    RunFrames();
    ASSERT_EQ(line->PointCount(), 4) << "4.5 rounds to even";
    // Four points divide the 4.5 from z = 3 to z = 7.5 into steps of 1.5, which puts the second
    // one at 4.5.
    EXPECT_LT(Distance(line->Positions()[1], Vector3(1, 2, 4.5f)), 1e-4f);

    Transform& target = SceneObject::Create()->GetTransform();
    Eval<SceneFx*>("fx")->SetLightningEffect(&target, {0, 1, 0});
    // Moved after the call, so the end point shows that the target is read again later. The
    // distance of about 49 is cut to 15 points, the offset lifts the end to y = 1, and the width
    // set by the earlier call stays.
    target.SetPosition({50, 0, 0});
    RunFrames();
    EXPECT_EQ(line->PointCount(), 15);
    EXPECT_EQ(line->Positions().back(), Vector3(50, 1, 0));
    EXPECT_EQ(line->StartWidth(), 0.4f);
}

TEST_F(SceneFxTest, ABoltLetsGoOfATargetThatIsLentToAnotherOwner) {
    Run("fx = create(3, 1); fx:SetLightningEffect(Vector3(1, 2, 3))");
    const auto* line = ObjectOf("fx")->GetComponent<LineRenderer>();
    Transform& target = SceneObject::Create()->GetTransform();
    Eval<SceneFx*>("fx")->SetLightningEffect(&target, {0, 1, 0});
    target.SetPosition({50, 0, 0});
    RunFrames();
    ASSERT_EQ(line->Positions().back(), Vector3(50, 1, 0));
    // As a cache does when it parks the object for its next owner.
    target.GetSceneObject().EndUse();
    target.SetPosition({-50, 0, 0});
    RunFrames();
    // The target object still exists, but its use has ended. The bolt keeps the last end point and
    // does not follow it to x = -50.
    EXPECT_EQ(line->Positions().back(), Vector3(50, 1, 0));
}

TEST_F(SceneFxTest, AReusedBoltIsNeverDrawnWhereItsLastUseLeftIt) {
    Run("fx = create(3, 1); fx:SetLightningEffect(Vector3(9, 0, 0))");
    const auto* line = ObjectOf("fx")->GetComponent<LineRenderer>();
    RunFrames();
    Run("fx:Destroy()");
    RunFrames();

    // After the components' updates have begun, as it is in the client.
    steps.Add(FramePhase::Animate,
              [] { Run("fx = create(3, 1); fx:SetLightningEffect(Vector3(-9, 0, 0)); fx:Update()"); });
    RunFrames();
    ASSERT_TRUE(line->Enabled());
    // The first use ended at x = 9, so points left over from it would show up here.
    EXPECT_EQ(line->Positions().back(), Vector3(-9, 0, 0));
}

// The wanted angle of 45 differs from the body's real rotation of 0, which lets the stick modes
// show which of the two they read. The hand lies one unit along x, so turning the body moves it.
struct Dummy : FxModel {
    Dummy() {
        body.Cast(SceneObject::Create("body"), false);
        body.SetPos({10, 0, 0});
        body.InstanceObject()->AddComponent<BoxCollider>()->SetSize({1, 2, 1});
        SceneObject::Create("hand", body.GetTransform())->GetTransform().SetLocalPosition({1, 0, 0});
    }
    Instance& GetInstance() override { return body; }
    Vector3 GetPosition() const override { return body.Pos(); }
    Vector3 GetWantedEulerAngle() const override { return {0, 45, 0}; }
    bool IsObjectMoving() override { return false; }
    void OnFadedOut() override {}

    Instance body;
};

struct AttachedFxTest : SceneFxTest {
    AttachedFxTest() { info.PSName = "puff"; }

    /// Null when the creation is refused.
    std::shared_ptr<AttachedFX> Attach(Mode mode, const std::string& bone = "hand") {
        // The offset of 0.5 upwards is part of each position that the tests expect.
        info.StickMode->Set(mode, bone, {0, 0.5f, 0});
        const auto fx = CAttachedFxManager::Instance().CreateAttachedFx();
        return fx->Create(*model, info) ? fx : nullptr;
    }
    void Advance(AttachedFX& fx, int frames = 1) {
        // Update needs the model, so the test calls it by hand after each frame, as the owner of
        // an attached effect would.
        for (int i = 0; i < frames; ++i) RunFrames(), fx.Update(model.get());
    }

    std::shared_ptr<Dummy> model = std::make_shared<Dummy>();
    AttachFxBuildInfo info;
};

TEST_F(AttachedFxTest, EachStickModeCarriesTheEffectInItsOwnWay) {
    // The expected values hold after the model has gone from x = 10 to 20 and turned by 90
    // degrees. The turn swings the hand from (1, 0, 0) to (0, 0, -1), hence z = -1. The bone
    // "tail" does not exist, and the effect falls back to the body itself. For BoxColiderTop the
    // height is the box's 2 plus the offset, 2.5.
    const struct {
        Mode mode;
        const char* bone;
        Vector3 position;
        float heading;
    } cases[] = {
        {Mode::Spawn, "", {10, 0.5f, 0}, 45},        {Mode::UserBone, "hand", {20, 0.5f, -1}, 90},
        {Mode::UserBone, "tail", {20, 0.5f, 0}, 90}, {Mode::UserBoneNoRotation, "hand", {20, 0.5f, -1}, 0},
        {Mode::Follow, "", {20, 0.5f, 0}, 90},       {Mode::FollowNoRotation, "", {20, 0.5f, 0}, 45},
        {Mode::PartFollow, "", {10, 0.5f, 0}, 0},    {Mode::BoxColiderTop, "", {20, 2.5f, 0}, 90},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(static_cast<int>(expected.mode));
        model = std::make_shared<Dummy>();
        const auto fx = Attach(expected.mode, expected.bone);
        // One update at the old place comes first, so that modes which keep their starting
        // position or angle have taken it before the model moves.
        Advance(*fx);
        model->body.SetPos({20, 0, 0});
        model->body.SetRotate(FromEuler({0, 90, 0}));
        Advance(*fx);
        EXPECT_LT(Distance(fx->GetFX()->Pos(), expected.position), 1e-3f);
        EXPECT_NEAR(fx->GetFX()->GetTransform()->EulerAngles().y, expected.heading, 0.01f);
        EXPECT_EQ(fx->GetSceneobject()->Layer(), Layers::Find("AttachEffect"));
    }
    EXPECT_FALSE(Attach(Mode::Unknown));
    // Without an object on the model Follow is refused, whereas UserBone is still accepted.
    model->body.UnCast();
    EXPECT_FALSE(Attach(Mode::Follow));
    EXPECT_TRUE(Attach(Mode::UserBone));
}

TEST_F(AttachedFxTest, ADelayHidesTheEffectAndTheObjectOutlivesItsModel) {
    info.PlayDelay = 0.31f;
    const auto fx = Attach(Mode::UserBoneNoRotation);
    fx->SetAbsoluteZ(90);
    // The counts fit a frame of a thirtieth of a second: nine frames are 0.30 s, just short of the
    // delay of 0.31, and two more pass it.
    Advance(*fx, 9);
    EXPECT_FALSE(fx->GetSceneobject()->ActiveSelf());
    Advance(*fx, 2);
    EXPECT_EQ(fx->GetSceneobject()->GetComponent<ParticleSystem>()->ParticleCount(), 5);
    EXPECT_NEAR(fx->GetFX()->GetTransform()->EulerAngles().y, 90, 0.01f);
    // That makes 24 frames or 0.80 s. The end lies at the delay of 0.31 plus 0.5 s of playing, so
    // the 25th frame is the first beyond it.
    Advance(*fx, 13);
    EXPECT_FALSE(fx->IsTimeOut());
    Advance(*fx);
    EXPECT_TRUE(fx->IsTimeOut()) << "0.81 s after the start";

    // Clear has to take the object off the model before the model's body is destroyed in the next
    // line; a child left there would die with it and not reach the pool.
    fx->Clear();
    DestroyNow(model->body.InstanceObject());
    RunFrames();
    EXPECT_EQ(CountUnder("FxInstancePool", "puff"), 1);
}

TEST_F(AttachedFxTest, ScriptsFillTheSharedRecordAndMayClearFromTheCallback) {
    Lua().Class<Dummy>("Dummy").Constructor<>();
    // The shared record starts out with zeros and gets its real defaults from Reset. After Clear
    // in the success callback the later updates and TryStartPlay must find nothing to do. A nil
    // model or a nil StickMode ends in a Lua error that pcall can catch.
    Run(R"(local info, model, fx = AttachedFX.mStaticBuildInfo, Dummy.New(), AttachedFX.New()
           assert(info.FxType == 0 and info.FxWeight == 0 and info.StickMode.BoneName == nil)
           info:Reset()
           assert(info.FxType == 4 and info.FxWeight == 1 and info.StickMode.Mode == 7 and info.StickMode.BoneName == "")
           info.PSName, info.StickMode.Mode, info.PlayDelay = "puff", 5, 1
           info.SucCallBack = function() fx:Clear(); note("s")() end
           assert(fx:Create(model, info))
           fx:Update(nil)
           fx:Update(model)
           fx:TryStartPlay(model)
           assert(fx:GetSceneobject() == nil)
           assert(not pcall(fx.Create, fx, nil, info) and not pcall(info.StickMode.Clone, info.StickMode, nil))
           info.StickMode = nil
           assert(not pcall(fx.Create, fx, model, info)))");
    EXPECT_EQ(Events(), "s");
}

TEST_F(AttachedFxTest, CreatingAgainHandsBackTheEarlierInstance) {
    Lua().Class<Dummy>("Dummy").Constructor<>();
    // The same record is filled once and used for both creations; only the callback changes in
    // between, so "12" shows that each creation kept the one it was given.
    Run(R"(model, fx, info = Dummy.New(), AttachedFX.New(), AttachFxBuildInfo.New()
           info.PSName, info.StickMode.Mode, info.SucCallBack = "puff", 0, note("1")
           assert(fx:Create(model, info))
           fx:Update(model)
           first = fx:GetSceneobject()
           info.SucCallBack = note("2")
           assert(fx:Create(model, info)))");
    const Handle<SceneObject> first = Eval<SceneObject*>("first");
    RunFrames();
    Run("fx:Update(model)");
    EXPECT_EQ(Events(), "12");
    // Read through the handle without a check: the earlier object has to be parked, not destroyed.
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_TRUE(Eval<SceneObject*>("fx:GetSceneobject()")->ActiveSelf());
}

TEST_F(AttachedFxTest, NoArgumentCrashesTheGlue) {
    Lua().Class<Dummy>("Dummy").Constructor<>();
    for (const lua::ClassEntry& entry : lua::Catalogue(Lua())) {
        // Picks the effect classes by name from what is registered with Lua, so a class added
        // later is covered if its name contains "fx".
        if (!Contains(ToLower(entry.full_name), "fx") || entry.full_name.starts_with("Singleton")) continue;
        AbuseGlue(Lua(), entry, R"({create(0, 1), AttachedFX.New(), AttachFxBuildInfo.New(), FxStickMode.New(),
                                    Dummy.New(), FxManager.Instance, CSceneFxManager.Instance})");
    }
    // Calls with odd arguments may leave work queued, so a few frames follow to let that run
    // within the test.
    RunFrames(3);
}

}  // namespace
}  // namespace vyr
