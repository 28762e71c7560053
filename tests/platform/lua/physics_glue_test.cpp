/*
 * Checks the curve and physics glue against results worked out by hand, then calls it with bad
 * values while a simulation runs. Scripts build the colliders, bodies and curves and assert on
 * queries at once, but motion needs RunFor to step the world before C++ reads a position back.
 */
#include <set>

#include "platform/lua/glue/glue.h"
#include "support/frames.h"
#include "support/glue_abuse.h"

namespace vyr {
namespace {

class PhysicsGlue : public LuaTest {
protected:
    PhysicsGlue() {
        lua.BeginModule(kEngineModule);
        for (const auto wrap :
             {SceneObjectWrap, ComponentWrap, ObjectWrap, TransformWrap, KeyframeWrap, AnimationCurveWrap, PhysicsWrap,
              RigidBodyWrap, ColliderWrap, BoxColliderWrap, Matrix4x4Wrap}) {
            wrap(lua);
        }
        lua.EndModule();
    }
};

TEST_F(PhysicsGlue, ScriptsBuildAndEditCurves) {
    // Keys are sorted by time, so the key at 1 with out tangent 2 comes first. Halfway to (3, 4)
    // the Hermite curve gives 0.5 from the tangent and 2 from the end value, 2.5 in all. Indices
    // start at 1: AddKey returns 3 for a third key and 0 for a time already taken, and
    // RemoveKey(0) is an error. The looped line wraps 2.5 to 0.5, where a slope of 4 gives 2.
    Run(R"(
        local Key, Curve = Engine.Keyframe, Engine.AnimationCurve
        local curve = Curve.New({Key.New(3, 4), Key.New(1, 0, 0, 2)})
        assert(curve:Evaluate(2) == 2.5 and curve.length == 2 and curve.keys[1].outTangent == 2)
        assert(curve:AddKey(Key.New(5, 9)) == 3 and curve:AddKey(5, 1) == 0)
        curve:RemoveKey(1)
        assert(curve:Evaluate(0) == 4)

        local line = Curve.Linear(0, 0, 2, 8)
        line.postWrapMode = Engine.WrapMode.Loop
        assert(line:Evaluate(2.5) == 2)
        assert(not pcall(line.RemoveKey, line, 0))
    )");
}

TEST_F(PhysicsGlue, ScriptsCastRaysAndDropBodies) {
    // The floor's top lies at y = 0, and the unit crate at height 3 has its top at 3.5, so a ray
    // from 10 hits it after 6.5. The mask 2 ^ 3 picks layer 3 and lets the ray pass the crate. The
    // line that ends at 4 stops short of it.
    Run(R"(
        local Physics = Engine.Physics
        floor = Engine.SceneObject.New("floor"):AddComponent(Engine.BoxCollider)
        floor.size, floor.center = Vector3(10, 1, 10), Vector3(0, -0.5, 0)
        floor.sceneObject.layer = 3
        crate = Engine.SceneObject.New("crate"):AddComponent("BoxCollider")
        crate.transform.position = Vector3(0, 3, 0)
        local body = crate.sceneObject:AddComponent(Engine.RigidBody)
        body.constraints = Engine.RigidBody.FreezeRotation
        assert(crate.attachedBody == body and floor.attachedBody == nil and crate.bounds.center.y == 3)

        local top, down = Vector3(0, 10, 0), Vector3(0, -1, 0)
        local found, hit = Physics.Raycast(top, down)
        assert(found and hit.collider == crate and hit.distance == 6.5 and hit.normal.y == 1)
        found, hit = Physics.Raycast(Engine.Ray.New(top, down), 100, 2 ^ 3)
        assert(found and hit.transform == floor.transform and hit.point.y == 0)
        assert(Physics.Linecast(top, Vector3(0, 4, 0)) == false)
        local hits = Physics.RaycastAll(top, down, math.huge, -1)
        assert(#hits == 2 and hits[2].collider == floor)
    )");
    RunFor(2);
    // The crate comes to rest with its centre half its height above the floor.
    EXPECT_NEAR(Eval<float>("crate.transform.position.y"), 0.5f, 0.02f);
}

TEST_F(PhysicsGlue, NoArgumentsCrashTheSimulation) {
    // Crate is global because the abuse expression below calls it for fresh objects. It returns
    // two values, and as the last item of that table constructor it adds both the collider and the
    // body.
    Run(R"(
        Engine.SceneObject.New():AddComponent("BoxCollider").size = Vector3(10, 1, 10)
        function Crate()
            local crate = Engine.SceneObject.New()
            crate.transform.position = Vector3(0, 1, 0)
            return crate:AddComponent("BoxCollider"), crate:AddComponent("RigidBody")
        end
        Crate()
    )");
    for (const lua::ClassEntry& entry : lua::Catalogue(lua)) {
        if (std::set<std::string>{"Engine.AnimationCurve", "Engine.Physics", "Engine.RigidBody", "Engine.BoxCollider"}
                .contains(entry.full_name)) {
            EXPECT_GT(
                AbuseGlue(lua, entry, "{Engine.AnimationCurve.Linear(0, 0, 1, 1), Engine.Keyframe(0/0, 0), Crate()}"),
                0);
            // An accepted NaN may do harm only once the simulation uses it, so the world is
            // stepped after each class.
            RunFor(0.2);
        }
    }
}

}  // namespace
}  // namespace vyr
