// The follow camera sees the bike from the start of every level: for the first seconds of a
// ride at full throttle nothing of the level stands between the camera and the bike, and the
// camera never goes inside anything drawn (which fills the screen with one flat colour).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "ride/bike/BikeController.h"
#include "tests/ride/SessionHarness.h"
#include "tests/support/TempFolder.h"
#include "tools/levels/LevelRide.h"

namespace course_camera_test {

using engine::Vector3;

constexpr int kLevels = 40;
constexpr int kFirstSeconds = 4;
constexpr float kNearClip = 0.3f;  // the follow camera's near plane (m)
constexpr float kRiderHeight = 0.9f;  // (m) above the bike's origin, where the camera looks

// The drawn object of the level whose mesh box (grown by the near plane) holds the point.
std::string DrawnAround(engine::GameObject* root, Vector3 point) {
    std::vector<engine::MeshRenderer*> renderers;
    root->GetComponentsInChildren(renderers, false);
    for (engine::MeshRenderer* r : renderers) {
        const auto& mesh = r->sharedMesh();
        if (!mesh) continue;
        const Vector3 local = r->transform()->InverseTransformPoint(point);
        const auto& b = mesh->bounds();
        const Vector3 lo = b.min, hi = b.max;
        if (local.x > lo.x - kNearClip && local.x < hi.x + kNearClip && local.y > lo.y - kNearClip &&
            local.y < hi.y + kNearClip && local.z > lo.z - kNearClip && local.z < hi.z + kNearClip)
            return r->gameObject()->name;
    }
    return {};
}

// What solid the sight line from the camera to the bike runs into first, not the bike's own.
std::string Blocking(Vector3 camera, Vector3 bike, const engine::Rigidbody* own) {
    const Vector3 d = bike - camera;
    for (const auto& hit : engine::Physics::RaycastAll(camera, d.normalized(), d.magnitude(), engine::LayerMask::Everything(),
                                                       engine::QueryTriggerInteraction::Ignore))
        if (hit.collider && hit.collider->attachedRigidbody() != own) return hit.collider->gameObject()->name;
    return {};
}

TEST(CourseCamera, SeesTheBikeThroughTheFirstSecondsOfEveryLevel) {
    testsupport::TempFolder data;
    ridetest::RideHarness h(data.path(), KS_SOURCE_DIR "/assets");
    for (int level = 1; level <= kLevels; ++level) {
        levels::LevelRide ride(h.engine());
        ride.Begin(level, 0);
        ASSERT_TRUE(ride.WaitForSession()) << ride.Report().error;
        engine::GameObject* camera = engine::GameObject::FindWithTag("MainCamera");
        ASSERT_NE(camera, nullptr);
        HeldControls held;
        held.throttle = true;
        std::string fault;
        for (int frame = 0; frame < kFirstSeconds * 60 && !ride.over() && fault.empty(); ++frame) {
            ride.Hold(held);
            ride.Frame();
            const Vector3 eye = camera->transform()->position();
            const Vector3 bike = ride.bike()->transform()->position() + Vector3{0, kRiderHeight, 0};
            if (std::string inside = DrawnAround(ride.session()->levels.get(), eye); !inside.empty())
                fault = "the camera is inside " + inside;
            else if (std::string wall = Blocking(eye, bike, ride.bike()->m_body.get()); !wall.empty())
                fault = wall + " stands between the camera and the bike";
            if (!fault.empty()) fault = "Level" + std::to_string(level) + ", frame " + std::to_string(frame) + ": " + fault;
        }
        EXPECT_TRUE(fault.empty()) << fault;
    }
}

}  // namespace course_camera_test
