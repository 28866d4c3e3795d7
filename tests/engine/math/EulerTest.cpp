/*
 * Pins down the rotation conventions of Quaternion and Matrix4x4: the order and direction of Euler
 * turns, the range in which angles are read back, and how a look rotation feeds a matrix. Several
 * checks turn a vector and compare the result within a tolerance. Two compare raw bits instead,
 * holding Quaternion::Euler and MultiplyAffine to the exact results of the plain products they
 * stand for.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"

using namespace engine;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

}  // namespace

TEST(Euler, AxisConventions) {
    // y turns forward towards right, x pitches forward down, z rolls right up.
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
}

// In a quaternion product the right-hand factor acts first, so manual turns by 50 about z, then 30
// about x, then 40 about y.
TEST(Euler, AppliesZThenXThenY) {
    Quaternion q = Quaternion::Euler(30, 40, 50);
    Quaternion manual = Quaternion::AngleAxis(40, Vector3::up()) *
                        Quaternion::AngleAxis(30, Vector3::right()) *
                        Quaternion::AngleAxis(50, Vector3::forward());
    Vector3 v{0.3f, -0.7f, 0.2f};
    ExpectNear(q * v, manual * v, 1e-5f);
}

// Simulations replay bit for bit: Euler is exactly the product of the three turns, signed
// zeros included, however it computes them.
TEST(Euler, IsTheProductOfItsThreeTurnsToTheBit) {
    const Vector3 angles[] = {{0, 0, 0},       {-0.0f, 0, -0.0f}, {30, 40, 50},   {-30, -40, -50},
                              {90, -90, 180},  {0.001f, 359.9f, -720}, {-1e-7f, 1e-7f, 0}, {12.5f, -0.0f, 270}};
    // Comparing copied bits tells -0.0 from 0.0, which == on floats treats as equal. The copy
    // relies on Quaternion starting with its four floats.
    auto bits = [](Quaternion q) {
        std::array<std::uint32_t, 4> b;
        std::memcpy(b.data(), &q, sizeof b);
        return b;
    };
    for (Vector3 e : angles) {
        SCOPED_TRACE(testing::Message() << e.x << ", " << e.y << ", " << e.z);
        Quaternion product = Quaternion::AngleAxis(e.y, Vector3::up()) * Quaternion::AngleAxis(e.x, Vector3::right()) *
                             Quaternion::AngleAxis(e.z, Vector3::forward());
        EXPECT_EQ(bits(Quaternion::Euler(e.x, e.y, e.z)), bits(product));
    }
}

// An arcsine yields x between -90 and 90, which in the 0 to 360 range means 0 to 90 or 270 to 360.
// An x of 100 comes back as 80 with y and z both turned by 180, and -60 as 300; the rotation is
// the same in both cases.
TEST(Euler, ReadBackInZeroTo360WithArcsineX) {
    struct Case {
        Vector3 in, out;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, 0, 0}, {350, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}},
        {{0, 0, -45}, {0, 0, 315}},
        {{100, 0, 0}, {80, 180, 180}},  // x beyond 90 comes back through the arcsine
        {{45, 370, 720}, {45, 10, 0}},
        {{-60, 200, 10}, {300, 200, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
        Vector3 e = Quaternion::Euler(c.in).eulerAngles();
        ExpectNear(e, c.out, 2e-2f);
        EXPECT_GE(e.x, 0.0f);
        EXPECT_LT(e.x, 360.0f);
        EXPECT_TRUE(e.x <= 90.01f || e.x >= 269.99f);
    }
}

// With x at 90, y and z turn about the same line, so many angle pairs give one rotation. The
// angles need not return as 30 and 20, and the test compares a turned vector instead.
TEST(Euler, GimbalLockStillRoundTripsTheRotation) {
    Quaternion q = Quaternion::Euler(90, 30, 20);
    Quaternion back = Quaternion::Euler(q.eulerAngles());
    Vector3 v{1, 2, 3};
    ExpectNear(q * v, back * v, 1e-3f);
}

// q and -q are the same rotation, so a flipped sign would not show in a turned vector; w is
// checked directly.
TEST(Quaternion, KeepsItsSign) {
    Quaternion q{0, 0, 0, -1};
    Quaternion r = q * Quaternion::identity();
    EXPECT_EQ(r.w, -1.0f);
    EXPECT_EQ(Quaternion::Normalize(q).w, -1.0f);
}

TEST(Quaternion, LookRotationAndMatrixAgree) {
    Vector3 dir = Vector3{1, 1, 2}.normalized();
    Quaternion q = Quaternion::LookRotation(dir);
    ExpectNear(q * Vector3::forward(), dir, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(q * Vector3::right(), Vector3::up()), 0.0f, 1e-5f);
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, q, {2, 2, 2});
    // The forward point is scaled to length 2, turned onto dir and then moved by (1, 2, 3).
    ExpectNear(m.MultiplyPoint3x4(Vector3::forward()), Vector3{1, 2, 3} + dir * 2, 1e-4f);
    ExpectNear(m.inverse().MultiplyPoint3x4(m.MultiplyPoint3x4({4, 5, 6})), {4, 5, 6}, 1e-3f);
}

// Transforms chain their matrices with MultiplyAffine: for matrices made by TRS (and products
// of them) it gives operator*'s bits exactly, signed zeros included.
TEST(Matrix4x4, AffineProductIsTheFullProductToTheBit) {
    struct Pose {
        Vector3 t;
        Vector3 euler;
        Vector3 s;
    };
    const Pose poses[] = {
        {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
        {{-0.0f, 0, -0.0f}, {0, 180, -0.0f}, {1, -1, 1}},
        {{1.5f, -2, 3}, {30, -40, 50}, {2, 0.5f, 1}},
        {{1e6f, -1e-6f, 0}, {-90, 90, 0}, {0, 1, 3}},
        {{-7, 0.25f, 9}, {12.5f, 359, -270}, {-2, -2, -2}},
    };
    auto bits = [](const Matrix4x4& m) {
        std::array<std::uint32_t, 16> b;
        std::memcpy(b.data(), m.m.data(), sizeof b);
        return b;
    };
    // Runs all 25 ordered pairs, a pose with itself included, since a matrix product depends on
    // the order of its factors.
    for (const Pose& p : poses)
        for (const Pose& q : poses) {
            const Matrix4x4 a = Matrix4x4::TRS(p.t, Quaternion::Euler(p.euler), p.s);
            const Matrix4x4 b = Matrix4x4::TRS(q.t, Quaternion::Euler(q.euler), q.s);
            EXPECT_EQ(bits(a.MultiplyAffine(b)), bits(a * b));
            const Matrix4x4 chain = a * b;  // a product of products, as down a hierarchy
            EXPECT_EQ(bits(chain.MultiplyAffine(a)), bits(chain * a));
        }
}
