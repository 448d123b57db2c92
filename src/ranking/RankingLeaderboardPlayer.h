#pragma once

#include <cstdint>
#include <string>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "liveops/chakrachamp/LeaderboardPlayer.h"

// A row of the pooled ranking leaderboard: the chakra race's row with the event's collection
// picture beside the score, jewels for a jewel carnival and runes otherwise.
class RankingLeaderboardPlayer : public LeaderboardPlayer {
public:
    static constexpr const char* TemplateName = "RankingLeaderboardPlayer";
    static constexpr float RowHeight = 70;

    engine::Handle<engine::Image> collectionImage;
    engine::SpritePtr runeSprite;
    engine::SpritePtr jewelSprite;

    void Initialize(const std::string& playerName, int32_t score);
    void InitializePlayer(int32_t score);

    static void RegisterTemplate();

private:
    void SetCollectionPicture();
};
