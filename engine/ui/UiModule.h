#pragma once
namespace engine {
// Registers the UI components for scene and template files, and the methods calls in files
// may name on any object ("SetActive"). Safe to call more than once.
void RegisterUiComponents();
}  // namespace engine
