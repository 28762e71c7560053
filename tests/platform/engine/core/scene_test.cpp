/*
 * Checks the object model: component callbacks, destruction, handles and references, searching,
 * cloning, fields set by name, transforms and scene changes. Probes write their callbacks into a
 * shared journal, and a test calls Probe::Take to compare what has happened or to drop the entries
 * of its own setup. Actions stored in a probe's "on" map run inside the callback of that name,
 * which lets a test destroy, move or throw at an awkward moment.
 */
#include <gmock/gmock.h>

#include "platform/base/error.h"
#include "platform/engine/core/probe.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/scene/scenes.h"
#include "support/engine_log_capture.h"
#include "support/frames.h"

namespace vyr {

using testing::ElementsAre;
using testing::IsEmpty;

// What is named here can be set or called by name; "on" and weight_at_creation are not, so they
// stay with C++ code.
VYR_DESCRIBE(Probe) {
    type.Field("links", &Probe::links).Field("tint", &Probe::tint).Message("Note", &Probe::Note);
}

class EarlyProbe : public Probe {
    VYR_CLASS(EarlyProbe, Probe);
};
// The lower order puts its callbacks before those of a plain Probe in each phase, even if it was
// added later.
VYR_DESCRIBE(EarlyProbe) {
    type.TickOrder(-1);
}

class Chained : public Asset {
    VYR_CLASS(Chained, Asset);

public:
    Ref<Chained> next;

private:
    // Dropping the link here releases the next asset as soon as this one is destroyed, although a
    // Ref to the dead one may still exist.
    void OnDestroy() override { next = nullptr; }
};
VYR_DESCRIBE(Chained) {}

namespace {

MATCHER_P(IsNear, expected, ToText(Vector3(expected))) {
    *result_listener << ToText(arg);
    return Distance(arg, expected) < 1e-3f;
}

TEST(Component, LivesThroughItsCallbacksInOrder) {
    const Handle<Probe> a = Probe::Create("a");
    // Creating and enabling happen at once inside AddComponent; starting waits for a frame.
    EXPECT_THAT(Probe::Take(), ElementsAre("a.create", "a.enable"));

    a->SetEnabled(false);
    RunFrames();
    EXPECT_THAT(Probe::Take(), ElementsAre("a.disable")) << "a disabled component must not start";

    a->SetEnabled(true);
    // The object destroys itself in its own late callback, and the loop must still reach the late
    // callback of a.
    SceneObject::Create("early")->AddComponent<EarlyProbe>()->on["late"] = [] {
        DestroyNow(SceneObject::Find("early"));
    };
    Probe::Take();
    RunFrames();
    EXPECT_THAT(Probe::Take(), ElementsAre("early.start", "a.start", "early.update", "a.update", "early.late",
                                           "early.disable", "early.destroy", "a.late"));

    DestroyAfter(a, 60);
    EXPECT_FALSE(IsDestroyDue(a));
    Destroy(a);
    Destroy(a);
    DestroyAfter(a, 60);
    // Destroy only marks the component: it lives on and gets its update and late callbacks in the
    // coming frame, then goes at the end of it.
    EXPECT_TRUE(a && IsDestroyDue(a)) << "the earliest destroy counts, whatever came after it";
    RunFrames();
    EXPECT_THAT(Probe::Take(), ElementsAre("a.update", "a.late", "a.disable", "a.destroy"));
    EXPECT_FALSE(a);
    // Using a dead handle throws; it does not touch freed memory.
    EXPECT_THROW(a->SetEnabled(true), Error);
}

TEST(Component, IsCreatedOnlyOnceItsObjectIsActive) {
    SceneObject* parent = SceneObject::Create("parent");
    parent->SetActive(false);
    Probe::Create("woken", &parent->GetTransform());
    // This probe dies before it was ever created in the callback sense, so it gets no destroy
    // callback either.
    DestroyNow(Probe::Create("never", &parent->GetTransform()));
    EXPECT_THAT(Probe::Take(), IsEmpty());

    parent->SetActive(true);
    EXPECT_THAT(Probe::Take(), ElementsAre("woken.create", "woken.enable"));
}

TEST(Component, AnUpdateMayAddDisableDestroyAndThrow) {
    const EngineLogCapture log;
    Probe *a = Probe::Create("a"), *b = Probe::Create("b"), *c = Probe::Create("c");
    Probe::Create("d");
    RunFrames();
    // The action ends its own component and then still uses it, so the memory must last until the
    // callback is over. Probe runs a copy of the action for the same reason, as the map it came
    // from goes with the probe.
    a->on["update"] = [=] {
        b->SetEnabled(false);
        DestroyNow(&c->GetSceneObject());
        DestroyNow(a);
        Probe::Create("e");
        throw Error("broken {0}", a->Name());
    };
    Probe::Take();
    RunFrames();
    // b and c lose their turn in the very frame that is going through them. e is started but not
    // yet updated, and d carries on in spite of the error.
    EXPECT_THAT(Probe::Take(), ElementsAre("a.update", "b.disable", "c.disable", "c.destroy", "a.disable", "a.destroy",
                                           "e.create", "e.enable", "d.update", "e.start", "d.late", "e.late"));
    EXPECT_THAT(log.Errors(), ElementsAre("broken a"));
}

TEST(SceneObject, DestructionSurvivesCallbacksThatRescueOrDestroyRelatives) {
    const size_t before = ObjectRegistry::Count();
    Probe* root = Probe::Create("root");
    Probe* child = Probe::Create("child", root);
    const Handle<Probe> rescued = Probe::Create("rescued", root);
    // The child is already being destroyed when it destroys its parent, so the inner call meets a
    // half-dead child and must not handle it twice.
    child->on["destroy"] = [=] { DestroyNow(&root->GetSceneObject()); };
    root->on["destroy"] = [=] {
        // Leaving the tree during its destruction saves the object: the journal shows it disabled
        // and enabled again, but not destroyed.
        rescued->GetTransform().SetParent(nullptr);
        EXPECT_THROW(SceneObject::Create("late", &root->GetTransform()), Error);
    };
    Probe::Take();

    DestroyNow(&child->GetSceneObject());
    EXPECT_THAT(Probe::Take(), ElementsAre("child.disable", "child.destroy", "root.disable", "rescued.disable",
                                           "root.destroy", "rescued.enable"));
    // Destroying the transform takes its whole object along, or the count below would not return
    // to where it began.
    DestroyNow(&rescued->GetTransform());
    RunFrames();
    EXPECT_EQ(ObjectRegistry::Count(), before);
}

TEST(Handle, KeepsItsIdentityAfterDeathAndNeverMeetsTheNextObject) {
    const Handle<SceneObject> first = SceneObject::Create();
    const int32_t key = first->Key();
    std::map<Handle<SceneObject>, int> map{{first, 7}};
    DestroyNow(first);
    RunFrames();

    const Handle<SceneObject> second = SceneObject::Create();
    EXPECT_FALSE(first);
    EXPECT_NE(second->Key(), key);
    // The handle still finds its entry after its object has died, as it keeps its key. The new
    // object has another key, so it cannot be taken for the old one.
    EXPECT_EQ(map.at(first), 7);
    EXPECT_FALSE(map.contains(second));
}

TEST(Asset, GoesWithItsLastReferenceOrWhenDestroyed) {
    Ref<Chained> head = MakeAsset<Chained>();
    head->next = MakeAsset<Chained>();

    Chained* raw = head;
    // This drops the last reference, but the asset is not freed before a frame has run, so the raw
    // pointer is still good on the next line.
    head = nullptr;
    head = raw;
    RunFrames();
    EXPECT_EQ(ObjectRegistry::Count<Chained>(), 2u) << "taken up again within the frame";

    // Destroying works in spite of the reference, which then reads as null. The second asset
    // follows because OnDestroy lets go of it.
    DestroyNow(head);
    RunFrames();
    EXPECT_FALSE(head);
    EXPECT_THROW(head->Name(), Error);
    EXPECT_EQ(ObjectRegistry::Count<Chained>(), 0u);
}

TEST(SceneObject, FindsByNamePathTagAndClass) {
    Probe* a = Probe::Create("a");
    Probe* hidden = Probe::Create("b", a);
    Probe* b = Probe::Create("b", a);
    auto* c = SceneObject::Create("c", &b->GetTransform())->AddComponent<EarlyProbe>();
    hidden->GetSceneObject().SetActive(false);
    c->GetSceneObject().SetTag("Mark");
    const SceneObject& root = a->GetSceneObject();

    // The global search passes over inactive objects and so finds the second b, whereas the search
    // from a transform below takes the first child of that name, active or not.
    EXPECT_EQ(SceneObject::Find("b"), &b->GetSceneObject());
    EXPECT_EQ(SceneObject::Find("/a/b/c"), SceneObject::FindWithTag("Mark"));
    // A leading slash starts at the roots, and b is not one.
    EXPECT_EQ(SceneObject::Find("/b/c"), nullptr);
    EXPECT_EQ(a->GetTransform().Find("b"), &hidden->GetTransform());
    // A search by class also accepts derived classes.
    EXPECT_EQ(c->GetSceneObject().GetComponent("Probe"), c);
    EXPECT_EQ(b->GetSceneObject().GetComponentInParents<EarlyProbe>(), nullptr);
    EXPECT_THAT(root.GetComponentsInChildren<Probe>(), ElementsAre(a, b, c));
    EXPECT_THAT(root.GetComponentsInChildren<Probe>(Inactive::Include), ElementsAre(a, hidden, b, c));

    Probe::Take();
    // Both directions begin with the object itself. The inactive b gets nothing, and the result is
    // false only when nobody took the message.
    EXPECT_TRUE(a->GetSceneObject().SendMessageToDescendants("Note", "down"));
    EXPECT_TRUE(b->GetSceneObject().SendMessageToAncestors("Note", "up"));
    EXPECT_FALSE(a->GetSceneObject().SendMessage("Unknown"));
    EXPECT_THAT(Probe::Take(), ElementsAre("a.down", "b.down", "c.down", "b.up", "a.up"));
}

TEST(SceneObject, ACloneIsCompleteAndPointsAtItselfBeforeItsCallbacksRun) {
    Probe* outside = Probe::Create("outside");
    // A dormant tree runs no callbacks, so those of the clone are the first that this tree's
    // components cause.
    SceneObject* original = SceneObject::CreateDormant("tree");
    auto* root = original->AddComponent<Probe>();
    Probe* leaf = Probe::Create("leaf", root);
    leaf->SetEnabled(false);
    leaf->GetTransform().SetLocalPosition({1, 2, 3});
    root->links = {{leaf, 5}, {outside, 6}};
    Probe::Take();

    SceneObject* copy = original->Clone(Vector3(10, 0, 0), Quaternion());
    // The copy of the leaf is created but not enabled, because the original was disabled.
    EXPECT_THAT(Probe::Take(), ElementsAre("tree(Clone).create", "tree(Clone).enable", "leaf.create"));
    const auto probes = copy->GetComponentsInChildren<Probe>();
    EXPECT_EQ(probes[0]->weight_at_creation, 5);
    // A link to something inside the tree now leads to its counterpart in the copy, while one that
    // leads outside stays as it was.
    EXPECT_EQ(probes[0]->links[0].target, probes[1]);
    EXPECT_EQ(probes[0]->links[1].target, outside);
    EXPECT_THAT(probes[1]->GetTransform().Position(), IsNear(Vector3(11, 2, 3)));
    EXPECT_EQ(SceneObject::Find("tree"), nullptr);
}

TEST(ClassInfo, SetsFieldsByNameAndRefusesTheWrongKind) {
    auto* probe = Cast<Probe>(SceneObject::Create()->AddComponent("EarlyProbe"));
    const ClassInfo& type = probe->Class();
    // Three numbers are enough for a colour; alpha is then 1.
    type.FindField("tint")->set(*probe, Value::List{1, 0.5, 0});
    type.FindField("links")->set(*probe, Value::List{Value::Record{{"target", probe}}});

    EXPECT_EQ(probe->tint, (Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(probe->links.at(0).target, probe);
    // The target must be a component, and a scene object is refused even though it carries the
    // right one.
    const Value wrong_class = Value::List{Value::Record{{"target", &probe->GetSceneObject()}}};
    EXPECT_THROW(type.FindField("links")->set(*probe, wrong_class), Error);
    EXPECT_THROW(probe->GetSceneObject().AddComponent("Transform"), Error);
}

TEST(Transform, ReparentingKeepsWorldOrLocalValues) {
    Transform& parent = SceneObject::Create()->GetTransform();
    parent.SetLocalPose({10, 0, 0}, FromEuler({0, 90, 0}), {2, 4, 8});
    Transform& child = SceneObject::Create()->GetTransform();
    child.SetPosition({0, 0, 2});

    child.SetParent(&parent);
    EXPECT_THAT(child.Position(), IsNear(Vector3(0, 0, 2)));
    EXPECT_THAT(child.WorldScale(), IsNear(Vector3(1)));
    // The child keeps its world rotation of zero, so under a parent turned by 90 degrees it needs
    // -90, which reads as 270.
    EXPECT_THAT(child.LocalEulerAngles(), IsNear(Vector3(0, 270, 0)));

    child.SetParent(nullptr);
    child.SetParent(&parent, Keep::Local);
    // The local position (0, 0, 2) is kept. The parent's z scale of 8 makes it 16, the turn points
    // it along x, and the parent's own 10 brings it to 26.
    EXPECT_THAT(child.Position(), IsNear(Vector3(26, 0, 0)));
    EXPECT_THAT(child.InverseTransformPoint(child.TransformPoint({1, 2, 3})), IsNear(Vector3(1, 2, 3)));

    child.SetChanged(false);
    const uint32_t version = child.Version();
    // The step goes along the parent's own forward, which is world x, and its scale does not
    // apply: 26 becomes 27. The child must notice, although nothing was set on it directly.
    parent.Translate({0, 0, 1});
    EXPECT_THAT(child.Position(), IsNear(Vector3(27, 0, 0)));
    EXPECT_TRUE(child.HasChanged());
    EXPECT_NE(child.Version(), version);
}

TEST(Transform, KeepsChildrenInOrderAndRefusesCyclesAndBottomlessTrees) {
    Transform& root = SceneObject::Create()->GetTransform();
    std::vector<Transform*> c;
    for (int i = 0; i < 4; ++i) c.push_back(&SceneObject::Create("", &root)->GetTransform());
    c[1]->SetParent(c[0]);
    c[3]->SetSiblingIndex(0);
    // Moving c[1] away leaves 0, 2, 3 in order, and putting c[3] first gives 3, 0, 2.
    EXPECT_THAT(root.Children(), ElementsAre(c[3], c[0], c[2]));
    EXPECT_EQ(c[2]->SiblingIndex(), 2);
    // The root would become a child of its own grandchild.
    EXPECT_THROW(root.SetParent(c[1]), Error);

    const auto grow_upwards = [&] {
        // Each pass puts a new object above the topmost one. Two levels already lie below the
        // root, so this many more must go past the limit.
        for (int i = 0; i < Transform::kMaxDepth; ++i) root.Root().SetParent(&SceneObject::Create()->GetTransform());
    };
    EXPECT_THROW(grow_upwards(), Error);
}

TEST(Scenes, ALoadReplacesAllButKeptAndDormantTrees) {
    const Handle<SceneObject> plain = SceneObject::Create(), kept = SceneObject::Create();
    const Handle<SceneObject> dormant = SceneObject::CreateDormant("template");
    kept->KeepAcrossScenes();
    Scenes::Register("Town", [] { SceneObject::Create("well"); });

    const auto load = Scenes::Load("town");
    // The old scene stays until a frame runs; asking for a load changes nothing yet.
    EXPECT_FALSE(load->IsDone());
    RunFrames();
    EXPECT_TRUE(load->IsDone() && kept && dormant && !plain && SceneObject::Find("well"));
    // The name is the one registered, not the spelling used in the request.
    EXPECT_EQ(Scenes::CurrentName(), "Town");

    Scenes::Load("Loading");
    RunFrames();
    EXPECT_EQ(SceneObject::Find("well"), nullptr);
    // An unknown scene gives null and does not throw.
    EXPECT_EQ(Scenes::Load("nowhere"), nullptr);
}

}  // namespace
}  // namespace vyr
