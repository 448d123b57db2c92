#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ScriptedReply.h"

namespace platform {

enum class AppleCredentialState { Revoked, Authorized, NotFound, Transferred };

struct AppleCredential {
    std::string userId;
};

// What a login asks the user to share.
struct AppleLoginOptions {
    bool email = true;
    bool fullName = true;
};

// The platform's sign-in-with-Apple service. Every call answers through exactly one of its two
// callbacks, on the main thread; an error carries a reason for the log.
class IAppleSignIn {
public:
    using OnCredential = std::function<void(const AppleCredential&)>;
    using OnState = std::function<void(AppleCredentialState)>;
    using OnError = std::function<void(const std::string&)>;

    virtual ~IAppleSignIn() = default;
    // Whether this platform has the service at all.
    virtual bool IsSupported() const = 0;
    virtual void LoginWithAppleId(const AppleLoginOptions& options, OnCredential onSuccess, OnError onError) = 0;
    virtual void GetCredentialState(const std::string& userId, OnState onSuccess, OnError onError) = 0;
    virtual void QuickLogin(OnCredential onSuccess, OnError onError) = 0;
    // Called when the user withdraws the app's access; replaces the callback set before.
    virtual void SetCredentialsRevokedCallback(std::function<void(const std::string&)> onRevoked) = 0;
};

// The desktop has no Apple service: every call fails at once and nothing is ever revoked.
class DesktopAppleSignIn : public IAppleSignIn {
public:
    static constexpr const char* kUnavailable = "sign-in with Apple is not available on this platform";
    bool IsSupported() const override { return false; }
    void LoginWithAppleId(const AppleLoginOptions&, OnCredential, OnError onError) override {
        if (onError) onError(kUnavailable);
    }
    void GetCredentialState(const std::string&, OnState, OnError onError) override {
        if (onError) onError(kUnavailable);
    }
    void QuickLogin(OnCredential, OnError onError) override {
        if (onError) onError(kUnavailable);
    }
    void SetCredentialsRevokedCallback(std::function<void(const std::string&)>) override {}
};

// A scriptable service for tests: each kind of call answers as its FakeAnswer says (Never keeps
// it pending until Answer...), and every call is recorded in `calls`.
class FakeAppleSignIn : public IAppleSignIn {
public:
    FakeAnswer loginAnswer = FakeAnswer::AtOnce;
    FakeAnswer stateAnswer = FakeAnswer::AtOnce;
    FakeAnswer quickAnswer = FakeAnswer::AtOnce;
    float lateSeconds = 1.0f;
    // What a successful login or quick login hands back, and the state a check reports.
    std::string userId = "apple.user.1";
    AppleCredentialState state = AppleCredentialState::Authorized;
    // "login email name", "state <id>", "quick", "revoked-callback".
    std::vector<std::string> calls;
    std::vector<AppleLoginOptions> loginOptions;

    bool IsSupported() const override { return true; }
    void LoginWithAppleId(const AppleLoginOptions& options, OnCredential onSuccess, OnError onError) override;
    void GetCredentialState(const std::string& userId, OnState onSuccess, OnError onError) override;
    void QuickLogin(OnCredential onSuccess, OnError onError) override;
    void SetCredentialsRevokedCallback(std::function<void(const std::string&)> onRevoked) override;

    // End the pending call of that kind now; false when none is pending.
    bool AnswerLogin(bool success);
    bool AnswerState(bool success);
    bool AnswerQuick(bool success);
    // The user withdraws the app's access; false when no callback is set.
    bool Revoke(const std::string& reason = "revoked");

private:
    // One call waiting for its answer: success or failure.
    using Pending = std::shared_ptr<std::function<void(bool)>>;
    void Run(FakeAnswer answer, Pending& slot, std::function<void(bool)> finish);
    static bool Finish(Pending& slot, bool success);

    Pending login_, state_, quick_;
    std::function<void(const std::string&)> revoked_;
};

IAppleSignIn& AppleSignIn();
void InstallAppleSignIn(std::unique_ptr<IAppleSignIn> service);

}  // namespace platform
