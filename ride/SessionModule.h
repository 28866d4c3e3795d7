#pragma once
// Registers the level session's components (session, panels, camera, HUD, sound) for scenes
// and templates.
void RegisterSessionComponents();
