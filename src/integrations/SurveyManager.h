#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "foundation/ISelfInstantiatingMonoSingleton.h"
#include "foundation/PersistentMonoSingleton.h"
#include "foundation/Reward.h"

class SurveyButton;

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

// The in-game survey: its configuration and the player's progress, the status on the backend,
// the map's button, the popup that opens the form, and the reward granted on the map.
class SurveyManager : public PersistentMonoSingleton<SurveyManager>, public ISelfInstantiatingMonoSingleton {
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

    enum class SurveyButtonStatus : int32_t { Hide = 0, Disable = 1, Show = 2 };

    // Kept once loaded, else read from the store, else empty.
    static SurveyConfigData& Config();
    static SurveyData& LocalData();
    // A new configuration version starts the player's survey afresh.
    static void CheckResetSurvey();
    static void ResetForTests();

    // The player opened the form in this run.
    static inline bool clickedToGoForm = false;
    SurveyRemoteStatus remoteStatus = SurveyRemoteStatus::Failed;
    engine::Handle<SurveyButton> surveyButton;
    bool debugMod = false;

    void Start() override;
    void OnApplicationFocus(bool focused) override;

    static bool IsConfigValidNow();
    static bool IsLocalValidNow();
    // The survey's end for this player: its own window or the survey's end, the earlier.
    static engine::DateTime GetEndDateTime();

    void SetSurveyButton(SurveyButton* button);
    void OnSceneMap();
    engine::Routine InitSurvey();
    engine::Routine GetStatusForRunningSurvey();
    void MarkRewardReadyToTake();
    bool CheckCanGiveReward() const;
    void GiveReward();
    SurveyButtonStatus PickButtonStatus() const;
    void UpdateButton();
    void ShowSurveyPopup();
    void TakeSurvey();

private:
    void DebugLine(const std::string& line) const;

    static inline std::optional<SurveyConfigData> config_;
    static inline std::optional<SurveyData> localData_;
};
