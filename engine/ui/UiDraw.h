#pragma once
// Turns canvases into screen-pixel triangle batches, and hands them to the renderer's 2D
// overlay (the only file of the UI that knows the renderer's drawing interface).
#include <optional>
#include <vector>

#include "engine/ui/UiMesh.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas;
class GameObject;
struct UiTexture;

struct UiBatch {
    const UiTexture* texture = nullptr;  // null: untextured
    std::optional<UiRect> clip;          // (pixels)
    std::vector<UiVertex> vertices;      // screen pixels, triangle list
    int sortOrder = 0;
    GameObject* camera = nullptr;  // the camera of a camera-space canvas
};

// Batches of the canvases, in drawing order, in place of what `out` held (whose vertex
// storage is reused).
void BuildUiBatches(const std::vector<Canvas*>& canvases, std::vector<UiBatch>& out);
// Whether a renderer runs that draws (not headless).
bool RendererDraws();
// Submits batches to the renderer's 2D overlay for this frame.
void SubmitUiBatches(const std::vector<UiBatch>& batches);

}  // namespace engine
