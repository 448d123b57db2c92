/*
 * Signs the player in to the platform's games service and raises a shared flag once the outcome is
 * settled. A failed sign-in raises it directly; a successful one passes through the backend
 * registration first, unless that is already recorded or there is no backend service.
 */
#include "foundation/KGooglePlayService.h"

#include "backend/api/KDBWebService.h"
#include "engine/Routine.h"
#include "platform/GamesSignIn.h"
#include "player/KPlayerPrefs.h"
#include "shell/KDebug.h"

void KGooglePlayService::StartInitSocialService() {
    engine::Task<std::string> signIn = platform::GamesSignIn().SignIn();
    auto answered = [](const engine::Task<std::string>& task) {
        if (task.IsSuccessful()) {
            OnSignedIn(task.Result());
        } else {
            authPassed = true;
        }
    };
    // A sign-in that answers at once lets the record load go on without a poll.
    if (signIn.IsDone()) {
        answered(signIn);
    } else {
        signIn.ContinueWith(answered);
    }
}

bool KGooglePlayService::TryGetUserId(std::string& userId) {
    std::optional<std::string> id = platform::GamesSignIn().SignedInUserId();
    if (!id) {
        userId.clear();
        return false;
    }
    userId = *id;
    return true;
}

void KGooglePlayService::OnSignedIn(const std::string& playerId) {
    KDebug::LogError("----> " + playerId);
    KDBWebService* service = KDBWebService::Instance();
    // Nothing is sent in these cases, so no callback would come to raise the flag.
    if (KPlayerPrefs::GPGSGet() || !service) {
        authPassed = true;
        return;
    }
    service->AddGPGS([] { authPassed = true; });
}
