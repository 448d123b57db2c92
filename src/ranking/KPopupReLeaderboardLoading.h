#pragma once

#include "engine/DateTime.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/Text.h"
#include "shell/popups/PopupBase.h"

// Brings the event up to date with the backend, then hands over to the leaderboard (and the
// result, when a reward waits). The leaderboard shows whether the sync worked or not: with
// the rows stored from before, followed by the network notice.
class KPopupReLeaderboardLoading : public PopupBase {
public:
    static constexpr const char* TemplateName = "PopupReLeaderboardLoading";
    static constexpr float dotAnimationInterval = 0.5f;
    static constexpr float pollSeconds = 0.1f;

    bool _syncSucceeded = false;
    engine::Handle<engine::Text> loadingText;
    // When the last sync that reached the backend ended (UTC).
    static inline engine::DateTime lastSuccessfulSync = engine::DateTime::MinValue;

    PopupType popupType() const override { return PopupType::PopupReLeaderboardLoading; }
    void OnShow(const Parameters& params) override;
    void Hide() override;
    void OnDisable() override;

    static void ResetForTests() { lastSuccessfulSync = engine::DateTime::MinValue; }
    static void RegisterTemplate();

private:
    engine::Routine Run(Parameters params);
    engine::Routine Sync();
    engine::RoutineHandle dots_;
};
