#pragma once

#include <stdexcept>
#include <string>

#include "foundation/Singleton.h"

class NotAuthenticatedException : public std::runtime_error {
public:
    NotAuthenticatedException() : std::runtime_error("Client not authenticated") {}
};

// The user id under which the maker's REST services address the player; given by the economy
// wrapper's initialisation once the player's unique id is known.
class Authorization : public Singleton<Authorization> {
public:
    // A later id replaces an earlier one.
    void Initialize(const std::string& userId) {
        userId_ = userId;
        isInitialized_ = true;
    }
    // Throws NotAuthenticatedException before Initialize.
    const std::string& GetUserId() const {
        CheckIsAuthenticated();
        return userId_;
    }
    void CheckIsAuthenticated() const {
        if (!isInitialized_) throw NotAuthenticatedException();
    }

    // Back to a fresh process (tests).
    void ResetForTests() {
        isInitialized_ = false;
        userId_.clear();
    }

private:
    bool isInitialized_ = false;
    std::string userId_;
};
