#pragma once

#include <cstdint>
#include <string>

enum class UniqueIdStatus : int32_t { Failure = 0, Success = 1 };

// The outcome of fetching a player id from the backend.
class UniqueIdResponse {
public:
    UniqueIdResponse() = default;
    UniqueIdResponse(UniqueIdStatus status, std::string uniqueId)
        : status_(status), uniqueId_(std::move(uniqueId)) {}
    static UniqueIdResponse Failed() { return UniqueIdResponse(UniqueIdStatus::Failure, ""); }

    UniqueIdStatus status() const { return status_; }
    // Empty text on failure.
    const std::string& uniqueId() const { return uniqueId_; }
    bool IsSuccess() const { return status_ == UniqueIdStatus::Success; }

private:
    UniqueIdStatus status_ = UniqueIdStatus::Failure;
    std::string uniqueId_;
};
