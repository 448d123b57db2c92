// What the world keeps instead of scanning every component: its cameras and event systems,
// the active-in-hierarchy flags, and the canvases' last layout.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class WorldCachesTest : public testsupport::EngineTest {};

// What can happen to the component that was answered.
struct Loss {
    const char* name;
    std::function<void(Component&)> apply;
};

std::vector<Loss> Losses() {
    return {
        {"destroyed", [](Component& c) { GameObject::Destroy(&c.gameObject()); }},
        {"component destroyed", [](Component& c) { GameObject::Destroy(&c); }},
        {"disabled", [](Component& c) { c.SetEnabled(false); }},
        {"object deactivated", [](Component& c) { c.gameObject().SetActive(false); }},
        {"parent deactivated", [](Component& c) { c.gameObject().parent()->SetActive(false); }},
    };
}

TEST_F(WorldCachesTest, TheMainCameraLostIsNoLongerAnswered) {
    for (const auto& loss : Losses()) {
        SCOPED_TRACE(loss.name);
        GameObject* holder = GameObject::Create("Holder");
        GameObject* o = GameObject::Create("Main", holder);
        o->SetTag("MainCamera");
        auto* tagged = o->AddComponent<Camera>();
        auto* other = GameObject::Create("Other")->AddComponent<Camera>();
        app->Step(1.0 / 60);
        ASSERT_EQ(Camera::main(), tagged);
        loss.apply(*tagged);
        EXPECT_EQ(Camera::main(), other) << "at once";
        app->Step(1.0 / 60);
        EXPECT_EQ(Camera::main(), other) << "a frame later";
        // A replacement tagged camera is answered as soon as it exists.
        GameObject* next = GameObject::Create("Replacement");
        next->SetTag("MainCamera");
        auto* replacement = next->AddComponent<Camera>();
        EXPECT_EQ(Camera::main(), replacement);
        GameObject::Destroy(holder);
        GameObject::Destroy(&other->gameObject());
        GameObject::Destroy(next);
        app->Step(1.0 / 60);
        EXPECT_EQ(Camera::main(), nullptr);
    }
}

TEST_F(WorldCachesTest, TheEventSystemLostIsNoLongerAnswered) {
    for (const auto& loss : Losses()) {
        SCOPED_TRACE(loss.name);
        GameObject* holder = GameObject::Create("Holder");
        auto* first = GameObject::Create("EventSystem", holder)->AddComponent<EventSystem>();
        app->Step(1.0 / 60);
        ASSERT_EQ(EventSystem::current(), first);
        loss.apply(*first);
        EXPECT_EQ(EventSystem::current(), nullptr);
        auto* replacement = GameObject::Create("EventSystem2")->AddComponent<EventSystem>();
        EXPECT_EQ(EventSystem::current(), replacement);
        // A new root canvas finds the working one rather than making another.
        DefaultControls::CreateCanvas("Canvas", {540, 960});
        EXPECT_EQ(EventSystem::current(), replacement);
        GameObject::Destroy(holder);
        GameObject::Destroy(&replacement->gameObject());
        GameObject::Destroy(GameObject::FindPath("Canvas"));
        app->Step(1.0 / 60);
        EXPECT_EQ(EventSystem::current(), nullptr);
    }
}

