/*
 * Holds the game objects of the active scene and the persistent ones, and takes their components
 * from registration through start and frame callbacks to destruction. Register gives each
 * component a growing id and puts it into the registry and into the phase lists whose callbacks it
 * overrides; the Run methods walk those lists. Removal leaves null holes so that a walk in
 * progress keeps its indices, and ProcessDestroys closes them once they pile up. Requested
 * destruction and scene loads wait until ProcessDestroys and ApplyPendingSceneLoad carry them out.
 * Component callbacks run under a guard that logs exceptions, so one failure does not stop the
 * rest.
 */
#include "engine/World.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <iterator>
#include <optional>

#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer2D.h"
#include "engine/ui/LayoutInterfaces.h"

// g++ can read the function a virtual call would reach from a bound member pointer; that tells
// which components override a frame callback, so the loops skip the ones that do not.
#if defined(__GNUC__) && !defined(__clang__)
#define MARBLE_BOUND_PMF 1
#pragma GCC diagnostic ignored "-Wpmf-conversions"
#endif

namespace engine {

namespace {
// The newest living world. Each world remembers the one before it and puts it back when it goes,
// so nested worlds must be destroyed in reverse order of creation.
World* g_current = nullptr;

// Compares the function that `c` would run with the one a plain Component would run. A component
// overriding only Update thus joins only the update list. Without the g++ extension the answer is
// true for all, and every component joins every phase list.
template <void (Component::*Callback)()>
bool Overrides(Component* c) {
#ifdef MARBLE_BOUND_PMF
    using Fn = void (*)(Component*);
    static Component base;
    static const Fn inherited = reinterpret_cast<Fn>(base.*Callback);
    return reinterpret_cast<Fn>(c->*Callback) != inherited;
#else
    (void)c;
    return true;
#endif
}
}  // namespace

// Appending keeps the list sorted, because ids only grow; the binary searches below depend on
// that.
void World::PhaseList::Add(Component* c) { items.emplace_back(c->id(), c); }

void World::PhaseList::Remove(Component* c) {
    // The entry keeps its id and loses only its pointer, so the order holds and a loop by index is
    // not shifted. A component that was never in the list, or is already a hole, fails the check
    // and changes nothing.
    auto it = std::lower_bound(items.begin(), items.end(), c->id(), [](const auto& a, uint64_t id) { return a.first < id; });
    if (it != items.end() && it->second == c) {
        it->second = nullptr;
        ++holes;
    }
}

// Inserting shifts the entries, so this must not happen during a walk of the list; RunLateUpdate
// calls it just before its own. With ids 5, 7, 9 and 7 asleep, waking 7 refills its hole, or, if
// the hole was compacted away, inserts it between 5 and 9.
void World::PhaseList::PutBackWaking() {
    for (Component* c : waking) {
        auto it = std::lower_bound(items.begin(), items.end(), c->id(), [](const auto& a, uint64_t id) { return a.first < id; });
        if (it != items.end() && it->first == c->id()) {
            if (!it->second) --holes;  // asleep since the last compaction: its hole is kept
            it->second = c;
        } else {
            items.insert(it, {c->id(), c});
        }
    }
    waking.clear();
}

void World::SleepLateUpdate(Component* c) {
    if (!c || c->lateAsleep_ || c->destroyed_) return;
    c->lateAsleep_ = true;
    // A component woken since the last late update is still only in `waking`, and taking it out
    // there is enough. Otherwise it sits in the list and has to become a hole.
    if (std::erase(lateUpdaters_.waking, c) == 0) lateUpdaters_.Remove(c);
}

void World::WakeLateUpdate(Component* c) {
    if (!c || !c->lateAsleep_ || c->destroyed_) return;
    c->lateAsleep_ = false;
    // Only queued here, so a component woken during a late update is next called in the following
    // one. The `lateAsleep_` check above keeps it from being queued twice.
    if (Overrides<&Component::LateUpdate>(c)) lateUpdaters_.waking.push_back(c);
}

// Moves entries to new indices, so it must not run while the list is being walked.
void World::PhaseList::Compact() {
    if (holes == 0) return;
    std::erase_if(items, [](const auto& a) { return a.second == nullptr; });
    holes = 0;
}

World::World() : active_(std::make_unique<Scene>("")) {
    previous_ = g_current;
    g_current = this;
}

World::~World() {
    // Comes before `g_current` is put back, so OnDestroy callbacks still find this world as the
    // current one.
    DestroyAll();
    scheduler_.StopAll();
    g_current = previous_;
}

World& World::Current() {
    if (!g_current) {
        Log::Error("No world is running: create an App (or a World) first");
        std::terminate();
    }
    return *g_current;
}

bool World::HasCurrent() { return g_current != nullptr; }

// --- scenes ---------------------------------------------------------------------------------

void World::RegisterScene(const std::string& name, SceneManager::Builder builder) {
    // Registering a name again replaces its builder.
    builders_[name] = std::move(builder);
}

bool World::RequestSceneLoad(const std::string& name) {
    if (!builders_.count(name)) {
        Log::Error("LoadScene: no scene named '" + name + "' is registered");
        return false;
    }
    // Only noted here, so the caller's objects are not destroyed under it. A later request made
    // before the load is applied replaces this one.
    pendingScene_ = name;
    return true;
}

bool World::ApplyPendingSceneLoad() {
    if (pendingScene_.empty()) return false;
    // The request is taken out before anything runs, so a builder or a handler can ask for another
    // load, which then waits for the next call.
    std::string name = std::move(pendingScene_);
    pendingScene_.clear();

    // Everything of the old scene goes; persistent objects stay.
    auto roots = active_->roots_;
    // `roots` is a copy, since DestroyNow erases each root from the scene's own list.
    for (auto& r : roots) DestroyNow(r.get());
    // Queued objects still point to the old scene, so they must be dealt with before it is freed
    // on the next line.
    ProcessDestroys();
    active_ = std::make_unique<Scene>(name);

    // A copy, so that a builder registering its own name again does not replace the function being
    // run.
    auto builder = builders_[name];
    try {
        builder(*active_);
    } catch (const std::exception& ex) {
        // What was built before the exception stays, and the load still counts: the handlers are
        // told and the result is true.
        Log::Error("Scene '" + name + "' failed to build: " + ex.what());
    }
    // Handlers may add or remove handlers, so the loop runs over a copy; one removed by an earlier
    // handler is still called this time.
    auto handlers = sceneLoaded_;
    for (auto& [token, handler] : handlers) {
        try {
            handler(name);
        } catch (const std::exception& ex) {
            Log::Error("A scene-loaded handler threw: " + std::string(ex.what()));
        }
    }
    return true;
}

uint64_t World::AddSceneLoaded(SceneManager::LoadedHandler handler) {
    auto token = nextToken_++;
    sceneLoaded_.emplace(token, std::move(handler));
    return token;
}

void World::RemoveSceneLoaded(uint64_t token) { sceneLoaded_.erase(token); }

// The static SceneManager calls pass to the current world, so they end the program when there is
// none.
void SceneManager::Register(const std::string& name, Builder builder) {
    World::Current().RegisterScene(name, std::move(builder));
}
bool SceneManager::IsRegistered(const std::string& name) { return World::Current().IsSceneRegistered(name); }
bool SceneManager::LoadScene(const std::string& name) { return World::Current().RequestSceneLoad(name); }
const std::string& SceneManager::ActiveSceneName() { return World::Current().activeScene().name(); }
uint64_t SceneManager::AddSceneLoaded(LoadedHandler handler) {
    return World::Current().AddSceneLoaded(std::move(handler));
}
void SceneManager::RemoveSceneLoaded(uint64_t token) { World::Current().RemoveSceneLoaded(token); }

// --- objects --------------------------------------------------------------------------------

GameObject* World::CreateObject(std::string name, GameObject* parent) {
    std::shared_ptr<GameObject> obj(new GameObject(*this, std::move(name)));
    // A child takes over its parent's scene and active state; an object without a parent becomes a
    // root of the active scene.
    if (parent) {
        obj->parent_ = parent;
        obj->scene_ = parent->scene_;
        obj->activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(obj);
    } else {
        obj->scene_ = active_.get();
        active_->roots_.push_back(obj);
    }
    // The tree owns the object, so this pointer is good only as long as the object stays in it or
    // is otherwise held.
    return obj.get();
}

void World::MakePersistent(GameObject* object) {
    if (!object || object->IsDestroyed()) return;
    if (object->parent()) {
        Log::Warning("DontDestroyOnLoad only works on root objects: '" + object->Path() + "'");
        return;
    }
    if (object->scene_ == &persistent_) return;
    auto& roots = object->scene_->roots_;
    auto it = std::find_if(roots.begin(), roots.end(), [&](auto& p) { return p.get() == object; });
    if (it == roots.end()) return;
    // Keeps the object alive between leaving one root list and entering the other.
    auto keep = *it;
    roots.erase(it);
    persistent_.roots_.push_back(keep);
    // The whole subtree must change its scene pointer, or the children would point to a scene
    // freed by the next load.
    std::function<void(GameObject*)> setScene = [&](GameObject* o) {
        o->scene_ = &persistent_;
        for (auto& c : o->children_) setScene(c.get());
    };
    setScene(object);
}

GameObject* World::FindActive(std::string_view name) const {
    std::function<GameObject*(GameObject*)> search = [&](GameObject* o) -> GameObject* {
        // An inactive object, or one about to be destroyed, hides its whole subtree from the
        // search.
        if (!o->activeSelf() || o->IsDestroyRequested()) return nullptr;
        if (o->name() == name) return o;
        for (auto& c : o->children_)
            if (auto* f = search(c.get())) return f;
        return nullptr;
    };
    // The active scene comes first, so its object wins over a persistent one of the same name.
    for (const Scene* s : std::array<const Scene*, 2>{active_.get(), &persistent_})
        for (auto& r : s->roots_)
            if (auto* f = search(r.get())) return f;
    return nullptr;
}

GameObject* World::FindPath(std::string_view path) const {
    if (path.empty()) return nullptr;
    auto slash = path.find('/');
    auto first = path.substr(0, slash);
    for (const Scene* s : std::array<const Scene*, 2>{active_.get(), &persistent_})
        for (auto& r : s->roots_) {
            // For "UI/Panel/Title" the root must be named "UI", and FindChild gets "Panel/Title".
            // Several roots may share a name, so if the rest is not found under one, the search
            // goes on. Unlike in FindActive, an inactive root counts.
            if (r->IsDestroyRequested() || r->name() != first) continue;
            if (slash == std::string_view::npos) return r.get();
            if (auto* f = r->FindChild(path.substr(slash + 1))) return f;
        }
    return nullptr;
}

void World::RequestDestroy(GameObject* object) {
    if (!object || object->destroyRequested_ || object->destroyed_) return;
    // The flag lets an object be queued only once. It stays alive until ProcessDestroys, but
    // FindActive and FindPath skip it from now on.
    object->destroyRequested_ = true;
    if (object->InLayoutTree()) MarkLayoutDirty();
    destroyObjects_.push_back(object->shared_from_this());
}

void World::RequestDestroy(Component* component) {
    if (!component || component->destroyRequested_ || component->destroyed_) return;
    component->destroyRequested_ = true;
    MarkLayoutDirtyFor(*component);
    destroyComponents_.push_back(component->shared_from_this());
}

void World::ProcessDestroys() {
    // Destruction callbacks may ask for more destruction; keep going until the queues are empty.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        // The queue is emptied before the loop, because callbacks may add to it while the batch is
        // being worked through.
        auto comps = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& c : comps) DestroyComponentNow(c.get());
        auto objs = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& o : objs) DestroyNow(o.get());
    }
    // Compacts only when it pays: 101 holes among 200 entries are cleared, 100 are not, and
    // neither are 60 among 80.
    for (PhaseList* list : {&fixedUpdaters_, &updaters_, &lateUpdaters_, &visibilityWatchers_})
        if (list->holes > 64 && list->holes * 2 > list->items.size()) list->Compact();
    if (registryHoles_ > 64 && registryHoles_ * 2 > registry_.size()) {
        std::erase(registry_, nullptr);
        // Erasing moved the components, and Unregister finds them by this index.
        for (size_t i = 0; i < registry_.size(); ++i) registry_[i]->registryIndex_ = i;
        registryHoles_ = 0;
    }
}

