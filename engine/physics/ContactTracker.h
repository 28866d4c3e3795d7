#pragma once
// Internal to engine/physics: turns the touching pairs Bullet found in a step into enter,
// stay and exit events, and sends them. Buffers are kept between steps.
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class PhysicsWorld;

class ContactTracker {
public:
    explicit ContactTracker(PhysicsWorld& world) : world_(world) {}

    // After a step: reads the manifolds and sends the events.
    void Update();
    // A collider leaves the world: the colliders it touched get their exit now.
    void RemoveCollider(Collider& c);

private:
    struct Point {
        std::uint64_t keyA, keyB;  // instance ids, keyA < keyB
        Collider* a;
        Collider* b;
        Vector3 point;
        Vector3 normalOnB;  // from b towards a
        float separation;
    };
    struct Pair {
        std::uint64_t keyA, keyB;
        Collider* a;
        Collider* b;
        std::uint32_t first = 0, count = 0;  // range in points_
    };
    enum class Kind { Enter, Stay, Exit };
    struct Event {
        Kind kind;
        Ref<Collider> a, b;
        std::uint32_t first, count;
    };

    void Collect();
    void Send(const Event& e);
    void SendSide(Collider& self, Collider& other, Kind kind, bool trigger, std::uint32_t first,
                  std::uint32_t count, bool selfIsA);
    static bool Before(const Pair& x, const Pair& y) {
        return x.keyA != y.keyA ? x.keyA < y.keyA : x.keyB < y.keyB;
    }

    PhysicsWorld& world_;
    std::vector<Point> points_;
    std::vector<Pair> pairs_;     // touching after the last step, sorted by key
    std::vector<Pair> current_;
    std::vector<Event> events_;
    std::vector<ContactPoint> delivery_;
};

}  // namespace engine
