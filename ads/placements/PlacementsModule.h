#pragma once
// Registers the placement components for scenes and templates, the ads test panel's buttons
// and the debug panel's "OpenAdsTest".
void RegisterAdsPlacementComponents();
