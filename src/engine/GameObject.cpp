/*
 * Keeps a tree of objects whose transforms work out world position, turn and scale from local
 * values only when asked, and then keep them until something above or on them changes. Setters
 * mark the kept values stale down the tree, and reads refresh them from the parents first, so both
 * sides rely on the same stale flags and freshBelow_. Structural and activation changes first
 * update links and cached flags, and only then let the World run component callbacks, so that
 * callbacks see the finished state. An object is owned by its parent's child list or its scene's
 * root list, and the parent pointer is a plain back link.
 */
#include "engine/GameObject.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

// --- Transform ------------------------------------------------------------------------------

Transform* Transform::parent() const {
    auto* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

namespace {
Vector3 Rotate(Vector3 v, float degrees) {
    // Most objects are not turned: cos and sin of a zero angle are exactly 1 and that zero, so
    // this is the same sum without them.
    if (degrees == 0) {
        // Keeps the sign of the zero, because InverseTransformPoint passes a negated turn. With v
        // = (-0, 5), a turn of +0 gives x = -0, while -0 gives x = +0.
        const float s = degrees;
        return {v.x - v.y * s, v.x * s + v.y, v.z};
    }
    float r = degrees * Mathf::Deg2Rad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

// Scales, turns, then moves, and hands the result to the parent. With scale 2, a turn of 90 and
// position (10, 0), local (1, 0) becomes (2, 0), then (0, 2), then (10, 2). Only local values are
// read, so stale flags do not matter here.
Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = Rotate(Vector3::Scale(local, localScale_), localRotation_) + localPosition_;
    auto* parentT = parent();
    return parentT ? parentT->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse: the ancestors first, then this position, turn and scale. In
// that method's example, (10, 2) goes back through (0, 2) and (2, 0) to (1, 0).
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    auto* parentT = parent();
    Vector3 p = parentT ? parentT->InverseTransformPoint(world) : world;
    p = Rotate(p - localPosition_, -localRotation_);
    // Avoids dividing by zero when an axis is scaled to nothing: 3 on such an axis comes back as
    // about 3e12 instead of infinity.
    auto safe = [](float v) { return std::fabs(v) < 1e-12f ? 1e-12f : v; };
    return {p.x / safe(localScale_.x), p.y / safe(localScale_.y), p.z / safe(localScale_.z)};
}

void Transform::InvalidateWorld() {
    // One stale value is not enough to stop. Under an identity chain a child can keep its position
    // while this transform has only its turn up to date.
    if (positionStale_ && turnStale_) return;
    // Even a plain move makes the turn stale, because identityChain_ is kept with it and depends
    // on the local position too.
    positionStale_ = turnStale_ = true;
    if (!freshBelow_) return;
    freshBelow_ = false;
    for (auto& child : owner_.children()) child->transform().InvalidateWorld();
}

namespace {
// Comparing with 0 would also accept -0, whose sign bit is set and which can change the sign of a
// zero result.
bool IsZeroBits(float v) { return std::bit_cast<uint32_t>(v) == 0; }
// Infinity times 0 is NaN, so a point that is not finite does not pass unchanged through the full
// sums and must not take the shortcut.
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
// What the walk through transforms that leave points where they are makes of a finite point:
// x - y*0 and x*0 + y keep every value but the sign of a zero, and adding the +0 position makes
// that zero +0.
Vector3 ThroughIdentity(Vector3 v) { return {v.x + 0.f, v.y + 0.f, v.z + 0.f}; }
}  // namespace

void Transform::UpdatePosition() const {
    if (auto* parentT = parent()) {
        // identityChain_ means something only while the parent's turn is up to date, so this has
        // to come before the test below.
        if (parentT->turnStale_) parentT->UpdateTurnAndScale();
        // Kept on the parent's kept turn alone: a change above clears that turn, and with it this.
        if (parentT->identityChain_ && Finite(localPosition_)) {
            worldPosition_ = ThroughIdentity(localPosition_);
        } else {
            if (parentT->positionStale_) parentT->UpdatePosition();
            worldPosition_ = parentT->TransformPoint(localPosition_);
        }
        // Without this, the parent's next InvalidateWorld would return before reaching its
        // children, and this position would stay at its old value.
        parentT->freshBelow_ = true;
    } else {
        worldPosition_ = localPosition_;
    }
    positionStale_ = false;
}

// Turns add up and scales multiply per axis: 30 under 60 gives 90, and 0.5 under 2 gives 1. The
// sum is not wrapped, so 20 under 350 reads as 370.
void Transform::UpdateTurnAndScale() const {
    const bool identity = IsZeroBits(localPosition_.x) && IsZeroBits(localPosition_.y) && IsZeroBits(localPosition_.z) &&
                          IsZeroBits(localRotation_) && localScale_.x == 1 && localScale_.y == 1 && localScale_.z == 1;
    if (auto* parentT = parent()) {
        if (parentT->turnStale_) parentT->UpdateTurnAndScale();
        parentT->freshBelow_ = true;
        worldRotation_ = parentT->worldRotation_ + localRotation_;
        worldScale_ = Vector3::Scale(parentT->worldScale_, localScale_);
        identityChain_ = identity && parentT->identityChain_;
    } else {
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
        identityChain_ = identity;
    }
    turnStale_ = false;
}

// Turns the world point into a local one. Under an identity chain the new world value is known at
// once and is kept; otherwise the next read works it out.
void Transform::SetPosition(Vector3 world) {
    auto* parentT = parent();
    if (!parentT) {
        SetLocalPosition(world);
        return;
    }
    if (parentT->turnStale_) parentT->UpdateTurnAndScale();
    if (!parentT->identityChain_ || !Finite(world)) {
        SetLocalPosition(parentT->InverseTransformPoint(world));
        return;
    }
    // The inverse walk's own sums, one level at a time (subtracting +0 and dividing by 1 change
    // nothing); the turn by -0 is all that is left of each level, and it changes only the sign
    // of a zero, so a point off both axes (a marble on the board) comes through as it is.
    Vector3 local = world;
    if (world.x == 0 || world.y == 0)
        for (const Transform* t = parentT; t; t = t->parent()) {
            // The turn is +0 all along an identity chain, so s is -0. A world point (-0, 5) gets x
            // = -0 - (5 * -0) = +0, as the inverse walk would give.
            const float s = -t->localRotation_;
            local = {local.x - local.y * s, local.x * s + local.y, local.z};
        }
    SetLocalPosition(local);
    // Has to follow SetLocalPosition, which may mark the position stale again.
    worldPosition_ = ThroughIdentity(world);
    positionStale_ = false;
    parentT->freshBelow_ = true;
}

void Transform::NotifyLayout() {
    // A rectangle's size does not follow its position, so only a parent's layout group (which
    // would put it back) reads a move.
    if (GameObject* parent = owner_.parent(); parent && parent->HoldsLayoutComponent()) owner_.world().MarkLayoutDirty();
}

void Transform::SetRotation(float worldDegrees) {
    auto* parentT = parent();
    if (!parentT) {
        SetLocalRotation(worldDegrees);
        return;
    }
    // The parent's world turn by UpdateTurnAndScale's sum, but not kept: a part turned against
    // its moving parent (a marble's shadow) would otherwise bring the parent's whole turn and
    // scale up to date only for the parent's next move to mark them stale again.
    float parentTurn = parentT->worldRotation_;
    if (parentT->turnStale_) {
        const Transform* above = parentT->parent();
        // Example: a parent turned 30 under an object whose world turn is 60 gives 90, so a
        // requested world turn of 100 is stored as a local 10.
        parentTurn = above ? above->rotation() + parentT->localRotation_ : parentT->localRotation_;
    }
    SetLocalRotation(worldDegrees - parentTurn);
}

// --- GameObject -----------------------------------------------------------------------------

GameObject::GameObject(World& world, std::string name) : world_(&world), transform_(*this), name_(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    return World::Current().CreateObject(std::move(name), parent);
}

// The request goes to the object's own world, not to World::Current() as in Create. Null is
// ignored.
void GameObject::Destroy(GameObject* object) {
    if (object) object->world_->RequestDestroy(object);
}

void GameObject::Destroy(Component* component) {
    if (component) component->world().RequestDestroy(component);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (object) object->world_->MakePersistent(object);
}

GameObject* GameObject::Find(std::string_view name) { return World::Current().FindActive(name); }

GameObject* GameObject::FindPath(std::string_view path) { return World::Current().FindPath(path); }

bool GameObject::InLayoutTree() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (o->transform_.layoutNode_) return true;
    return false;
}

void GameObject::RefreshActiveInHierarchy() {
    bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    // A subtree whose flag already matches is up to date below as well.
    if (now == activeInHierarchy_) return;
    // Stored before the children are visited, since each of them reads its parent's flag. No
    // callbacks run here; PropagateActivation does that afterwards.
    activeInHierarchy_ = now;
    for (auto& child : children_) child->RefreshActiveInHierarchy();
}

bool GameObject::IsPersistent() const { return scene_ == &world_->persistentScene(); }

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    bool was = activeInHierarchy();
    activeSelf_ = active;
    RefreshActiveInHierarchy();
    if (InLayoutTree()) world_->MarkLayoutDirty();
    bool now = activeInHierarchy();
    // Under an inactive parent only activeSelf_ changes: was and now are both false, and no
    // callback runs.
    if (was != now) PropagateActivation(now);
}

