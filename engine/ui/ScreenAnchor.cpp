/*
 * Projects the target's position plus offset through the camera and moves the element's pivot to
 * that point, converted to the parent's local space.
 */
#include "engine/ui/ScreenAnchor.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool ScreenAnchor::Place() {
    Camera* cam = camera ? camera.get() : Camera::main();
    auto* rect = GetComponent<RectTransform>();
    RectTransform* parent = rect ? rect->parentRect() : nullptr;
    if (!target || !cam || !parent) return false;
    const Vector3 screen = cam->WorldToScreenPoint(target->transform()->position() + offset);
    // Behind the camera the projection mirrors; far off the screen instead.
    const Vector2 at = screen.z > 0 ? Vector2{screen.x, screen.y} : Vector2{-1e6f, -1e6f};
    // WorldToLocal measures from the parent's pivot, so anchoring there lets its result serve
    // directly as the anchored position.
    rect->SetAnchors(parent->pivot(), parent->pivot());
    rect->SetAnchoredPosition(parent->WorldToLocal(at));
    return true;
}

}  // namespace engine
