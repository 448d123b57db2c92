/*
 * Scrolls in two steps: ScrollTo starts a coroutine, which places the content at the end of the
 * frame.
 */
#include "foundation/ScrollRectExtensions.h"

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/LayoutRebuilder.h"
#include "foundation/CoroutineRunner.h"

namespace {

engine::Routine ScrollAtEndOfFrame(engine::Handle<engine::ScrollRect> view,
                                   engine::Handle<engine::RectTransform> target) {
    co_await engine::EndOfFrame();
    // The handles are resolved after the wait, since either object may be gone by then; the scroll
    // is then dropped.
    engine::RectTransform* content = view ? view->content() : nullptr;
    if (!content || !target) co_return;
    engine::LayoutRebuilder::Rebuild(content->gameObject());
    view->StopMovement();
    const engine::Transform& space = view->transform();
    float contentY = space.InverseTransformPoint(content->transform().position()).y;
    float targetY = space.InverseTransformPoint(target->transform().position()).y;
    engine::Vector2 anchored = content->anchoredPosition();
    // Both heights are measured in the view's space. With the content at 100, the target at -300
    // and 80 high, y becomes 400 - 40 = 360.
    anchored.y = (contentY - targetY) - target->rect().height / 2;
    content->SetAnchoredPosition(anchored);
}

}  // namespace

void ScrollRectExtensions::ScrollTo(engine::ScrollRect& scrollView, engine::RectTransform& target) {
    if (auto* host = Util::CoroutineRunner::Instance())
        host->StartCoroutine(ScrollAtEndOfFrame(scrollView.handle<engine::ScrollRect>(),
                                                target.handle<engine::RectTransform>()));
}
