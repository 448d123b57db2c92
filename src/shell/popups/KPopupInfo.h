#pragma once

#include <cstdint>

// The generic information popup. For now only its kinds, which callers pass as a parameter.
class KPopupInfo {
public:
    enum class InfoType : int32_t {
        INFO = 0,
        PURCHASE = 1,
        GOOD = 2,
        BAD = 3,
        PURCHASE_CANCELED = 4,
        ARE_YOU_SURE = 5,
        NETWORK = 6,
    };
};
