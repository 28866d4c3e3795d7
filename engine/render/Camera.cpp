/*
 * Keeps a list of the enabled cameras and derives from it the draw order, the main camera and the
 * base camera whose rectangle an overlay borrows. Point conversions go through viewport space:
 * world to viewport to screen, and back the same way, with rays built on the backward path. Their
 * z is the distance along the camera's forward, while worldToCameraMatrix flips it for OpenGL.
 * pixelRect reads the Screen size on each call, so results follow a resize.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

void Camera::OnEnable() { Cameras().push_back(this); }
void Camera::OnDisable() { std::erase(Cameras(), this); }
const std::vector<Camera*>& Camera::allCameras() { return Cameras(); }

// A disabled base is not in the list, so its overlays have no owner through it. An overlay in
// several stacks belongs to the base enabled first, whatever the depths.
Camera* Camera::stackOwner() const {
    if (renderType != CameraRenderType::Overlay) return nullptr;
    for (Camera* c : Cameras())
        if (c->renderType == CameraRenderType::Base)
            for (const auto& r : c->stack)
                if (r.get() == this) return c;
    return nullptr;
}

Rect Camera::pixelRect() const {
    const Camera* c = this;
    if (Camera* owner = stackOwner()) c = owner;
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    Rect r = c->rect;
    // The edges are clamped, not the size: x = -0.25 with width 0.5 leaves 0 to 0.25, which is 200
    // pixels of an 800 pixel wide screen.
    float x0 = std::clamp(r.x, 0.0f, 1.0f), y0 = std::clamp(r.y, 0.0f, 1.0f);
    float x1 = std::clamp(r.x + r.width, 0.0f, 1.0f), y1 = std::clamp(r.y + r.height, 0.0f, 1.0f);
    return {x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h};
}

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    Transform* t = transform();
    // Unit scale here keeps the object's own scale from stretching the view.
    Matrix4x4 camToWorld = Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one());
    return Matrix4x4::Scale({1, 1, -1}) * camToWorld.inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    if (projection == Projection::Orthographic) {
        float h = orthographicSize, w = h * aspect();
        return Matrix4x4::Ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::ViewToWorld(Vector3 view) const {
    Transform* t = transform();
    return t->position() + t->rotation() * view;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Transform* t = transform();
    Vector3 view = Quaternion::Inverse(t->rotation()) * (world - t->position());
    float x, y;
    if (projection == Projection::Orthographic) {
        float h = orthographicSize, w = h * aspect();
        x = view.x / w;
        y = view.y / h;
    } else {
        float tanHalf = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
        // Keeps the division finite in the camera's plane. Points behind keep their negative z, so
        // their x and y come out mirrored and callers must check z.
        float d = std::abs(view.z) > 1e-7f ? view.z : 1e-7f;
        x = view.x / (d * tanHalf * aspect());
        y = view.y / (d * tanHalf);
    }
    return {(x + 1) * 0.5f, (y + 1) * 0.5f, view.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 vp) const {
    float x = vp.x * 2 - 1, y = vp.y * 2 - 1;
    if (projection == Projection::Orthographic) {
        float h = orthographicSize, w = h * aspect();
        return ViewToWorld({x * w, y * h, vp.z});
    }
    float tanHalf = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    // Undoes WorldToViewportPoint: with a 90 degree field of view and aspect 1, viewport x 0.75 at
    // z 2 gives 0.5 * 2 * 1 = 1 m to the right.
    return ViewToWorld({x * vp.z * tanHalf * aspect(), y * vp.z * tanHalf, vp.z});
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 v = WorldToViewportPoint(world);
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
    Rect r = pixelRect();
    float w = r.width > 0 ? r.width : 1, h = r.height > 0 ? r.height : 1;
    return ViewportToWorldPoint({(s.x - r.x) / w, (s.y - r.y) / h, s.z});
}

Ray Camera::ViewportPointToRay(Vector2 vp) const {
    Vector3 nearPoint = ViewportToWorldPoint({vp.x, vp.y, nearClipPlane});
    if (projection == Projection::Orthographic) return Ray(nearPoint, transform()->forward());
    // Perspective rays fan out from the camera's position, so the near point gives the direction
    // too; this needs nearClipPlane above 0.
    return Ray(nearPoint, nearPoint - transform()->position());
}

Ray Camera::ScreenPointToRay(Vector2 s) const {
    Rect r = pixelRect();
    float w = r.width > 0 ? r.width : 1, h = r.height > 0 ? r.height : 1;
    return ViewportPointToRay({(s.x - r.x) / w, (s.y - r.y) / h});
}

std::vector<Camera*> Camera::RenderOrder() {
    std::vector<Camera*> order;
    RenderOrder(order);
    return order;
}

void Camera::RenderOrder(std::vector<Camera*>& order) {
    static std::vector<Camera*> bases;
    bases.clear();
    for (Camera* c : Cameras())
        if (c->renderType == CameraRenderType::Base) bases.push_back(c);
    // Stable (equal depths in enabling order) without std::stable_sort's temporary buffer.
    for (std::size_t i = 1; i < bases.size(); ++i)
        for (std::size_t j = i; j > 0 && bases[j]->depth < bases[j - 1]->depth; --j) std::swap(bases[j], bases[j - 1]);
    order.clear();
    for (Camera* b : bases) {
        order.push_back(b);
        for (const auto& r : b->stack) {
            Camera* o = r.get();
            // Stack entries can be null, disabled or no longer overlays. The search keeps an
            // overlay shared by two stacks from being drawn twice; it goes with the base drawn
            // first.
            if (o && o->isActiveAndEnabled() && o->renderType == CameraRenderType::Overlay &&
                std::find(order.begin(), order.end(), o) == order.end())
                order.push_back(o);
        }
    }
}

Camera* Camera::main() {
    Camera* best = nullptr;
    // Tagged overlays count too, and the strict comparison gives equal depths to the camera
    // enabled first.
    for (Camera* c : Cameras())
        if (c->CompareTag("MainCamera") && (!best || c->depth < best->depth)) best = c;
    if (best) return best;
    auto order = RenderOrder();
    return order.empty() ? nullptr : order.front();
}

}  // namespace engine
