#pragma once
// Registers the services' components for scenes and templates.
void RegisterServiceComponents();
