/*
 * Advances the scene's dynamic bodies with a Bullet world that holds only copies of them.
 * StepBodies() picks the bodies and passes them to a Simulation that is kept between calls. A step
 * loads each body into its Twin, gathers nearby colliders as static Obstacles, runs the solver
 * once and writes poses and velocities back to the components. Twins and obstacles are found again
 * by object id and reused while their shapes still match. Both join the world in their constructor
 * and leave it in their destructor, so the maps that own them decide what the solver sees.
 */
#include <algorithm>
#include <map>

#include <btBulletDynamicsCommon.h>

#include "platform/base/immortal.h"
#include "platform/engine/physics/bullet.h"
#include "platform/engine/physics/physics.h"
#include "platform/engine/physics/physics_scene.h"
#include "platform/engine/physics/ray_clip.h"
#include "platform/engine/physics/rigid_body.h"
#include "platform/engine/scene/scene_object.h"

namespace vyr {
namespace {

bool IsSimulated(const RigidBody* body) {
    // Null counts as not simulated, so a collider without a body becomes an obstacle.
    return body && body->IsRunning() && !body->IsKinematic();
}

/// 0 for each of three axes that is frozen, 1 for the others.
btVector3 FreeAxes(int constraints, int x_bit) {
    // The bits for Y and Z follow the one for X: an `x_bit` of 2 tests 2, 4 and 8.
    const auto axis = [&](int shift) { return constraints & (x_bit << shift) ? 0.0f : 1.0f; };
    return {axis(0), axis(1), axis(2)};
}

/// The convex, solid colliders that a body is made of.
std::vector<const ColliderShape*> PartsOf(const RigidBody& body) {
    std::vector<const ColliderShape*> parts;
    for (const Collider* collider : body.GetSceneObject().GetComponentsInChildren<Collider>()) {
        // A collider further down may belong to another body nested there, and then counts for
        // that one only.
        if (!collider->IsRunning() || collider->IsTrigger() || collider->AttachedBody() != &body) continue;
        const ColliderShape* const shape = collider->Shape();
        if (shape && shape->solid->isConvex()) parts.push_back(shape);
    }
    return parts;
}

/// Something of the scene that is in the solver's world for as long as this lives.
class Obstacle {
public:
    Obstacle(btCollisionWorld& world, const ColliderShape& shape) : mWorld(world), mSolid(shape.solid) {
        mObject.setCollisionShape(mSolid.get());
        Follow(shape);
        // Static group, colliding with all but the static group, so obstacles are never tested
        // against each other.
        mWorld.addCollisionObject(&mObject, btBroadphaseProxy::StaticFilter, ~btBroadphaseProxy::StaticFilter);
    }
    ~Obstacle() { mWorld.removeCollisionObject(&mObject); }

    // Comparing addresses is enough: a collider that changes builds a new solid, and the reference
    // held here keeps the old address from being used again.
    bool IsMadeOf(const ColliderShape& shape) const { return mSolid == shape.solid; }
    void Follow(const ColliderShape& shape) { mObject.setWorldTransform(shape.placed.getWorldTransform()); }

private:
    btCollisionWorld& mWorld;
    std::shared_ptr<btCollisionShape> mSolid;
    btCollisionObject mObject;
};

/// The solver's twin of a body. The component holds the truth; the twin lasts only to keep its contacts warm.
class Twin {
public:
    Twin(btDynamicsWorld& world, const RigidBody& body, const std::vector<const ColliderShape*>& parts)
        : mWorld(world) {
        const btTransform pose = PoseOf(body);
        btVector3 center(0, 0, 0);
        for (const ColliderShape* part : parts) {
            center += part->placed.getWorldTransform().getOrigin() / static_cast<float>(parts.size());
        }
        // Bullet takes the origin of a body's shape as its centre of mass. A single part lends its
        // own pose, so its shape can be used directly; several share the mean of their origins,
        // such as x = 1 for parts at 0 and 2, with the body's rotation.
        const btTransform mass_pose = parts.size() == 1 ? parts[0]->placed.getWorldTransform()
                                      : parts.empty()   ? pose
                                                        : btTransform(pose.getBasis(), center);
        mMassInBody = pose.inverseTimes(mass_pose);
        for (const ColliderShape* part : parts) {
            mSolids.push_back(part->solid);
            // Filled for a single part too, although the solver then gets the bare solid:
            // IsMadeOf() reads the child poses from here.
            mCompound.addChildShape(mass_pose.inverseTimes(part->placed.getWorldTransform()), part->solid.get());
        }

        // The shape has to be set before addRigidBody(), which ignores a body without one.
        mBody.setCollisionShape(parts.size() == 1 ? mSolids[0].get() : &mCompound);
        mBody.setWorldTransform(mass_pose);
        mBody.setActivationState(DISABLE_DEACTIVATION);
        if (parts.size() == 1) GuardAgainstTunnelling();
        mWorld.addRigidBody(&mBody);
    }
    ~Twin() { mWorld.removeRigidBody(&mBody); }

