/*
 * Keeps the user id behind a flag: GetUserId throws until Initialize has run, and the flag
 * decides, not the id's text.
 */
#include "backend/economy/Authorization.h"

void Authorization::Initialize(const std::string& id) {
    userId = id;
    isInitialized = true;
}

const std::string& Authorization::GetUserId() const {
    CheckIsAuthenticated();
    return userId;
}

void Authorization::CheckIsAuthenticated() const {
    if (!isInitialized) throw NotAuthenticatedException();
}

void Authorization::ResetForTests() {
    isInitialized = false;
    userId.clear();
}
