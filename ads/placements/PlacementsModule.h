#pragma once
// Registers the ad placements' components for scenes and templates.
void RegisterAdsPlacementComponents();
