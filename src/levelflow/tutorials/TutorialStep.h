#pragma once

#include <functional>

#include "engine/Routine.h"
#include "foundation/Extensions.h"
#include "foundation/Notifier.h"

// How a tutorial routine talks to the player: show a step in the tutorial popup, then wait for
// the bus message that ends it.
namespace TutorialStep {

// On top of the popup stack at once, hiding an open popup of another type.
void Show(Extensions::Parameters parameters);
// Over the open popup, which stays visible below (the level start popup's introductions).
void ShowOver(Extensions::Parameters parameters);

}  // namespace TutorialStep

// One awaited message. Subscribe before the wait; the next step calls Clear first, so the
// tutorial object is clean for its next run. Destroying the wait drops its subscription.
template <class Message>
class TutorialWait {
public:
    // `also` runs inside the message's post, right after the flag is set.
    void Subscribe(std::function<void()> also = {}) {
        arrived_ = false;  // a run stopped mid-wait may have left it set
        subscription_ = CustomEventSystem::Notifier::Instance().Subscribe<Message>(
            [this, also = std::move(also)](const Message&) {
                arrived_ = true;
                if (also) also();
            });
    }
    bool Arrived() const { return arrived_; }
    bool Subscribed() const { return subscription_.active(); }
    void Clear() {
        subscription_.Reset();
        arrived_ = false;
    }
    // co_await wait.Until(): resumes on the first frame after the message arrived.
    engine::detail::SimpleAwaiter Until() const {
        return engine::WaitUntil([this] { return arrived_; });
    }

private:
    CustomEventSystem::Subscription subscription_;
    bool arrived_ = false;
};
