#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {

class GameObject;
class Scene;
class World;

// Position (with z for depth), rotation about z in degrees and scale, relative to the parent.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) {
        if (layoutNode_ && !(p == localPosition_)) NotifyLayout();
        localPosition_ = p;
        if (!positionStale_ || !turnStale_) InvalidateWorld();
    }
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) {
        if (layoutNode_ && degrees != localRotation_) NotifyLayout();
        localRotation_ = degrees;
        if (!positionStale_ || !turnStale_) InvalidateWorld();
    }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) {
        if (layoutNode_ && !(s == localScale_)) NotifyLayout();
        localScale_ = s;
        if (!positionStale_ || !turnStale_) InvalidateWorld();
    }

    Vector3 position() const {
        if (positionStale_) UpdatePosition();
        return worldPosition_;
    }
    void SetPosition(Vector3 world);
    float rotation() const {
        if (turnStale_) UpdateTurnAndScale();
        return worldRotation_;
    }
    void SetRotation(float worldDegrees);
    Vector3 lossyScale() const {
        if (turnStale_) UpdateTurnAndScale();
        return worldScale_;
    }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const;

private:
    friend class World;
    friend class GameObject;
    void NotifyLayout();
    // Marks this transform's world values and its descendants' stale. A stale value's
    // descendants are stale too (a value is kept only once its parent's is), so the walk stops
    // at the first transform whose values are all stale already.
    void InvalidateWorld();
    // Bring the kept world values up to date, parents first; each is computed exactly as the
    // walk up the parents computes it, so the results are the same to the bit.
    void UpdatePosition() const;
    void UpdateTurnAndScale() const;

    GameObject& owner_;
    // Set when the object has a rect transform: its moves then count as layout changes.
    bool layoutNode_ = false;
    Vector3 localPosition_{};
    float localRotation_ = 0;
    Vector3 localScale_{1, 1, 1};
    mutable bool positionStale_ = true;
    mutable bool turnStale_ = true;
    // Set when a child has brought a value of its own up to date since this transform last
    // marked its children stale: until then they all are, and a change here need not visit them.
    mutable bool freshBelow_ = false;
    // Kept with the turn and scale: this transform and every ancestor leave points where they
    // are (+0 position and turn, scale 1, to the bit). Then a finite point's world value is the
    // point itself with -0 read as +0, so a move computes it at once instead of walking up.
    mutable bool identityChain_ = false;
    mutable Vector3 worldPosition_{};
    mutable float worldRotation_ = 0;
    mutable Vector3 worldScale_{1, 1, 1};
};

class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    // Creates an object in the active scene of the running world, under `parent` if given.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // Schedules destruction of the object (with its children) at the end of the frame.
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);
    // Keeps a root object (and its children) alive across scene loads.
    static void DontDestroyOnLoad(GameObject* object);
    // The first active object with this name across the loaded scenes, or nullptr.
    static GameObject* Find(std::string_view name);
    // A path of names from a root: "Canvas/Popup/ButtonPlay". Inactive objects are found too.
    static GameObject* FindPath(std::string_view path);

    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }

    bool activeSelf() const { return activeSelf_; }
    // Kept up to date by SetActive and SetParent on this object and its ancestors.
    bool activeInHierarchy() const { return activeInHierarchy_ && !destroyed_; }
    void SetActive(bool active);

    bool IsDestroyed() const { return destroyed_; }
    bool IsDestroyRequested() const { return destroyRequested_; }
    // This object's or an ancestor's destruction is pending.
    bool IsDestroyRequestedInHierarchy() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (o->destroyRequested_) return true;
        return false;
    }
    bool IsPersistent() const;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    GameObject* parent() const { return parent_; }
    // Moves this object under `parent` (nullptr: to the root of its scene).
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // A descendant by relative path of names ("Panel/Button"), including inactive ones.
    GameObject* FindChild(std::string_view path) const;
    GameObject* root();
    // Whether the object holds a layout component (group, fitter, element, scaler): only then
    // can a layout pass size it, place its children or read their sizes, so a child's move or a
    // change of its preferred size under any other parent leaves the layout as it is.
    bool HoldsLayoutComponent() const { return layoutSettings_ > 0; }
    // "Canvas/Popup/ButtonPlay" from the root.
    std::string Path() const;

    Scene* scene() const { return scene_; }
    World& world() const { return *world_; }

    Handle<GameObject> handle() { return Handle<GameObject>(weak_from_this()); }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_shared<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->IsDestroyRequested())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->IsDestroyRequested())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : children_)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    T* GetOrAddComponent() {
        if (auto* t = GetComponent<T>()) return t;
        return AddComponent<T>();
    }
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
    // The first live component of this registry kind, or nullptr: what GetComponent finds for
    // it, without a scan. Only for RectTransform (kept by the world as it is added and goes).
    Component* ComponentOfKind(ComponentKind kind) const {
        if (kind != ComponentKind::RectTransform) return nullptr;
        if (rectTransform_ && !rectTransform_->IsDestroyRequested()) return rectTransform_;
        if (!rectTransform_) return nullptr;
        for (auto& c : components_)
            if (!c->IsDestroyRequested() && c->registryKind() == kind) return c.get();
        return nullptr;
    }

private:
    friend class World;
    friend class Scene;
    GameObject(World& world, std::string name);

    void Attach(std::shared_ptr<Component> component);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (auto& child : children_) child->CollectInChildren<T>(out, includeInactive);
    }
    // Walks the subtree after the hierarchy became active or inactive.
    void PropagateActivation(bool nowActive);
    // Recomputes the cached flag of this object and its descendants from their parents.
    void RefreshActiveInHierarchy();
    // Whether this object or an ancestor has a rect transform: only then can a change of it
    // move a canvas's layout.
    bool InLayoutTree() const;
    World* world_;
    Scene* scene_ = nullptr;
    // What a move reads (the flags, the parent, the transform) comes first, in as few cache
    // lines as it fits: a board's hundreds of marbles do not fit in a core's cache.
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyRequested_ = false;
    bool destroyed_ = false;
    GameObject* parent_ = nullptr;
    Component* rectTransform_ = nullptr;
    int layoutSettings_ = 0;
    Transform transform_;
    std::string name_;
    std::string tag_;
    std::vector<std::shared_ptr<GameObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
};

}  // namespace engine
