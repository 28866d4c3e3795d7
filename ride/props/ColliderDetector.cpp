/*
 * Polls the pointer on the physics step, casts a ray while it is held and tints the label on a
 * match; release restores the colours saved at the start.
 */
#include "ride/props/ColliderDetector.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void ColliderDetector::Start() {
    if (!box) box = GetComponent<engine::BoxCollider>();
    image_ = GetComponent<engine::Image>();
    text_ = GetComponent<engine::Text>();
    if (image_) imageColor_ = image_->color;
    if (text_) textColor_ = text_->color;
}

void ColliderDetector::FixedUpdate() {
    if (!engine::Input::GetMouseButton(0)) {
        // The flag spares rewriting the colours on every idle step.
        if (highlighted_) Tint(false);
        return;
    }
    engine::RaycastHit hit;
    // A miss while the pointer is held leaves an earlier tint in place.
    if (!engine::Physics::Raycast(transform()->position(), transform()->forward(), engine::Mathf::Infinity, hit,
                                  layerMask))
        return;
    // Names are compared, not objects, so another object sharing this name also counts.
    if (hit.collider && hit.collider->gameObject() && hit.collider->gameObject()->name == name()) Tint(true);
}

void ColliderDetector::Tint(bool pressed) {
    highlighted_ = pressed;
    if (image_) image_->color = pressed ? kPressedColor : imageColor_;
    if (text_) text_->color = pressed ? kPressedColor : textColor_;
}
