#pragma once

#include <cstdint>

// The remote live-ops service's view of the player. So far the payer segment of its payment
// profile, which the purchase reports carry.
class BalancyManager {
public:
    // The largest payment of the service's payment profile, in US dollars; 0 while none came.
    static inline double LargestPayment = 0;

    // 0 for no payment, then 1 to 5 by the largest payment (up to 2.5, 7, 16, 35, 55); above 55
    // the profile counts as unknown (0).
    static int32_t GetSegmentation();
    static int32_t SegmentOf(double largestPayment);
};
