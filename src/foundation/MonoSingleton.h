#pragma once

#include <mutex>
#include <algorithm>
#include <type_traits>
#include <vector>

#include "engine/App.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/World.h"
#include "foundation/ApplicationQuitFlag.h"
#include "foundation/IMonoSingletonPreferNewInstance.h"
#include "foundation/IPersistentMonoSingleton.h"
#include "foundation/ISelfInstantiatingMonoSingleton.h"
#include "foundation/TypeNames.h"

// A component of which one copy is live. T derives from MonoSingleton<T> (or
// PersistentMonoSingleton<T>) and picks its behaviour with the marker classes:
//
//   class KMain : public MonoSingleton<KMain> { ... };                       // lives with its scene
//   class SnowPlowLogger : public MonoSingleton<SnowPlowLogger>,
//                          public ISelfInstantiatingMonoSingleton { ... };    // created on demand
//
// The base owns Awake (a duplicate must go before any of its own work runs): put creation-time
// work in OnAwake. Instance is main-thread only; it returns nullptr once the App is quitting, and
// when no world is running.
template <class T>
class MonoSingleton : public engine::Component {
public:
    static T* Instance();

    MonoSingleton() {
        State& s = state();
        std::lock_guard lock(s.Lock);
        s.copies.push_back(this);
    }
    ~MonoSingleton() override {
        State& s = state();
        std::lock_guard lock(s.Lock);
        std::erase(s.copies, this);
    }

    void Awake() final;

protected:
    // Called once on every copy that survives its creation.
    virtual void OnAwake() {}

private:
    static constexpr bool kPersistent = std::is_base_of_v<IPersistentMonoSingleton, T>;
    static constexpr bool kSelfInstantiating = std::is_base_of_v<ISelfInstantiatingMonoSingleton, T>;
    static constexpr bool kPreferNew = std::is_base_of_v<IMonoSingletonPreferNewInstance, T>;

    struct State {
        std::recursive_mutex Lock;
        engine::Handle<T> instance;
        ApplicationQuitFlag applicationIsQuitting;
        // Every copy in existence, so that finding one never casts every component of the world.
        std::vector<MonoSingleton*> copies;
    };
    // Never destroyed: a copy may ask for the instance while statics are being torn down.
    static State& state() {
        static State* s = new State;
        return *s;
    }

    static T* GetOrCreateInstance();
    // Instance's slow way, kept out of line so that the look-up itself inlines.
    [[gnu::noinline]] static T* FindOrMakeInstance();
    // The copies the world would find by type: in that world, not going, on an active object, in
    // creation order.
    static std::vector<T*> CopiesIn(const engine::World& world);
    void ApplyPersistenceIfNeeded();
    static void WatchQuit();
    static bool PendingDestroy(const engine::GameObject& object);
};

template <class T>
T* MonoSingleton<T>::Instance() {
    State& s = state();
    if (s.applicationIsQuitting.IsSet()) return nullptr;
    // Asked hundreds of times a frame, from the main thread only: the live copy is read without
    // the lock, which only finding or making a copy takes.
    if (T* known = s.instance.get()) return known;
    return FindOrMakeInstance();
}

template <class T>
T* MonoSingleton<T>::FindOrMakeInstance() {
    State& s = state();
    std::lock_guard lock(s.Lock);
    T* live = s.instance.get();
    if (!live) {
        live = GetOrCreateInstance();
        s.instance = live ? live->template handle<T>() : engine::Handle<T>();
        if (live) {
            live->ApplyPersistenceIfNeeded();
            WatchQuit();
        }
    }
    return live;
}

template <class T>
T* MonoSingleton<T>::GetOrCreateInstance() {
    if (!engine::World::HasCurrent()) return nullptr;  // nothing is running: no copy to find or make
    engine::World& world = engine::World::Current();
    T* first = nullptr;
    for (T* copy : CopiesIn(world)) {
        if (PendingDestroy(copy->gameObject())) continue;
        if (!first) {
            first = copy;
        } else if (&copy->gameObject() != &first->gameObject()) {
            engine::GameObject::Destroy(&copy->gameObject());
        }
    }
    if (first) return first;
    if constexpr (kSelfInstantiating) {
        engine::GameObject* object = engine::GameObject::Create(TypeNames::Short<T>());
        return object->AddComponent<T>();
    }
    return nullptr;
}

template <class T>
void MonoSingleton<T>::Awake() {
    WatchQuit();
    T* cached = state().instance.get();
    if (cached && cached != static_cast<T*>(this)) {
        if constexpr (!kPreferNew) {
            // Disabled first, so the doomed copy gets no OnEnable, Start or Update before it goes.
            SetEnabled(false);
            engine::GameObject::Destroy(&gameObject());
            return;
        } else {
            engine::GameObject::Destroy(&cached->gameObject());
        }
    }
    ApplyPersistenceIfNeeded();
    OnAwake();
}

template <class T>
void MonoSingleton<T>::ApplyPersistenceIfNeeded() {
    if constexpr (kPersistent) engine::GameObject::DontDestroyOnLoad(&gameObject());
}

template <class T>
void MonoSingleton<T>::WatchQuit() {
    state().applicationIsQuitting.Watch([](engine::App& app) {
        for (T* copy : CopiesIn(app.world()))
            if (copy->isActiveAndEnabled()) return true;
        return false;
    });
}

template <class T>
std::vector<T*> MonoSingleton<T>::CopiesIn(const engine::World& world) {
    State& s = state();
    std::lock_guard lock(s.Lock);
    std::vector<T*> out;
    for (MonoSingleton* copy : s.copies) {
        // Not yet attached (no id until then), or destroyed (its object may be gone).
        if (copy->id() == 0 || copy->IsDestroyed() || copy->IsDestroyRequested()) continue;
        if (&copy->world() != &world || !copy->gameObject().activeInHierarchy()) continue;
        out.push_back(static_cast<T*>(copy));
    }
    if (out.size() > 1)
        std::sort(out.begin(), out.end(), [](const T* a, const T* b) { return a->engine::Component::id() < b->engine::Component::id(); });
    return out;
}

template <class T>
bool MonoSingleton<T>::PendingDestroy(const engine::GameObject& object) {
    for (const engine::GameObject* o = &object; o; o = o->parent())
        if (o->IsDestroyRequested()) return true;
    return false;
}
