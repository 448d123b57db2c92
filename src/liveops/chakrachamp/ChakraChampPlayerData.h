#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/JsonRecord.h"
#include "liveops/LiveOpsPlayerData.h"

// The player's progress in the chakra race.
class ChakraChampPlayerData : public LiveOpsPlayerData {
public:
    // Full chakras counted in this event.
    int32_t Score() const { return score_; }
    // Also mirrored under the player's "ChakraChampScore" key.
    void SetScore(int32_t score);

    bool SawResults = false;
    bool SawEvent = false;
    // One flag per threshold, set once its reward was paid; none before the first grant.
    std::optional<std::vector<bool>> ClaimedBenchmarkRewards;

    std::string LiveOpsKey() const override;
    engine::Json ToJson() const override { return engine::JsonRecord::ToJson(*this); }

    static std::string ScoreKey();

    template <class F>
    void JsonFields(F& f) {
        BaseFields(f);
        f.field("Score", score_);
        f.field("SawResults", SawResults);
        f.field("SawEvent", SawEvent);
        f.field("ClaimedBenchmarkRewards", ClaimedBenchmarkRewards);
    }

private:
    int32_t score_ = 0;
};
