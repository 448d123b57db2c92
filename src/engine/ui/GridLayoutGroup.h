#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in cells of one size, filled row by row (or column by column) from a corner.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void DigestLayoutSettings(LayoutDigest& d) const override {
        LayoutGroup::DigestLayoutSettings(d);
        d.Add(cellSize);
        d.Add(spacing);
        d.Add(startCorner);
        d.Add(startAxis);
        d.Add(constraint);
        d.Add(constraintCount);
    }

    float minWidth() const override { return PreferredWidth(true); }
    float preferredWidth() const override { return PreferredWidth(false); }
    float minHeight() const override { return PreferredHeight(); }
    float preferredHeight() const override { return PreferredHeight(); }

    void SetLayoutHorizontal() override { SetCells(0); }
    void SetLayoutVertical() override { SetCells(1); }

    // Columns and rows used for `count` children in the current rectangle.
    void CellCounts(int count, int& columns, int& rows) const;

private:
    float PreferredWidth(bool minimum) const;
    float PreferredHeight() const;
    void SetCells(int axis);
};

}  // namespace engine
