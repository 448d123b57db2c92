// The leaderboard of a ranking event: the backend's rows with the player's local score, then
// bots up to 50 rows.
#include <algorithm>

#include "foundation/KGameSettings.h"
#include "foundation/TimeProvider.h"
#include "player/KPlayer.h"
#include "ranking/KReCore.h"
#include "ranking/RuneRace.h"

namespace {

// Builds the ranking table on demand from the rows last fetched and the player's current score,
// and fills free places with bots scored from their index. GetLeaderboard refreshes the player's
// row inside _serverLeaderboard itself, so the minimum and the member count read the same stored
// rows. Bots exist only in the returned copy.
constexpr int32_t kTableSize = 50;

std::string PlayerName() {
    const std::string name = KPlayer::GetPlayerName();
    return name.empty() ? "Me" : name;
}

}  // namespace

std::vector<KReLeaderboardEntry> KReCore::GetLeaderboard() {
    std::vector<KReLeaderboardEntry> rows;
    // Without fetched rows the player's own score is the reference the bots are scaled from.
    int32_t lowest = Score;
    if (!_serverLeaderboard.empty()) {
        for (KReLeaderboardEntry& row : _serverLeaderboard) {
            if (row.IsMe) {
                row.Name = PlayerName();
                // Written through the reference before the minimum is taken, so a stale stored
                // score cannot set the bots' level.
                row.Score = Score;
            }
            rows.push_back(row);
        }
        lowest = std::min_element(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
                     return a.Score < b.Score;
                 })->Score;
    } else {
        rows.push_back({PlayerName(), KPlayer::GetPlayerFBID(), Score, true, 0});
    }
    float fraction = 1.0f;
    if (State == KReState::Rankings) {
        const double window = (DateEnd - DateStart).TotalSeconds();
        // An event with equal start and end dates keeps 1 and avoids a division by zero.
        if (window > 0) fraction = static_cast<float>((DateEnd - TimeProvider::Current().UtcNow()).TotalSeconds() / window);
    }
    const auto& names = KGameSettings::fbFakeFriendsNames();
    auto* race = dynamic_cast<RuneRace*>(this);
    // The index bound ends the loop even if the row count never equals the table size.
    for (int32_t index = 0; static_cast<int32_t>(rows.size()) != kTableSize && index < kTableSize; ++index) {
        KReLeaderboardEntry bot;
        if (!names.empty()) bot.Name = names[static_cast<size_t>(index) % names.size()];
        bot.FBID = KReLeaderboardEntry::BotId;
        // The slot of the bot's name, which repeats once the names run out, while index stays
        // unique.
        const int32_t key = names.empty() ? index : index % static_cast<int32_t>(names.size());
        bot.Score = race ? race->GetBotScore(bot, index, key) : GetFakePlayerScore(fraction, index, lowest);
        rows.push_back(std::move(bot));
    }
    // Stable: rows of equal score keep their order, so a position never changes without cause.
    // The rune race also puts the shorter id first, so a bot's "-1" precedes a real player.
    const bool byIdLength = Type == KReType::MedalRace;
    std::stable_sort(rows.begin(), rows.end(), [byIdLength](const auto& a, const auto& b) {
        if (a.Score != b.Score) return a.Score > b.Score;
        return byIdLength && a.FBID.size() < b.FBID.size();
    });
    return rows;
}

int32_t KReCore::GetFakePlayerScore(float /*progress*/, int32_t index, int32_t max) const {
    // Falls linearly with the index: for max 102, index 0 gives 100 and index 25 gives 50.
    // Subtracting 2 keeps bots below the lowest row when max is at least 2.
    const float value = static_cast<float>(kTableSize - index) / static_cast<float>(kTableSize) *
                        static_cast<float>(max - 2);
    const auto score = static_cast<int32_t>(value);
    // A small or negative result becomes 1, so no bot shows zero.
    return score < 2 ? 1 : score;
}

int32_t KReCore::GetMinimumPlayerScore() const {
    // Also avoids dereferencing the end iterator of an empty list.
    if (_serverLeaderboard.empty()) return Score;
    return std::min_element(_serverLeaderboard.begin(), _serverLeaderboard.end(),
                            [](const auto& a, const auto& b) { return a.Score < b.Score; })
        ->Score;
}

int32_t KReCore::GetRealMembersCount() const {
    // Bots are never counted; before a fetch this is 0, although GetLeaderboard still lists the
    // player.
    return static_cast<int32_t>(_serverLeaderboard.size());
}
