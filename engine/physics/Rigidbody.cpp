/*
 * Wraps one Bullet rigid body and its compound shape, and turns plain settings fields into Bullet
 * state only when they differ from the copy last applied. SyncNow finds a difference and
 * RebuildMass works out centre of mass, inertia, flags, gravity and sleep limits from it. Bullet
 * places a body by its centre of mass while the transform holds the object's origin, so poses are
 * converted both ways with the applied centre. Forces are summed in accumulators by mode;
 * ApplyPending turns them into velocity changes, and ApplyDrag then slows and limits the result.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/WheelCollider.h"

namespace engine {

Rigidbody::Rigidbody()
    : compound_(std::make_unique<btCompoundShape>(false)), motion_(std::make_unique<KinematicMotionState>()) {
    // Mass and inertia here are placeholders: massDirty_ starts true, so the first sync of a
    // registered body replaces them.
    btRigidBody::btRigidBodyConstructionInfo info(1, motion_.get(), compound_.get(), btVector3(1, 1, 1) / 6);
    // Bullet's own damping stays off because ApplyDrag does that work; with both, the body would
    // be slowed twice.
    info.m_linearDamping = 0;
    info.m_angularDamping = 0;
    body_ = std::make_unique<btRigidBody>(info);
    body_->setUserPointer(this);
    body_->setUserIndex2(kKindBody);
    // Without this flag addRigidBody would overwrite the gravity chosen in RebuildMass with the
    // world's.
    body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
}

Rigidbody::~Rigidbody() {
    if (registered_)
        if (PhysicsWorld* w = PhysicsWorld::Find()) w->RemoveBody(*this);
}

void Rigidbody::OnEnable() {
    seenVersion_ = ~0ull;
    PhysicsWorld::Get().AddBody(*this);
    // Both poses start equal, so there is no earlier pose to interpolate from.
    current_ = previous_ = {transform()->position(), transform()->rotation()};
    RecordVersions();
}

void Rigidbody::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->RemoveBody(*this);
}

void Rigidbody::Sync() const { const_cast<Rigidbody*>(this)->SyncNow(); }

void Rigidbody::SyncNow() {
    if (!registered_) return;
    // The public field itself is corrected. isfinite also catches NaN, which passes the first
    // test, and ApplyPending can then divide by mass.
    if (mass <= 0 || !std::isfinite(mass)) mass = 1e-7f;
    bool kinematicChanged = isKinematic != applied_.isKinematic;
    // RebuildMass leaves the field and its applied copy equal, so a difference here means code
    // wrote the field. From then on the collider-based centre is no longer used.
    if (centerOfMass != applied_.centerOfMass) {
        comSet_ = true;
        massDirty_ = true;
    }
    if (kinematicChanged || massDirty_ || mass != applied_.mass || useGravity != applied_.useGravity ||
        constraints != applied_.constraints || sleepThreshold != applied_.sleepThreshold)
        RebuildMass();
}

void Rigidbody::RebuildMass() {
    PhysicsWorld* world = PhysicsWorld::Find();
    btDiscreteDynamicsWorld* bw = world ? &world->impl().world : nullptr;
    const bool kinematicChanged = isKinematic != applied_.isKinematic;
    // Bullet fixes the collision filter group when a body is added, so a switch of isKinematic
    // takes the body out here and AddToWorld puts it back once its flags and mass are set.
    if (kinematicChanged && bw) bw->removeRigidBody(body_.get());

    // Centre of mass: the volume-weighted centre of the solid colliders unless set.
    const Vector3 oldCom = applied_.centerOfMass;
    const int n = compound_->getNumChildShapes();
    float totalVolume = 0;
    Vector3 weighted;
    for (int i = 0; i < n; ++i) {
        auto* c = static_cast<Collider*>(compound_->getChildShape(i)->getUserPointer());
        float v = std::max(c->Volume(c->builtScale_), 1e-9f);
        totalVolume += v;
        // Child origins are stored relative to the old centre of mass; adding it gives body space.
        // Volumes 1 at x = 0 and 3 at x = 4 give 12 / 4 = 3.
        weighted += (bt::From(compound_->getChildTransform(i).getOrigin()) + oldCom) * v;
    }
    Vector3 com = comSet_ ? centerOfMass : (totalVolume > 0 ? weighted / totalVolume : Vector3::zero());
    if (com != oldCom) {
        // Children move opposite to the centre and the body origin moves with it, so the shapes
        // stay put in the world. If the centre rises by 0.5, children drop by 0.5 and the origin
        // rises by 0.5. Only the last child triggers the recalculation of the compound's bounds.
        btVector3 shift = bt::To(oldCom - com);
        for (int i = 0; i < n; ++i) {
            btTransform t = compound_->getChildTransform(i);
            t.setOrigin(t.getOrigin() + shift);
            compound_->updateChildTransform(i, t, i == n - 1);
        }
        btTransform world = body_->getWorldTransform();
        btVector3 offset = world.getBasis() * bt::To(com - oldCom);
        world.setOrigin(world.getOrigin() + offset);
        // Linear velocity belongs to the centre of mass, so the new centre needs the velocity that
        // point already had. Spinning at 2 rad/s about y, a centre moved 1 m along x gains -2 m/s
        // along z.
        body_->setLinearVelocity(body_->getLinearVelocity() + body_->getAngularVelocity().cross(offset));
        body_->setWorldTransform(world);
        // Bullet derives a kinematic body's velocity from the gap between this transform and the
        // world one, so a shift of the centre must reach both.
        body_->setInterpolationWorldTransform(world);
        if (isKinematic) motion_->target = btTransform(motion_->target.getBasis(), motion_->target.getOrigin() + offset);
    }
    centerOfMass = com;
    applied_.centerOfMass = com;

    // Inertia: each collider's share of the mass by volume, moved to the centre of mass.
    btMatrix3x3 inertia(0, 0, 0, 0, 0, 0, 0, 0, 0);
    for (int i = 0; i < n; ++i) {
        auto* c = static_cast<Collider*>(compound_->getChildShape(i)->getUserPointer());
        float share = mass * std::max(c->Volume(c->builtScale_), 1e-9f) / totalVolume;
        btVector3 local;
        compound_->getChildShape(i)->calculateLocalInertia(share, local);
        const btTransform& t = compound_->getChildTransform(i);
        btMatrix3x3 diag(local.x(), 0, 0, 0, local.y(), 0, 0, 0, local.z());
        btMatrix3x3 rotated = t.getBasis() * diag * t.getBasis().transpose();
        btVector3 d = t.getOrigin();
        // Parallel axis term, with d measured from the new centre. A share of 2 kg at d = (3, 0,
        // 0) adds 0 about x and 18 about y and z.
        btMatrix3x3 parallel(d.dot(d) - d.x() * d.x(), -d.x() * d.y(), -d.x() * d.z(),
                             -d.y() * d.x(), d.dot(d) - d.y() * d.y(), -d.y() * d.z(),
                             -d.z() * d.x(), -d.z() * d.y(), d.dot(d) - d.z() * d.z());
        for (int r = 0; r < 3; ++r) inertia[r] += rotated[r] + parallel[r] * share;
    }
    // Bullet takes three moments in the body's axes, so only the diagonal is passed on. Without
    // colliders the body gets the moments of a solid 1 m cube: 3 kg gives 0.5.
    btVector3 diagonal = n > 0 ? btVector3(inertia[0][0], inertia[1][1], inertia[2][2])
                               : btVector3(1, 1, 1) * (mass / 6);
    // Bullet turns a zero moment into a zero inverse, which would stop the body turning about that
    // axis.
    diagonal.setMax(btVector3(1e-7f, 1e-7f, 1e-7f));

    int flags = body_->getCollisionFlags();
    if (isKinematic) {
        body_->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body_->setMassProps(0, btVector3(0, 0, 0));
        body_->setActivationState(DISABLE_DEACTIVATION);
        if (kinematicChanged) {
            body_->setLinearVelocity(btVector3(0, 0, 0));
            body_->setAngularVelocity(btVector3(0, 0, 0));
            // The target starts at the present pose, so the switch does not drive the body to an
            // older one.
            motion_->target = body_->getWorldTransform();
        }
    } else {
        body_->setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body_->setMassProps(mass, diagonal);
        // A plain setActivationState is ignored while DISABLE_DEACTIVATION is set, so leaving
        // kinematic mode has to force it.
        if (kinematicChanged) body_->forceActivationState(ACTIVE_TAG);
    }
    // A body on wheels gets its weight through them (see WheelCollider::Step).
    bool bulletGravity = useGravity && !isKinematic && world && wheels_.empty();
    // Must follow setMassProps: Bullet stores gravity as a force, using the mass it has at this
    // moment.
    body_->setGravity(bulletGravity ? bt::To(world->gravity()) : btVector3(0, 0, 0));
    auto freeze = [&](RigidbodyConstraints f) { return HasFlag(constraints, f) ? 0.0f : 1.0f; };
    body_->setLinearFactor(btVector3(freeze(RigidbodyConstraints::FreezePositionX),
                                     freeze(RigidbodyConstraints::FreezePositionY),
                                     freeze(RigidbodyConstraints::FreezePositionZ)));
    body_->setAngularFactor(btVector3(freeze(RigidbodyConstraints::FreezeRotationX),
                                      freeze(RigidbodyConstraints::FreezeRotationY),
                                      freeze(RigidbodyConstraints::FreezeRotationZ)));
    // The threshold is energy per mass, v² / 2, so the speed is sqrt(2 · threshold): 0.005 gives
    // 0.1, used as m/s and as rad/s.
    float sleepSpeed = std::sqrt(2 * std::max(0.0f, sleepThreshold));
    body_->setSleepingThresholds(sleepSpeed, sleepSpeed);
    body_->updateInertiaTensor();
    if (kinematicChanged && bw) AddToWorld(*bw);
    if (bw) bw->updateSingleAabb(body_.get());

    // Drag and the angular speed limit have no applied copy because ApplyDrag reads their fields
    // directly.
    applied_.mass = mass;
    applied_.isKinematic = isKinematic;
    applied_.useGravity = useGravity;
    applied_.constraints = constraints;
    applied_.sleepThreshold = sleepThreshold;
    massDirty_ = false;
}

void Rigidbody::AddToWorld(btDiscreteDynamicsWorld& world) {
    if (isKinematic) {
        // Kinematic bodies meet dynamic bodies and triggers, not static or kinematic shapes.
        world.addRigidBody(body_.get(), btBroadphaseProxy::KinematicFilter,
                           btBroadphaseProxy::AllFilter ^ (btBroadphaseProxy::StaticFilter | btBroadphaseProxy::KinematicFilter));
    } else {
        world.addRigidBody(body_.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    }
}

Vector3 Rigidbody::PreStepPointVelocity(Vector3 p) const {
    return preStepVelocity_ + Vector3::Cross(preStepAngular_, p - worldCenterOfMass());
}

// ---- state ----

Vector3 Rigidbody::velocity() const { return bt::From(body_->getLinearVelocity()); }
void Rigidbody::SetVelocity(Vector3 v) {
    body_->setLinearVelocity(bt::To(v));
    // Setting zero does not wake the body, so code may hold a sleeping one at rest without keeping
    // it active.
    if (v != Vector3::zero()) body_->activate(true);
}
Vector3 Rigidbody::angularVelocity() const { return bt::From(body_->getAngularVelocity()); }
void Rigidbody::SetAngularVelocity(Vector3 w) {
    body_->setAngularVelocity(bt::To(w));
    if (w != Vector3::zero()) body_->activate(true);
}

// Inverse of SetBodyPose: a Bullet origin at y = 2.5 with a centre at y = 0.5 and no rotation
// gives an object origin at y = 2.
void Rigidbody::ReadPose(Pose& out) const {
    const btTransform& t = body_->getWorldTransform();
    btQuaternion q = t.getRotation();
    out.rotation = bt::From(q);
    out.position = bt::From(t.getOrigin() - quatRotate(q, bt::To(applied_.centerOfMass)));
}

Vector3 Rigidbody::position() const {
    if (!registered_) return transform()->position();
    Pose p;
    ReadPose(p);
    return p.position;
}

Quaternion Rigidbody::rotation() const {
    if (!registered_) return transform()->rotation();
    return bt::From(body_->getWorldTransform().getRotation());
}

void Rigidbody::SetBodyPose(const Pose& p) {
    btQuaternion q = bt::To(p.rotation.normalized());
    btTransform t(q, bt::To(p.position) + quatRotate(q, bt::To(applied_.centerOfMass)));
    body_->setWorldTransform(t);
    body_->setInterpolationWorldTransform(t);
    motion_->target = t;
    body_->activate(true);
}

void Rigidbody::SetPosition(Vector3 p) {
    // SetBodyPose uses the applied centre of mass, so a pending change to it has to be taken in
    // first.
    Sync();
    Pose pose{p, rotation()};
    SetBodyPose(pose);
    previous_ = current_ = pose;
    WritePose(pose);
    // Comes after WritePose, so the body's own write is not taken for a move made by game code.
    RecordVersions();
}

void Rigidbody::SetRotation(Quaternion r) {
    Sync();
    Pose pose{position(), r};
    SetBodyPose(pose);
    previous_ = current_ = pose;
    WritePose(pose);
    RecordVersions();
}

void Rigidbody::WritePose(const Pose& pose) { transform()->SetPositionAndRotation(pose.position, pose.rotation); }

void Rigidbody::RecordVersions() {
    seenVersion_ = transform()->changeVersion();
    for (Collider* c : colliders_) c->seenVersion_ = c->transform()->changeVersion();
}

bool Rigidbody::Untouched() const {
    if (transform()->changeVersion() != seenVersion_) return false;
    for (const Collider* c : colliders_)
        if (c->transform()->changeVersion() != c->seenVersion_) return false;
    return true;
}

Vector3 Rigidbody::worldCenterOfMass() const {
    Sync();
    if (!registered_) return transform()->TransformPoint(centerOfMass);
    return bt::From(body_->getWorldTransform().getOrigin());
}

void Rigidbody::ResetCenterOfMass() {
    comSet_ = false;
    massDirty_ = true;
    Sync();
}

Vector3 Rigidbody::inertiaTensor() const {
    Sync();
    btVector3 inv = body_->getInvInertiaDiagLocal();
    // A zero inverse, as on a kinematic body, is reported as 0 rather than infinity.
    auto f = [](float x) { return x > 0 ? 1.0f / x : 0.0f; };
    return {f(inv.x()), f(inv.y()), f(inv.z())};
}

Vector3 Rigidbody::GetPointVelocity(Vector3 p) const {
    btVector3 rel = bt::To(p) - body_->getWorldTransform().getOrigin();
    return bt::From(body_->getLinearVelocity() + body_->getAngularVelocity().cross(rel));
}

// ---- forces ----

void Rigidbody::AddForce(Vector3 f, ForceMode mode) {
    // One bad component drops the whole vector; added to the sum, it would reach the body's
    // velocity.
    if (!std::isfinite(f.x) || !std::isfinite(f.y) || !std::isfinite(f.z)) return;
    switch (mode) {
        case ForceMode::Force: forceAcc_ += f; break;
        case ForceMode::Acceleration: accelAcc_ += f; break;
        case ForceMode::Impulse: impulseAcc_ += f; break;
        case ForceMode::VelocityChange: dvAcc_ += f; break;
    }
    hasPending_ = true;
}

// The direction is fixed by the rotation at the time of the call, not at the step.
void Rigidbody::AddRelativeForce(Vector3 f, ForceMode mode) { AddForce(rotation() * f, mode); }

void Rigidbody::AddTorque(Vector3 t, ForceMode mode) {
    if (!std::isfinite(t.x) || !std::isfinite(t.y) || !std::isfinite(t.z)) return;
    switch (mode) {
        case ForceMode::Force: torqueAcc_ += t; break;
        case ForceMode::Acceleration: angAccelAcc_ += t; break;
        case ForceMode::Impulse: angImpulseAcc_ += t; break;
        case ForceMode::VelocityChange: dwAcc_ += t; break;
    }
    hasPending_ = true;
}

void Rigidbody::AddRelativeTorque(Vector3 t, ForceMode mode) { AddTorque(rotation() * t, mode); }

void Rigidbody::AddForceAtPosition(Vector3 f, Vector3 p, ForceMode mode) {
    AddForce(f, mode);
    // A force of 10 along y applied 2 m along x from the centre gives a torque of 20 about z.
    AddTorque(Vector3::Cross(p - worldCenterOfMass(), f), mode);
}

Vector3 Rigidbody::FactorLinear(Vector3 v) const { return Vector3::Scale(v, bt::From(body_->getLinearFactor())); }
Vector3 Rigidbody::FactorAngular(Vector3 w) const { return Vector3::Scale(w, bt::From(body_->getAngularFactor())); }

void Rigidbody::ApplyPending(float dt) {
    pushed_ = false;
    if (!hasPending_) return;
    hasPending_ = false;
    // With dt 0.02 and 2 kg, a Force of 10 adds 0.1 m/s, while an Impulse of 10 adds 5 m/s
    // whatever the step length.
    Vector3 dv = (forceAcc_ / mass + accelAcc_) * dt + impulseAcc_ / mass + dvAcc_;
    Vector3 torque = torqueAcc_ * dt + angImpulseAcc_;
    Vector3 dw = bt::From(body_->getInvInertiaTensorWorld() * bt::To(torque)) + angAccelAcc_ * dt + dwAcc_;
    // Cleared before the kinematic return, so forces gathered while kinematic do not burst out
    // when the body turns dynamic.
    forceAcc_ = accelAcc_ = impulseAcc_ = dvAcc_ = Vector3::zero();
    torqueAcc_ = angAccelAcc_ = angImpulseAcc_ = dwAcc_ = Vector3::zero();
    if (isKinematic) return;
    // Pushes that cancel out neither wake the body nor mark it as pushed.
    if (dv == Vector3::zero() && dw == Vector3::zero()) return;
    pushed_ = true;
    body_->setLinearVelocity(body_->getLinearVelocity() + bt::To(FactorLinear(dv)));
    body_->setAngularVelocity(body_->getAngularVelocity() + bt::To(FactorAngular(dw)));
    body_->activate(true);
}

void Rigidbody::ApplyDrag(float dt) {
    if (isKinematic || !body_->isActive()) return;
    // Dividing can slow the body but not reverse it, however large the drag: 200 at dt 0.02 leaves
    // a fifth of the speed. Negative drag counts as 0.
    btVector3 v = body_->getLinearVelocity() / (1 + std::max(0.0f, drag) * dt);
    btVector3 w = body_->getAngularVelocity() / (1 + std::max(0.0f, angularDrag) * dt);
    float wmax = std::max(0.0f, maxAngularVelocity);
    // Scaling the whole vector keeps the spin axis. The strict comparison avoids 0 / 0 when both
    // limit and spin are 0.
    if (w.length2() > wmax * wmax) w *= wmax / w.length();
    body_->setLinearVelocity(v);
    body_->setAngularVelocity(w);
}

// ---- moves and sleep ----

void Rigidbody::MovePosition(Vector3 p) {
    movePosition_ = p;
    // A rotation already asked for is kept; otherwise the move holds the present one.
    if (!hasMoveRotation_) moveRotation_ = rotation();
    hasMove_ = true;
}

void Rigidbody::MoveRotation(Quaternion r) {
    moveRotation_ = r;
    hasMoveRotation_ = true;
}

void Rigidbody::Sleep() {
    if (isKinematic) return;
    // Velocities are cleared too, or the body would carry on with them when woken. Forces already
    // gathered stay and can wake it at the next step.
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() { body_->activate(true); }

bool Rigidbody::IsSleeping() const { return !isKinematic && body_->getActivationState() == ISLAND_SLEEPING; }

}  // namespace engine
