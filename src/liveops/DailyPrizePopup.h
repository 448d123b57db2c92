#pragma once

#include <cstdint>

#include "liveops/KDailyPrizeData.h"

// The daily prize popup. For now the one parameter it is opened with; its view joins it with
// the daily prize's screens.
class DailyPrizePopup {
public:
    struct PopupData {
        int32_t today = 0;  // 1 to 5
        KDailyPrizeData::Table table;
    };
};
