/*
 * Keeps one flat list for each member type, and each member remembers its index in mSlot, so
 * joining and leaving need no search. Enlisting also hooks the physics phase, where bodies move
 * before triggers are tested, so that trigger messages reflect the positions after the move.
 */
#include "platform/engine/physics/physics_scene.h"

#include "platform/base/immortal.h"
#include "platform/engine/frame/frame_loop.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/physics/rigid_body.h"

namespace vyr {
namespace {

template <class T>
std::vector<T*>& Members() {
    struct List : std::vector<T*> {};
    return Immortal<List>();
}

void JoinFixedSteps() {
    // The static subscribes on the first call only; later calls do nothing.
    [[maybe_unused]] static const Subscription step = FrameLoop::Add(FramePhase::Physics, [] {
        StepBodies(Time::DeltaTime());
        StepTriggers();
    });
}

}  // namespace

template <class T>
void PhysicsScene::Enlist(T& member) {
    JoinFixedSteps();
    member.mSlot = static_cast<int>(Members<T>().size());
    Members<T>().push_back(&member);
}

template <class T>
void PhysicsScene::Delist(T& member) {
    // A slot of -1 means not listed, so a second removal has no effect.
    if (member.mSlot < 0) return;
    std::vector<T*>& members = Members<T>();
    // The last member fills the gap: removing slot 1 of four moves the member from slot 3 there.
    // Resetting mSlot has to come last, because a member that is itself the last gets its old slot
    // written back first.
    members[member.mSlot] = members.back();
    members.back()->mSlot = member.mSlot;
    members.pop_back();
    member.mSlot = -1;
}

void PhysicsScene::Add(Collider& collider) {
    Enlist(collider);
}

void PhysicsScene::Remove(Collider& collider) {
    Delist(collider);
}

const std::vector<Collider*>& PhysicsScene::Colliders() {
    return Members<Collider>();
}

std::vector<Collider*> PhysicsScene::SolidsIn(const Bounds& region) {
    std::vector<Collider*> solids;
    for (Collider* collider : Colliders()) {
        if (collider->IsTrigger() || !Overlap(collider->WorldBounds(), region)) continue;
        const RigidBody* const body = collider->AttachedBody();
        if (!body || body->DetectCollisions()) solids.push_back(collider);
    }
    return solids;
}

void PhysicsScene::Add(RigidBody& body) {
    Enlist(body);
}

void PhysicsScene::Remove(RigidBody& body) {
    Delist(body);
}

const std::vector<RigidBody*>& PhysicsScene::Bodies() {
    return Members<RigidBody>();
}

}  // namespace vyr
