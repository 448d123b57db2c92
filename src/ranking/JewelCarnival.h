#pragma once

#include <functional>

#include "ranking/KReCore.h"

// The ranking event whose levels carry ornaments: the ornaments collected are its score, first
// towards the qualification threshold, then on the leaderboard.
class JewelCarnival : public KReCore {
public:
    // New levels of the window get their offset from StartLevel, replays of earlier levels that
    // offset plus this.
    static constexpr int32_t replaySlotOffset = 120;

    // Draws a whole number in [0, 10) for a level's ornaments; the engine's global generator
    // unless a test installs another.
    static std::function<int32_t()>& OrnamentDraw();

    bool IsConsolationPriceOn() const override { return false; }
    PopupType InfoPopup() const override { return PopupType::PopupReHowTo; }
    PopupType LeaderBoardPopup() const override { return PopupType::PopupRuneRaceLeaderboard; }
    bool HasLeagues() const override { return true; }
    int32_t GetOrnamentCountForLevel(int32_t level) override;
    void StartEvent() override;
    void SetupPin(KRePin& pin, bool beaten, int32_t level) override;
    int32_t GetLevelMaskIndex(int32_t level) const override;
    void HandleScore(int32_t levelIndex, int32_t score, int32_t level, bool wasLevelPassed) override;
    bool RecordProgress(int32_t level, int32_t score) override;
};
