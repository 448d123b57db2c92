#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/Task.h"
#include "platform/ScriptedReply.h"

namespace platform {

// The platform's games service (sign-in to the phone's game centre). SignIn ends with the
// player's games-service id, or faulted when the sign-in failed.
class IGamesSignIn {
public:
    virtual ~IGamesSignIn() = default;
    virtual engine::Task<std::string> SignIn() = 0;
    // The games-service id of the user signed in now; none while nobody is.
    virtual std::optional<std::string> SignedInUserId() const { return std::nullopt; }
};

// The desktop has no games service: the sign-in fails at once, so nothing waits for it.
class DesktopGamesSignIn : public IGamesSignIn {
public:
    engine::Task<std::string> SignIn() override {
        return engine::Task<std::string>::FromError("no games service on the desktop");
    }
};

// Scripted for tests; a success answers `playerId`.
class FakeGamesSignIn : public IGamesSignIn {
public:
    ScriptedReply<std::string> reply;
    std::optional<std::string> signedInUser;

    engine::Task<std::string> SignIn() override { return reply.Start(); }
    std::optional<std::string> SignedInUserId() const override { return signedInUser; }
};

IGamesSignIn& GamesSignIn();
void InstallGamesSignIn(std::unique_ptr<IGamesSignIn> service);

}  // namespace platform
