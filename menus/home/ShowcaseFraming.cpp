/*
 * Remembers the camera's placed offset, then rescales it whenever the view's aspect changes.
 */
#include "menus/home/ShowcaseFraming.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"

void ShowcaseFraming::Awake() { placed_ = transform()->localPosition(); }

// Half the width over the tangent of the horizontal half-angle. For 3.4 m at 60 degrees, aspect
// 0.5 needs about 5.9 and aspect 16:9 about 1.7, so a camera placed at 4 moves only for the first.
float ShowcaseFraming::Distance(float placed, float width, float verticalFovDegrees, float aspect) {
    const float halfTan = std::tan(verticalFovDegrees * 0.5f * engine::Mathf::Deg2Rad);
    if (halfTan <= 0 || aspect <= 0) return placed;
    return std::max(placed, 0.5f * width / (halfTan * aspect));
}

void ShowcaseFraming::LateUpdate() {
    auto* camera = gameObject()->GetComponent<engine::Camera>();
    if (!camera) return;
    const float aspect = camera->aspect();
    if (aspect == aspect_) return;
    aspect_ = aspect;
    const float placed = placed_.magnitude();
    if (placed <= 0) return;
    // Scales the original offset, not the current one, so repeated changes don't add up.
    transform()->SetLocalPosition(placed_ *
                                  (Distance(placed, width, camera->fieldOfView, aspect) / placed));
}
