#pragma once

#include <cstdint>

// The backend's answer to a life sent: the reward kinds of the cycle of helps it completes and
// of the next one. The keys are capitalised, unlike the other tribe records.
struct TribeReward {
    int32_t OldReward = 0;
    int32_t NewReward = 0;

    template <class F>
    void JsonFields(F& f) {
        f.field("OldReward", OldReward);
        f.field("NewReward", NewReward);
    }
};
