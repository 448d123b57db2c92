#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/anim/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/Reward.h"
#include "liveops/chakrachamp/ChakraChampRewardView.h"

// One row of the chakra race's leaderboard: placing (medal or "#n"), picture, name, score and
// the placing's gift.
class LeaderboardPlayer : public engine::Component, public engine::IPointerClickHandler {
public:
    static constexpr const char* TemplateName = "LiveOps/ChakraChampLeaderboardPlayer";
    static constexpr const char* DefaultPlayerName = "Player";

    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Text> nameText;
    engine::Handle<engine::Text> scoreText;
    engine::Handle<engine::Image> playerBackground;
    engine::SpritePtr playerBackgroundSprite;
    engine::SpritePtr nonPlayerBackgroundSprite;
    engine::Handle<ChakraChampRewardView> rewardView;
    engine::Handle<engine::Animator> playerAnimator;
    engine::Handle<engine::GameObject> clickDetector;
    engine::Handle<engine::Image> reward;
    engine::SpritePtr firstPlaceRewardImage, secondPlaceRewardImage, thirdPlaceRewardImage, fourthPlaceRewardImage;
    engine::Handle<engine::Image> star;
    engine::SpritePtr firstPlaceStarImage, secondPlaceStarImage, thirdPlaceStarImage;
    engine::Handle<engine::Text> rankPlacementText;

    void Initialize(const std::string& playerName, int32_t chakraCount);
    void InitializePlayer(int32_t chakraCount);
    void SetStreakScore(int32_t streakScore);
    int32_t streakScore() const { return _streakScore; }
    void SetIcon(engine::SpritePtr picture);
    void SetPlayerBackground();
    void SetPlacementReward(int32_t rankPositionIndex, bool isRuneRace);
    void SetRewardOpeningAnimation(const std::vector<Reward>& rewards);

    void OnPointerClick(engine::PointerEventData& data) override;

private:
    int32_t _streakScore = 0;
};
