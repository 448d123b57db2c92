#pragma once

#include <string>

#include "backend/economy/NotAuthenticatedException.h"
#include "foundation/Singleton.h"

// The user id under which the maker's REST services address the player; given by the economy
// wrapper's initialisation once the player's unique id is known. There is no sign-out: a later
// id replaces the earlier one.
class Authorization : public Singleton<Authorization> {
public:
    // The id is kept as given, an empty one too.
    void Initialize(const std::string& userId);
    // Throws NotAuthenticatedException before Initialize.
    const std::string& GetUserId() const;
    void CheckIsAuthenticated() const;

    // Back to a fresh process (tests).
    void ResetForTests();

private:
    bool isInitialized = false;
    std::string userId;
};
