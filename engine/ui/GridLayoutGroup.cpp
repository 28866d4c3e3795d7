/*
 * Arranges children in a grid of equal cells. The two Calculate methods report the size the grid
 * wants, from the child count and the constraint; the two SetLayout methods then size and place
 * the children. Placement waits for the vertical step, because SetCells needs both the width and
 * the height of the rectangle.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <climits>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Rounds up: 7 children in rows of 3 need (7 + 2) / 3 = 3 rows.
int CeilDiv(int a, int b) { return b > 0 ? (a + b - 1) / b : a; }
}  // namespace

// Holds the settings that shape the grid, so changing one changes the key. A new setting that
// affects placement belongs here too.
void GridLayoutGroup::AppendLayoutKey(std::vector<float>& key) const {
    LayoutGroup::AppendLayoutKey(key);
    key.insert(key.end(), {cellSize.x, cellSize.y, spacing.x, spacing.y, static_cast<float>(startCorner),
                           static_cast<float>(startAxis), static_cast<float>(constraint),
                           static_cast<float>(constraintCount)});
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int count = static_cast<int>(rectChildren().size());
    int n = std::max(1, constraintCount);
    int minColumns = 1, preferredColumns;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = n;
    } else if (constraint == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(count, n);
    } else {
        // Without a fixed count the grid prefers a near square: 10 children ask for 4 columns,
        // with 1 as the minimum.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    // Each column brings a gap and the last gap is taken off again: 3 columns of 100 with spacing
    // 10 need 110 * 3 - 10 = 320, plus padding.
    SetLayoutInputForAxis(
        padding.horizontal() + (cellSize.x + spacing.x) * minColumns - spacing.x,
        padding.horizontal() + (cellSize.x + spacing.x) * preferredColumns - spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int count = static_cast<int>(rectChildren().size());
    int n = std::max(1, constraintCount);
    int minRows;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = CeilDiv(count, n);
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = n;
    } else {
        // The row count follows from the present width, so the width has to be settled before this
        // runs.
        float width = rect()->rect().width;
        int cellsX = std::max(
            1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) /
                                           (cellSize.x + spacing.x))));
        minRows = CeilDiv(count, cellsX);
    }
    float space = padding.vertical() + (cellSize.y + spacing.y) * minRows - spacing.y;
    SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
    for (RectTransform* child : rectChildren()) {
        // With both anchors on the top-left corner, the size delta is the child's full size.
        child->SetAnchors({0, 1}, {0, 1});
        child->SetSizeDelta(cellSize);
    }
}

void GridLayoutGroup::SetLayoutVertical() { SetCells(); }

void GridLayoutGroup::SetCells() {
    int count = static_cast<int>(rectChildren().size());
    if (count == 0) return;
    Vector2 size = rect()->rect().size();
    int n = std::max(1, constraintCount);
    int cellsX = 1, cellsY = 1;
    auto fit = [&](float avail, float pad, float cell, float gap) {
        if (cell + gap <= 0) return INT_MAX;
        // The extra gap makes up for the last cell having none after it, and 0.001 keeps an exact
        // fit from being lost to rounding: 320 wide without padding gives 330.001 / 110, so 3
        // cells.
        return std::max(1,
                        static_cast<int>(std::floor((avail - pad + gap + 0.001f) / (cell + gap))));
    };
    if (constraint == Constraint::FixedColumnCount) {
        cellsX = n;
        if (count > cellsX) cellsY = CeilDiv(count, cellsX);
    } else if (constraint == Constraint::FixedRowCount) {
        cellsY = n;
        if (count > cellsY) cellsX = CeilDiv(count, cellsY);
    } else {
        cellsX = fit(size.x, padding.horizontal(), cellSize.x, spacing.x);
        cellsY = fit(size.y, padding.vertical(), cellSize.y, spacing.y);
    }
    // An odd corner value mirrors the columns, and a value of 2 or 3 mirrors the rows.
    int cornerX = static_cast<int>(startCorner) % 2, cornerY = static_cast<int>(startCorner) / 2;
    int perMain, actualX, actualY;
    if (startAxis == StartAxis::Horizontal) {
        perMain = cellsX;
        // Only cells in use count towards the aligned block: 2 children in a grid 4 wide are
        // aligned as a block of 2. The early return for no children keeps the clamp's upper bound
        // at 1 or more.
        actualX = std::clamp(cellsX, 1, count);
        actualY = std::clamp(cellsY, 1, CeilDiv(count, perMain));
    } else {
        perMain = cellsY;
        actualY = std::clamp(cellsY, 1, count);
        actualX = std::clamp(cellsX, 1, CeilDiv(count, perMain));
    }
    Vector2 required{actualX * cellSize.x + (actualX - 1) * spacing.x,
                     actualY * cellSize.y + (actualY - 1) * spacing.y};
    Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        int px, py;
        // With 3 cells per line, child 5 lands in column 2, row 1 when filling by rows, and in
        // column 1, row 2 when filling by columns.
        if (startAxis == StartAxis::Horizontal) {
            px = i % perMain;
            py = i / perMain;
        } else {
            px = i / perMain;
            py = i % perMain;
        }
        // Mirroring within the used columns starts the fill at the far side: with 3 columns,
        // column 0 becomes 2.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        SetChildAlongAxis(rectChildren()[i], 0, start.x + (cellSize.x + spacing.x) * px,
                          cellSize.x);
        SetChildAlongAxis(rectChildren()[i], 1, start.y + (cellSize.y + spacing.y) * py,
                          cellSize.y);
    }
}

}  // namespace engine
