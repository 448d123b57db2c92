/*
 * Moves a content rectangle inside a view by drag, wheel, normalized position or page. Changes of
 * position go through SetContentPosition, which holds locked axes and tells listeners, while
 * GetBounds and CalculateOffset work out the limits in the view's local space. During a drag
 * LateUpdate measures the content's speed. After release it carries on with the glide, the spring
 * back to an edge or the move to a page. GoToPage only sets the target for that move, whereas
 * SetPage jumps at once.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {

// Softens an overshoot: the result keeps the sign of overStretching, grows ever more slowly and
// stays below viewSize. An overshoot of 100 in a view of 100 gives (1 - 1 / 1.55) * 100, about
// 35.5. The small floor avoids a division by zero for an empty view.
float RubberDelta(float overStretching, float viewSize) {
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / std::max(1e-6f, viewSize) + 1)) * viewSize *
           (overStretching < 0 ? -1.f : 1.f);
}

// A critically damped spring: it nears the target without swinging around it, in roughly
// smoothTime seconds. The caller must keep `velocity` between frames, and dt must be above zero
// because of the division below.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // A step that would pass the target ends exactly on it, with no speed left.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = (out - target) / dt;
    }
    return out;
}

}  // namespace

void ScrollRect::SetContent(RectTransform* r) {
    content_ = r ? r->handle<RectTransform>() : Handle<RectTransform>();
    // The target page was worked out for the former content, so a running page move ends here.
    snapping_ = false;
}
void ScrollRect::SetViewport(RectTransform* r) { viewport_ = r ? r->handle<RectTransform>() : Handle<RectTransform>(); }

// Without a viewport of its own, the element's own rectangle is the view.
RectTransform* ScrollRect::viewport() const {
    if (auto* v = viewport_.get()) return v;
    return gameObject().GetComponent<RectTransform>();
}

ScrollRect::Bounds ScrollRect::GetBounds() const {
    Bounds b;
    RectTransform* view = viewport();
    RectTransform* content = content_.get();
    if (!view || !content) return b;
    b.view = view->rect();
    // Content corners go through world space into the view's space, so scale or rotation between
    // the two is allowed for. The box around all four corners is used from there on.
    Affine2 toView = content->LocalToWorldMap().Then(view->LocalToWorldMap().Inverse());
    Rect cr = content->rect();
    Vector2 pts[4] = {toView.Apply(cr.min()), toView.Apply({cr.xMax(), cr.yMin()}), toView.Apply(cr.max()),
                      toView.Apply({cr.xMin(), cr.yMax()})};
    float x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
    for (auto& p : pts) x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    Rect c = Rect::MinMax(x0, y0, x1, y1);
    // Content smaller than the view counts as the view's size, placed by its pivot.
    Vector2 pivot = content->pivot();
    // With a view 100 wide, content 60 wide and pivot 0.5, the box grows by 20 on each side.
    // Nothing is hidden then, and the content rests where its pivot puts it.
    if (c.width < b.view.width) {
        float extra = b.view.width - c.width;
        c.x -= extra * pivot.x;
        c.width = b.view.width;
    }
    if (c.height < b.view.height) {
        float extra = b.view.height - c.height;
        c.y -= extra * pivot.y;
        c.height = b.view.height;
    }
    b.content = c;
    return b;
}

// The correction that brings the content back to the edges after a further move by `delta`; zero
// when it already covers the view. If its left edge would land 30 inside the view, x is -30.
// Locked axes and unrestricted movement get no correction.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset{};
    if (movementType == MovementType::Unrestricted) return offset;
    Bounds b = GetBounds();
    Vector2 min = b.content.min() + delta, max = b.content.max() + delta;
    if (horizontal) {
        if (min.x > b.view.xMin()) {
            offset.x = b.view.xMin() - min.x;
        } else if (max.x < b.view.xMax()) {
            offset.x = b.view.xMax() - max.x;
        }
    }
    if (vertical) {
        // The top edge is tested first here, as the left edge is for the horizontal axis.
        if (max.y < b.view.yMax()) {
            offset.y = b.view.yMax() - max.y;
        } else if (min.y > b.view.yMin()) {
            offset.y = b.view.yMin() - min.y;
        }
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vector2 position) {
    RectTransform* c = content_.get();
    if (!c) return;
    Vector2 current = c->anchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    // Listeners hear of real changes only, which keeps a resting content from raising the event
    // every frame.
    if (position == current) return;
    c->SetAnchoredPosition(position);
    onValueChanged.Invoke(normalizedPosition());
}

// The hidden part that lies left of or below the view, as a fraction: 0 shows the left or bottom
// end, 1 the right or top. Outside the limits the value leaves 0 to 1.
Vector2 ScrollRect::normalizedPosition() const {
    Bounds b = GetBounds();
    auto axis = [](float viewMin, float contentMin, float contentSize, float viewSize) {
        float hidden = contentSize - viewSize;
        if (hidden <= 0) return viewMin > contentMin ? 1.f : 0.f;
        return (viewMin - contentMin) / hidden;
    };
    return {axis(b.view.xMin(), b.content.xMin(), b.content.width, b.view.width),
            axis(b.view.yMin(), b.content.yMin(), b.content.height, b.view.height)};
}

void ScrollRect::SetNormalized(int a, float value) {
    RectTransform* c = content_.get();
    if (!c) return;
    Bounds b = GetBounds();
    float hidden = a == 0 ? b.content.width - b.view.width : b.content.height - b.view.height;
    float viewMin = a == 0 ? b.view.xMin() : b.view.yMin();
    float contentMin = a == 0 ? b.content.xMin() : b.content.yMin();
    // For content 300 wide in a view of 100, a value of 0.5 puts the content's left edge 100 left
    // of the view's.
    float wantedMin = viewMin - value * hidden;
    Vector2 p = c->anchoredPosition();
    if (a == 0) {
        p.x += wantedMin - contentMin;
    } else {
        p.y += wantedMin - contentMin;
    }
    // SetContentPosition would put a locked axis back, so both are unlocked for this one call and
    // restored afterwards.
    bool h = horizontal, v = vertical;
    horizontal = vertical = true;
    SetContentPosition(p);
    horizontal = h, vertical = v;
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetNormalized(0, p.x);
    SetNormalized(1, p.y);
}

float ScrollRect::PageSize() const {
    RectTransform* view = viewport();
    if (!view) return 0;
    return PageAxis() == 0 ? view->rect().width : view->rect().height;
}

// Rounded to whole pages: 950 in a view of 300 gives 3. The result is never below 1, which keeps
// the range in ClampPage valid.
int ScrollRect::pageCount() const {
    float size = PageSize();
    if (!content_ || size <= 0) return 1;
    Bounds b = GetBounds();
    float length = PageAxis() == 0 ? b.content.width : b.content.height;
    return std::max(1, static_cast<int>(std::lround(length / size)));
}

int ScrollRect::ClampPage(int page) const { return std::clamp(page, 0, pageCount() - 1); }

int ScrollRect::NearestPage() const {
    float size = PageSize();
    if (!content_ || size <= 0) return 0;
    Bounds b = GetBounds();
    // Horizontal pages count from the left edge, vertical ones from the top. Scrolled by 460 with
    // pages of 300, the nearest is page 2.
    float scrolled = PageAxis() == 0 ? b.view.xMin() - b.content.xMin() : b.content.yMax() - b.view.yMax();
    return ClampPage(static_cast<int>(std::lround(scrolled / size)));
}

// During a page move the answer is the destination, so repeated steps add up without waiting for
// the movement.
int ScrollRect::currentPage() const { return snapping_ ? targetPage_ : NearestPage(); }

// The anchored position that would line the page up with the view: the present one plus the
// distance still missing. Higher pages need the content further left, or further up when vertical.
float ScrollRect::PagePosition(int page) const {
    RectTransform* c = content_.get();
    if (!c) return 0;
    Bounds b = GetBounds();
    float size = PageSize() * static_cast<float>(page);
    if (PageAxis() == 0) return c->anchoredPosition().x + (b.view.xMin() - size - b.content.xMin());
    return c->anchoredPosition().y + (b.view.yMax() + size - b.content.yMax());
}

void ScrollRect::GoToPage(int page) {
    if (!content_) return;
    targetPage_ = ClampPage(page);
    snapping_ = true;
    snapVelocity_ = 0;
    // Left-over drag speed is dropped so that it cannot start a glide once the page is reached.
    velocity_ = {};
}

void ScrollRect::SetPage(int page) {
    RectTransform* c = content_.get();
    if (!c) return;
    targetPage_ = ClampPage(page);
    snapping_ = false;
    velocity_ = {};
    Vector2 p = c->anchoredPosition();
    (PageAxis() == 0 ? p.x : p.y) = PagePosition(targetPage_);
    SetContentPosition(p);
}

// A fast release goes on to the page after the one the drag began on, in the swipe's direction,
// unless the drag already carried the content further; a slow one settles on the nearest page.
int ScrollRect::SwipeTarget() const {
    int nearest = NearestPage();
    float speed = PageAxis() == 0 ? -velocity_.x : velocity_.y;  // towards higher pages
    if (std::fabs(speed) <= swipeVelocity) return nearest;
    int direction = speed > 0 ? 1 : -1;
    int next = dragStartPage_ + direction;
    // From page 1, a fast swipe forward goes to page 2 even if page 1 is still nearest, but to
    // page 3 if the drag already got there.
    return ClampPage(direction > 0 ? std::max(next, nearest) : std::min(next, nearest));
}

// Pressing stops a gliding content, even if no drag follows.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    RectTransform* view = viewport();
    if (!view || !content_) return;
    if (snapToPages) {
        // Read before snapping_ is cleared: a new drag during a page move then counts from the
        // page it was heading for.
        dragStartPage_ = currentPage();
        snapping_ = false;
    }
    // From where the press began, so the content keeps under the finger.
    RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, data.pressPosition, pointerStart_);
    contentStart_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    RectTransform* view = viewport();
    RectTransform* c = content_.get();
    if (!dragging_ || !view || !c) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, data.position, local)) return;
    // Computed from the start of the drag, not added up from event to event, so small errors do
    // not build up.
    Vector2 position = contentStart_ + (local - pointerStart_);
    Vector2 offset = CalculateOffset(position - c->anchoredPosition());
    Bounds b = GetBounds();
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0) position.x -= RubberDelta(offset.x, b.view.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, b.view.height);
    } else if (movementType == MovementType::Clamped) {
        position += offset;
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    // SwipeTarget needs the drag's speed, and its result is worked out before GoToPage clears it.
    if (dragging_ && snapToPages) GoToPage(SwipeTarget());
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
    RectTransform* c = content_.get();
    if (!c) return;
    if (snapToPages) {
        // The same sense as an unsnapped wheel: the content moves as it would, a page at a time.
        Vector2 d = data.scrollDelta;
        float step = PageAxis() == 0 ? (std::fabs(d.y) > std::fabs(d.x) ? d.y : -d.x) : -d.y;
        if (step != 0) GoToPage(currentPage() + (step > 0 ? 1 : -1));
        return;
    }
    Vector2 delta = data.scrollDelta;
    // The wheel's vertical sense is opposite to the content's: a positive scroll moves the content
    // down.
    delta.y *= -1;
    // With one free axis the stronger wheel direction drives it, so an ordinary wheel also scrolls
    // a horizontal list.
    if (vertical && !horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 position = c->anchoredPosition() + delta * scrollSensitivity;
    // The wheel stops at the edges in elastic mode too.
    if (movementType == MovementType::Clamped || movementType == MovementType::Elastic)
        position += CalculateOffset(position - c->anchoredPosition());
    SetContentPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content_.get();
    if (!c) return;
    float dt = Time::unscaledDeltaTime();
    // Speeds below are divided by dt, so a frame without elapsed time is skipped.
    if (dt <= 0) return;
    // Moved off its pages by something else (a new view size, code): back to the nearest one.
    if (snapToPages && !dragging_ && !snapping_) {
        float axis = PageAxis() == 0 ? c->anchoredPosition().x : c->anchoredPosition().y;
        int nearest = NearestPage();
        if (std::fabs(axis - PagePosition(nearest)) > 0.5f) GoToPage(nearest);
    }
    if (snapping_ && !dragging_) {
        Vector2 position = c->anchoredPosition();
        float& p = PageAxis() == 0 ? position.x : position.y;
        float target = PagePosition(targetPage_);
        p = SmoothDamp(p, target, snapVelocity_, snapTime, dt);
        // Within half a unit the content is put exactly on the page, and the move ends. The check
        // above uses the same tolerance, so it does not start again.
        if (std::fabs(p - target) < 0.5f) {
            p = target;
            snapping_ = false;
        }
        SetContentPosition(position);
        // Kept up to date during page moves as well, so a drag that follows does not measure a
        // jump as speed.
        previous_ = c->anchoredPosition();
        hasPrevious_ = true;
        return;
    }
    Vector2 offset = CalculateOffset({});
    Vector2 position = c->anchoredPosition();
    if (!dragging_ && (offset != Vector2{} || velocity_ != Vector2{})) {
        for (int axis = 0; axis < 2; ++axis) {
            float& v = axis == 0 ? velocity_.x : velocity_.y;
            float& p = axis == 0 ? position.x : position.y;
            float o = axis == 0 ? offset.x : offset.y;
            // The spring applies only to an axis beyond its edge; the other one may go on gliding.
            if (movementType == MovementType::Elastic && o != 0) {
                p = SmoothDamp(p, p + o, v, elasticity, dt);
                if (std::fabs(v) < 1) v = 0;
            } else if (inertia) {
                // The rate is what remains after one second: at 0.5, half the speed is left
                // however many frames that second had.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                p += v * dt;
            } else {
                v = 0;
            }
        }
        // The content has not been moved yet, so the planned move is passed as the delta to be
        // limited.
        if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
        SetContentPosition(position);
    }
    // Page snapping needs the speed even with inertia off, because SwipeTarget reads it.
    if (dragging_ && (inertia || snapToPages) && hasPrevious_) {
        Vector2 fresh = (c->anchoredPosition() - previous_) / dt;
        // Blended over several frames, so one uneven frame just before release does not decide the
        // speed.
        velocity_ = Vector2::Lerp(velocity_, fresh, std::min(1.f, dt * 10));
    }
    previous_ = c->anchoredPosition();
    hasPrevious_ = true;
}

}  // namespace engine
