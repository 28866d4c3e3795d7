#pragma once
// The graphics of a canvas in drawing order (depth first, parents before children, children
// in sibling order), each with its clip rectangle and its combined group alpha.
#include <optional>
#include <vector>

#include "engine/ui/UiRect.h"

namespace engine {

class Canvas;
class Graphic;

struct GraphicEntry {
    Graphic* graphic;
    std::optional<UiRect> clip;  // (pixels) from the masks above it
    float alpha;                 // product of the canvas groups above it
    bool blocksRaycasts;         // no group above it lets the pointer through
};

void CollectGraphics(Canvas* canvas, std::vector<GraphicEntry>& out);

}  // namespace engine
