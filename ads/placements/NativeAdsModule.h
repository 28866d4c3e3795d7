#pragma once
// Registers the native-ad views' components for scenes and templates.
void RegisterNativeAdComponents();
