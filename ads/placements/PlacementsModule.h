#pragma once
// Registers the ad placements' components for scenes and templates, the ads test panel's buttons
// and the debug panel's "OpenAdsTest".
void RegisterAdsPlacementComponents();
