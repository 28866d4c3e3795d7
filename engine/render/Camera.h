#pragma once
// A view of the scene. The camera looks along its transform's forward (+z), up is its +y.
// Screen points are pixels with the origin at the bottom-left of the screen; their z is the
// distance in front of the camera (m) along its forward. Viewport points are the same in
// 0..1 of the camera's own rectangle.
//
// Drawing order (RenderOrder): enabled Base cameras by ascending depth (equal depths in
// enabling order); each base camera is directly followed by the enabled Overlay cameras in
// its stack, in stack order. Overlay cameras draw only as part of a stack, into the base
// camera's rectangle, and never clear colour (they clear depth unless clearFlags is Nothing).
//
// Camera::main(): the enabled camera tagged "MainCamera" with the lowest depth, else the
// enabled base camera drawn first; null when there is none.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Reflection.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/render/Screen.h"

namespace engine {

enum class Projection { Perspective, Orthographic };
enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };
enum class CameraRenderType { Base, Overlay };

class Camera : public Behaviour {
public:
    Projection projection = Projection::Perspective;
    float fieldOfView = 60.0f;        // (degrees) vertical
    float orthographicSize = 5.0f;    // (m) half the view's height
    float nearClipPlane = 0.3f;       // (m)
    float farClipPlane = 1000.0f;     // (m)
    float depth = 0.0f;               // lower draws first
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    Rect rect{0, 0, 1, 1};            // viewport as fractions of the screen, from the bottom-left
    CameraRenderType renderType = CameraRenderType::Base;
    std::vector<Ref<Camera>> stack;   // overlay cameras drawn after this base camera
    LayerMask cullingMask;            // layers drawn

    template <typename F> static void Reflect(F& f) {
        f("projection", &Camera::projection);
        f("fieldOfView", &Camera::fieldOfView);
        f("orthographicSize", &Camera::orthographicSize);
        f("nearClipPlane", &Camera::nearClipPlane);
        f("farClipPlane", &Camera::farClipPlane);
        f("depth", &Camera::depth);
        f("clearFlags", &Camera::clearFlags);
        f("backgroundColor", &Camera::backgroundColor);
        f("rect", &Camera::rect);
        f("renderType", &Camera::renderType);
        f("stack", &Camera::stack);
        f("cullingMask", &Camera::cullingMask);
    }

    void OnEnable() override;
    void OnDisable() override;

    // The rectangle drawn into (pixels, origin bottom-left) on the current Screen size;
    // an overlay in a stack uses its base camera's rectangle.
    Rect pixelRect() const;
    int pixelWidth() const { return static_cast<int>(pixelRect().width); }
    int pixelHeight() const { return static_cast<int>(pixelRect().height); }
    float aspect() const;

    // OpenGL conventions: the view matrix looks down -z.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    // From the near plane through the pixel.
    Ray ScreenPointToRay(Vector2 screen) const;
    Ray ViewportPointToRay(Vector2 viewport) const;

    // The base camera whose stack holds this overlay (null for base cameras or loose overlays).
    Camera* stackOwner() const;

    static Camera* main();
    static const std::vector<Camera*>& allCameras();  // enabled cameras, enabling order
    static std::vector<Camera*> RenderOrder();
    static void RenderOrder(std::vector<Camera*>& order);  // the same into `order`, reusing its storage

private:
    Vector3 ViewToWorld(Vector3 view) const;  // view space: x right, y up, z forward (m)
};

}  // namespace engine

KS_ENUM_NAMES(engine::Projection, "perspective", "orthographic");
KS_ENUM_NAMES(engine::CameraClearFlags, "skybox", "solidColor", "depth", "nothing");
KS_ENUM_NAMES(engine::CameraRenderType, "base", "overlay");
