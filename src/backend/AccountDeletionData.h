#pragma once

#include <cstdint>

// One deletion request as the game keeps it: made once, and stored on the device as it is made,
// so every state the manager adopts is also the stored one.
class AccountDeletionData {
public:
    // Stores both values under the player's prefix.
    AccountDeletionData(int64_t timeRequested, bool dataDeletionRequested);

    bool DataDeletionRequested() const { return dataDeletionRequested_; }
    // Ticks of the local clock; 0 without a request.
    int64_t TimeRequested() const { return timeRequested_; }

private:
    int64_t timeRequested_ = 0;
    bool dataDeletionRequested_ = false;
};
