/*
 * Keeps, on the animated object, the handlers that components register under a function name, and
 * calls them when a clip event of that name is dispatched. Each entry holds its owner's handle,
 * which decides at call time whether the handler runs.
 */
#include "engine/anim/AnimationEvents.h"

#include <exception>

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {

void AnimationEvents::Register(Component& owner, const std::string& function, Handler handler) {
    auto* events = owner.gameObject().GetOrAddComponent<AnimationEvents>();
    events->handlers_[function].push_back({owner.handle(), std::move(handler)});
}

void AnimationEvents::Register(Component& owner, const std::string& function, std::function<void()> handler) {
    Register(owner, function, Handler([h = std::move(handler)](const AnimationEvent&) { h(); }));
}

void AnimationEvents::Unregister(Component& owner, const std::string& function) {
    auto* events = owner.gameObject().GetComponent<AnimationEvents>();
    if (!events) return;
    auto it = events->handlers_.find(function);
    if (it == events->handlers_.end()) return;
    // Entries whose owner is gone are swept out on the way.
    std::erase_if(it->second, [&owner](const Entry& e) { return !e.owner || e.owner.get() == &owner; });
}

bool AnimationEvents::Has(const std::string& function) const {
    auto it = handlers_.find(function);
    if (it == handlers_.end()) return false;
    for (const auto& e : it->second)
        if (Component* c = e.owner.get(); c && c->isActiveAndEnabled()) return true;
    return false;
}

bool AnimationEvents::Dispatch(const AnimationEvent& event) {
    auto it = handlers_.find(event.functionName);
    if (it == handlers_.end()) return false;
    // Loops over a copy, since a handler may register or unregister and change the stored list.
    // One unregistered meanwhile still runs, while one whose owner was just disabled is skipped.
    auto entries = it->second;
    bool any = false;
    for (auto& e : entries) {
        Component* c = e.owner.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        // Set before the call, so a handler that throws still counts as found.
        any = true;
        try {
            e.handler(event);
        } catch (const std::exception& ex) {
            Log::Error("Animation event '" + event.functionName + "' on '" + gameObject().Path() + "' threw: " + ex.what());
        }
    }
    return any;
}

}  // namespace engine
