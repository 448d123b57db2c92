#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/DateTime.h"
#include "foundation/Reward.h"

// Why the treasure chests' popup opens, its one parameter.
enum class TCOpenedFrom : int32_t { firstTime = 0, afterFinishedTC = 1, afterFailed = 2, inMap = 3 };

// The treasure chests' window and state. `time` is the running time in minutes: negative until
// the event starts (its absolute value is the duration), positive while it runs, -100 after a
// reset.
class TCWorkingData {
public:
    int32_t version = 0;
    engine::DateTime beginning;
    engine::DateTime end;
    float time = 0;
    bool isUserJourney = false;

    template <class F>
    void JsonFields(F& f) {
        f.field("version", version);
        f.field("beginning", beginning);
        f.field("end", end);
        f.field("time", time);
        f.field("isUserJourney", isUserJourney);
    }
};

// One chest of the row. Before the start: the levels to pass after the previous chest; once
// started: the scored-level count at which it opens; negative once claimed.
class TCReward {
public:
    int32_t levelsPassRequired = 0;
    std::vector<Reward> rewardItems;

    template <class F>
    void JsonFields(F& f) {
        f.field("levelsPassRequired", levelsPassRequired);
        f.field("rewardItems", rewardItems);
    }
};

// The treasure chest event's record: three chests in a row, wood first, gold last.
class TCData {
public:
    std::optional<TCWorkingData> workingData;
    std::vector<TCReward> chests;

    template <class F>
    void JsonFields(F& f) {
        f.field("workingData", workingData);
        f.field("chests", chests);
    }
};
