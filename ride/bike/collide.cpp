#include "ride/bike/collide.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "ride/bike/BikeBody.h"
#include "ride/bike/BikeController.h"
#include "ride/rider/RideLinks.h"

using engine::GameObject;
using engine::Vector3;

bool collide::isFrontWheel = true;
bool collide::isrearWheel = true;

namespace {

constexpr float kBreakableMass = 1000;   // (kg) a crate once it breaks loose
constexpr float kBreakableLife = 2;      // (s) before a broken crate goes

GameObject* ChildOf(GameObject* o, int i) {
    return o && o->transform()->childCount() > i ? o->transform()->GetChild(i)->gameObject() : nullptr;
}

GameObject* ParentOf(GameObject* o) {
    return o && o->transform()->parent() ? o->transform()->parent()->gameObject() : nullptr;
}

}  // namespace

bool collide::IsFront() const { return name().find("front") != std::string::npos; }
bool collide::IsRear() const { return name().find("rear") != std::string::npos; }

void collide::OnTriggerExit(engine::Collider& other) {
    if (IsFront()) isFrontWheel = false;
    if (IsRear()) isrearWheel = false;
    GameObject* obj = other.gameObject();
    if (!obj || !IsRear()) return;
    if (obj->tag == "Breakable") {
        if (!obj->GetComponent<engine::Rigidbody>()) obj->AddComponent<engine::Rigidbody>()->mass = kBreakableMass;
        engine::Destroy(obj, kBreakableLife);
    } else if (obj->tag == "heliTakeAway") {
        if (auto* box = obj->GetComponent<engine::BoxCollider>()) box->isTrigger = false;
        ride_links::EnableAnimator(ParentOf(ParentOf(obj)));
    }
}

void collide::OnTriggerEnter(engine::Collider& other) { Touch(other.gameObject(), &other); }

void collide::OnCollisionEnter(const engine::Collision& collision) { Touch(collision.gameObject, collision.collider); }

// The wheel's sphere is a trigger (a solid one would add to the bike's pitch inertia), so
// props react to it entering them as they do to a solid contact.
void collide::Touch(GameObject* obj, engine::Collider* otherCollider) {
    if (IsFront()) isFrontWheel = true;
    if (IsRear()) isrearWheel = true;
    if (!obj) return;
    BikeController* bike = GetComponentInParent<BikeController>();
    engine::Rigidbody* body = bike ? bike->m_body.get() : nullptr;
    if (obj->tag == "punch") {
        GameObject* parent = ParentOf(obj);
        ride_links::EnableAnimator(ChildOf(parent, 0));
        ride_links::EnableAnimator(ChildOf(parent, 1));
        if (body) body->AddForce(Vector3::up() * (10000.0f * 20.0f));
        if (otherCollider) otherCollider->SetEnabled(false);
    } else if (obj->tag == "jumpingBall") {
        // A push of 100000 N for one step, as the ball's own script and the pads give: as an
        // instant impulse it would throw a 300 kg bike up at over 300 m/s.
        props::BounceOffBall(gameObject(), obj, 10000.0f * 10.0f);
    } else if (obj->tag == "Breakable" && !IsFront()) {
        if (!obj->GetComponent<engine::Rigidbody>()) {
            auto* crate = obj->AddComponent<engine::Rigidbody>();
            crate->mass = kBreakableMass;
            crate->AddForce(Vector3::right() * 10000.0f, engine::ForceMode::Impulse);
        }
        engine::Destroy(obj, kBreakableLife);
    }
}

void collide::OnCollisionExit(const engine::Collision&) {
    if (IsFront()) isFrontWheel = false;
    if (IsRear()) isrearWheel = false;
}
