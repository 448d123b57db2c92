#pragma once

#include <cstdint>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "ranking/KLeaderboardPLayerItemJC.h"
#include "ranking/KReLeaderboardEntry.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupBase.h"

class RankingLeaderboard;

// The event's 50 rows. The player's own row stays in sight while the list scrolls, and when
// the player's place changed since the last look it travels from the old place to the new one.
class KPopupReLeaderboard : public PopupBase {
public:
    static constexpr const char* TemplateName = "PopupReLeaderboard";
    static constexpr float RowHeight = KLeaderboardPLayerItemJC::RowHeight;

    // How the player's row gets from the old place to the new one.
    struct Motion {
        bool rowsMove = false;
        bool scrolls = false;
        float scrollFrom = 1;
        float scrollTo = 1;
        float duration = 1;
    };

    PopupType type = PopupType::PopupReLeaderboard;
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::Text> leagueName;
    engine::Handle<engine::ScrollRect> scroll;
    engine::Handle<engine::Image> leagueFlag;
    engine::Handle<engine::Text> timeText;
    std::vector<engine::Handle<engine::GameObject>> afterResultsHidden;
    engine::Handle<RankingLeaderboard> rankingLeaderboard;

    // Working state.
    std::vector<KReLeaderboardEntry> list;
    int32_t positionChange = 0;
    std::vector<engine::Handle<KLeaderboardPLayerItemJC>> rows;
    engine::Handle<KLeaderboardPLayerItemJC> playerRow;
    engine::Handle<KLeaderboardPLayerItemJC> floatingRow;
    // 1-based.
    int32_t playerOrder = 1;
    int32_t newPosition = 1;
    bool scrollEngage = true;
    bool scrollLeaderboard = true;
    bool movePlayers = false;
    std::vector<engine::Handle<KLeaderboardPLayerItemJC>> rowsToMove;
    float rowsStartOffset = 0;
    bool finished = false;

    PopupType popupType() const override { return type; }
    void OnShow(const Parameters& params) override;
    void Hide() override;
    void LateUpdate() override;

    void ShowLeaguePopup() { ShowLeaguePopup(true); }
    void ShowLeaguePopup(bool showOver);
    void ShowHowToPlayPop();
    engine::RoutineHandle SetupLeaderboard();

    // The scroll position that brings the 1-based `order` into view; -1 for the list's end.
    static float FocusPosition(int32_t order, int32_t rowCount);
    static Motion PlanMotion(int32_t oldOrder, int32_t newPosition, int32_t rowCount);
    static float Ease(float t);
    // Where the floating copy sits (from the viewport's top): on its slot, or pinned at the
    // edge the slot left by while the player scrolls.
    static float FloatingY(float slotY, float viewportHeight, bool pinned);

    // A template of the popup shown as `type`.
    static void RegisterTemplate(const std::string& name, PopupType type);
    static void RegisterTemplate() { RegisterTemplate(TemplateName, PopupType::PopupReLeaderboard); }
    // The look of `popup`, a component at `root`, shown as `type`; derived popups build on it.
    static PlainPopupPanel::Parts BuildLook(engine::GameObject& root, KPopupReLeaderboard& popup, PopupType type);

private:
    void BuildRows();
    // The slot of a 1-based place from the viewport's top, with the list where it is now.
    float SlotY(int32_t order) const;
    void PlaceFloatingRow(float y);
    void SetScroll(float normalized);
    void LockScrolling(bool locked);
    engine::Routine PositionAnimation();
    engine::Routine TimeLeft();
    float viewportHeight_ = 0;
};
