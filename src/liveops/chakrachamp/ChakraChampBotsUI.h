#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/render/Sprite.h"
#include "liveops/bots/PlacingRewardsConfig.h"
#include "liveops/chakrachamp/LeaderboardPlayer.h"

// Fills the opponents' rows, highest score first, with names and pictures in an order of the
// player's own for each configuration version.
class ChakraChampBotsUI : public engine::Component {
public:
    std::vector<engine::SpritePtr> botIcons;

    void Initialize(std::vector<int32_t> botProgress, int32_t configVersion,
                    std::vector<engine::Handle<LeaderboardPlayer>> leaderboardPlayers,
                    std::vector<PlacingRewardsConfig> placingRewardsConfigs);

    // "chakra_champ_icon_{version}_{unique id}"
    static std::string ShuffleSeed(int32_t configVersion);

private:
    std::vector<engine::Handle<LeaderboardPlayer>> _leaderboardBots;
    std::vector<int32_t> _botProgress;
    int32_t _configVersion = 0;
};
