/*
 * Keeps one process-wide clock state, open to Engine as a friend and to other code through static
 * calls. While inFixed is set, time() and deltaTime() answer from the fixed clock, so the same
 * code works in either kind of step.
 */
#include "engine/core/Time.h"

namespace engine {

Time::State& Time::state() {
    static State s;
    return s;
}

// A fixed step is stopped but not scaled: at timeScale 0.5 it is still the full 0.02, at 0 it is
// 0.
float Time::deltaTime() {
    auto& s = state();
    return s.inFixed ? s.fixedDeltaTime * (s.timeScale > 0 ? 1.0f : 0.0f) : s.deltaTime;
}
float Time::unscaledDeltaTime() { return state().unscaledDeltaTime; }
float Time::time() { return static_cast<float>(state().inFixed ? state().fixedTime : state().time); }
double Time::timeAsDouble() { return state().inFixed ? state().fixedTime : state().time; }
float Time::unscaledTime() { return static_cast<float>(state().unscaledTime); }
float Time::fixedDeltaTime() { return state().fixedDeltaTime; }
// Steps of 0.0001 or less are ignored and the old value stays.
void Time::SetFixedDeltaTime(float seconds) {
    if (seconds > 0.0001f) state().fixedDeltaTime = seconds;
}
float Time::fixedTime() { return static_cast<float>(state().fixedTime); }
double Time::fixedStepRemainder() { return state().accumulator; }
float Time::timeScale() { return state().timeScale; }
void Time::SetTimeScale(float scale) { state().timeScale = scale > 0 ? scale : 0; }
std::uint64_t Time::frameCount() { return state().frameCount; }
double Time::realtimeSinceStartup() { return state().realtime; }
float Time::maximumDeltaTime() { return state().maximumDeltaTime; }
int Time::maxFixedStepsPerFrame() { return state().maxFixedSteps; }
void Time::SetMaxFixedStepsPerFrame(int steps) { state().maxFixedSteps = steps < 1 ? 1 : steps; }
bool Time::inFixedTimeStep() { return state().inFixed; }

}  // namespace engine
