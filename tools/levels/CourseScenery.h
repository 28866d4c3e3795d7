#pragma once
// What stands around a course, by its theme: the land on both sides below the course, hills or
// cliffs on the horizon, trees, rocks, cacti or buildings, a fence or barriers along the sides
// and a grandstand by the start. Only renderers: nothing here has a collider, so it changes
// nothing a ride does, and nothing stands over the course or the pit under it.
//   themes: 0 meadow, 1 desert, 2 quarry, 3 night city
#include <nlohmann/json.hpp>

namespace levels {

struct SceneryPlace {
    int theme = 0;
    int seed = 1;          // the level's number: each course gets its own scatter
    float startX = 0;      // (m) the course's start wall
    float endX = 0;        // (m) its end wall
    float groundY = 0;     // (m) the land's height, below every point of the course
    float clearZ = 2.5f;   // (m) half the width kept free around the course line (course, pit, side roads)
};

struct Scenery {
    nlohmann::json object;  // "Scenery" with its children
    int triangles = 0;      // of the procedural shapes (model meshes counted by the checker)
};

Scenery MakeScenery(const SceneryPlace& place);
// The scene's light and sky for the theme, as a RenderSettings component of the level.
nlohmann::json ThemeSky(int theme);

}  // namespace levels
