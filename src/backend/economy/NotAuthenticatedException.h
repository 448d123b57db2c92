#pragma once

#include <stdexcept>

// Raised when a REST client of the maker's services is used before the player's id is known.
class NotAuthenticatedException : public std::runtime_error {
public:
    NotAuthenticatedException() : std::runtime_error("Client not authenticated") {}
};
