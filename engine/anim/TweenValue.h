#pragma once
// How a tween blends and offsets each kind of value. Blending is unclamped so that eases
// that overshoot (Back, Elastic) swing past the end value. A module adds a value type by
// writing TweenValue<T> for it with Lerp and Add.
#include <cmath>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

template <typename T> struct TweenValue;

template <> struct TweenValue<float> {
    static float Lerp(float a, float b, float t) { return a + (b - a) * t; }
    static float Add(float a, float b) { return a + b; }
};
template <> struct TweenValue<double> {
    static double Lerp(double a, double b, float t) { return a + (b - a) * t; }
    static double Add(double a, double b) { return a + b; }
};
// Whole numbers round to the nearest step (counters that count up coin by coin).
template <> struct TweenValue<int> {
    static int Lerp(int a, int b, float t) {
        return static_cast<int>(std::lround(a + (static_cast<double>(b) - a) * t));
    }
    static int Add(int a, int b) { return a + b; }
};
template <> struct TweenValue<Vector2> {
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    static Vector2 Add(Vector2 a, Vector2 b) { return a + b; }
};
template <> struct TweenValue<Vector3> {
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return Vector3::LerpUnclamped(a, b, t); }
    static Vector3 Add(Vector3 a, Vector3 b) { return a + b; }
};
template <> struct TweenValue<Vector4> {
    static Vector4 Lerp(Vector4 a, Vector4 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                a.w + (b.w - a.w) * t};
    }
    static Vector4 Add(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
};
template <> struct TweenValue<Color> {
    static Color Lerp(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                a.a + (b.a - a.a) * t};
    }
    static Color Add(Color a, Color b) { return a + b; }
};
// Rotations take the shorter way; a relative end is applied on top of the start rotation.
template <> struct TweenValue<Quaternion> {
    static Quaternion Lerp(Quaternion a, Quaternion b, float t) {
        return Quaternion::SlerpUnclamped(a, b, t);
    }
    static Quaternion Add(Quaternion a, Quaternion b) { return b * a; }
};

}  // namespace engine
