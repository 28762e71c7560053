/*
 * Drives the engine's Lua glue with scripts and checks the outcome from both Lua and C++. The
 * fixture binds the wrappers once, then each test runs script text that leaves its objects in Lua
 * globals, reads them back with Eval and takes script errors as text from ErrorOf. Destroying is
 * deferred, so a test has to run frames between asking for it and checking it. Two tests pass one
 * object through several uses with EndUse and check which script handles die, and the last one
 * calls the glue with wrong arguments.
 */
#include "platform/engine/animation/animation_player.h"
#include "platform/engine/assets/text_asset.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/lua/glue/glue.h"
#include "support/frames.h"
#include "support/glue_abuse.h"

namespace vyr {
namespace {

using testing::HasSubstr;

/// A component without glue of its own.
class Bell : public Component {
    VYR_CLASS(Bell, Component);

public:
    // Starts at Vector3's default and is written by Ring alone, so a changed value proves that the
    // message arrived with its argument.
    Vector3 heard;

private:
    void Ring(Vector3 where) { heard = where; }
};

// Registers Ring by name, which lets SendMessageToDescendants("Ring", ...) reach a method that C++
// callers cannot.
VYR_DESCRIBE(Bell) {
    type.Message("Ring", &Bell::Ring);
}

class EngineGlue : public LuaTest {
protected:
    EngineGlue() {
        // Wrappers called between BeginModule and EndModule put their classes into the module's
        // table, hence Engine.SceneObject in the scripts below. Vector3 does not come from here
        // and stays a plain global.
        lua.BeginModule(kEngineModule);
        for (const auto wrap : {SceneObjectWrap, TimeWrap, SystemInfoWrap, ComponentWrap, ObjectWrap, TransformWrap,
                                ResourcesWrap, TextAssetWrap, ScenesWrap, ApplicationWrap, Matrix4x4Wrap}) {
            wrap(lua);
        }
        lua.EndModule();
    }
};

TEST_F(EngineGlue, ScriptsBuildAndSearchAScene) {
    // The child starts at the root's origin, so moving the root takes it to (1, 0, 0) and the
    // world translation of (0, 2, 0) to (1, 2, 0). Matrix Get counts from zero, so Get(1, 3) is
    // the y translation, 2, while children is a Lua array that starts at 1. The inactive child is
    // found only when the search is told to include inactive objects.
    Run(R"(
        local root = Engine.SceneObject.New("root")
        local child = Engine.SceneObject.New("child", root.transform)
        root.transform.position = Vector3(1, 0, 0)
        child.transform:Translate(Vector3(0, 2, 0), Engine.Space.World)
        assert(child.transform.position == Vector3(1, 2, 0))
        assert(child.transform.localToWorld:Get(1, 3) == 2)
        assert(Engine.SceneObject.Find("root/child") == child and root.transform.children[1].sceneObject == child)
        assert(child:GetComponent(Engine.Transform) == child:GetComponent("Transform"))

        bell = child:AddComponent("Bell")
        assert(bell.enabled and bell.name == "child" and bell:IsA(Engine.Component) and tostring(bell) == 'child (Bell)')
        child:SetActive(false)
        assert(root:GetComponentInChildren("Bell") == nil and root:GetComponentInChildren("Bell", true) == bell)
        child:SetActive(true)
        assert(root:SendMessageToDescendants("Ring", Vector3(1, 2, 3)))
        bell:CallAfter(0.05, function() rang = Engine.Time.frameCount end)
    )");
    EXPECT_EQ(Eval<Bell*>("bell")->heard, Vector3(1, 2, 3));
    // The callback was set for 0.05 seconds, so rang stays nil until frames have run.
    RunFrames(5);
    EXPECT_GT(Eval<int>("rang"), 1);
    EXPECT_THAT(ErrorOf("bell:GetComponent('Nonsense')"), HasSubstr("no class is named 'Nonsense'"));
    // The error names Bell although that class has no glue of its own and scripts reach it through
    // Component's.
    EXPECT_THAT(ErrorOf("Engine.Transform.Find(bell, '')"), HasSubstr("Transform expected, got Bell"));
}

TEST_F(EngineGlue, DestroyedObjectsAreNilOrAnErrorAndNeverAnotherObject) {
    Run("old = Engine.SceneObject.New('old') Engine.Object.Destroy(old) assert(old:IsAlive())");
    // Taken while the object still lives, since Destroy takes effect only with the next frame.
    // After that the handle is dead, and pushing it must give nil.
    const Handle<SceneObject> handle = Eval<SceneObject*>("old");
    RunFrames();
    lua.SetGlobal("pushed", handle);
    // Destroying a dead object again is accepted without an error. The twenty new objects give the
    // freed place a chance to be used again; if the old handle then led to one of them, old.name
    // would read "new" instead of failing.
    Run(R"(
        assert(pushed == nil and not old:IsAlive() and not Engine.Object.IsAlive(nil))
        Engine.Object.Destroy(old)
        for i = 1, 20 do assert(Engine.SceneObject.New("new").name == "new") end
    )");
    EXPECT_THAT(ErrorOf("return old.name"),
                HasSubstr("SceneObject.name: bad self (SceneObject expected, got destroyed"));
}

TEST_F(EngineGlue, AnObjectLentToAnotherOwnerHasNewHandlesAndTheOldOnesAreDead) {
    Run(R"(lent = Engine.SceneObject.New("lent")
           transform, bell = lent.transform, lent:AddComponent("Bell")
           child = Engine.SceneObject.New("child", transform))");
    SceneObject* object = Eval<SceneObject*>("lent");
    // Ends the use without destroying the object, so the C++ pointer stays valid while the handles
    // that scripts held to it, its transform and its Bell die.
    object->EndUse();
    lua.SetGlobal("again", object);
    // Both destroy calls go through dead handles and must do nothing. The child was hung on by the
    // script and is no part of the lent object, so its own handle still works, and its parent is
    // reached through the new transform handle.
    Run(R"(for _, old in ipairs({lent, transform, bell}) do assert(not Engine.Object.IsAlive(old)) end
           assert(not rawequal(lent, again) and not rawequal(again.transform, transform) and again.name == "lent")
           Engine.Object.Destroy(lent)
           Engine.Object.DestroyNow(transform)
           assert(rawequal(child.transform.parent, again.transform), "a child keeps its handles"))");
    for (const char* use : {"lent:SetActive(false)", "transform.position = Vector3(1, 2, 3)", "return bell.enabled"}) {
        EXPECT_THAT(ErrorOf(use), HasSubstr("got destroyed")) << use;
    }
    // A deferred destroy wrongly accepted from a dead handle would take effect here. The checks
    // after it also show that the refused writes never reached the object: it is still active and
    // still at the origin.
    RunFrames();
    EXPECT_TRUE(Eval<bool>("Engine.Object.IsAlive(again)"));
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_EQ(object->GetTransform().Position(), Vector3());
}

TEST_F(EngineGlue, TheEndOfAUseReachesAllThatTheObjectBroughtAndSparesWhatWasHungOnIt) {
    // The fixture leaves out the playback glue, which this test needs for AnimationPlayer and its
    // clip states, so the module is opened again to add it.
    lua.BeginModule(kEngineModule);
    PlaybackWrap(lua);
    lua.EndModule();
    Run(R"(local template = Engine.SceneObject.New("template")
           local spine = Engine.SceneObject.New("spine", template.transform)
           Engine.SceneObject.New("head", spine.transform):AddComponent("Bell")
           spine:AddComponent("AnimationPlayer")
           lent = template:Clone(nil))");
    SceneObject* object = Eval<SceneObject*>("lent");
    object->GetTransform().Find("spine")->GetSceneObject().GetComponent<AnimationPlayer>()->AddClip(
        MakeAsset<AnimationClip>(), "run");
    // The clone's spine and head exist before this point and the plate is hung on after it. EndUse
    // then kills the handles to the former and leaves those to the plate and its label alive.
    object->BeginUse();
    // Leaves two destroys pending, one due after half a second and one with the next frame. EndUse
    // has to drop both, or the object would lose parts during its next use.
    Run(R"(root = lent.transform
           spine, head = root:Find("spine"), root:Child(0):Find("head")
           head_object, bell = head.sceneObject, lent:GetComponentsInChildren("Bell")[1]
           run = spine.sceneObject:GetComponent("AnimationPlayer"):State("run")
           plate = Engine.SceneObject.New("plate", head)
           label = Engine.SceneObject.New("label", plate.transform)
           Engine.Object.Destroy(head_object, 0.5)
           Engine.Object.Destroy(spine))");
    object->EndUse();
    Run(R"(for name, old in pairs({lent = lent, root = root, spine = spine, head = head, head_object = head_object,
                                   bell = bell, run = run}) do
               assert(not Engine.Object.IsAlive(old), name)
           end
           assert(Engine.Object.IsAlive(plate) and Engine.Object.IsAlive(label), "what was hung on it is the hanger's")
           assert(plate.transform.parent.name == "head" and not rawequal(plate.transform.parent, head))
           Engine.Object.DestroyNow(spine)
           Engine.Object.Destroy(head))");
    for (const char* use : {"run.speed = 0", "head.localPosition = Vector3(9, 9, 9)", "return bell.enabled"}) {
        EXPECT_THAT(ErrorOf(use), HasSubstr("destroyed")) << use;
    }
    // Longer than the half second asked for above, so a request that outlived EndUse would have
    // removed the head by now.
    RunFor(1);
    Transform* head = object->GetTransform().Find("spine/head");
    ASSERT_TRUE(head) << "no destroy that the last use asked for falls due in the next";
    EXPECT_EQ(head->LocalPosition(), Vector3());
    EXPECT_EQ(head->GetSceneObject().GetComponent<Bell>()->Enabled(), true);

