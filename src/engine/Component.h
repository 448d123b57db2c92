#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Handle.h"
#include "engine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class World;

// Kinds of component the world keeps a list of, so that finding them never scans every
// component. RectTransform and LayoutSettings are also what the canvases' layout reads.
enum class ComponentKind : uint8_t { None, Camera, EventSystem, Canvas, Renderer2D, RectTransform, LayoutSettings, Graphic, CanvasGroup, Count };

// Behaviour attached to a GameObject. The world calls the lifecycle callbacks; an exception
// thrown from one is logged and the frame goes on.
class Component : public std::enable_shared_from_this<Component> {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    // The object's renderers came into, or all left, every camera's view (checked once a frame,
    // before drawing).
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, and its object is active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool IsDestroyed() const { return destroyed_; }
    bool IsDestroyRequested() const { return destroyRequested_; }

    // Runs a routine owned by this component: it stops when the component is destroyed or its
    // object is deactivated (disabling the component alone does not stop it).
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle& handle);
    void StopAllCoroutines();

    template <class T = Component>
    Handle<T> handle() {
        return Handle<Component>(weak_from_this()).template As<T>();
    }

    uint64_t id() const { return id_; }

    // The list the world keeps this component in; fixed for the component's life.
    virtual ComponentKind registryKind() const { return ComponentKind::None; }

protected:
    // Tells the canvases that something their layout reads has changed.
    void MarkLayoutDirty() const;
    // The same for a change of this component's preferred size, which only a layout component
    // on its object or its parent reads.
    void MarkPreferredSizeDirty() const;

private:
    friend class GameObject;
    friend class World;

    GameObject* owner_ = nullptr;
    uint64_t id_ = 0;
    size_t registryIndex_ = static_cast<size_t>(-1);
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable delivered and not yet matched by OnDisable
    bool seenVisible_ = false;    // what the last visibility check told it
    bool destroyRequested_ = false;
    bool destroyed_ = false;
    bool lateAsleep_ = false;  // out of the late update loop (World::SleepLateUpdate)
};

}  // namespace engine
