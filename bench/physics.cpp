// One physics step of a two-wheeled body on the ground among 200 static boxes and 30
// dynamic props, and the allocations a step makes once contacts are stable (expected: 0).
#include <benchmark/benchmark.h>

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "bench/support/AllocationCount.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WheelCollider.h"

namespace {

// The global's constructor runs before main builds a world, so Bullet's memory is counted from the
// start. Changing allocators later could hand a block from one to the other's free function.
struct BulletHook {
    BulletHook() { btAlignedAllocSetCustom(&benchsupport::CountedMalloc, &benchsupport::CountedFree); }
} gHook;

using namespace engine;

void BuildScene() {
    GameObject* ground = GameObject::Create("Ground");
    // The ground is 1 unit thick, so with its centre at -0.5 its top lies at y = 0.
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {400, 1, 400};
    for (int i = 0; i < 200; ++i) {
        GameObject* b = GameObject::Create("Static");
        // Rows of 20, 5 units apart: box 45 is column 5 of row 2, at x = -25 and z = 30.
        b->transform()->SetPosition({-50.0f + (i % 20) * 5.0f, 0.5f, 20.0f + (i / 20) * 5.0f});
        b->AddComponent<BoxCollider>();
    }
    for (int i = 0; i < 30; ++i) {
        GameObject* p = GameObject::Create("Prop");
        // Rows of 10, 2 units apart, on the other side of the origin: prop 17 is at x = 4 and z =
        // -12.
        p->transform()->SetPosition({-10.0f + (i % 10) * 2.0f, 0.5f, -10.0f - (i / 10) * 2.0f});
        // Odd props are boxes and even ones spheres, 15 of each.
        if (i % 2) p->AddComponent<BoxCollider>();
        else p->AddComponent<SphereCollider>();
        p->AddComponent<Rigidbody>()->mass = 5;
        p->GetComponent<Rigidbody>()->sleepThreshold = 0;  // keep them awake: the worst case
    }
    GameObject* bike = GameObject::Create("Bike");
    bike->transform()->SetPosition({0, 0.5f, 0});
    auto* box = bike->AddComponent<BoxCollider>();
    box->size = {0.4f, 0.4f, 1.4f};
    box->center = {0, 0.4f, 0};
    auto* rb = bike->AddComponent<Rigidbody>();
    rb->mass = 180;
    // The wheels lie along z, so this stops the bike from falling over sideways; nothing here
    // balances it.
    rb->constraints = RigidbodyConstraints::FreezeRotationZ;
    for (float z : {-0.6f, 0.6f}) {
        GameObject* w = GameObject::Create("Wheel", bike->transform());
        w->transform()->SetLocalPosition({0, 0, z});
        auto* wc = w->AddComponent<WheelCollider>();
        wc->radius = 0.35f;
    }
}

void BM_PhysicsStep(benchmark::State& state) {
    Engine e;
    BuildScene();
    PhysicsWorld& world = PhysicsWorld::Get();
    // 200 steps of 0.02 s are 4 s of simulated time, in which props and bike settle and buffers
    // can grow. The allocation count is read only afterwards, so this warm-up stays out of the
    // result.
    for (int i = 0; i < 200; ++i) world.FixedStep(0.02f);
    long before = benchsupport::Allocations();
    long steps = 0;
    for (auto _ : state) {
        world.FixedStep(0.02f);
        ++steps;
    }
    state.counters["allocs_per_step"] = static_cast<double>(benchsupport::Allocations() - before) / static_cast<double>(steps);
    state.counters["bodies"] = world.bodyCount();
}
BENCHMARK(BM_PhysicsStep);

}  // namespace

BENCHMARK_MAIN();