    // The plate came along with the object, and is the next use's from then on. Each of ten thousand uses asks for a
    // destroy that would fall due in the next.
    for (int use = 0; use < 10000; ++use) {
        lua.SetGlobal("again", object);
        Run("Engine.Object.Destroy(again.transform:Find('spine/head').sceneObject, 0.5)");
        object->EndUse();
    }
    Run(R"(assert(not Engine.Object.IsAlive(plate) and not Engine.Object.IsAlive(label))
           assert(not Engine.Object.IsAlive(again)))");
    // The loop runs no frames, so a delayed destroy that outlived its EndUse would fall due within
    // this second and take the head away, with the plate and label below it.
    RunFor(1);
    EXPECT_TRUE(object->GetTransform().Find("spine/head/plate/label"));
}

TEST_F(EngineGlue, AnAssetLivesWhileAScriptHoldsIt) {
    lua.SetGlobal("asset", MakeAsset<TextAsset>("hello"));
    // A handle does not keep the asset alive, so it shows when the script's reference, the only
    // one left, is gone.
    const Handle<TextAsset> asset = Eval<TextAsset*>("asset");
    RunFrames(2);
    EXPECT_EQ(Eval<std::string>("asset.text"), "hello");
    Run("asset = nil collectgarbage()");
    // Has to follow the collection, because it releases what the collector has already found dead.
    lua.ReleaseCollected();
    RunFrames();
    EXPECT_FALSE(asset);
}

TEST_F(EngineGlue, NoArgumentsCrashAnyMember) {
    const auto classes = lua::Catalogue(lua);
    EXPECT_THAT(lua::ToMarkdown(classes), testing::Not(HasSubstr("unbound")));
    int accepted = 0;
    for (const lua::ClassEntry& entry : classes) {
        // The expression builds one live and one destroyed object. The dead transform is read into
        // the table before DestroyNow, since it could not be read from its object afterwards.
        accepted += AbuseGlue(lua, entry, R"((function()
            local live, dead = Engine.SceneObject.New(), Engine.SceneObject.New()
            local values = {live, live.transform, dead, dead.transform, Engine.Transform, Engine.Matrix4x4()}
            Engine.Object.DestroyNow(dead)
            return values
        end)())");
        // Lets work that accepted calls put off happen before the next class has its turn.
        RunFrames();
    }
    // Fails if each call was turned away at its arguments, in which case the loop would have
    // tested nothing behind them.
    EXPECT_GT(accepted, 0);
}

}  // namespace
}  // namespace vyr
