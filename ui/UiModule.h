#pragma once
// Registers the framework's UI components (game states, animated elements, screen fitting)
// and their call-list methods for scenes and templates.
void RegisterFrameworkUiComponents();
