/*
 * Builds the set of systems a frame runs through, from input to drawing. The order of the calls is
 * the order of the frame, so moving a line changes what a system sees from the ones before it.
 */
#include "app/Systems.h"

#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/TweenSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/UiSystem.h"
#include "sdk/SdkRuntime.h"
#include "sdk/ads/AdsStandIn.h"

namespace app {

bool AddEngineSystems(engine::Engine& engine, engine::RenderMode mode, int width, int height) {
    using engine::InputSystem;
    // Headless runs take only injected input; offscreen runs still use the SDL source.
    engine.AddSystem(std::make_unique<InputSystem>(mode == engine::RenderMode::Headless
                                                       ? InputSystem::Source::Injected
                                                       : InputSystem::Source::Sdl));
    // The results of these calls are dropped: they are made so that each system joins at this
    // point in the order.
    engine::PhysicsWorld::Get();
    engine::AnimatorSystem::Current();
    engine::TweenSystem::Current();
    engine::AudioSystem::Current();
    engine::UiSystem::Get();  // after input: it routes the pointers input collected
    sdk::SdkRuntime::Current();  // the stand-ins' answers, at the frame's end
    sdk::AdsStandIn::Current();  // the test ads, drawn over everything
    auto render = engine::CreateRenderSystem(mode, width, height, "Kickstand");
    // Covers both no renderer and one that failed to start; its error text is read only when there
    // is an object to ask.
    if (!render || !render->ok()) {
        engine::Log::Error("Render: cannot draw" + (render ? ": " + render->error() : std::string()) +
                           " (try --offscreen or --headless)");
        return false;
    }
    engine.AddSystem(std::move(render));
    return true;
}

}  // namespace app
