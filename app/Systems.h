#pragma once
// The engine systems of a run, added in the order the frame needs them: input first (it
// polls at the frame start), then physics, animation, tweens and audio, drawing last.
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

namespace app {

// False when drawing was asked for and cannot start (the reason is logged).
bool AddEngineSystems(engine::Engine& engine, engine::RenderMode mode, int width, int height);

}  // namespace app