void GameObject::PropagateActivation(bool nowActive) {
    // A canvas coming back may have missed passes while it was off.
    if (transform_.layoutNode_) world_->MarkLayoutDirty();
    // A copy, because a callback may add or remove components and so invalidate iterators into the
    // live list. The shared pointers also keep the components alive during the loop. One added
    // meanwhile is not visited here; Attach handles it.
    auto comps = components_;
    for (auto& c : comps) {
        if (c->destroyed_) continue;
        if (nowActive) {
            world_->CallAwake(c.get());
            world_->CallOnEnable(c.get());
        } else {
            world_->CallOnDisable(c.get());
            world_->scheduler().StopOwnedBy(c.get());
        }
    }
    auto children = children_;
    // A child switched off by itself was inactive before and still is, so its subtree has nothing
    // to be told.
    for (auto& child : children)
        if (child->activeSelf_ && !child->destroyed_) child->PropagateActivation(nowActive);
}

void GameObject::Attach(std::shared_ptr<Component> component) {
    Component* c = component.get();
    // Set before anything else, since the component's world() and transform() go through the
    // owner.
    c->owner_ = this;
    components_.push_back(std::move(component));
    world_->Register(c);
    // On an inactive object the component is only registered; PropagateActivation calls the hooks
    // when the object becomes active.
    if (activeInHierarchy()) {
        world_->CallAwake(c);
        world_->CallOnEnable(c);
    }
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_ || destroyed_) return;
    // The walk starts at newParent itself, so making an object its own parent is refused as well.
    // A cycle would make the loops up the parents endless.
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) {
            Log::Error("SetParent: '" + name_ + "' cannot become a child of its own descendant");
            return;
        }
    bool was = activeInHierarchy();
    const bool layoutBefore = InLayoutTree();
    // Read while the old parent is still linked; after the relink these would be computed from the
    // new one.
    Vector3 worldPos = transform_.position();
    float worldRot = transform_.rotation();
    // The list entry erased below may be the last owner, so this share keeps the object alive
    // until it is in its new list.
    auto self = shared_from_this();
    if (parent_) {
        std::erase_if(parent_->children_, [&](auto& c) { return c.get() == this; });
    } else if (scene_) {
        std::erase_if(scene_->roots_, [&](auto& c) { return c.get() == this; });
    }
    parent_ = newParent;
    // The kept world values of the whole subtree were computed under the old parent.
    transform_.InvalidateWorld();
    Scene* newScene = newParent ? newParent->scene_ : (scene_ ? scene_ : &world_->activeScene());
    if (newParent) {
        newParent->children_.push_back(self);
    } else {
        newScene->roots_.push_back(self);
    }
    std::function<void(GameObject*)> setScene = [&](GameObject* o) {
        o->scene_ = newScene;
        for (auto& c : o->children_) setScene(c.get());
    };
    setScene(this);
    RefreshActiveInHierarchy();
    // Leaving a layout tree changes it as much as joining one, hence the check from before the
    // move.
    if (layoutBefore || InLayoutTree()) world_->MarkLayoutDirty();
    if (worldPositionStays) {
        // Scale is not restored: an object with local scale 1 moved under a parent scaled by 2
        // then reads a world scale of 2.
        transform_.SetPosition(worldPos);
        transform_.SetRotation(worldRot);
    }
    bool now = activeInHierarchy();
    // Comes last, so callbacks find the parent, scene and transform already settled.
    if (was != now) PropagateActivation(now);
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

