#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/Reward.h"
#include "ranking/KReLeaderboardEntry.h"

// One row of a ranking leaderboard: place, picture, name, score, league movement and the reward
// symbol of the place. The player's own row also offers the reward once it is ready.
class KLeaderboardPLayerItemJC : public engine::Component {
public:
    static constexpr const char* TemplateName = "ReLeaderboardRow";
    static constexpr float RowHeight = 84;

    KReLeaderboardEntry entry;
    int32_t position = 1;
    bool me = false;
    engine::Color meColour = engine::Color::FromRGBA8(250, 210, 90);
    engine::Color otherColour = engine::Color::FromRGBA8(70, 60, 130);
    engine::Handle<engine::GameObject> root;
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::Image> background;
    engine::Handle<engine::Image> rankStar;
    engine::Handle<engine::Text> rankNumber;
    engine::Handle<engine::Image> picture;
    engine::Handle<engine::Image> glow;
    engine::Handle<engine::Text> nameText;
    engine::Handle<engine::Image> leagueFlag;
    engine::Handle<engine::Image> arrow;
    engine::Color arrowRed{1, 0, 0, 1};
    engine::Color arrowGreen{0, 1, 0, 1};
    engine::Handle<engine::Text> scoreText;
    engine::Handle<engine::GameObject> rewardRoot;
    engine::Handle<engine::Image> rewardImage;
    engine::Handle<engine::Button> tapToClaim;
    engine::Handle<engine::Button> previewButton;
    // Places 1 to 3.
    std::array<engine::SpritePtr, 3> starPictures;
    // Places 1, 2, 3, 4 to 10, below.
    std::array<engine::SpritePtr, 5> rewardPictures;
    std::vector<Reward> Rewards;
    // The flag shown by rows that stay in the league; set by the popup.
    engine::Color leagueColour = engine::Color::White();

    // Fills the row from `entry` and `position`.
    void PlayerItemInit();
    // The place's number, star and reward symbol.
    void SetRibbonAndPresent();
    void SetRibbonAndPresent(int32_t shownPosition);
    void SetPreview(const std::vector<Reward>& rewards, std::function<void()> callback, bool canPreview);
    // Where the reward symbol sits, for the reward bubble.
    engine::Vector2 Point() const;
    // Counts the shown place from `from` to `to` over `time` seconds.
    engine::RoutineHandle LerpPlayerPosition(int32_t from, int32_t to, float time);

    // The place number shown `elapsed` seconds into a count.
    static int32_t CountedPosition(int32_t from, int32_t to, float elapsed, float time);
    // The score as the row shows it: a rune race bot's 1 reads 0.
    static std::string ScoreText(int32_t score, bool runeRace);
    // Which reward picture a place shows: 0 to 4, or -1 for none.
    static int32_t RewardPictureOf(int32_t position, bool consolationOrRuneRace);
    // The league movement a row of `position` shows: 1 up, -1 down, 0 none.
    static int32_t MovementOf(int32_t position, int32_t nextRank, int32_t lowerRank);

    static void RegisterTemplate();

private:
    void ShowPlace(int32_t shownPosition);
    void SetPicture();
    void Claim();
    engine::Routine Count(int32_t from, int32_t to, float time);
    bool pictureSet_ = false;
    std::function<void()> previewCallback_;
};
