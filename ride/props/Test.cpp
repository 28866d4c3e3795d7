#include "ride/props/Test.h"

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"

void Test::Update() {
    engine::RaycastHit hit;
    engine::Vector3 from = transform()->position(), ahead = transform()->forward();
    if (engine::Physics::Raycast(from, ahead, engine::Mathf::Infinity, hit) && hit.gameObject()) engine::Log::Info(hit.gameObject()->name);
    // The 1000-unit debug ray has nowhere to be drawn outside an editor.
}
