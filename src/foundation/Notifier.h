#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "foundation/Singleton.h"
#include "foundation/Subscription.h"

namespace CustomEventSystem {

// A target the bus can watch: an engine component (held by handle) or an object owned by a
// shared_ptr (held weakly through enable_shared_from_this). Anything else subscribes with a
// callable and keeps the Subscription.
template <class C>
concept WatchableTarget = std::derived_from<C, engine::Component> || requires(C* c) {
    c->weak_from_this().lock();
};

// The typed message bus. Delivery is immediate, on the calling (main) thread, to the handlers
// subscribed for exactly the message's static type, in subscription order, on a copy of the list.
//
//   Notifier::Instance().Subscribe(this, &KQuests::OnLevelPassed);     // in OnEnable / Awake
//   Notifier::Instance().Unsubscribe(this, &KQuests::OnLevelPassed);   // in OnDisable / OnDestroy
//   subscription_ = Notifier::Instance().Subscribe<LevelPassedMessage>([](const auto& m) {...});
//   Notifier::Instance().Notify(LevelPassedMessage{...});
//
// A bound method is one handler per (target, method): subscribing it twice delivers once, and
// unsubscribing with the same target and method removes it. A handler whose target has been
// destroyed is skipped and dropped; a handler's exception goes to the crash reporter and the
// delivery goes on.
class Notifier : public Singleton<Notifier> {
public:
    Notifier() = default;
    Notifier(const Notifier&) = delete;
    Notifier& operator=(const Notifier&) = delete;

    template <class T, WatchableTarget C>
    void Subscribe(C* target, void (C::*method)(const T&)) {
        AddBound<T>(target, method);
    }
    template <class T, WatchableTarget C>
    void Subscribe(C* target, void (C::*method)(const T&) const) {
        AddBound<T>(target, method);
    }
    template <class T, WatchableTarget C>
    void Unsubscribe(C* target, void (C::*method)(const T&)) {
        RemoveBound<T>(target, method);
    }
    template <class T, WatchableTarget C>
    void Unsubscribe(C* target, void (C::*method)(const T&) const) {
        RemoveBound<T>(target, method);
    }

    // A callable (lambda, free function). An empty callable is ignored (an inactive Subscription).
    template <class T, class F>
    requires std::invocable<F&, const T&> Subscription Subscribe(F&& handler) {
        std::function<void(const T&)> fn(std::forward<F>(handler));
        if (!fn) return Subscription();
        auto entry = std::make_shared<CallableHandler<T>>(std::move(fn));
        entry->token = nextToken_++;
        tokenTypes_.emplace(entry->token, typeid(T));
        Add(typeid(T), entry, false);
        return Subscription(entry->token);
    }

    template <class T>
    void Notify(const T& message) {
        Deliver(typeid(std::remove_cv_t<T>), &message);
    }
    // A null message is ignored.
    template <class T>
    void Notify(const T* message) {
        if (message) Notify<T>(*message);
    }

    // Handlers of T whose target is still alive.
    template <class T>
    size_t SubscriberCount() const {
        return LiveCount(typeid(T));
    }

private:
    friend class Subscription;

    struct Handler {
        virtual ~Handler() = default;
        virtual bool Alive() const = 0;
        virtual bool Same(const Handler& other) const = 0;
        virtual void Call(const void* message) = 0;
        uint64_t token = 0;    // callables only
        bool retired = false;  // a callable's Subscription has ended
    };

    // The target held weakly. `owner` identifies it even once it has expired (a new object at
    // the same address is another target); `address` tells two sub-objects of one owner apart.
    template <class C>
    struct TargetRef {
        std::weak_ptr<C> weak;
        std::weak_ptr<const void> owner;
        const C* address = nullptr;

        static TargetRef Of(C* target) {
            TargetRef ref;
            ref.address = target;
            ref.owner = target->weak_from_this();
            if (auto alive = target->weak_from_this().lock()) ref.weak = std::shared_ptr<C>(alive, target);
            return ref;
        }
        // Keeps the target alive for the length of a call; empty when it is gone or destroyed.
        std::shared_ptr<C> Pin() const {
            auto p = weak.lock();
            if constexpr (std::derived_from<C, engine::Component>)
                if (p && p->IsDestroyed()) return nullptr;
            return p;
        }
        bool SameAs(const TargetRef& o) const {
            return address == o.address && !owner.owner_before(o.owner) && !o.owner.owner_before(owner);
        }
    };

    template <class T, class C, class M>
    struct BoundHandler final : Handler {
        BoundHandler(TargetRef<C> t, M m) : target(std::move(t)), method(m) {}
        bool Alive() const override { return target.Pin() != nullptr; }
        bool Same(const Handler& other) const override {
            auto* o = dynamic_cast<const BoundHandler*>(&other);
            return o && o->method == method && target.SameAs(o->target);
        }
        void Call(const void* message) override {
            if (auto pinned = target.Pin()) (pinned.get()->*method)(*static_cast<const T*>(message));
        }
        TargetRef<C> target;
        M method;
    };

    template <class T>
    struct CallableHandler final : Handler {
        explicit CallableHandler(std::function<void(const T&)> f) : fn(std::move(f)) {}
        bool Alive() const override { return !retired; }
        bool Same(const Handler&) const override { return false; }
        void Call(const void* message) override { fn(*static_cast<const T*>(message)); }
        std::function<void(const T&)> fn;
    };

    template <class T, class C, class M>
    void AddBound(C* target, M method) {
        if (!target || !method) return;
        auto ref = TargetRef<C>::Of(target);
        if (!ref.Pin()) {
            ReportUnwatchable(typeid(C), typeid(T));
            return;
        }
        Add(typeid(T), std::make_shared<BoundHandler<T, C, M>>(std::move(ref), method), true);
    }
    template <class T, class C, class M>
    void RemoveBound(C* target, M method) {
        if (!target || !method) return;
        Remove(typeid(T), BoundHandler<T, C, M>(TargetRef<C>::Of(target), method));
    }

    void Add(std::type_index type, std::shared_ptr<Handler> handler, bool once);
    void Remove(std::type_index type, const Handler& like);
    void RemoveToken(uint64_t token);
    void Deliver(std::type_index type, const void* message);
    size_t LiveCount(std::type_index type) const;
    static void ReportUnwatchable(const std::type_info& target, const std::type_info& message);

    std::unordered_map<std::type_index, std::vector<std::shared_ptr<Handler>>> subscribersByType;
    std::unordered_map<uint64_t, std::type_index> tokenTypes_;
    uint64_t nextToken_ = 1;
};

}  // namespace CustomEventSystem
