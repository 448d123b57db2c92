#include "shop/BalancyManager.h"

#include <array>
#include <cstddef>

int32_t BalancyManager::GetSegmentation() { return SegmentOf(LargestPayment); }

int32_t BalancyManager::SegmentOf(double largestPayment) {
    if (!(largestPayment > 0)) return 0;
    constexpr std::array<double, 5> kUpTo = {2.5, 7, 16, 35, 55};
    for (std::size_t i = 0; i < kUpTo.size(); ++i)
        if (largestPayment <= kUpTo[i]) return static_cast<int32_t>(i + 1);
    return 0;
}
