#pragma once
namespace engine {

// Registers the physics components with the component registry (once, at start-up).
void RegisterPhysicsComponents();

}  // namespace engine
