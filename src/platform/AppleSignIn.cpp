/*
 * Gives access to the installed sign-in service and implements the scripted fake for tests. In the
 * fake, a request is recorded, then Run stores its ending in the slot for that kind of call and
 * answers at once, later through a coroutine, or not until a test asks. Finish and the late answer
 * both end a call through that slot, so it is answered once at most.
 */
#include "platform/AppleSignIn.h"

#include "engine/Routine.h"
#include "platform/ServiceSlot.h"

namespace platform {

namespace {

std::unique_ptr<IAppleSignIn> MakeDesktop() {
    return std::make_unique<DesktopAppleSignIn>();
}
using AppleSlot = ServiceSlot<IAppleSignIn, &MakeDesktop>;

// The weak pointer is taken by value, so it lives in the coroutine through the wait without
// keeping the call alive. If the call was answered or the fake destroyed meanwhile, lock() gives
// null and nothing happens.
engine::Routine AnswerLater(std::weak_ptr<std::function<void(bool)>> pending, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    if (auto finish = pending.lock()) (*finish)(true);
}

}  // namespace

IAppleSignIn& AppleSignIn() { return AppleSlot::Get(); }
void InstallAppleSignIn(std::unique_ptr<IAppleSignIn> service) { AppleSlot::Install(std::move(service)); }

bool FakeAppleSignIn::Finish(Pending& slot, bool success) {
    if (!slot) return false;
    // Taken out first: the callback may start the next call of the same kind.
    Pending pending = std::move(slot);
    (*pending)(success);
    return true;
}

void FakeAppleSignIn::Run(FakeAnswer answer, Pending& slot, std::function<void(bool)> finish) {
    slot = std::make_shared<std::function<void(bool)>>();
    // The late answer ends the call through the slot, so an answer given by hand meanwhile wins.
    Pending* where = &slot;
    // A raw address, because a shared pointer captured by the function it owns would never be
    // freed.
    const auto* mine = slot.get();
    *slot = [where, mine, finish = std::move(finish)](bool success) {
        // Clears the slot only if it still holds this call; after Finish it is empty or holds a
        // newer one.
        if (where->get() == mine) where->reset();
        finish(success);
    };
    switch (answer) {
        case FakeAnswer::AtOnce: Finish(slot, true); break;
        case FakeAnswer::Fails: Finish(slot, false); break;
        case FakeAnswer::Late: engine::Routines::Start(AnswerLater(slot, lateSeconds)); break;
        case FakeAnswer::Never: break;
    }
}

void FakeAppleSignIn::LoginWithAppleId(const AppleLoginOptions& options, OnCredential onSuccess, OnError onError) {
    // Both options give "login email name", neither gives "login".
    calls.push_back(std::string("login") + (options.email ? " email" : "") + (options.fullName ? " name" : ""));
    loginOptions.push_back(options);
    Run(loginAnswer, login_, [this, onSuccess, onError](bool success) {
        if (success) {
            // userId is read when the answer comes, so a test may change it while the call is
            // pending.
            if (onSuccess) onSuccess({userId});
        } else if (onError) {
            onError("the login failed (scripted)");
        }
    });
}

void FakeAppleSignIn::GetCredentialState(const std::string& id, OnState onSuccess, OnError onError) {
    calls.push_back("state " + id);
    Run(stateAnswer, state_, [this, onSuccess, onError](bool success) {
        if (success) {
            if (onSuccess) onSuccess(state);
        } else if (onError) {
            onError("the credential check failed (scripted)");
        }
    });
}

void FakeAppleSignIn::QuickLogin(OnCredential onSuccess, OnError onError) {
    calls.push_back("quick");
    Run(quickAnswer, quick_, [this, onSuccess, onError](bool success) {
        if (success) {
            if (onSuccess) onSuccess({userId});
        } else if (onError) {
            onError("the quick login failed (scripted)");
        }
    });
}

void FakeAppleSignIn::SetCredentialsRevokedCallback(std::function<void(const std::string&)> onRevoked) {
    calls.push_back("revoked-callback");
    revoked_ = std::move(onRevoked);
}

bool FakeAppleSignIn::AnswerLogin(bool success) { return Finish(login_, success); }
bool FakeAppleSignIn::AnswerState(bool success) { return Finish(state_, success); }
bool FakeAppleSignIn::AnswerQuick(bool success) { return Finish(quick_, success); }

bool FakeAppleSignIn::Revoke(const std::string& reason) {
    if (!revoked_) return false;
    // Runs a copy, so the callback may replace revoked_ without destroying the function being run.
    auto callback = revoked_;
    callback(reason);
    return true;
}

}  // namespace platform
