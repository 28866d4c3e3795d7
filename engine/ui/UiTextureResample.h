#pragma once
// Resizing a UI texture in place with bilinear filtering (sampling as in
// engine/render/BilinearResample.h). With a drawing render system (window or offscreen) the
// pixels go through the GPU: drawn into a temporary render target of the new size and read
// back. Headless, with no render system, off the main thread, or when the GPU path fails (logged
// as a warning) the same sampling runs on the CPU; the two agree within 2 per channel.
// The texture keeps its name and id; its size, pixels and version change, so the drawing
// uploads it anew. Sprites cut from it before keep their old pixel rectangles: make them
// after the resize. For textures that arrive now and then (downloaded pictures), not for
// every frame: a GPU resample waits for the GPU and allocates.
#include <string>

#include "engine/math/Vector2.h"
#include "engine/ui/UiTexture.h"

namespace engine {

enum class ResampledOn { Nothing, Gpu, Cpu };

struct ResampleOutcome {
    bool ok = false;                          // false: bad input (logged), the texture untouched
    ResampledOn on = ResampledOn::Nothing;    // Nothing: the size was right already
};

// Brings `texture` to width x height. Errors (logged with the texture's name, nothing
// changed): a side of the new size outside 1..kMaxResampleSide, a texture with a side of 0 or
// pixels that do not match its size.
ResampleOutcome ResampleTexture(UiTexture& texture, int width, int height);

// Shrinks `texture` to fit inside `maxSize`, aspect kept (FitInside in TextureFit.h); one
// inside it already is left alone. Bad sizes or maxima: an error naming the texture, nothing
// changed.
ResampleOutcome FitTextureInside(UiTexture& texture, Vector2 maxSize);

}  // namespace engine
