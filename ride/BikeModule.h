#pragma once
// Registers the control, bike and rider components with the component registry.
void RegisterBikeComponents();