void World::DisableSubtree(GameObject* o) {
    if (o->activeInHierarchy()) {
        // OnDisable may change the lists, so both loops here run over copies, which also keep
        // their members alive.
        auto comps = o->components_;
        for (auto& c : comps) CallOnDisable(c.get());
    }
    auto children = o->children_;
    for (auto& child : children) DisableSubtree(child.get());
}

void World::DestroySubtree(GameObject* o) {
    auto children = o->children_;
    // Children go before their parent, so a parent's OnDestroy runs when those of its children are
    // done.
    for (auto& child : children) DestroySubtree(child.get());
    auto comps = o->components_;
    for (auto& c : comps) {
        if (c->destroyed_) continue;
        // A component whose Awake never ran gets no OnDestroy either.
        if (c->awoken_) Guarded(c.get(), "OnDestroy", [&] { c->OnDestroy(); });
        c->destroyed_ = true;
        scheduler_.StopOwnedBy(c.get());
        Unregister(c.get());
    }
    o->destroyed_ = true;
}

void World::DestroyNow(GameObject* object) {
    if (!object || object->destroyed_) return;
    // Erasing the object from its parent or scene below may drop the last other reference to it.
    auto keep = object->shared_from_this();
    object->destroyRequested_ = true;
    // The whole subtree is disabled before the first OnDestroy, so each OnDisable still finds the
    // other components undestroyed by this call.
    DisableSubtree(object);
    DestroySubtree(object);
    // Detach: the owner's reference was the last one that mattered.
    if (auto* p = object->parent_) {
        std::erase_if(p->children_, [&](auto& c) { return c.get() == object; });
        object->parent_ = nullptr;
        // The world transform was worked out through the parent that is now gone.
        object->transform_.InvalidateWorld();
    } else if (object->scene_) {
        std::erase_if(object->scene_->roots_, [&](auto& c) { return c.get() == object; });
    }
}

