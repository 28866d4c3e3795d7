#pragma once
// Sprites drawn by code, so that screens need no image files. Names:
//   "white"                 a plain white square
//   "rounded:R"             rounded rectangle, corner radius R UI units, nine-sliced
//   "frame:R", "frame:R:W"  its outline, W units wide (4), nine-sliced
//   "circle", "ring:W"      disc; circle outline W units thick (of a 64-unit circle)
//   "star", "triangle"      five-pointed star; upward triangle
//   "arrow:left|right|up|down"
//   "icon:pause|play|home|restart|coin|lock|gear|sound|mute|close|check|plus|minus|menu"
// All are white with anti-aliased edges, so an Image's colour tints them. Generated once and
// kept for the run; an unknown name logs one error and gives null.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Sprite.h"

namespace engine {

class SpriteLibrary {
public:
    static std::shared_ptr<Sprite> Get(std::string_view name);
    static const std::vector<std::string>& IconNames();
    static void Clear();
};

}  // namespace engine
