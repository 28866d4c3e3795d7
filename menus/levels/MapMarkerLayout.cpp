/*
 * Lays markers out on a plane in front of the camera. Place measures the screen area in metres at
 * the given distance, lets Fit choose the grid, then projects each cell's centre back into the
 * world.
 */
#include "menus/levels/MapMarkerLayout.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace MapMarkerLayout {

// Ten markers in 9 x 4 m: five columns allow min(9 / 7.5, 4 / 3.5) = 1.14, two columns 0.46 and
// ten columns 0.6, so 5 x 2 wins. Without markers or area the grid stays at zero columns, which
// Place checks before dividing by them.
Grid Fit(int count, float width, float height) {
    Grid best;
    if (count <= 0 || width <= 0 || height <= 0) return best;
    for (int columns = 1; columns <= count; ++columns) {
        if (count % columns != 0) continue;  // full rows only
        const int rows = count / columns;
        const float scale = std::min(width / (static_cast<float>(columns) * kCellWidth),
                                     height / (static_cast<float>(rows) * kCellHeight));
        // The strict comparison lets the smaller column count win a tie.
        if (scale > best.scale) best = {columns, rows, scale};
    }
    return best;
}

void Place(const std::vector<engine::GameObject*>& markers, const engine::Camera& camera,
           engine::UiRect area, float distance) {
    const int count = static_cast<int>(markers.size());
    if (count == 0 || area.width <= 0 || area.height <= 0) return;
    const engine::Vector3 lowerLeft = camera.ScreenToWorldPoint({area.x, area.y, distance});
    const engine::Vector3 lowerRight = camera.ScreenToWorldPoint({area.xMax(), area.y, distance});
    const engine::Vector3 upperLeft = camera.ScreenToWorldPoint({area.x, area.yMax(), distance});
    const Grid grid =
        Fit(count, (lowerRight - lowerLeft).magnitude(), (upperLeft - lowerLeft).magnitude());
    if (grid.columns == 0) return;
    const engine::Quaternion facing = camera.transform()->rotation();
    for (int k = 0; k < count; ++k) {
        engine::GameObject* marker = markers[static_cast<std::size_t>(k)];
        // A null marker still counts, so its cell stays empty.
        if (!marker) continue;
        // Rows fill from the top, as screen y grows upward. In a 5 x 2 grid, k = 6 is column 1 of
        // row 1: 30% across and 75% down.
        const float u =
            area.x + (static_cast<float>(k % grid.columns) + 0.5f) * area.width / grid.columns;
        const float v =
            area.yMax() - (static_cast<float>(k / grid.columns) + 0.5f) * area.height / grid.rows;
        engine::Transform* t = marker->transform();
        t->SetPosition(camera.ScreenToWorldPoint({u, v, distance}));
        t->SetRotation(facing);
        t->SetLocalScale(engine::Vector3::one() * grid.scale);
    }
}

}  // namespace MapMarkerLayout
