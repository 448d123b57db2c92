#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <typeinfo>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Scene.h"

namespace engine {

// Everything alive in a run: the active scene, the persistent objects, every component in
// creation order, the routines and the pending destructions. One world is current at a time.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool HasCurrent();

    Scheduler& scheduler() { return scheduler_; }
    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return persistent_; }

    // Scenes.
    void RegisterScene(const std::string& name, SceneManager::Builder builder);
    bool IsSceneRegistered(const std::string& name) const { return builders_.count(name) != 0; }
    bool RequestSceneLoad(const std::string& name);
    bool HasPendingSceneLoad() const { return !pendingScene_.empty(); }
    // True when a scene was swapped in.
    bool ApplyPendingSceneLoad();
    uint64_t AddSceneLoaded(SceneManager::LoadedHandler handler);
    void RemoveSceneLoaded(uint64_t token);

    // Objects.
    GameObject* CreateObject(std::string name, GameObject* parent);
    void RequestDestroy(GameObject* object);
    void RequestDestroy(Component* component);
    void ProcessDestroys();
    void MakePersistent(GameObject* object);
    GameObject* FindActive(std::string_view name) const;
    GameObject* FindPath(std::string_view path) const;

    // Components whose object is active in the hierarchy, in creation order.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto* c : registry_)
            if (c && !c->IsDestroyRequested() && (includeInactive || c->gameObject().activeInHierarchy()))
                if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return out;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto* c : registry_)
            if (c && !c->IsDestroyRequested() && (includeInactive || c->gameObject().activeInHierarchy()))
                if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }

    // Takes a component out of the late update loop until it is woken: for components that
    // have nothing to do there until something tells them. Woken, it is called again in its own
    // place from the next late update on (this frame's, when woken before it starts).
    void SleepLateUpdate(Component* c);
    void WakeLateUpdate(Component* c);

    // Live components of one kind (see Component::registryKind), in creation order; those whose
    // destruction is pending and those on inactive objects are in it too.
    const std::vector<Component*>& OfKind(ComponentKind kind) const { return kinds_[static_cast<size_t>(kind)]; }

    // Layout changes: anything a canvas's layout reads bumps the version, and the canvases are
    // laid out again only when it moved (see Canvas::ForceUpdateCanvases).
    void MarkLayoutDirty() { ++layoutVersion_; }
    // Marks it when a change of this component can reach a layout.
    void MarkLayoutDirtyFor(const Component& component);
    uint64_t layoutVersion() const { return layoutVersion_; }
    struct LayoutState {
        uint64_t laidOutVersion = 0;
        uint64_t settingsHash = 0;
    };
    LayoutState& layoutState() { return layoutState_; }

    // Frame phases, called by App.
    void RunPendingStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    // Tells the components that listen for it when their object's renderers came into or left
    // the cameras' view.
    void RunVisibilityChecks();
    void BroadcastPause(bool paused);
    void BroadcastFocus(bool focused);
    void BroadcastQuit();
    // Destroys every object, persistent ones too.
    void DestroyAll();

    size_t componentCount() const;

    // Lifecycle plumbing used by GameObject and Component.
    void Register(Component* component);
    void CallAwake(Component* c);
    void CallOnEnable(Component* c);
    void CallOnDisable(Component* c);
    // Runs a callback, logging an exception (once per component, callback and message).
    void Guarded(Component* c, const char* callback, const std::function<void()>& fn);

private:
    // Components of one frame phase that override its callback, in creation order; a
    // destroyed one leaves a hole until the next clean-up, so a loop over it never shifts.
    struct PhaseList {
        std::vector<std::pair<uint64_t, Component*>> items;
        size_t holes = 0;
        // Woken components, put back in their places before the next loop.
        std::vector<Component*> waking;
        void Add(Component* c);
        void Remove(Component* c);
        void Compact();
        void PutBackWaking();
    };
    template <class F>
    void ForEachActive(PhaseList& list, const char* callback, F&& f);
    template <class F>
    void GuardedCall(Component* c, const char* callback, F&& fn);
    void DestroyNow(GameObject* object);
    void DestroyComponentNow(Component* component);
    void DisableSubtree(GameObject* object);
    void DestroySubtree(GameObject* object);
    void Unregister(Component* c);

    Scheduler scheduler_;
    std::unique_ptr<Scene> active_;
    Scene persistent_{"DontDestroyOnLoad"};
    std::map<std::string, SceneManager::Builder> builders_;
    std::string pendingScene_;
    std::map<uint64_t, SceneManager::LoadedHandler> sceneLoaded_;
    uint64_t nextToken_ = 1;

    std::vector<Component*> registry_;
    PhaseList fixedUpdaters_, updaters_, lateUpdaters_, visibilityWatchers_;
    std::array<std::vector<Component*>, static_cast<size_t>(ComponentKind::Count)> kinds_;
    uint64_t layoutVersion_ = 1;
    uint64_t startChecks_ = 0, startChecksSeen_ = 0;
    LayoutState layoutState_;
    size_t registryHoles_ = 0;
    std::vector<Handle<Component>> pendingStart_;
    std::vector<std::shared_ptr<GameObject>> destroyObjects_;
    std::vector<std::shared_ptr<Component>> destroyComponents_;
    std::set<std::tuple<uint64_t, std::string, std::string>> reported_;
    uint64_t nextComponentId_ = 1;
    World* previous_ = nullptr;
};

}  // namespace engine
