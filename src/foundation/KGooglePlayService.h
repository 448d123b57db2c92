#pragma once

#include <string>

// The sign-in to the platform's games service.
class KGooglePlayService {
public:
    // The sign-in has answered (successfully or not); false only while it has not.
    static inline bool authPassed = false;

    // Starts the sign-in. A success is registered with the backend the first time before
    // `authPassed` is set; a failure sets it at once.
    static void StartInitSocialService();
    // The id of the user signed in to the games service now; false with no id while nobody is.
    // Asks the platform only, no request.
    static bool TryGetUserId(std::string& userId);

    static void ResetForTests() { authPassed = false; }

private:
    static void OnSignedIn(const std::string& playerId);
};