class Counter : public Component {
public:
    explicit Counter(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void FixedUpdate() override { log_.push_back(name_ + ".FixedUpdate"); }
    void Update() override {
        log_.push_back(name_ + ".Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { log_.push_back(name_ + ".LateUpdate"); }
    std::function<void()> onUpdate;

private:
    std::vector<std::string>& log_;
    std::string name_;
};

TEST_F(WorldCachesTest, ADeactivatedParentHidesItsChildrenFromTheLoopsAtOnce) {
    std::vector<std::string> log;
    Time::SetFixedDeltaTime(1.0f / 60);
    auto* switcher = GameObject::Create("Switcher")->AddComponent<Counter>(log, "switcher");
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", parent);
    GameObject* grandchild = GameObject::Create("Grandchild", child);
    grandchild->AddComponent<Counter>(log, "grandchild");
    app->Step(1.0 / 60);
    log.clear();

    // Made inactive in an Update that runs before the grandchild's: it gets no Update and no
    // LateUpdate that frame (its fixed step came before), and nothing the next.
    switcher->onUpdate = [&] { parent->SetActive(false); };
    app->Step(1.0 / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"switcher.FixedUpdate", "grandchild.FixedUpdate", "switcher.Update",
                                             "switcher.LateUpdate"}));
    EXPECT_FALSE(grandchild->activeInHierarchy());
    EXPECT_TRUE(grandchild->activeSelf());
    switcher->onUpdate = nullptr;
    log.clear();
    app->Step(1.0 / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"switcher.FixedUpdate", "switcher.Update", "switcher.LateUpdate"}));

    // Back on: at once, for the whole subtree.
    parent->SetActive(true);
    EXPECT_TRUE(grandchild->activeInHierarchy());

    // Moved under an inactive object and back out.
    GameObject* off = GameObject::Create("Off");
    off->SetActive(false);
    child->SetParent(off);
    EXPECT_FALSE(grandchild->activeInHierarchy());
    log.clear();
    app->Step(1.0 / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"switcher.FixedUpdate", "switcher.Update", "switcher.LateUpdate"}));
    child->SetParent(nullptr);
    EXPECT_TRUE(grandchild->activeInHierarchy());

    // An object made under an inactive parent starts inactive; its own flag is kept while
    // the parent is off, and counts when the parent comes back.
    GameObject* late = GameObject::Create("Late", off);
    EXPECT_FALSE(late->activeInHierarchy());
    GameObject* lateChild = GameObject::Create("LateChild", late);
    late->SetActive(false);
    off->SetActive(true);
    EXPECT_FALSE(lateChild->activeInHierarchy());
    late->SetActive(true);
    EXPECT_TRUE(lateChild->activeInHierarchy());
    Handle<GameObject> kept = lateChild->handle();
    GameObject::Destroy(late);
    EXPECT_TRUE(lateChild->activeInHierarchy()) << "until the end of the frame";
    app->Step(1.0 / 60);
    EXPECT_EQ(kept.get(), nullptr);
}

// A layout controller that counts the passes that reach it. Like every controller, it is a
// layout component.
class PassCounter : public Component, public ILayoutController {
public:
    int passes = 0;
    ComponentKind registryKind() const override { return ComponentKind::LayoutSettings; }
    void SetLayoutHorizontal() override { ++passes; }
    void SetLayoutVertical() override {}
};

TEST_F(WorldCachesTest, CanvasesAreLaidOutAgainOnlyWhenSomethingChanged) {
    GameObject* canvas = DefaultControls::CreateCanvas("Canvas", {540, 960});
    auto* counter = canvas->AddComponent<PassCounter>();
    GameObject* row = GameObject::Create("Row", canvas);
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    group->childForceExpandWidth = false;
    row->GetComponent<RectTransform>()->SetSizeDelta({400, 50});
    GameObject* label = DefaultControls::CreateText(row, "Label", "Go", 20);
    auto* fitter = label->AddComponent<ContentSizeFitter>();
    fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    auto* second = DefaultControls::CreateImage(row, "Second", {30, 30}, Color::White())->GetComponent<RectTransform>();
    // A fitted size reaches the group on the pass after, so a change takes two passes to settle;
    // the canvases stay dirty until a pass changes nothing.
    auto settle = [] {
        for (int i = 0; i < 3; ++i) Canvas::ForceUpdateCanvases();
    };
    app->Step(1.0 / 60);
    settle();

    // Nothing changed: no pass, however often it is asked.
    int settled = counter->passes;
    for (int i = 0; i < 5; ++i) Canvas::ForceUpdateCanvases();
    app->RunFrames(3, 1.0 / 60);
    EXPECT_EQ(counter->passes, settled);

    auto secondX = [&] {
        settle();
        return second->transform().localPosition().x;
    };
    float before = secondX();
    // Each kind of change is seen: a text that grows, a public setting of a group, a sibling
    // made inactive, a setting of a layout element, the screen's size.
    label->GetComponent<Text>()->SetText("Go further");
    float longer = secondX();
    EXPECT_GT(longer, before);
    group->spacing = 25;
    EXPECT_FLOAT_EQ(secondX(), longer + 25);
    label->SetActive(false);
    float alone = secondX();
    EXPECT_LT(alone, before);
    label->SetActive(true);
    auto* element = label->AddComponent<LayoutElement>();
    EXPECT_FLOAT_EQ(secondX(), longer + 25);
    element->ignoreLayout = true;
    EXPECT_FLOAT_EQ(secondX(), alone);
    int passes = counter->passes;
    // Twice the reference size: the canvas is scaled, its rectangle stays.
    Screen::SetSize(1080, 1920);
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(canvas->GetComponent<RectTransform>()->rect().width, 540);  // scaled to its reference
    // Another shape: another rectangle, laid out again.
    Screen::SetSize(1080, 1500);
    Canvas::ForceUpdateCanvases();
    EXPECT_GT(counter->passes, passes);
    Screen::SetSize(540, 960);
}

