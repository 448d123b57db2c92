/*
 * Places children in cells of equal size and reports the room the grid needs. SetCells runs once
 * per axis and writes only that axis, with CellCounts giving the columns and rows. In flexible
 * mode the height depends on how many columns fit the current rectangle, so the width has to be
 * settled before the height is asked for.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Division rounded up: 7 children in rows of 3 need (7 + 2) / 3 = 3 rows.
int CeilDiv(int a, int b) { return b > 0 ? (a + b - 1) / b : a; }
}  // namespace

float GridLayoutGroup::PreferredWidth(bool minimum) const {
    int n = static_cast<int>(Children().size());
    int columns;
    if (constraint == Constraint::FixedColumnCount) {
        columns = std::max(1, constraintCount);
    } else if (constraint == Constraint::FixedRowCount) {
        columns = CeilDiv(n, std::max(1, constraintCount));
    } else {
        // A flexible grid can shrink to one column but prefers a near square: 10 children give
        // ceil(3.16) = 4 columns.
        columns = minimum ? 1 : static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    }
    columns = std::max(columns, 1);
    // Each column brings one spacing and the last one is taken off: 3 columns of 100 with spacing
    // 10 need 330 - 10 = 320 plus padding.
    return padding.horizontal() + (cellSize.x + spacing.x) * static_cast<float>(columns) - spacing.x;
}

float GridLayoutGroup::PreferredHeight() const {
    int n = static_cast<int>(Children().size());
    int rows;
    if (constraint == Constraint::FixedColumnCount) {
        rows = CeilDiv(n, std::max(1, constraintCount));
    } else if (constraint == Constraint::FixedRowCount) {
        rows = std::max(1, constraintCount);
    } else {
        // Only the columns are used; r is how many rows fit the present height, not how many the
        // children need.
        int columns = 0, r = 0;
        CellCounts(n, columns, r);
        rows = CeilDiv(n, std::max(1, columns));
    }
    rows = std::max(rows, 1);
    return padding.vertical() + (cellSize.y + spacing.y) * static_cast<float>(rows) - spacing.y;
}

void GridLayoutGroup::CellCounts(int count, int& columns, int& rows) const {
    auto* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    if (constraint == Constraint::FixedColumnCount) {
        columns = std::max(1, constraintCount);
        rows = CeilDiv(count, columns);
    } else if (constraint == Constraint::FixedRowCount) {
        rows = std::max(1, constraintCount);
        columns = CeilDiv(count, rows);
    } else {
        // The added spacing makes up for the last column having no gap: 320 of inner width with
        // cells of 100 and spacing 10 gives 330 / 110 = 3. The 0.001 keeps rounding errors from
        // turning an exact fit into 2. A cell step of zero or less cannot be divided by and means
        // one column.
        columns = cellSize.x + spacing.x <= 0
                      ? 1
                      : std::max(1, static_cast<int>(std::floor((r.width - padding.horizontal() + spacing.x + 0.001f) /
                                                                (cellSize.x + spacing.x))));
        rows = cellSize.y + spacing.y <= 0
                   ? 1
                   : std::max(1, static_cast<int>(std::floor((r.height - padding.vertical() + spacing.y + 0.001f) /
                                                             (cellSize.y + spacing.y))));
    }
}

void GridLayoutGroup::SetCells(int axis) {
    auto children = Children();
    int n = static_cast<int>(children.size());
    // Without children the clamps below would get an upper bound under their lower one.
    if (n == 0) return;
    int columns = 1, rows = 1;
    CellCounts(n, columns, rows);
    int perMain, actualX, actualY;
    if (startAxis == Axis::Horizontal) {
        perMain = std::max(1, columns);
        actualX = std::clamp(columns, 1, n);
        actualY = std::clamp(rows, 1, CeilDiv(n, perMain));
    } else {
        perMain = std::max(1, rows);
        actualY = std::clamp(rows, 1, n);
        actualX = std::clamp(columns, 1, CeilDiv(n, perMain));
    }
    // Fixed rows stay reserved even when filling row by row leaves some empty: 5 children in 4
    // rows make 2 columns and occupy 3 rows, but the block is aligned as 4.
    if (constraint == Constraint::FixedRowCount && startAxis == Axis::Horizontal) actualY = std::max(actualY, rows);
    float required = axis == 0 ? actualX * cellSize.x + (actualX - 1) * spacing.x
                               : actualY * cellSize.y + (actualY - 1) * spacing.y;
    float start = GetStartOffset(axis, required);
    // The low bit of the corner means right and the high bit lower, so LowerLeft (2) gives cornerX
    // 0 and cornerY 1.
    int cornerX = static_cast<int>(startCorner) % 2, cornerY = static_cast<int>(startCorner) / 2;
    for (int i = 0; i < n; ++i) {
        int x, y;
        if (startAxis == Axis::Horizontal) {
            x = i % perMain, y = i / perMain;
        } else {
            x = i / perMain, y = i % perMain;
        }
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        if (axis == 0) {
            SetChildAlongAxis(children[static_cast<size_t>(i)], 0, start + (cellSize.x + spacing.x) * x, cellSize.x);
        } else {
            SetChildAlongAxis(children[static_cast<size_t>(i)], 1, start + (cellSize.y + spacing.y) * y, cellSize.y);
        }
    }
}

}  // namespace engine
