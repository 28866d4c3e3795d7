#pragma once
namespace engine {

// A suspension spring.
struct JointSpring {
    float spring = 35000.0f;       // stiffness (N/m)
    float damper = 4500.0f;        // (N·s/m)
    float targetPosition = 0.5f;   // rest point along the travel: 0 fully extended, 1 fully compressed
    template <typename F> static void Reflect(F& f) {
        f("spring", &JointSpring::spring);
        f("damper", &JointSpring::damper);
        f("targetPosition", &JointSpring::targetPosition);
    }
};

}  // namespace engine
