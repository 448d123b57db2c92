#pragma once

#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "shell/popups/PopupBase.h"

class RuneRaceLeaderboardTutorial;

// The rune race's how-to-play. Opened from the leaderboard's info button it closes alone; in the
// first qualification's chain the leaderboard follows it.
class PopupRuneRaceTutorial : public PopupBase {
public:
    static constexpr const char* TemplateName = "PopupRuneRaceTutorial";

    engine::Handle<engine::Button> okButton;
    engine::Handle<RuneRaceLeaderboardTutorial> tutorial;
    bool _openedFromLeaderboard = true;

    PopupType popupType() const override { return PopupType::PopupRuneRaceTutorial; }
    // Parameter 0, optional: whether the leaderboard opened it.
    void OnShow(const Parameters& params) override;
    void Open() override;
    void Close() override;

    static void RegisterTemplate();
};
