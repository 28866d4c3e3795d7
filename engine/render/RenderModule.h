#pragma once
namespace engine {
// Registers Camera, Light, MeshRenderer and RenderSettings for scene and template files.
void RegisterRenderComponents();
}  // namespace engine