void World::DestroyComponentNow(Component* c) {
    if (!c || c->destroyed_) return;
    // Leaving the owner's list below may drop the last other reference to the component.
    auto keep = c->shared_from_this();
    CallOnDisable(c);
    if (c->awoken_) Guarded(c, "OnDestroy", [&] { c->OnDestroy(); });
    c->destroyed_ = true;
    scheduler_.StopOwnedBy(c);
    Unregister(c);
    if (c->owner_) std::erase_if(c->owner_->components_, [&](auto& p) { return p.get() == c; });
}

void World::DestroyAll() {
    // OnDestroy callbacks may create new objects, so later passes pick those up; the limit ends
    // the loop if they keep doing so.
    for (int pass = 0; pass < 4; ++pass) {
        std::vector<std::shared_ptr<GameObject>> roots = active_->roots_;
        roots.insert(roots.end(), persistent_.roots_.begin(), persistent_.roots_.end());
        if (roots.empty()) break;
        for (auto& r : roots) DestroyNow(r.get());
        ProcessDestroys();
    }
}

// --- lifecycle ------------------------------------------------------------------------------

void World::Register(Component* c) {
    c->id_ = nextComponentId_++;
    // Lets Unregister find the entry without a search.
    c->registryIndex_ = registry_.size();
    registry_.push_back(c);
    // The layout asks only layout components for controllers.
    assert(c->registryKind() == ComponentKind::LayoutSettings || !dynamic_cast<ILayoutController*>(c));
    if (Overrides<&Component::FixedUpdate>(c)) fixedUpdaters_.Add(c);
    if (Overrides<&Component::Update>(c)) updaters_.Add(c);
    if (Overrides<&Component::LateUpdate>(c)) lateUpdaters_.Add(c);
    if (Overrides<&Component::OnBecameVisible>(c) || Overrides<&Component::OnBecameInvisible>(c))
        visibilityWatchers_.Add(c);
    if (ComponentKind k = c->registryKind(); k != ComponentKind::None) {
        // Ids only grow, so the list stays in creation order.
        kinds_[static_cast<size_t>(k)].push_back(c);
        if (k == ComponentKind::RectTransform) {
            // Cached on the owner; with several components of this kind, the first one registered
            // counts.
            c->owner_->transform_.layoutNode_ = true;
            if (!c->owner_->rectTransform_) c->owner_->rectTransform_ = c;
        }
        if (k == ComponentKind::LayoutSettings) ++c->owner_->layoutSettings_;
    }
    MarkLayoutDirtyFor(*c);
    pendingStart_.push_back(Handle<Component>(c->weak_from_this()));
    // Tells RunPendingStarts that there is something new to look at.
    ++startChecks_;
}

