#pragma once
// Game and real time as the frame loop advances them. Game time stops while timeScale is 0;
// real time never does. Inside FixedUpdate, deltaTime is the fixed step and time the fixed time.
#include <cstdint>

namespace engine {

class Time {
public:
    static float deltaTime();          // game seconds this frame (the fixed step in FixedUpdate)
    static float unscaledDeltaTime();  // real seconds this frame, clamped to maximumDeltaTime
    static float time();               // game seconds since start
    static double timeAsDouble();
    static float unscaledTime();
    static float fixedDeltaTime();     // 0.02 s unless changed
    static void SetFixedDeltaTime(float seconds);
    static float fixedTime();
    // Game seconds gathered toward the next fixed step (0 up to one step): how far the frame
    // is between the last fixed step and the next. A single scene load starts it at 0.
    static double fixedStepRemainder();
    static float timeScale();
    static void SetTimeScale(float scale);  // negative values are taken as 0
    static std::uint64_t frameCount();
    static double realtimeSinceStartup();  // real seconds, unclamped
    static float maximumDeltaTime();       // longest frame game time takes (0.3333 s)
    static int maxFixedStepsPerFrame();    // fixed steps a frame at most (8); the rest is dropped
    static void SetMaxFixedStepsPerFrame(int steps);
    static bool inFixedTimeStep();

private:
    friend class Engine;
    struct State {
        double time = 0, unscaledTime = 0, fixedTime = 0, realtime = 0, accumulator = 0;
        float deltaTime = 0, unscaledDeltaTime = 0, fixedDeltaTime = 0.02f, timeScale = 1;
        float maximumDeltaTime = 1.0f / 3.0f;
        int maxFixedSteps = 8;
        std::uint64_t frameCount = 0;
        bool inFixed = false;
    };
    static State& state();
};

}  // namespace engine
