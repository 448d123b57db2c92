#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/ScrollRect.h"
#include "ranking/RankingLeaderboardPlayer.h"

// The ranking leaderboard as a pool of rows: rows are hidden and taken again rather than made
// anew, and the player's row is kept between two pinned copies at the list's edges, each shown
// (with its mask) once the row scrolls past it.
class RankingLeaderboard : public engine::Component {
public:
    static constexpr const char* TemplateName = "RankingLeaderboard";
    static constexpr float RowHeight = RankingLeaderboardPlayer::RowHeight;

    engine::Handle<engine::GameObject> rowRoot;
    std::string rowTemplate = RankingLeaderboardPlayer::TemplateName;
    engine::Handle<engine::ScrollRect> scroll;
    engine::Handle<engine::GameObject> topMask;
    engine::Handle<engine::GameObject> bottomMask;
    engine::Handle<RankingLeaderboardPlayer> topPlayer;
    engine::Handle<RankingLeaderboardPlayer> bottomPlayer;
    engine::Handle<RankingLeaderboardPlayer> currentPlayer;
    bool moving = false;
    // Rows the template puts in the pool up front.
    int32_t numberOfRows = 20;

    // Hides the pooled rows and both masks; the loading popup covers the list from the next frame.
    void InitLeaderboard();
    // Fills the list from the current event's leaderboard and brings the player's row to the
    // middle; the loading popup goes two frames later, once the list has settled.
    void CenterOnPlayer();
    // The scroll listener.
    void OnScroll();

    // The rows in the pool, shown or not.
    std::vector<RankingLeaderboardPlayer*> PooledRows() const;
    // How far the content moves up to put row `index` midway between the pinned copies, kept
    // so that neither the first nor the last row passes its edge.
    static float CenteredOffset(int32_t index, int32_t rowCount, float viewportHeight);

    // The list (scroll view, pinned copies and masks) under `parent`; its pool is filled.
    static RankingLeaderboard* Build(engine::GameObject& parent, engine::Vector2 size, engine::Vector2 position);
    static void RegisterTemplate();

    void OnDestroy() override;

private:
    RankingLeaderboardPlayer* TakeRow();
    float ViewportHeight() const;
    engine::Routine OpenLoading();
    engine::Routine Settle();
    void CloseLoading();
    engine::RoutineHandle loading_;
    engine::RoutineHandle settle_;
    bool loadingOpened_ = false;
};
