#pragma once

#include <string>

// One social-network user: the player or a friend. Only the social id is held so far.
class KFBUser {
public:
    KFBUser() = default;
    explicit KFBUser(std::string id) : fbID(std::move(id)) {}

    // "0" for the local player until a sign-in.
    std::string fbID = "0";
};
