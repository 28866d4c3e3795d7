#pragma once
// A region of a UI texture with nine-slice borders. Sizes in UI units are pixels divided by
// pixelsPerUnit.
#include <memory>
#include <string>

#include "engine/math/Vector4.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiTexture.h"

namespace engine {

struct Sprite {
    std::string name;
    std::shared_ptr<UiTexture> texture;
    UiRect pixelRect;  // (pixels) region of the texture, y down from the top row
    Vector4 border;    // (pixels) left, bottom, right, top slice widths
    float pixelsPerUnit = 1;

    Vector2 size() const {
        return {pixelRect.width / pixelsPerUnit, pixelRect.height / pixelsPerUnit};
    }
    // Texture coordinates of a point given as a fraction of the region (y up).
    Vector2 Uv(Vector2 fraction) const {
        float w = static_cast<float>(texture->width), h = static_cast<float>(texture->height);
        return {(pixelRect.x + fraction.x * pixelRect.width) / w,
                (pixelRect.y + (1 - fraction.y) * pixelRect.height) / h};
    }
};

}  // namespace engine