// A root is looked up in its scene's list, so an object without a parent needs its scene set.
// Returns -1 when the list does not hold the object.
int GameObject::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    if (InLayoutTree()) world_->MarkLayoutDirty();
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    int cur = GetSiblingIndex();
    if (cur < 0) return;
    // Holds a share across the erase, which could otherwise destroy the object.
    auto self = list[static_cast<size_t>(cur)];
    list.erase(list.begin() + cur);
    // Clamped after the erase, so the index is the final place. In A, B, C, D, moving B to 2
    // leaves A, C, D and then gives A, C, B, D.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, self);
}

void GameObject::SetAsLastSibling() {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    // The size is one past the last place and is clamped there: with four siblings, 4 becomes 3.
    SetSiblingIndex(static_cast<int>(list.size()));
}

void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

GameObject* GameObject::FindChild(std::string_view path) const {
    // Ends the recursion too: "Panel/" leaves an empty rest and so finds Panel itself.
    if (path.empty()) return const_cast<GameObject*>(this);
    auto slash = path.find('/');
    auto first = path.substr(0, slash);
    for (auto& c : children_) {
        if (c->destroyRequested_ || c->name_ != first) continue;
        if (slash == std::string_view::npos) return c.get();
        // A failed branch does not end the search: if the first of two children named Panel has no
        // Button, "Panel/Button" is still looked for in the second.
        if (auto* f = c->FindChild(path.substr(slash + 1))) return f;
    }
    return nullptr;
}