TEST_F(WorldCachesTest, MovesAndSizesNoLayoutComponentReadsNeedNoPass) {
    GameObject* canvas = DefaultControls::CreateCanvas("Canvas", {540, 960});
    auto* counter = canvas->AddComponent<PassCounter>();
    // Under a plain holder: the canvas's scaler is a layout component, which would read the bar.
    GameObject* holder = DefaultControls::CreateImage(canvas, "Holder", {200, 600}, Color::White());
    GameObject* bar = DefaultControls::CreateImage(holder, "Bar", {40, 300}, Color::White());
    auto* line = DefaultControls::CreateImage(bar, "Line", {40, 6}, Color::White())->GetComponent<RectTransform>();
    auto* label = DefaultControls::CreateText(bar, "Label", "0%", 20)->GetComponent<Text>();
    auto* cap = DefaultControls::CreateImage(bar, "Cap", {40, 10}, Color::White())->GetComponent<RectTransform>();
    cap->SetAnchors({0.5f, 1}, {0.5f, 1});
    GameObject* row = GameObject::Create("Row", canvas);
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    group->childForceExpandWidth = false;
    group->childControlWidth = true;
    row->GetComponent<RectTransform>()->SetSizeDelta({400, 50});
    auto* first = DefaultControls::CreateText(row, "First", "Go", 20)->GetComponent<Text>();
    auto* second = DefaultControls::CreateImage(row, "Second", {30, 30}, Color::White())->GetComponent<RectTransform>();
    auto settle = [] {
        for (int i = 0; i < 3; ++i) Canvas::ForceUpdateCanvases();
    };
    app->Step(1.0 / 60);
    settle();

    // A bar's line sliding, turning, growing and resized, and its label's text: nothing lays
    // them out.
    const int settled = counter->passes;
    for (int i = 1; i <= 3; ++i) {
        line->SetAnchoredPosition({0, 10.f * i});
        line->transform().SetLocalRotation(5.f * i);
        line->transform().SetLocalScale({1, 1.f + i, 1});
        line->SetSizeDelta({40.f + i, 6});
        line->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 6.f + i);
        label->SetText(std::to_string(10 * i) + "%");
        settle();
    }
    EXPECT_EQ(counter->passes, settled);
    EXPECT_FLOAT_EQ(line->anchoredPosition().y, 30);
    EXPECT_FLOAT_EQ(line->transform().localPosition().y, 30);
    EXPECT_FLOAT_EQ(line->rect().width, 43);
    EXPECT_FLOAT_EQ(line->rect().height, 9);

    // The bar's own size is read by its children's anchors: its cap follows its top edge.
    auto* barRect = bar->GetComponent<RectTransform>();
    const float capY = cap->transform().localPosition().y;
    barRect->SetSizeDelta({40, 400});
    settle();
    EXPECT_GT(counter->passes, settled);
    EXPECT_FLOAT_EQ(cap->transform().localPosition().y, capY + 50);

    // Under a group both count: the group puts a moved child back and follows a longer text.
    const Vector3 placed = second->transform().localPosition();
    second->transform().SetLocalPosition(placed + Vector3{50, 0, 0});
    settle();
    EXPECT_GT(counter->passes, settled);
    EXPECT_FLOAT_EQ(second->transform().localPosition().x, placed.x);
    second->SetAnchoredPosition(second->anchoredPosition() + Vector2{0, 40});
    settle();
    EXPECT_FLOAT_EQ(second->transform().localPosition().y, placed.y);
    first->SetText("Go much further");
    settle();
    const Vector3 after = second->transform().localPosition();
    EXPECT_GT(after.x, placed.x);
    // A size the group controls is put back, and a sibling's new size moves the next one.
    const float width = second->rect().width;
    second->SetSizeDelta({width + 70, 30});
    settle();
    EXPECT_FLOAT_EQ(second->rect().width, width);
    first->gameObject().GetComponent<RectTransform>()->SetSizeDelta({500, 30});
    settle();
    EXPECT_FLOAT_EQ(second->transform().localPosition().x, after.x);
}

