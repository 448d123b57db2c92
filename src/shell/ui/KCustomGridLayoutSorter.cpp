/*
 * Works as a routine that spans the end of a frame: it sets the grid to two rows, lets it place
 * the items, then switches it off and moves the second row by hand. The grid must be off by then,
 * or its next layout would undo the shift.
 */
#include "shell/ui/KCustomGridLayoutSorter.h"

#include "engine/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

void KCustomGridLayoutSorter::Awake() {
    if (!grid)
        if (auto* own = gameObject().GetComponent<engine::GridLayoutGroup>()) grid = own->handle<engine::GridLayoutGroup>();
}

void KCustomGridLayoutSorter::CustomGridSort() {
    StartCoroutine(Sort());
}

engine::Routine KCustomGridLayoutSorter::Sort() {
    engine::GridLayoutGroup* layout = grid.get();
    if (!layout) co_return;
    layout->constraint = engine::GridLayoutGroup::Constraint::FixedRowCount;
    int count = gameObject().childCount();
    // An even count fills both rows equally, so the grid stays on and nothing is shifted.
    if (count % 2 == 0) co_return;
    layout->constraintCount = 2;
    // Let the grid place the items first.
    co_await engine::EndOfFrame();
    // The grid may have gone during the wait, so the handle is read again.
    layout = grid.get();
    if (!layout) co_return;
    // Items added in the frame the sort started have not been placed yet.
    engine::LayoutRebuilder::Rebuild(gameObject());
    layout->SetEnabled(false);
    float shift = (layout->cellSize.x + layout->spacing.x) / 2;
    // With 5 items, i starts at 5 - 2 = 3 and items 3 and 4 move; the second bound covers children
    // removed during the wait.
    for (int i = count - count / 2; i < count && i < gameObject().childCount(); ++i) {
        if (auto* item = gameObject().GetChild(i)->GetComponent<engine::RectTransform>()) {
            engine::Vector2 p = item->anchoredPosition();
            item->SetAnchoredPosition({p.x + shift, p.y});
        }
    }
}
