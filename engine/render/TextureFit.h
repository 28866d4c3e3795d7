#pragma once
// The size a texture is brought to so that it fits inside a largest size, its aspect kept:
//   s = min(max.x / width, max.y / height);  result floor(width * s) x floor(height * s),
//   each side at least 1 pixel.
// A texture already inside the maxima (both sides at most their maximum) keeps its size:
// smaller ones are never enlarged. The side that sets s comes out as floor(its maximum)
// exactly (no rounding of the quotient can take a pixel off it).
#include <string>

#include "engine/math/Vector2.h"

namespace engine {

struct TextureFit {
    int width = 0, height = 0;  // the size to resample to (the texture's own when it fits)
    bool resize = false;        // the size differs from the texture's
    std::string error;          // why the input is unusable; then nothing is to change
    bool ok() const { return error.empty(); }
};

// Errors: a side of the texture that is not positive; a maximum that is not finite or not
// positive.
TextureFit FitInside(int width, int height, Vector2 maxSize);

}  // namespace engine