    bool IsMadeOf(const RigidBody& body, const std::vector<const ColliderShape*>& parts) const {
        // Equal lists also mean equal length and order, which lets the loop below index `parts` by
        // child.
        if (!std::ranges::equal(mSolids, parts, {}, {}, &ColliderShape::solid)) return false;
        const btTransform mass_pose = PoseOf(body) * mMassInBody;
        for (int i = 0; i < mCompound.getNumChildShapes(); ++i) {
            const btTransform drift =
                (mass_pose * mCompound.getChildTransform(i)).inverseTimes(parts[i]->placed.getWorldTransform());
            // A quaternion and its negative are the same turn, hence abs(). A w of 0.9999 is a
            // turn of about 1.6 degrees; smaller drift is left alone, because a new twin would
            // lose its contacts.
            if (drift.getOrigin().length() > kShapeMargin || std::abs(drift.getRotation().w()) < 0.9999f) return false;
        }
        return true;
    }

    void Load(const RigidBody& body) {
        // Stands in for a body without colliders, which has no shape to derive inertia from.
        btVector3 inertia(body.Mass(), body.Mass(), body.Mass());
        if (!mSolids.empty()) mBody.getCollisionShape()->calculateLocalInertia(body.Mass(), inertia);
        // Mass comes first: the calls below for the pose and for gravity both compute from it.
        mBody.setMassProps(body.Mass(), inertia);
        mBody.setCenterOfMassTransform(PoseOf(body) * mMassInBody);
        mBody.setLinearFactor(FreeAxes(body.Constraints(), RigidBody::kFreezePositionX));
        mBody.setAngularFactor(FreeAxes(body.Constraints(), RigidBody::kFreezeRotationX));
        // The factors only scale forces and impulses, so speed along a frozen axis has to be
        // removed here. They must therefore be set before the velocities.
        mBody.setLinearVelocity(ToBullet(body.Velocity()) * mBody.getLinearFactor());
        mBody.setAngularVelocity(ToBullet(body.AngularVelocity()) * mBody.getAngularFactor());
        mBody.setGravity(ToBullet(body.UseGravity() ? Physics::Gravity() : Vector3()));
        mBody.setDamping(Clamp01(body.Drag()), Clamp01(body.AngularDrag()));
        mBody.setCollisionFlags(body.DetectCollisions() ? 0 : btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // A threshold of 0 turns sweeping off. That is also the case for a twin of several parts
        // or none, whose swept radius was never set.
        mBody.setCcdMotionThreshold(body.DetectCollisions() ? mBody.getCcdSweptSphereRadius() : 0);
    }

    void Store(RigidBody& body) const {
        // Undoes the product in Load(): the mass pose is body pose times mMassInBody, so the
        // inverse on the right gives the body pose back.
        const btTransform pose = mBody.getWorldTransform() * mMassInBody.inverse();
        body.GetTransform().SetPosition(FromBullet(pose.getOrigin()));
        body.GetTransform().SetRotation(FromBullet(pose.getRotation()));
        body.SetVelocity(FromBullet(mBody.getLinearVelocity()));
        body.SetAngularVelocity(FromBullet(mBody.getAngularVelocity()));
    }

    /// All that the body can get to within a step.
    Bounds Reach(float delta_time) const {
        constexpr float kSpare = 0.5f;
        btVector3 min, max;
        mBody.getAabb(min, max);
        // At speed 10 and a step of 0.02 s the way is 0.2, so the padding is 0.7. Speed gained
        // during the step is not in `way`; kSpare leaves room for it.
        const float way = mBody.getLinearVelocity().length() * delta_time;
        return Padded(Bounds::FromMinMax(FromBullet(min), FromBullet(max)), way + kSpare);
    }

private:
    static btTransform PoseOf(const RigidBody& body) {
        return ToBullet(body.GetTransform().Position(), body.GetTransform().Rotation());
    }

    /// A body that covers much of its own size in a step is swept, or it would fall through the ground.
    void GuardAgainstTunnelling() {
        btVector3 min, max;
        mSolids[0]->getAabb(btTransform::getIdentity(), min, max);
        const btVector3 size = max - min;
        // A box of 1 by 0.4 by 2 gets a radius of 0.1. Load() uses the same number as the
        // threshold, so it is swept once it moves more than 0.1 in a step.
        mBody.setCcdSweptSphereRadius(size[size.minAxis()] / 4);
    }

    btDynamicsWorld& mWorld;
    std::vector<std::shared_ptr<btCollisionShape>> mSolids;
    btCompoundShape mCompound{false};
    // The mass of 1 lasts until Load(). It must not be 0, or addRigidBody() would file the twin as
    // static and obstacles would ignore it.
    btRigidBody mBody{1, nullptr, nullptr};
    btTransform mMassInBody;
};

/// Holds the simulated bodies and, of the rest of the scene, only what lies within their reach.
class Simulation {
public:
    void Step(const std::vector<RigidBody*>& bodies, float delta_time) {
        // What is not carried over from the last step leaves the world here.
        std::map<ObjectId, std::unique_ptr<Twin>> twins;
        std::map<ObjectId, std::unique_ptr<Obstacle>> obstacles;
        for (const RigidBody* body : bodies) {
            const std::vector<const ColliderShape*> parts = PartsOf(*body);
            // Moves the old twin over, or null for a body that is new to the simulation.
            auto& twin = twins[body->Id()] = std::move(mTwins[body->Id()]);
            if (!twin || !twin->IsMadeOf(*body, parts)) twin = std::make_unique<Twin>(mWorld, *body, parts);
            // Has to precede Reach(), which reads the pose and velocity set here.
            twin->Load(*body);
            if (body->DetectCollisions() && !parts.empty()) AddObstacles(twin->Reach(delta_time), obstacles);
        }
        // Replacing both maps before the step takes leftover twins and obstacles out of the world
        // while the solver is idle.
        mTwins = std::move(twins);
        mObstacles = std::move(obstacles);

        // With 0 substeps Bullet takes one step of exactly `delta_time` instead of dividing it
        // into fixed ticks.
        mWorld.stepSimulation(delta_time, 0);
        for (RigidBody* body : bodies) mTwins[body->Id()]->Store(*body);
    }

private:
    void AddObstacles(const Bounds& reach, std::map<ObjectId, std::unique_ptr<Obstacle>>& obstacles) {
        for (const Collider* collider : PhysicsScene::SolidsIn(reach)) {
            // An obstacle that another body already reached has been moved out of mObstacles and
            // must not be looked up again. Colliders of simulated bodies are left to their twins.
            if (obstacles.contains(collider->Id()) || IsSimulated(collider->AttachedBody())) continue;
            const ColliderShape* const shape = collider->Shape();
            if (!shape) continue;
            auto& obstacle = obstacles[collider->Id()] = std::move(mObstacles[collider->Id()]);
            if (!obstacle || !obstacle->IsMadeOf(*shape)) obstacle = std::make_unique<Obstacle>(mWorld, *shape);
            obstacle->Follow(*shape);
        }
    }

