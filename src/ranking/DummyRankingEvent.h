#pragma once

#include "ranking/KReCore.h"

// The empty event that stands in when no ranking event is stored or configured: it stays
// Unavailable through the core's rules and never shows anything.
class DummyRankingEvent : public KReCore {
public:
    bool IsConsolationPriceOn() const override { return true; }
    // Every level shares the first slot.
    int32_t GetLevelMaskIndex(int32_t /*level*/) const override { return 0; }
    void HandleScore(int32_t, int32_t, int32_t, bool) override {}
    void SetupPin(KRePin&, bool, int32_t) override {}
    PopupType InfoPopup() const override { return PopupType::None; }
    PopupType LeaderBoardPopup() const override { return PopupType::None; }
    bool HasLeagues() const override { return true; }
};
