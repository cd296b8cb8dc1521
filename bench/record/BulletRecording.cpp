/*
 * Turns a live Bullet world into plain data that can be stepped again. Each capture appends one
 * state per collision object to a shared list, then a step naming its slice of that list. What
 * stays fixed about an object is stored once by bodyOf, which reads the shape through describe, so
 * a state refers to it by index.
 */
#include "bench/record/BulletRecording.h"

#include <btBulletDynamicsCommon.h>

#include <stdexcept>
#include <string>

namespace bench {

namespace {

// Compounds recurse, keeping the children's order and their transforms relative to the parent. Any
// other kind of shape throws, even when nested.
RecordedShape describe(const btCollisionShape& shape) {
    RecordedShape s;
    s.type = shape.getShapeType();
    switch (s.type) {
    case BOX_SHAPE_PROXYTYPE: s.dims = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(); break;
    case SPHERE_SHAPE_PROXYTYPE: s.dims.setX(static_cast<const btSphereShape&>(shape).getRadius()); break;
    case CAPSULE_SHAPE_PROXYTYPE: {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        s.dims = btVector3(capsule.getRadius(), capsule.getHalfHeight(), 0);
        s.axis = capsule.getUpAxis();
        break;
    }
    case COMPOUND_SHAPE_PROXYTYPE: {
        const auto& compound = static_cast<const btCompoundShape&>(shape);
        for (int i = 0; i < compound.getNumChildShapes(); ++i)
            s.children.emplace_back(compound.getChildTransform(i), describe(*compound.getChildShape(i)));
        break;
    }
    default: throw std::runtime_error("a shape of Bullet type " + std::to_string(s.type) + " cannot be replayed");
    }
    return s;
}

} // namespace

std::uint32_t BulletRecording::bodyOf(const btCollisionObject& object) {
    // The object must be in a world, since its filter group and mask are read from the broadphase
    // proxy.
    const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    const btRigidBody* rigid = btRigidBody::upcast(&object);
    // The address alone does not settle the entry: a rigid body going from mass 2 to static
    // changes from 0.5 to 0 here, so it gets a second index.
    const Key key{&object,
                  object.getCollisionShape(),
                  proxy->m_collisionFilterGroup,
                  proxy->m_collisionFilterMask,
                  object.getCollisionFlags(),
                  rigid ? rigid->getInvMass() : btScalar(0)};
    if (auto it = known_.find(key); it != known_.end()) return it->second;
    RecordedBody b;
    b.shape = describe(*object.getCollisionShape());
    b.group = proxy->m_collisionFilterGroup;
    b.mask = proxy->m_collisionFilterMask;
    b.collisionFlags = object.getCollisionFlags();
    b.friction = object.getFriction();
    b.restitution = object.getRestitution();
    if (rigid) {
        b.rigid = true;
        b.rigidFlags = rigid->getFlags();
        b.inverseMass = rigid->getInvMass();
        b.inverseInertia = rigid->getInvInertiaDiagLocal();
        b.linearDamping = rigid->getLinearDamping();
        b.angularDamping = rigid->getAngularDamping();
        b.linearFactor = rigid->getLinearFactor();
        b.angularFactor = rigid->getAngularFactor();
        b.gravity = rigid->getGravity();
    }
    bodies_.push_back(std::move(b));
    const auto index = static_cast<std::uint32_t>(bodies_.size() - 1);
    known_.emplace(key, index);
    return index;
}

void BulletRecording::capture(const btDiscreteDynamicsWorld& world, float dt, long frame) {
    RecordedStep step;
    step.dt = dt;
    step.frame = frame;
    // Taken before states are added: with 100 stored and 40 objects in the world, the slice is
    // [100, 140).
    step.first = states_.size();
    const btCollisionObjectArray& objects = world.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        const btCollisionObject& o = *objects[i];
        RecordedState s;
        s.body = bodyOf(o);
        s.activation = o.getActivationState();
        const btTransform& t = o.getWorldTransform();
        const btQuaternion q = t.getRotation();
        for (int k = 0; k < 3; ++k) s.position[k] = t.getOrigin()[k];
        s.rotation[0] = q.x();
        s.rotation[1] = q.y();
        s.rotation[2] = q.z();
        s.rotation[3] = q.w();
        const btRigidBody* rigid = btRigidBody::upcast(&o);
        // The velocity arrays have no default values, so objects that are not rigid bodies get
        // explicit zeros.
        for (int k = 0; k < 3; ++k) {
            s.linear[k] = rigid ? rigid->getLinearVelocity()[k] : 0.0f;
            s.angular[k] = rigid ? rigid->getAngularVelocity()[k] : 0.0f;
        }
        states_.push_back(s);
    }
    step.count = states_.size() - step.first;
    steps_.push_back(step);
}

} // namespace bench