TEST_F(WorldCachesTest, AFittedElementPlacesItsChildrenFromItsNewSizeInTheSamePass) {
    GameObject* canvas = DefaultControls::CreateCanvas("Canvas", {540, 960});
    GameObject* holder = DefaultControls::CreateImage(canvas, "Holder", {400, 400}, Color::White());
    GameObject* box = DefaultControls::CreateText(holder, "Box", "Go", 20);
    auto* fitter = box->AddComponent<ContentSizeFitter>();
    fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    auto* tag = DefaultControls::CreateImage(box, "Tag", {10, 10}, Color::White())->GetComponent<RectTransform>();
    tag->SetAnchors({1, 0.5f}, {1, 0.5f});
    auto* edge = DefaultControls::CreateImage(box, "Edge", {4, 4}, Color::White())->GetComponent<RectTransform>();
    edge->SetAnchors({0, 0.5f}, {0, 0.5f});
    app->Step(1.0 / 60);
    for (int i = 0; i < 3; ++i) Canvas::ForceUpdateCanvases();
    auto* boxRect = box->GetComponent<RectTransform>();
    const float before = boxRect->rect().width;

    box->GetComponent<Text>()->SetText("Go much, much further");
    Canvas::ForceUpdateCanvases();
    const Rect now = boxRect->rect();
    EXPECT_GT(now.width, before);
    EXPECT_FLOAT_EQ(tag->transform().localPosition().x, now.xMax());
    EXPECT_FLOAT_EQ(edge->transform().localPosition().x, now.xMin());
}

// Records its late updates in a shared list; sleeps after each when asked to.
class LateRecorder : public Component {
public:
    std::vector<std::string>* calls = nullptr;
    std::string name;
    bool sleeps = false;
    std::function<void()> then;
    void LateUpdate() override {
        calls->push_back(name);
        if (sleeps) world().SleepLateUpdate(this);
        if (then) std::exchange(then, nullptr)();
    }
};

TEST_F(WorldCachesTest, ASleepingLateUpdateWakesInItsOwnPlace) {
    std::vector<std::string> calls;
    auto make = [&](const char* name, bool sleeps) {
        auto* r = GameObject::Create(name)->AddComponent<LateRecorder>();
        r->calls = &calls;
        r->name = name;
        r->sleeps = sleeps;
        return r;
    };
    LateRecorder* a = make("a", false);
    LateRecorder* b = make("b", true);
    make("c", false);
    LateRecorder* d = make("d", true);
    app->Step(1.0 / 60);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c", "d"}));

    calls.clear();
    app->RunFrames(2, 1.0 / 60);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c", "a", "c"}));

    // Woken (twice, and after a sleep asked again while awake), each comes back once, in order.
    calls.clear();
    app->world().WakeLateUpdate(d);
    app->world().WakeLateUpdate(b);
    app->world().WakeLateUpdate(b);
    app->Step(1.0 / 60);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c", "d"}));

    // Woken and destroyed in a late update before its place: gone at the frame's end, so never
    // called again, and the others go on.
    calls.clear();
    a->then = [&] {
        a->world().WakeLateUpdate(b);
        GameObject::Destroy(&b->gameObject());
    };
    app->Step(1.0 / 60);
    app->Step(1.0 / 60);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c", "a", "c"}));
}

// World values worked out from the local ones by walking up, the way the kept ones must match.
Vector3 WalkedPosition(const GameObject& o) {
    const GameObject* p = o.parent();
    return p ? p->transform().TransformPoint(o.transform().localPosition()) : o.transform().localPosition();
}
float WalkedRotation(const GameObject& o) {
    const GameObject* p = o.parent();
    return p ? WalkedRotation(*p) + o.transform().localRotation() : o.transform().localRotation();
}
Vector3 WalkedScale(const GameObject& o) {
    const GameObject* p = o.parent();
    return p ? Vector3::Scale(WalkedScale(*p), o.transform().localScale()) : o.transform().localScale();
}

