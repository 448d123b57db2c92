/*
 * Polls the network once a second in a routine and posts a message when the state changes. The
 * last posted state and the routine's handle live in one static PollState, so there is one poll
 * per process.
 */
#include "foundation/InternetConnectivity.h"

#include "foundation/CoroutineRunner.h"
#include "foundation/Notifier.h"
#include "foundation/PlatformInfo.h"
#include "platform/ConnectivityProbe.h"
#include "shell/messages/InternetConnectivityChangedMessage.h"

namespace {

struct PollState {
    std::optional<bool> previousState;
    engine::RoutineHandle poll;
};

PollState& State() {
    static PollState state;
    return state;
}

}  // namespace

bool InternetConnectivity::Check() {
    if (PlatformInfo::IsWebGLPlatform()) return true;
    return platform::ConnectivityProbe().reachability() != platform::Reachability::NotReachable;
}

void InternetConnectivity::Init() {
    if (State().poll.IsRunning()) return;
    auto* runner = Util::CoroutineRunner::Instance();
    if (!runner) return;  // the application is quitting
    State().poll = runner->StartCoroutine(Poll());
}

std::optional<bool> InternetConnectivity::previousState() {
    return State().previousState;
}

void InternetConnectivity::ResetForTests() {
    // Stopped first, since the assignment below replaces the handle needed to stop it.
    State().poll.Stop();
    State() = PollState{};
}

engine::Routine InternetConnectivity::Poll() {
    for (;;) {
        co_await engine::WaitForSecondsRealtime(1.0f);
        bool newState = Check();
        auto& previous = State().previousState;
        // Readings of true, true, false post on the first and the third.
        if (!previous || *previous != newState) {
            CustomEventSystem::Notifier::Instance().Notify(
                CustomEventSystem::InternetConnectivityChangedMessage(newState));
            // Stored after Notify, so a listener that asks previousState during the message still
            // gets the old state.
            previous = newState;
        }
    }
}
