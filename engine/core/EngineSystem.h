#pragma once
// A module of the engine that takes part in the frame loop (physics, input, drawing, audio,
// tweens). The frame runs, in order:
//   FrameStart (input), the main-thread queue, pending Starts,
//   for each fixed step: FixedUpdate of components, FixedStep(dt) of systems, fixed routines,
//   Update, routines, AfterUpdate, LateUpdate, AfterLateUpdate, Render,
//   end-of-frame routines, destroys, scene loads, FrameEnd.
namespace engine {

class GameObject;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void FrameStart() {}
    virtual void FixedStep(float /*dt*/) {}
    virtual void AfterUpdate() {}
    virtual void AfterLateUpdate() {}
    virtual void Render() {}
    virtual void FrameEnd() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
};

}  // namespace engine
