/*
 * Keeps the list of registered animators and steps them after Update. Current finds or creates the
 * system for the running engine and remembers it together with that engine, so later calls skip
 * the lookup.
 */
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

AnimatorSystem* current = nullptr;
// Stored beside the pointer so that a system cached for one engine is not handed out under
// another.
const Engine* currentOwner = nullptr;

}  // namespace

// Clears the cache only if it points here; another engine's system may have taken the place.
AnimatorSystem::~AnimatorSystem() {
    if (current == this) {
        current = nullptr;
        currentOwner = nullptr;
    }
}

AnimatorSystem* AnimatorSystem::Current() {
    if (!Engine::HasCurrent()) return nullptr;
    Engine& engine = Engine::Current();
    if (current && currentOwner == &engine) return current;
    AnimatorSystem* s = engine.GetSystem<AnimatorSystem>();
    if (!s) s = engine.AddSystem(std::make_unique<AnimatorSystem>());
    current = s;
    currentOwner = &engine;
    return s;
}

// Ignores a second registration, which would step the animator twice a frame.
void AnimatorSystem::Add(Animator* a) {
    if (std::find(animators_.begin(), animators_.end(), a) == animators_.end()) animators_.push_back(a);
}

void AnimatorSystem::Remove(Animator* a) { std::erase(animators_, a); }

void AnimatorSystem::AfterUpdate() {
    // A copy: hooks may enable or disable animators while they step.
    stepping_.assign(animators_.begin(), animators_.end());
    for (Animator* a : stepping_) {
        // Looks the pointer up in the live list before using it, because an earlier hook may have
        // removed that animator. One added during the loop is not in the copy and waits for the
        // next frame.
        if (std::find(animators_.begin(), animators_.end(), a) == animators_.end()) continue;
        if (!a->isActiveAndEnabled()) continue;
        a->Step(a->updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
    }
}

}  // namespace engine
