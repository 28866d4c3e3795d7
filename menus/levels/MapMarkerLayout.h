#pragma once
// Stands a page of the level map's 3D markers in a grid that fills a screen area, as a camera
// sees them: five across and two down on a wide screen, two across and five down on an
// upright phone (the column count whose cells let the markers be largest), facing the camera
// at a fixed distance and scaled to their cells. The markers' numbers, labels that follow
// them on the screen, come along.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/UiRect.h"

namespace engine {
class Camera;
}

namespace MapMarkerLayout {

inline constexpr float kCellWidth = 1.5f;    // (m) a marker with its stars, and room around it
inline constexpr float kCellHeight = 1.75f;  // (m) with the marks above and the stars below

struct Grid {
    int columns = 0, rows = 0;
    float scale = 0;  // of the markers
};
// The grid for `count` markers in an area of width x height metres.
Grid Fit(int count, float width, float height);

// Places the markers in the area (screen pixels) at `distance` metres along the camera's view.
void Place(const std::vector<engine::GameObject*>& markers, const engine::Camera& camera,
           engine::UiRect area, float distance);

}  // namespace MapMarkerLayout
