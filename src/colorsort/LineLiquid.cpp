/*
 * Keeps a two-point line stretched between two objects while it is visible: AddLine stores the
 * ends and the colour, ActivateLine shows the line, Update refreshes it and DisableLine hides it.
 */
#include "colorsort/LineLiquid.h"

namespace ColorSort {

void LineLiquid::AddLine(engine::GameObject& fromObject, engine::GameObject& toObject,
                         const ColorSegment& segment) {
    from = fromObject.handle();
    to = toObject.handle();
    if (auto* line = lRenderer.get()) line->SetColors(segment.SegmentColor(), segment.SegmentColor());
}

void LineLiquid::ActivateLine() {
    auto* line = lRenderer.get();
    if (!line) return;
    line->SetEnabled(true);
    // Places both ends at once, so the line does not appear with the positions of an earlier pour.
    Redraw();
}

void LineLiquid::DisableLine() {
    if (auto* line = lRenderer.get()) line->SetEnabled(false);
}

void LineLiquid::Redraw() {
    auto* line = lRenderer.get();
    engine::GameObject* a = from.get();
    engine::GameObject* b = to.get();
    if (!line || !a || !b) return;
    engine::Vector3 end = b->transform().position();
    end.y += kEndRaise;
    line->SetUseWorldSpace(true);
    line->SetPositions({a->transform().position(), end});
}

void LineLiquid::Update() {
    if (auto* line = lRenderer.get(); line && line->enabled()) Redraw();
}

}  // namespace ColorSort