GameObject* GameObject::root() {
    GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

std::string GameObject::Path() const {
    return parent_ ? parent_->Path() + "/" + name_ : name_;
}

// --- Component ------------------------------------------------------------------------------

Component::~Component() = default;

// Needs an owner, which Attach sets only after the component is built, so a component's
// constructor cannot use this.
Transform& Component::transform() const { return owner_->transform(); }

World& Component::world() const { return owner_->world(); }

void Component::MarkLayoutDirty() const {
    if (owner_) owner_->world().MarkLayoutDirty();
}

void Component::MarkPreferredSizeDirty() const {
    if (!owner_) return;
    if (owner_->HoldsLayoutComponent() || (owner_->parent() && owner_->parent()->HoldsLayoutComponent())) MarkLayoutDirty();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled || destroyed_) return;
    enabled_ = enabled;
    // Comes before the activity test, so the layout is told even when the object is inactive and
    // no hook runs.
    if (owner_) owner_->world().MarkLayoutDirtyFor(*this);
    if (!owner_ || !owner_->activeInHierarchy()) return;
    if (enabled) {
        owner_->world().CallAwake(this);
        owner_->world().CallOnEnable(this);
    } else {
        owner_->world().CallOnDisable(this);
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy();
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    // enabled_ is not tested: a disabled component on an active object can still start a routine.
    if (!owner_ || !owner_->activeInHierarchy() || destroyed_) {
        Log::Warning("StartCoroutine: '" + (owner_ ? owner_->Path() : std::string("?")) +
                     "' is inactive or destroyed; the routine does not run");
        return {};
    }
    // Passing this as the owner is what lets StopAllCoroutines and deactivation find the routine
    // later.
    return world().scheduler().Start(std::move(routine), this);
}

void Component::StopCoroutine(RoutineHandle& handle) { handle.Stop(); }

void Component::StopAllCoroutines() {
    if (owner_) world().scheduler().StopOwnedBy(this);
}

}  // namespace engine
