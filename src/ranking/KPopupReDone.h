#pragma once

#include <cstdint>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "liveops/KDailyPrizeData.h"
#include "shell/popups/PopupBase.h"

// The arrow beside the result's league: green up for a promotion, red down for a relegation.
class KPopupReDoneArrow : public engine::Component {
public:
    engine::Handle<engine::Image> image;

    void Start() override;
    // Shows the arrow for `rankUp`; values other than -1, 0 and 1 leave it as it is.
    void Show(int32_t rankUp);
};

// The event's final result: the league reached with its emblem, the movement, and on closing the
// reward of the player's row.
class KPopupReDone : public PopupBase {
public:
    static constexpr const char* TemplateName = "PopupReDone";

    engine::Handle<engine::Text> title;
    engine::Handle<engine::Text> leagueTitle;
    engine::Handle<engine::Text> description;
    engine::Handle<engine::GameObject> emblemRoot;
    engine::Handle<engine::GameObject> createdEmblem;
    int32_t league = 0;
    engine::Handle<engine::Image> promotionIndicator;
    engine::SpritePtr upPicture;
    engine::SpritePtr downPicture;

    PopupType popupType() const override { return PopupType::PopupReDone; }
    void OnShow(const Parameters& params) override;
    void OnEnable() override;
    // Closes and claims the reward, then opens the prize chest with it.
    void Hide() override;

    // League + RankUp, within the leagues.
    static int32_t ResultLeague(int32_t league, int32_t rankUp);
    // Grants and records the result's reward; returns what was granted. An event that never
    // reached the rankings has no place to be rewarded for and grants nothing.
    static std::vector<KDailyPrizeData::DPRewardItem> ClaimResult();

    static void RegisterTemplate();

private:
    void MakeEmblem();
    void LogEnded();
    engine::Routine EmblemRoutine();
    bool shown_ = false;
    bool claimed_ = false;
};
