#pragma once
// Registers the ads core's components for scenes and templates.
void RegisterAdsComponents();
