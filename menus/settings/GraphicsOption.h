#pragma once
// The settings panel's HD graphics option, kept as "WaterHD" (1 = on; anything else is off):
// it sets the renderer's quality at every menu start and at every toggle, so it holds from
// launch to launch (unlike sound, music and vibration, which are on again at each launch).
namespace GraphicsOption {

bool StoredOn();
// The render quality the stored option asks for.
void Apply();
// Stores the option and applies it.
void Set(bool on);

}  // namespace GraphicsOption