void World::MarkLayoutDirtyFor(const Component& c) {
    switch (c.registryKind()) {
        case ComponentKind::Canvas:
        case ComponentKind::RectTransform:
        case ComponentKind::LayoutSettings: MarkLayoutDirty(); return;
        default:
            // Other kinds matter to the layout only when their owner is part of a layout tree.
            if (c.owner_ && c.owner_->InLayoutTree()) MarkLayoutDirty();
    }
}

void World::Unregister(Component* c) {
    MarkLayoutDirtyFor(*c);
    if (ComponentKind k = c->registryKind(); k != ComponentKind::None) {
        auto& list = kinds_[static_cast<size_t>(k)];
        auto it = std::lower_bound(list.begin(), list.end(), c->id_, [](Component* a, uint64_t id) { return a->id_ < id; });
        if (it != list.end() && *it == c) list.erase(it);
        if (GameObject* o = c->owner_; o && k == ComponentKind::LayoutSettings && o->layoutSettings_ > 0)
            --o->layoutSettings_;
        if (GameObject* o = c->owner_; o && o->rectTransform_ == c) {
            o->rectTransform_ = nullptr;
            // If the owner has another component of this kind, that one takes the vacant place.
            for (auto& other : o->components_)
                if (other.get() != c && !other->destroyed_ && other->registryKind() == k) {
                    o->rectTransform_ = other.get();
                    break;
                }
        }
    }
    // Does nothing for the lists the component never joined, so there is no need to ask which
    // callbacks it overrides.
    fixedUpdaters_.Remove(c);
    updaters_.Remove(c);
    lateUpdaters_.Remove(c);
    visibilityWatchers_.Remove(c);
    // A component woken but not yet put back would otherwise leave a dangling pointer here.
    std::erase(lateUpdaters_.waking, c);
    if (c->registryIndex_ < registry_.size() && registry_[c->registryIndex_] == c) {
        // A hole rather than an erase, so the broadcast loops and the other components' indices
        // stay right.
        registry_[c->registryIndex_] = nullptr;
        c->registryIndex_ = static_cast<size_t>(-1);
        ++registryHoles_;
    }
}

