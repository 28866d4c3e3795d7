/*
 * Keeps the graphics choice in the preferences and derives the render level from it.
 */
#include "menus/settings/GraphicsOption.h"

#include "data/PrefKeys.h"
#include "engine/core/Preferences.h"
#include "engine/render/RenderQuality.h"

namespace GraphicsOption {

bool StoredOn() { return engine::Preferences::GetInt(PrefKeys::WaterHD, 0) == 1; }

void Apply() {
    engine::RenderQuality::SetLevel(StoredOn() ? engine::RenderQualityLevel::High
                                               : engine::RenderQualityLevel::Standard);
}

void Set(bool on) {
    // Must come before Apply, which reads the preference back; in the other order the previous
    // level would be applied.
    engine::Preferences::SetInt(PrefKeys::WaterHD, on ? 1 : 0);
    Apply();
}

}  // namespace GraphicsOption
