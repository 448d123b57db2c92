#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/anim/AnimationClip.h"

namespace engine {

// The named operations of an object's components that its animations may call. A component
// registers its handlers (usually in Awake):
//
//   AnimationEvents::Register(*this, "OnEndAnimation", [this](const AnimationEvent&) { OnEndAnimation(); });
//
// An event calls every handler of that name on the animated object, in registration order;
// handlers of destroyed or disabled components are skipped.
class AnimationEvents : public Component {
public:
    using Handler = std::function<void(const AnimationEvent&)>;

    static void Register(Component& owner, const std::string& function, Handler handler);
    static void Register(Component& owner, const std::string& function, std::function<void()> handler);
    static void Unregister(Component& owner, const std::string& function);

    // Calls the handlers; false when none took the event.
    bool Dispatch(const AnimationEvent& event);
    bool Has(const std::string& function) const;

private:
    struct Entry {
        Handle<Component> owner;
        Handler handler;
    };
    std::map<std::string, std::vector<Entry>> handlers_;
};

}  // namespace engine