TEST_F(WorldCachesTest, KeptWorldTransformsFollowEveryChangeAboveThemAtOnce) {
    struct Tree {
        GameObject *top, *mid, *child, *leaf, *other;
    };
    struct Change {
        const char* name;
        std::function<void(Tree&)> apply;
    };
    const std::vector<Change> changes = {
        {"parent moved", [](Tree& t) { t.mid->transform().SetLocalPosition({7, -2, 0.5f}); }},
        {"parent turned", [](Tree& t) { t.mid->transform().SetLocalRotation(-75); }},
        {"parent scaled", [](Tree& t) { t.mid->transform().SetLocalScale({0.25f, 3, 1}); }},
        {"parent placed in the world", [](Tree& t) { t.mid->transform().SetPosition({-1, 9, 0}); }},
        {"parent turned in the world", [](Tree& t) { t.mid->transform().SetRotation(200); }},
        {"top moved", [](Tree& t) { t.top->transform().SetLocalPosition({-3, 4, 0}); }},
        {"top turned and scaled",
         [](Tree& t) {
             t.top->transform().SetLocalRotation(12);
             t.top->transform().SetLocalScale({2, 5, 1});
         }},
        {"child moved itself", [](Tree& t) { t.child->transform().SetLocalPosition({0, 2, 0}); }},
        // A marble's shadow: turned back against its parent, which then turns and moves.
        {"leaf turned back against its parent, which then moves",
         [](Tree& t) {
             t.leaf->transform().SetRotation(0);
             EXPECT_EQ(t.leaf->transform().localRotation(), 0 - WalkedRotation(*t.child));
             t.child->transform().SetRotation(65);
             t.child->transform().SetPosition({2, 3, 0});
         }},
        {"child reparented keeping its place", [](Tree& t) { t.child->SetParent(t.other); }},
        {"child reparented as it stands", [](Tree& t) { t.child->SetParent(t.other, false); }},
        {"child made a root", [](Tree& t) { t.child->SetParent(nullptr); }},
        {"parent reparented", [](Tree& t) { t.mid->SetParent(t.other, false); }},
        {"reparented then the new parent moved",
         [](Tree& t) {
             t.child->SetParent(t.other, false);
             (void)t.child->transform().position();
             t.other->transform().SetLocalRotation(33);
             t.other->transform().SetLocalPosition({1, 1, 1});
         }},
    };
    // What was read before the change is what is kept; a value kept alone (a turn read without
    // its position) must be dropped by a change above it too.
    enum class Read { Everything, TurnAndScale, Position };
    for (const Read read : {Read::Everything, Read::TurnAndScale, Read::Position})
    for (const auto& change : changes) {
        SCOPED_TRACE(change.name);
        SCOPED_TRACE(static_cast<int>(read));
        Tree t{};
        t.top = GameObject::Create("Top");
        t.mid = GameObject::Create("Mid", t.top);
        t.child = GameObject::Create("Child", t.mid);
        t.leaf = GameObject::Create("Leaf", t.child);
        t.other = GameObject::Create("Other");
        t.top->transform().SetLocalPosition({1, 2, 0});
        t.top->transform().SetLocalRotation(30);
        t.top->transform().SetLocalScale({2, 2, 1});
        t.mid->transform().SetLocalPosition({3, -1, 0});
        t.mid->transform().SetLocalRotation(45);
        t.mid->transform().SetLocalScale({1, 0.5f, 1});
        t.child->transform().SetLocalPosition({0.5f, 0.25f, 1});
        t.child->transform().SetLocalRotation(-10);
        t.leaf->transform().SetLocalPosition({1, 0, 0});
        t.other->transform().SetLocalPosition({-4, 5, 0});
        t.other->transform().SetLocalRotation(90);
        t.other->transform().SetLocalScale({3, 3, 1});
        for (GameObject* o : {t.top, t.mid, t.child, t.leaf, t.other}) {
            if (read != Read::TurnAndScale) (void)o->transform().position();
            if (read != Read::Position) {
                (void)o->transform().rotation();
                (void)o->transform().lossyScale();
            }
        }
        change.apply(t);
        for (GameObject* o : {t.top, t.mid, t.child, t.leaf, t.other}) {
            SCOPED_TRACE(o->name());
            const Vector3 p = o->transform().position(), want = WalkedPosition(*o);
            EXPECT_EQ(p.x, want.x);
            EXPECT_EQ(p.y, want.y);
            EXPECT_EQ(p.z, want.z);
            EXPECT_EQ(o->transform().rotation(), WalkedRotation(*o));
            const Vector3 s = o->transform().lossyScale(), wantScale = WalkedScale(*o);
            EXPECT_EQ(s.x, wantScale.x);
            EXPECT_EQ(s.y, wantScale.y);
        }
    }
}

