#include "engine/ui/Canvas.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <typeinfo>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/TransformMath.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Canvas::Awake() {
    gameObject().GetOrAddComponent<RectTransform>();
    if (isRootCanvas()) {
        gameObject().GetOrAddComponent<GraphicRaycaster>();
        EventSystem::EnsureExists();
    }
}

void Canvas::SetWorldCamera(Camera* camera) { camera_ = camera ? camera->handle<Camera>() : Handle<Camera>(); }

namespace {

// What GetComponent<Canvas> finds, told by the registry kind instead of a cast: asked for every
// ancestor of every canvas several times a frame.
Canvas* CanvasOn(const GameObject& o) {
    for (const auto& c : o.components())
        if (!c->IsDestroyRequested() && c->registryKind() == ComponentKind::Canvas) return static_cast<Canvas*>(c.get());
    return nullptr;
}

}  // namespace

bool Canvas::isRootCanvas() const {
    for (GameObject* p = gameObject().parent(); p; p = p->parent())
        if (auto* c = CanvasOn(*p); c && c->enabled()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (GameObject* p = gameObject().parent(); p; p = p->parent())
        if (auto* c = CanvasOn(*p); c && c->enabled()) root = c;
    return root;
}

float Canvas::scaleFactor() const {
    auto* root = const_cast<Canvas*>(this)->rootCanvas();
    if (root->effectiveMode() == RenderMode::WorldSpace) return 1;
    auto* scaler = root->gameObject().GetComponent<CanvasScaler>();
    if (!scaler || !scaler->enabled()) return 1;
    const Rect area = root->ScreenArea();
    return scaler->ComputeScale(area.width, area.height);
}

Rect Canvas::ScreenArea() const {
    RenderMode mode = mode_ == RenderMode::ScreenSpaceCamera && !camera_ ? RenderMode::ScreenSpaceOverlay : mode_;
    if (mode == RenderMode::ScreenSpaceCamera) return camera_->pixelRect();
    return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

Canvas::RenderMode Canvas::effectiveMode() const {
    const Canvas* root = const_cast<Canvas*>(this)->rootCanvas();
    if (root != this) return root->effectiveMode();
    if (mode_ == RenderMode::ScreenSpaceCamera && !camera_) return RenderMode::ScreenSpaceOverlay;
    return mode_;
}

Camera* Canvas::effectiveCamera() const {
    const Canvas* root = const_cast<Canvas*>(this)->rootCanvas();
    switch (root->effectiveMode()) {
        case RenderMode::ScreenSpaceOverlay: return nullptr;
        case RenderMode::ScreenSpaceCamera: return root->camera_.get();
        case RenderMode::WorldSpace: return root->camera_ ? root->camera_.get() : Camera::main();
    }
    return nullptr;
}

Affine2 Canvas::WorldToScreen() const {
    if (Camera* cam = effectiveCamera()) return cam->WorldToScreen();
    return {};
}

int Canvas::sortingLayerIndex() const {
    if (sortsByItself()) return SortingLayers::IndexOf(sortingLayer_);
    return const_cast<Canvas*>(this)->rootCanvas()->sortingLayerIndex();
}

int Canvas::effectiveSortingOrder() const {
    if (sortsByItself()) return sortingOrder_;
    return const_cast<Canvas*>(this)->rootCanvas()->sortingOrder_;
}

namespace {

bool SameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
bool SameBits(Vector3 a, Vector3 b) { return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z); }

// A component as `Base`, found once for each type: the layout components are cast every frame
// (their settings digested, the roots' scalers looked up), and a cross cast walks the class
// hierarchy each time. A base's place in a complete object depends only on the object's type;
// a type is known by the address of its type_info (two addresses for one type only repeat it).
template <class Base>
Base* CastByType(Component* c) {
    struct Known {
        const std::type_info* type;
        std::ptrdiff_t offset;
        bool derives;
    };
    static std::vector<Known> known;
    const std::type_info* type = &typeid(*c);
    for (const Known& k : known)
        if (k.type == type) return k.derives ? reinterpret_cast<Base*>(reinterpret_cast<char*>(c) + k.offset) : nullptr;
    Base* base = dynamic_cast<Base*>(c);
    const std::ptrdiff_t offset = base ? reinterpret_cast<char*>(base) - reinterpret_cast<char*>(c) : 0;
    known.push_back({type, offset, base != nullptr});
    return base;
}

// A root is placed every frame, nearly always where it already is: a write of the same value
// would still mark the kept world values of the whole tree stale, to be computed again.
void PlaceAt(Transform& t, Vector3 world) {
    const Transform* parent = t.parent();
    const Vector3 local = parent ? parent->InverseTransformPoint(world) : world;
    if (!SameBits(local, t.localPosition())) t.SetLocalPosition(local);
}

void TurnTo(Transform& t, float worldDegrees) {
    const Transform* parent = t.parent();
    const float local = parent ? worldDegrees - parent->rotation() : worldDegrees;
    if (!SameBits(local, t.localRotation())) t.SetLocalRotation(local);
}

}  // namespace

void Canvas::PlaceRoot() {
    // Called on root canvases only, each frame: their own mode and scaler, without the walks up
    // the hierarchy and the component scans the general getters make.
    RectTransform* rt = RectTransformOf(gameObject());
    if (!rt) rt = gameObject().AddComponent<RectTransform>();
    RenderMode mode = mode_ == RenderMode::ScreenSpaceCamera && !camera_ ? RenderMode::ScreenSpaceOverlay : mode_;
    if (mode == RenderMode::WorldSpace) return;
    // A camera's canvas covers that camera's viewport, an overlay the whole screen.
    const Rect area = ScreenArea();
    float w = area.width, h = area.height;
    float s = 1;
    for (const auto& c : gameObject().components()) {
        if (c->registryKind() != ComponentKind::LayoutSettings || c->IsDestroyRequested()) continue;
        if (auto* scaler = CastByType<CanvasScaler>(c.get())) {
            if (scaler->enabled()) s = scaler->ComputeScale(w, h);
            break;
        }
    }
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({w / s, h / s});
    float worldScale = s;
    Transform& t = transform();
    if (mode == RenderMode::ScreenSpaceOverlay) {
        PlaceAt(t, {w * 0.5f, h * 0.5f, 0});
        TurnTo(t, 0);
    } else {
        Camera* cam = camera_.get();
        worldScale = s * 2 * cam->orthographicSize() / std::max(1.f, h);
        PlaceAt(t, cam->ScreenToWorldPoint({area.center().x, area.center().y, planeDistance_}));
        TurnTo(t, cam->transform().rotation());
    }
    Vector3 parentScale = t.parent() ? t.parent()->lossyScale() : Vector3{1, 1, 1};
    auto div = [](float a, float b) { return std::fabs(b) < 1e-12f ? a : a / b; };
    const Vector3 scale{div(worldScale, parentScale.x), div(worldScale, parentScale.y), div(1, parentScale.z)};
    if (!SameBits(scale, t.localScale())) t.SetLocalScale(scale);
}

void Canvas::UpdateLayout() {
    if (!isRootCanvas()) return;
    PlaceRoot();
    LayoutRebuilder::Rebuild(gameObject());
}

template <class F>
void Canvas::ForEachLive(F&& f) {
    for (Component* c : World::Current().OfKind(ComponentKind::Canvas))
        if (c->enabled() && !c->IsDestroyRequested() && c->gameObject().activeInHierarchy()) f(static_cast<Canvas*>(c));
}

void Canvas::ForceUpdateCanvases() {
    if (!World::HasCurrent()) return;
    World& world = World::Current();
    // Placing a root reads the screen, the scaler and the camera: cheap, so always done; what
    // it changes marks the layout dirty.
    ForEachLive([](Canvas* c) {
        if (c->isRootCanvas()) c->PlaceRoot();
    });
    LayoutDigest digest;
    for (Component* c : world.OfKind(ComponentKind::LayoutSettings))
        if (auto* settings = CastByType<ILayoutSettings>(c)) settings->DigestLayoutSettings(digest);
    auto& state = world.layoutState();
    if (digest.value() != state.settingsHash) {
        state.settingsHash = digest.value();
        world.MarkLayoutDirty();
    }
    const uint64_t before = world.layoutVersion();
    if (before == state.laidOutVersion) return;
    ForEachLive([](Canvas* c) {
        if (c->isRootCanvas()) LayoutRebuilder::Rebuild(c->gameObject());
    });
    // A pass that moved something may leave work for another (sizes that follow sizes placed
    // later), so the canvases stay dirty until a pass changes nothing.
    state.laidOutVersion = before;
}

namespace {

struct Walker {
    const Canvas* self;
    Affine2 worldToScreen;
    std::vector<Canvas::Entry>& out;

    void Visit(const GameObject& o, bool isSelf, std::optional<Rect> clip, float alpha, bool blocks) {
        if (!o.activeSelf() || o.IsDestroyRequested()) return;
        if (!isSelf) {
            if (auto* c = o.GetComponent<Canvas>()) {
                if (!c->enabled()) return;
                if (c->overrideSorting()) return;
            }
        }
        for (auto* g : o.GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (g->ignoreParentGroups()) {
                alpha = g->alpha();
                blocks = g->blocksRaycasts();
            } else {
                alpha *= g->alpha();
                blocks = blocks && g->blocksRaycasts();
            }
        }
        Affine2 m = LocalToWorld(o.transform()).Then(worldToScreen);
        auto* mask = o.GetComponent<Mask>();
        if (mask && !mask->enabled()) mask = nullptr;
        bool drawn = !mask || mask->showMaskGraphic;
        for (auto* g : o.GetComponents<Graphic>())
            if (g->enabled()) out.push_back({g, m, clip, alpha, blocks, drawn});
        if (mask)
            if (auto* rt = o.GetComponent<RectTransform>()) {
                Rect r = rt->rect();
                Vector2 pts[4] = {m.Apply(r.min()), m.Apply({r.xMax(), r.yMin()}), m.Apply(r.max()), m.Apply({r.xMin(), r.yMax()})};
                float x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
                for (auto& p : pts) x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
                Rect box = Rect::MinMax(x0, y0, x1, y1);
                clip = clip ? clip->Intersect(box) : box;
            }
        for (const auto& child : o.children()) Visit(*child, false, clip, alpha, blocks);
    }
};

}  // namespace

void Canvas::CollectEntries(std::vector<Entry>& out) const {
    // Groups above the canvas count too.
    float alpha = 1;
    bool blocks = true;
    if (const GameObject* p = gameObject().parent()) {
        auto e = CanvasGroup::Of(*p);
        alpha = e.alpha;
        blocks = e.blocksRaycasts;
    }
    Walker w{this, WorldToScreen(), out};
    w.Visit(gameObject(), true, std::nullopt, alpha, blocks);
}

std::vector<Canvas*> Canvas::InDrawingOrder() {
    std::vector<Canvas*> list;
    if (!World::HasCurrent()) return list;
    ForEachLive([&](Canvas* c) {
        if (c->sortsByItself()) list.push_back(c);
    });
    auto key = [](Canvas* c) {
        Camera* cam = c->effectiveCamera();
        bool overlay = cam == nullptr;
        float camDepth = cam ? cam->depth() : 0;
        float distance = cam ? c->transform().position().z - cam->transform().position().z : 0;
        return std::make_tuple(overlay ? 1 : 0, camDepth, c->sortingLayerIndex(), c->effectiveSortingOrder(), -distance);
    };
    std::stable_sort(list.begin(), list.end(), [&](Canvas* a, Canvas* b) { return key(a) < key(b); });
    return list;
}

}  // namespace engine
