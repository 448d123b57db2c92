#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "foundation/Reward.h"

// The in-game survey's configuration, as the backend sends it and the device stores it.
struct SurveyConfigData {
    // 0 or less: no survey. A new version restarts the survey for the player.
    int32_t Version = 0;
    std::optional<std::vector<std::string>> AllowedLangs;
    engine::DateTime StartDate = engine::DateTime::MinValue;
    engine::DateTime EndDate = engine::DateTime::MinValue;
    int32_t MinLevel = 0;
    int32_t MinDaysPlayed = 0;
    std::string UrlGroupA;
    std::string UrlGroupB;
    std::vector<Reward> Rewards;
    int32_t SurveyDaysLength = 0;

    template <class F>
    void JsonFields(F& f) {
        f.field("Version", Version);
        f.field("AllowedLangs", AllowedLangs);
        f.field("StartDate", StartDate);
        f.field("EndDate", EndDate);
        f.field("MinLevel", MinLevel);
        f.field("MinDaysPlayed", MinDaysPlayed);
        f.field("UrlGroupA", UrlGroupA);
        f.field("UrlGroupB", UrlGroupB);
        f.field("Rewards", Rewards);
        f.field("SurveyDaysLength", SurveyDaysLength);
    }

    // Takes a delivered configuration whose version differs from the stored one.
    void Init(const std::string& data);
};

// The in-game survey. So far its status on the backend, its configuration and the player's
// progress; the button, popup and reward join it with the survey.
class SurveyManager {
public:
    // The backend's status answer uses the same numbers.
    enum class SurveyRemoteStatus : int32_t {
        Failed = 0,
        Fetching = 1,
        NotDone = 2,
        Done = 3,
        RewardReadyToCollect = 4,
        RewardCollected = 5,
    };

    // The player's progress through one version of the survey.
    struct SurveyData {
        int32_t Version = 0;
        engine::DateTime LocalStartDate = engine::DateTime::MinValue;
        SurveyRemoteStatus RewardStatus = SurveyRemoteStatus::Failed;

        template <class F>
        void JsonFields(F& f) {
            f.field("Version", Version);
            f.field("LocalStartDate", LocalStartDate);
            f.field("RewardStatus", RewardStatus);
        }
        void Save() const;
    };

    static constexpr const char* remoteKey = "surveyConfigData";
    static constexpr const char* localConfKey = "surveyConf";
    static constexpr const char* localPrefsKey = "surveyPrefs";

    // Kept once loaded, else read from the store, else empty.
    static SurveyConfigData& Config();
    static SurveyData& LocalData();
    // A new configuration version starts the player's survey afresh.
    static void CheckResetSurvey();
    static void ResetForTests();

private:
    static inline std::optional<SurveyConfigData> config_;
    static inline std::optional<SurveyData> localData_;
};
