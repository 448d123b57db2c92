#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ranking/KPopupReLeaderboard.h"
#include "ranking/RuneRaceReward.h"
#include "shell/popups/ItemPreviewer.h"

class KReCore;

// The leaderboard of the rune race and of the jewel carnival: the rows with what each place
// pays, the chest of the player's place that claims the reward once the results are in, and the
// way on to the next level of the event.
class PopupRuneRaceLeaderboard : public KPopupReLeaderboard {
public:
    static constexpr const char* TemplateName = "PopupRuneRaceLeaderboard";

    std::array<std::string, 5> rewardTemplates{RuneRaceReward::TemplateNames[0], RuneRaceReward::TemplateNames[1],
                                               RuneRaceReward::TemplateNames[2], RuneRaceReward::TemplateNames[3],
                                               RuneRaceReward::TemplateNames[4]};
    engine::Handle<engine::GameObject> rewardContent;
    engine::Handle<ItemPreviewer> itemPreviewer;
    engine::Handle<ItemPreviewer> otherPlayerRewardPreviewer;
    engine::Handle<engine::Button> leagueButton;
    engine::Handle<engine::Button> jewelLeagueButton;
    engine::Handle<engine::Button> infoButton;
    engine::Handle<engine::Button> playButton;
    engine::Handle<engine::Image> background;
    engine::SpritePtr runeBack;
    engine::SpritePtr jewelBack;
    std::shared_ptr<KReCore> coc;
    engine::Handle<RuneRaceReward> currentReward;

    PopupRuneRaceLeaderboard() { type = PopupType::PopupRuneRaceLeaderboard; }

    // Parameter 0, optional: whether the play button shows.
    void OnShow(const Parameters& params) override;
    void OnScroll();
    void CenterOnPlayer();
    void CreateReward();
    void SetRewardPreviewButtons(int32_t playerPos);
    void SetPreviewForItem(KLeaderboardPLayerItemJC& row, int32_t index);
    void ClaimReward();
    void SetupPlayButton();
    engine::Routine SetupStuff();

    // The chest template of a 0-based place (-1: the player is not on the board).
    static int32_t RewardTemplateIndex(int32_t playerIndex);
    // The player's 0-based row in the shown board; -1 when none.
    int32_t PlayerIndex() const;

    static void RegisterTemplate();

private:
    // A row's rewards as the other players' bubble shows them.
    class RowPreview : public IRewardPreviewable {
    public:
        engine::Handle<KLeaderboardPLayerItemJC> row;
        engine::Transform* Point() override;
        std::vector<Reward> Rewards() override;
        void PreviewOpen() override {}
        void PreviewClose() override {}
    };
    RowPreview& PreviewOf(int32_t index);
    void ReportGiftPreviewed(int32_t index) const;
    void KeepInside(ItemPreviewer& previewer) const;
    std::vector<std::unique_ptr<RowPreview>> rowPreviews_;
    uint64_t scrollListener_ = 0;
};