    btDefaultCollisionConfiguration mConfiguration;
    btCollisionDispatcher mDispatcher{&mConfiguration};
    btDbvtBroadphase mBroadphase;
    btSequentialImpulseConstraintSolver mSolver;
    // Declared after the four parts that it points to and before the maps, whose contents still
    // call the world when they are destroyed.
    btDiscreteDynamicsWorld mWorld{&mDispatcher, &mBroadphase, &mSolver, &mConfiguration};
    std::map<ObjectId, std::unique_ptr<Twin>> mTwins;
    std::map<ObjectId, std::unique_ptr<Obstacle>> mObstacles;
};

}  // namespace

void StepBodies(float delta_time) {
    std::vector<RigidBody*> bodies;
    for (RigidBody* body : PhysicsScene::Bodies()) {
        // A position that is not finite would spread through contacts to other bodies.
        if (IsSimulated(body) && std::isfinite(Length(body->GetTransform().Position()))) bodies.push_back(body);
    }
    // It exists only while something is simulated, which in most scenes is never.
    auto& simulation = Immortal<std::unique_ptr<Simulation>>();
    if (bodies.empty()) return simulation.reset();
    if (!simulation) simulation = std::make_unique<Simulation>();
    simulation->Step(bodies, delta_time);
}

}  // namespace vyr
