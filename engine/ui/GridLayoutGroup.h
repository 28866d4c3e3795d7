/*
 * Declares a layout group that gives its children one shared cell size, along with the settings
 * that shape the grid. It plugs into the two-axis layout protocol by overriding both input passes
 * and both placement passes. Reflect exposes the settings under their field names, and the enum
 * name tables at the end list names in enumerator order.
 */
#pragma once
// Children in a grid of equal cells, filled row by row (or column by column) from a corner.
#include "engine/core/Reflection.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class StartAxis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100, 100};  // (UI units)
    Vector2 spacing;             // (UI units) between cells
    Corner startCorner = Corner::UpperLeft;
    StartAxis startAxis = StartAxis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    // The inherited version appends just padding and childAlignment, so the grid needs its own to
    // report its other settings.
    void AppendLayoutKey(std::vector<float>& key) const override;

    template <typename F>
    static void Reflect(F& f) {
        // LayoutGroup has no Reflect, so its two fields are listed here too.
        f("padding", &GridLayoutGroup::padding);
        f("childAlignment", &GridLayoutGroup::childAlignment);
        f("cellSize", &GridLayoutGroup::cellSize);
        f("spacing", &GridLayoutGroup::spacing);
        f("startCorner", &GridLayoutGroup::startCorner);
        f("startAxis", &GridLayoutGroup::startAxis);
        f("constraint", &GridLayoutGroup::constraint);
        f("constraintCount", &GridLayoutGroup::constraintCount);
    }

private:
    void SetCells();
};

}  // namespace engine

KS_ENUM_NAMES(engine::GridLayoutGroup::Corner, "UpperLeft", "UpperRight", "LowerLeft",
              "LowerRight");
KS_ENUM_NAMES(engine::GridLayoutGroup::StartAxis, "Horizontal", "Vertical");
KS_ENUM_NAMES(engine::GridLayoutGroup::Constraint, "Flexible", "FixedColumnCount", "FixedRowCount");
