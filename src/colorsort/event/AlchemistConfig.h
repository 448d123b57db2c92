#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/JsonRecord.h"
#include "foundation/Reward.h"
#include "liveops/LiveOpsConfig.h"

namespace ColorSort {

// One event level: the level files it is drawn from.
struct AlchemistLevelData {
    std::vector<int32_t> Level;

    // A uniform draw from `Level` on a fresh generator (a seeded run repeats it); 0 when empty.
    int32_t GetLevel() const;

    template <class F>
    void JsonFields(F& f) {
        f.field("Level", Level);
    }
};

// The colour-sort event's configuration.
class AlchemistConfig : public LiveOpsConfig {
public:
    static constexpr const char* kLiveOpsKey = "Alchemist";

    // In play order; index 0 is the first level.
    std::vector<AlchemistLevelData> Levels;
    // Granted after the last level.
    std::vector<Reward> Rewards;
    int32_t StartTickets = 0;
    int32_t TicketGoldPrice = 0;
    int32_t VialGoldPrice = 0;
    int32_t UndoGoldPrice = 0;
    int32_t MovesGoldPrice = 0;

    std::string LiveOpsKey() const override { return kLiveOpsKey; }
    engine::Json ToJson() const override { return engine::JsonRecord::ToJson(*this); }

    template <class F>
    void JsonFields(F& f) {
        BaseFields(f);
        f.field("Levels", Levels);
        f.field("Rewards", Rewards);
        f.field("StartTickets", StartTickets);
        f.field("TicketGoldPrice", TicketGoldPrice);
        f.field("VialGoldPrice", VialGoldPrice);
        f.field("UndoGoldPrice", UndoGoldPrice);
        f.field("MovesGoldPrice", MovesGoldPrice);
    }
};

}  // namespace ColorSort
