#pragma once
// Registers the animation components (Animator, IKTargets) with the component registry.
namespace engine {

void RegisterAnimComponents();

}  // namespace engine
