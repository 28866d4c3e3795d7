#pragma once
// Tyre grip by slip: rises from 0 to the extremum (with zero slope there), eases down to the
// asymptote, then stays flat. The output is a friction coefficient, scaled by stiffness.
namespace engine {

struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;  // multiplies the whole curve; 0 gives no grip

    // Grip at this slip (its magnitude is used).
    float Evaluate(float slip) const;

    static WheelFrictionCurve Forward() { return {0.4f, 1.0f, 0.8f, 0.5f, 1.0f}; }
    static WheelFrictionCurve Sideways() { return {0.2f, 1.0f, 0.5f, 0.75f, 1.0f}; }

    template <typename F> static void Reflect(F& f) {
        f("extremumSlip", &WheelFrictionCurve::extremumSlip);
        f("extremumValue", &WheelFrictionCurve::extremumValue);
        f("asymptoteSlip", &WheelFrictionCurve::asymptoteSlip);
        f("asymptoteValue", &WheelFrictionCurve::asymptoteValue);
        f("stiffness", &WheelFrictionCurve::stiffness);
    }
};

}  // namespace engine
