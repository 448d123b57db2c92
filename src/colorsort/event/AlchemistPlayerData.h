#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/JsonRecord.h"
#include "liveops/LiveOpsPlayerData.h"

namespace ColorSort {

// One won level of the event.
struct AlchemistPlayerLevelData {
    int32_t StarsColelcted = 0;
    // The event scene has filled this level's bottle.
    bool AnimFinished = false;

    bool Isfinished() const { return StarsColelcted > 0; }

    template <class F>
    void JsonFields(F& f) {
        f.field("StarsColelcted", StarsColelcted);
        f.field("AnimFinished", AnimFinished);
        f.writeOnly("Isfinished", Isfinished());
    }
};

// What one attempt at a level used; never stored.
struct AlchemistLevelStats {
    int32_t ExtraMovesGold = 0;
    int32_t ExtraMovesAds = 0;
    int32_t ExtraVialsGold = 0;
    int32_t ExtraVialsAds = 0;
    engine::DateTime Start = engine::DateTime::Now();

    int32_t GoldSpent() const { return ExtraVialsGold + ExtraMovesGold; }
};

// The player's progress in the colour-sort event.
class AlchemistPlayerData : public LiveOpsPlayerData {
public:
    static constexpr const char* kCurrency = "alchemist_tickets";

    AlchemistPlayerData() = default;
    AlchemistPlayerData(std::vector<AlchemistPlayerLevelData> levels, int32_t tickets, int64_t saveTime,
                        bool sceneLoaded)
        : LiveOpsPlayerData(saveTime), Levels(std::move(levels)), RemainingTickets(tickets), SceneLoaded(sceneLoaded) {}

    // One record per won level, in level order: its length is the next level's index.
    std::vector<AlchemistPlayerLevelData> Levels;
    int32_t RemainingTickets = 0;
    // The player has entered the event scene at least once.
    bool SceneLoaded = false;
    bool SawFailScreen = false;

    std::string LiveOpsKey() const override { return "Alchemist"; }
    engine::Json ToJson() const override { return engine::JsonRecord::ToJson(*this); }

    // Reports the change (as the difference) to the pipeline, then stores and saves the count.
    void SetTicketNumber(int32_t amount, const std::string& reason);

    template <class F>
    void JsonFields(F& f) {
        BaseFields(f);
        f.field("Levels", Levels);
        f.field("RemainingTickets", RemainingTickets);
        f.field("SceneLoaded", SceneLoaded);
        f.field("SawFailScreen", SawFailScreen);
    }
};

}  // namespace ColorSort