size_t World::componentCount() const { return registry_.size() - registryHoles_; }

void World::Guarded(Component* c, const char* callback, const std::function<void()>& fn) { GuardedCall(c, callback, fn); }

template <class F>
void World::GuardedCall(Component* c, const char* callback, F&& fn) {
    try {
        fn();
    } catch (const std::exception& ex) {
        // The key joins component, callback and message, so a component throwing the same error
        // every frame is logged once, while a different message is logged again.
        auto key = std::make_tuple(c->id(), std::string(callback), std::string(ex.what()));
        if (reported_.insert(key).second) {
            const std::string where = std::string(callback) + " of a component on '" + c->gameObject().Path() + "'";
            Log::Exception(where + " threw: " + ex.what(),
                           Log::ExceptionTrace(Log::TypeName(typeid(*c)) + "::" + callback + " on '" +
                                                   c->gameObject().Path() + "'",
                                               ex));
        }
    } catch (...) {
        auto key = std::make_tuple(c->id(), std::string(callback), std::string("unknown"));
        if (reported_.insert(key).second)
            Log::Error(std::string(callback) + " of a component on '" + c->gameObject().Path() + "' threw");
    }
}

void World::CallAwake(Component* c) {
    if (c->awoken_ || c->destroyed_) return;
    // Set before the call, so Awake is run once even if it throws or leads back here.
    c->awoken_ = true;
    Guarded(c, "Awake", [&] { c->Awake(); });
}

void World::CallOnEnable(Component* c) {
    // Something may have become startable.
    ++startChecks_;
    if (c->enabledCalled_ || !c->enabled_ || c->destroyed_) return;
    c->enabledCalled_ = true;
    Guarded(c, "OnEnable", [&] { c->OnEnable(); });
}

void World::CallOnDisable(Component* c) {
    // Pairs the callbacks: OnDisable runs only after an OnEnable that has not yet been matched.
    if (!c->enabledCalled_) return;
    c->enabledCalled_ = false;
    Guarded(c, "OnDisable", [&] { c->OnDisable(); });
}