// The same float to the bit (a -0 is not a +0), or both not numbers.
void ExpectSameBits(Vector3 got, Vector3 want) {
    const float g[] = {got.x, got.y, got.z}, w[] = {want.x, want.y, want.z};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        if (std::isnan(w[i])) {
            EXPECT_TRUE(std::isnan(g[i]));
        } else {
            EXPECT_EQ(std::bit_cast<uint32_t>(g[i]), std::bit_cast<uint32_t>(w[i])) << g[i] << " vs " << w[i];
        }
    }
}

TEST_F(WorldCachesTest, AMoveUnderPartsThatLeavePointsWherePlacesItAsTheWalkDoesToTheBit) {
    // Two parents above the moved object (a marble under its root under the board), each either
    // leaving points where they are or not quite: a -0 is not a +0 to the walk's sums.
    struct Parents {
        const char* name;
        std::function<void(Transform& top, Transform& mid)> set;
    };
    const std::vector<Parents> parents = {
        {"both leave points", [](Transform&, Transform&) {}},
        {"top moved", [](Transform& top, Transform&) { top.SetLocalPosition({0.5f, 0, 0}); }},
        {"mid at -0", [](Transform&, Transform& mid) { mid.SetLocalPosition({-0.f, 0, 0}); }},
        {"mid turned by -0", [](Transform&, Transform& mid) { mid.SetLocalRotation(-0.f); }},
        {"top turned", [](Transform& top, Transform&) { top.SetLocalRotation(30); }},
        {"mid scaled", [](Transform&, Transform& mid) { mid.SetLocalScale({2, 1, 1}); }},
        {"top scaled in depth only", [](Transform& top, Transform&) { top.SetLocalScale({1, 1, 0.5f}); }},
    };
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<Vector3> points = {{1.25f, -3.5f, 2}, {0.f, -0.f, -0.f}, {-0.f, 0.f, 0.f}, {-0.f, -2, 0.f},
                                         {3, -0.f, 1},      {inf, 1, 0},       {0, -inf, 0},      {1, 2, std::nanf("")}};
    for (const auto& chain : parents)
        for (const Vector3 point : points) {
            SCOPED_TRACE(chain.name);
            SCOPED_TRACE(testing::Message() << point.x << "," << point.y << "," << point.z);
            GameObject* top = GameObject::Create("Board");
            GameObject* mid = GameObject::Create("Root", top);
            GameObject* ball = GameObject::Create("Ball", mid);
            chain.set(top->transform(), mid->transform());
            (void)ball->transform().position();  // what a marble's last move left kept
            ball->transform().SetPosition(point);
            ExpectSameBits(ball->transform().localPosition(), mid->transform().InverseTransformPoint(point));
            ExpectSameBits(ball->transform().position(), WalkedPosition(*ball));
            // What is kept follows a change above it: the parents no longer leave points where
            // they are, then they do again.
            top->transform().SetLocalScale({1.5f, 1.5f, 1});
            ExpectSameBits(ball->transform().position(), WalkedPosition(*ball));
            ball->transform().SetPosition(point);
            ExpectSameBits(ball->transform().localPosition(), mid->transform().InverseTransformPoint(point));
            top->transform().SetLocalScale({1, 1, 1});
            chain.set(top->transform(), mid->transform());
            ExpectSameBits(ball->transform().position(), WalkedPosition(*ball));
            // Moved under a parent that is placed elsewhere, and read before its first move there.
            GameObject* other = GameObject::Create("Other");
            other->transform().SetLocalPosition({4, -1, 0});
            ball->SetParent(other, false);
            ExpectSameBits(ball->transform().position(), WalkedPosition(*ball));
            ball->transform().SetPosition(point);
            ExpectSameBits(ball->transform().localPosition(), other->transform().InverseTransformPoint(point));
            ExpectSameBits(ball->transform().position(), WalkedPosition(*ball));
        }
}

}  // namespace
