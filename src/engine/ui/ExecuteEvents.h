#pragma once

#include <functional>

#include "engine/GameObject.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {

// Finds and calls event handlers on objects.
class ExecuteEvents {
public:
    template <class H>
    static bool CanHandle(const GameObject& o) {
        if (!o.activeInHierarchy()) return false;
        for (auto& c : o.components())
            if (Accepts<H>(c.get())) return true;
        return false;
    }

    // Calls `fn` on every active handler of `target`; true when there was one.
    template <class H>
    static bool Execute(GameObject* target, const std::function<void(H&)>& fn) {
        if (!target || !target->activeInHierarchy()) return false;
        auto comps = target->components();
        bool any = false;
        for (auto& c : comps)
            if (Accepts<H>(c.get())) {
                fn(*dynamic_cast<H*>(c.get()));
                any = true;
            }
        return any;
    }

    // The nearest object from `start` upwards that handles H.
    template <class H>
    static GameObject* GetEventHandler(GameObject* start) {
        for (GameObject* o = start; o; o = o->parent())
            if (CanHandle<H>(*o)) return o;
        return nullptr;
    }

    // Sends the event to the nearest handler upwards; returns the object that took it.
    template <class H>
    static GameObject* ExecuteHierarchy(GameObject* start, const std::function<void(H&)>& fn) {
        GameObject* target = GetEventHandler<H>(start);
        if (target) Execute<H>(target, fn);
        return target;
    }

private:
    template <class H>
    static bool Accepts(Component* c) {
        if (!c || c->IsDestroyRequested() || !c->isActiveAndEnabled()) return false;
        if (!dynamic_cast<H*>(c)) return false;
        auto* filter = dynamic_cast<IEventFilter*>(c);
        return !filter || filter->AcceptsEvent(H::kEvent);
    }
};

}  // namespace engine
