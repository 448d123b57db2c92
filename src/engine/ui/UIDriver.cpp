/*
 * Operates the app's interface from code, as a user would by pointer and keyboard. An action is
 * queued as a closure, then a frame is stepped so the app can poll DriverInput, which applies it
 * to the input state. Click, Drag, Scroll and Type first pass through Reachable, which checks that
 * the target can really be hit and records why not. TapAt and PressKey act without that check.
 */
#include "engine/ui/UIDriver.h"

#include <functional>
#include <vector>

#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

struct DriverInputQueue {
    std::vector<std::function<void(InputState&)>> next;
};

namespace {

// The app owns this source and may keep it longer than the driver lives, so the queue is shared
// between the two.
class DriverInput : public InputSource {
public:
    explicit DriverInput(std::shared_ptr<DriverInputQueue> q) : queue_(std::move(q)) {}
    void Poll(int, InputState& state) override {
        // The list is taken out before it runs, so an action queued by another action waits for
        // the next poll and cannot disturb this loop. Clearing afterwards puts the moved-from
        // vector into a known state.
        auto actions = std::move(queue_->next);
        queue_->next.clear();
        for (auto& a : actions) a(state);
    }

private:
    std::shared_ptr<DriverInputQueue> queue_;
};

// An object counts as within itself, and a null object is within nothing.
bool IsWithin(const GameObject* o, const GameObject* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

}  // namespace

UIDriver::UIDriver(App& app, double frameSeconds) : app_(app), dt_(frameSeconds), queue_(std::make_shared<DriverInputQueue>()) {
    app_.AddInputSource(std::make_unique<DriverInput>(queue_));
}

// The input source stays with the app, so actions not yet polled are dropped here to keep them
// from running later.
UIDriver::~UIDriver() { queue_->next.clear(); }

// Returns false so that callers can record the reason and leave in one statement.
bool UIDriver::Fail(const std::string& message) {
    error_ = message;
    Log::Warning("UIDriver: " + message);
    return false;
}

GameObject* UIDriver::Find(const std::string& path) const { return GameObject::FindPath(path); }

std::string UIDriver::Text(const std::string& path) const {
    GameObject* o = Find(path);
    if (!o) return {};
    // The class name is qualified because inside UIDriver plain Text means this method. A label on
    // the object itself wins over one among its children.
    if (auto* t = o->GetComponent<engine::Text>()) return t->plainText();
    if (auto* t = o->GetComponentInChildren<engine::Text>(true)) return t->plainText();
    return {};
}

// True when at least one graphic on the object or below it would show on screen. An object with a
// SpriteRenderer is judged by that alone, on its enabled state and alpha, without a test against
// the screen.
bool UIDriver::IsVisible(const std::string& path) const {
    GameObject* o = Find(path);
    if (!o || !o->activeInHierarchy()) return false;
    Rect screen(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    if (auto* s = o->GetComponent<SpriteRenderer>()) return s->enabled() && s->color().a > 0;
    // Brings the canvases up to date first, so changes made since the last frame count.
    Canvas::ForceUpdateCanvases();
    std::vector<Canvas::Entry> entries;
    for (Canvas* c : Canvas::InDrawingOrder()) c->CollectEntries(entries);
    for (const auto& e : entries) {
        if (!IsWithin(&e.graphic->gameObject(), o)) continue;
        // The two alphas multiply, so a graphic at 0.5 in a group at 0.001 comes to 0.0005 and
        // counts as hidden.
        if (!e.drawn || e.alpha * e.graphic->drawColor().a <= 0.001f) continue;
        auto* rt = e.graphic->rectTransform();
        if (!rt) continue;
        Rect r = rt->rect();
        Vector2 a = e.localToScreen.Apply(r.min()), b = e.localToScreen.Apply(r.max());
        // The mapping may flip an axis, so the smaller and larger coordinates are sorted out
        // again.
        Rect box = Rect::MinMax(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
        // A clipped graphic has to overlap the part of its clip area that lies on the screen.
        Rect area = e.clip ? screen.Intersect(*e.clip) : screen;
        if (box.Overlaps(area)) return true;
    }
    return false;
}

Vector2 UIDriver::ScreenCenter(const std::string& path) const {
    GameObject* o = Find(path);
    if (!o) return {};
    Canvas::ForceUpdateCanvases();
    if (auto* rt = o->GetComponent<RectTransform>()) return RectTransformUtility::CenterOnScreen(*rt);
    return {};
}

GameObject* UIDriver::TopAt(Vector2 screen) const {
    EventSystem* es = EventSystem::current();
    return es ? es->RaycastTop(screen) : nullptr;
}

bool UIDriver::IsInteractable(const std::string& path) const {
    if (!IsVisible(path)) return false;
    // Not null here, since IsVisible has already found the object.
    GameObject* o = Find(path);
    auto* s = o->GetComponent<Selectable>();
    if (!s || !s->IsInteractable()) return false;
    GameObject* top = TopAt(ScreenCenter(path));
    // A hit on a child, such as a button's label, counts as a hit on the object; something else
    // lying over its centre does not.
    return top && IsWithin(top, o);
}

// The checks go from missing to hidden to covered, so the message names the first obstacle. The
// centre is set only once the object is known to be visible and an event system is running.
// Success clears the error left by an earlier call.
bool UIDriver::Reachable(const std::string& path, Vector2& center) {
    GameObject* o = Find(path);
    if (!o) return Fail("no element '" + path + "'");
    if (!IsVisible(path)) return Fail("'" + path + "' is not visible");
    if (!EventSystem::current()) return Fail("no event system is running");
    center = ScreenCenter(path);
    GameObject* top = TopAt(center);
    if (!top) return Fail("nothing under the centre of '" + path + "' takes the pointer");
    if (!IsWithin(top, o)) return Fail("'" + path + "' is covered by '" + top->Path() + "'");
    error_.clear();
    return true;
}

void UIDriver::Frames(int count) {
    for (int i = 0; i < count; ++i) app_.Step(dt_);
}

bool UIDriver::Click(const std::string& path) {
    Vector2 c;
    if (!Reachable(path, c)) return false;
    // Press and release go into separate frames, so the app has a whole step with the pointer
    // down. Both use the point found before the press, even if the element moves in between. True
    // means the click was sent, not that anything reacted to it.
    queue_->next.push_back([c](InputState& s) { s.PointerDown(c); });
    Frames(1);
    queue_->next.push_back([c](InputState& s) { s.PointerUp(c); });
    Frames(1);
    return true;
}

void UIDriver::TapAt(Vector2 screen) {
    queue_->next.push_back([screen](InputState& s) { s.PointerDown(screen); });
    Frames(1);
    queue_->next.push_back([screen](InputState& s) { s.PointerUp(screen); });
    Frames(1);
}

bool UIDriver::Drag(const std::string& path, Vector2 delta, int steps) {
    Vector2 c;
    if (!Reachable(path, c)) return false;
    // At least one step, which also keeps the division below from being by zero.
    steps = std::max(1, steps);
    queue_->next.push_back([c](InputState& s) { s.PointerDown(c); });
    Frames(1);
    for (int i = 1; i <= steps; ++i) {
        // Each point is measured from the start, so rounding does not add up: a delta of 100 in 4
        // steps moves to 25, 50, 75 and 100.
        Vector2 p = c + delta * (static_cast<float>(i) / static_cast<float>(steps));
        queue_->next.push_back([p](InputState& s) { s.PointerMove(p); });
        Frames(1);
    }
    Vector2 end = c + delta;
    queue_->next.push_back([end](InputState& s) { s.PointerUp(end); });
    Frames(1);
    return true;
}

bool UIDriver::Scroll(const std::string& path, float amount) {
    Vector2 c;
    if (!Reachable(path, c)) return false;
    queue_->next.push_back([c, amount](InputState& s) {
        // The pointer moves first, so the scroll in the same poll belongs to this position.
        s.PointerMove(c);
        s.Scroll(amount);
    });
    Frames(1);
    return true;
}

bool UIDriver::Type(const std::string& path, const std::string& text) {
    // The click comes first to give the element focus; the text follows in the frame after the
    // release.
    if (!Click(path)) return false;
    queue_->next.push_back([text](InputState& s) { s.AddText(text); });
    Frames(1);
    return true;
}

// There is no target to check. The key is held for one frame and released in the next.
void UIDriver::PressKey(const std::string& key) {
    queue_->next.push_back([key](InputState& s) { s.KeyDown(key); });
    Frames(1);
    queue_->next.push_back([key](InputState& s) { s.KeyUp(key); });
    Frames(1);
}

void UIDriver::PressBack() { PressKey("Escape"); }

}  // namespace engine