void World::RunPendingStarts() {
    // What waits is inactive or disabled, and stays so until a component is added or enabled:
    // without one of those since the last pass, this pass would start nothing.
    if (startChecks_ == startChecksSeen_) return;
    // Noted before the starts run, so a component added or enabled by one of them raises the
    // counter above this value and the next pass is not skipped.
    startChecksSeen_ = startChecks_;
    // Start may create components; those wait for the next pass.
    auto pending = std::move(pendingStart_);
    pendingStart_.clear();
    // Pools keep hundreds of inactive components waiting here: those are moved down in place
    // rather than copied, and go back ahead of what the starts added.
    size_t kept = 0;
    // With A inactive, B ready and C inactive, A stays at 0, B is started, C moves down to 1, and
    // the erase below leaves these two. Entries without a component, or already started, drop out.
    for (size_t i = 0; i < pending.size(); ++i) {
        Component* c = pending[i].get();
        if (!c || c->started_) continue;
        if (!c->isActiveAndEnabled()) {
            if (kept != i) pending[kept] = std::move(pending[i]);
            ++kept;
            continue;
        }
        // Set before the call, so a Start that throws is not tried again.
        c->started_ = true;
        Guarded(c, "Start", [&] { c->Start(); });
    }
    pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(kept), pending.end());
    if (pendingStart_.empty())
        pendingStart_ = std::move(pending);
    else
        pendingStart_.insert(pendingStart_.begin(), std::make_move_iterator(pending.begin()),
                             std::make_move_iterator(pending.end()));
}

template <class F>
void World::ForEachActive(PhaseList& list, const char* callback, F&& f) {
    // Components added during the loop wait for the next one.
    const size_t n = list.items.size();
    for (size_t i = 0; i < n; ++i) {
        // Read by index each time, because a callback may add components and make the vector move
        // its storage.
        Component* c = list.items[i].second;
        // Checked just before each call, so a component disabled or destroyed by an earlier one in
        // the same walk is skipped. None gets a frame callback before its Start.
        if (!c || !c->started_ || c->destroyed_ || !c->enabled_ || !c->owner_ || !c->owner_->activeInHierarchy()) continue;
        GuardedCall(c, callback, [&] { f(c); });
    }
}

void World::RunFixedUpdate() {
    ForEachActive(fixedUpdaters_, "FixedUpdate", [](Component* c) { c->FixedUpdate(); });
}
void World::RunUpdate() {
    ForEachActive(updaters_, "Update", [](Component* c) { c->Update(); });
}
void World::RunLateUpdate() {
    // Has to come before the walk, which counts its entries at the start.
    lateUpdaters_.PutBackWaking();
    ForEachActive(lateUpdaters_, "LateUpdate", [](Component* c) { c->LateUpdate(); });
}

void World::RunVisibilityChecks() {
    if (visibilityWatchers_.items.empty()) return;
    std::vector<Rect> views;
    for (const Camera* camera : Camera::allCameras()) views.push_back(camera->ViewBounds());
    auto seen = [&](const GameObject& object) {
        for (const auto& component : object.components_) {
            auto* renderer = dynamic_cast<const Renderer2D*>(component.get());
            if (!renderer || renderer->IsDestroyRequested() || !renderer->enabled()) continue;
            const std::optional<Rect> bounds = renderer->worldBounds();
            // A renderer that gives no bounds counts as seen whenever there is a camera at all.
            if (!bounds) return !views.empty();
            for (const Rect& view : views)
                if (view.Overlaps(*bounds)) return true;
        }
        return false;
    };
    ForEachActive(visibilityWatchers_, "OnBecameVisible", [&](Component* c) {
        const bool now = seen(*c->owner_);
        // Callbacks come only when the answer changes, not on every check.
        if (now == c->seenVisible_) return;
        // Stored before the callback, so one that throws is not repeated on the next check.
        c->seenVisible_ = now;
        // The inner guard makes a failure be reported as OnBecameInvisible instead of under the
        // name passed for the whole walk.
        if (now)
            c->OnBecameVisible();
        else
            GuardedCall(c, "OnBecameInvisible", [&] { c->OnBecameInvisible(); });
    });
}

void World::BroadcastPause(bool paused) {
    // The size is read anew at each step, so components registered by a callback are reached as
    // well; holes are skipped.
    for (size_t i = 0; i < registry_.size(); ++i)
        if (auto* c = registry_[i]; c && c->isActiveAndEnabled())
            Guarded(c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
}

void World::BroadcastFocus(bool focused) {
    for (size_t i = 0; i < registry_.size(); ++i)
        if (auto* c = registry_[i]; c && c->isActiveAndEnabled())
            Guarded(c, "OnApplicationFocus", [&] { c->OnApplicationFocus(focused); });
}

void World::BroadcastQuit() {
    // Inactive and disabled components are not told of the quit.
    for (size_t i = 0; i < registry_.size(); ++i)
        if (auto* c = registry_[i]; c && c->isActiveAndEnabled())
            Guarded(c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
}

}  // namespace engine
