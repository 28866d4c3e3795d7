#pragma once
// Registers the level props and hazards for scene and template files.
void RegisterPropComponents();
