/*
 * Ranks the opponents by score and writes each into a leaderboard row with a name, a picture and a
 * placing reward. The shuffles are seeded by configuration version and player id, and names and
 * pictures are picked by the opponent's configuration index, so an opponent keeps its identity
 * when its rank changes.
 */
#include "liveops/chakrachamp/ChakraChampBotsUI.h"

#include <algorithm>

#include "foundation/Extensions.h"
#include "foundation/KGameSettings.h"
#include "player/UserUniqueId.h"

std::string ChakraChampBotsUI::ShuffleSeed(int32_t configVersion) {
    return "chakra_champ_icon_" + std::to_string(configVersion) + "_" + UserUniqueId::Get();
}

void ChakraChampBotsUI::Initialize(std::vector<int32_t> botProgress, int32_t configVersion,
                                   std::vector<engine::Handle<LeaderboardPlayer>> leaderboardPlayers,
                                   std::vector<PlacingRewardsConfig> placingRewardsConfigs) {
    _botProgress = std::move(botProgress);
    _configVersion = configVersion;
    _leaderboardBots = std::move(leaderboardPlayers);
    const std::optional<std::string> seed = ShuffleSeed(configVersion);
    std::vector<std::string> names = KGameSettings::fbFakeFriendsNames();
    // A copy is shuffled, so botIcons keeps its order and a second call starts from the same list.
    std::vector<engine::SpritePtr> icons = botIcons;
    Extensions::Shuffle(names, seed);
    Extensions::Shuffle(icons, seed);
    std::stable_sort(placingRewardsConfigs.begin(), placingRewardsConfigs.end(),
                     [](const PlacingRewardsConfig& a, const PlacingRewardsConfig& b) { return a.placing < b.placing; });

    std::vector<bool> placed(_botProgress.size(), false);
    for (size_t rank = 0; rank < _botProgress.size() && rank < _leaderboardBots.size(); ++rank) {
        // The highest score left; among equal scores the first in configuration order.
        size_t bot = _botProgress.size();
        // An index equal to the size means nothing is chosen yet. Scores {5, 9, 9} give the order
        // 1, 2, 0.
        for (size_t i = 0; i < _botProgress.size(); ++i)
            if (!placed[i] && (bot == _botProgress.size() || _botProgress[i] > _botProgress[bot])) bot = i;
        placed[bot] = true;
        LeaderboardPlayer* row = _leaderboardBots[rank].get();
        if (!row) continue;
        row->Initialize(bot < names.size() ? names[bot] : std::string(), _botProgress[bot]);
        // Pictures repeat when there are fewer of them than opponents.
        row->SetIcon(icons.empty() ? nullptr : icons[bot % icons.size()]);
        if (rank < placingRewardsConfigs.size()) {
            const PlacingRewardsConfig& entry = placingRewardsConfigs[rank];
            // Placings count from 1, the row's index from 0.
            row->SetPlacementReward(entry.placing - 1, false);
            if (!entry.rewards.empty())
                row->SetRewardOpeningAnimation(entry.rewards);
            else if (auto* view = row->rewardView.get())
                view->gameObject().SetActive(false);
        }
    }
}
