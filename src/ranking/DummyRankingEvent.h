#pragma once

#include "ranking/KReCore.h"

// The empty event that stands in when no ranking event is stored or configured.
class DummyRankingEvent : public KReCore {
public:
    // Every level shares the first slot.
    int32_t GetLevelMaskIndex(int32_t /*level*/) const override { return 0; }
};
