#pragma once
// Registers the animation components (Animator) with the component registry.
namespace engine {

void RegisterAnimComponents();

}  // namespace engine
