#pragma once
// Registers the start-up's components for scenes and templates.
void RegisterStartupComponents();
