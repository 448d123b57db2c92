// Two copies of the player record (a NUL byte between them), as the device and the backend hold
// them, merged the way a load merges them.
#include <algorithm>
#include <cstring>

#include "FuzzSupport.h"
#include "player/KPlayer.h"
#include "player/KSaveLoad.h"
#include "player/Player.h"

namespace {

// Checks one direction only: what either copy holds must be in the merge with at least its points.
// If level 7 has 300 points in one copy and 500 in the other, the merge needs 500 or more. Levels
// found only in the merge, and the other statistics, are not compared.
void ExpectNothingLost(const std::optional<Player::LevelScores>& a, const std::optional<Player::LevelScores>& b,
                       const std::optional<Player::LevelScores>& merged) {
    for (const auto* copy : {&a, &b}) {
        // A copy without scores asks for nothing, so with two such copies the merge may have none
        // either.
        if (!*copy) continue;
        FUZZ_EXPECT(merged.has_value(), "a copy's scores are kept");
        for (const auto& [level, stats] : **copy) {
            // The merge is free to drop level numbers below 1.
            if (level < 1) continue;
            auto found = merged->find(level);
            FUZZ_EXPECT(found != merged->end(), "level " + std::to_string(level) + " is kept");
            FUZZ_EXPECT(found->second.pointsCollected >= stats.pointsCollected,
                        "level " + std::to_string(level) + " keeps its best score");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Initialize();
    const std::string_view text = fuzz::Text(data, size);
    // The first NUL is the divider; later ones stay in the second record's text.
    const size_t split = text.find('\0');
    if (split == std::string_view::npos) return 0;
    auto first = engine::JsonRecord::Parse<Player>(text.substr(0, split));
    auto second = engine::JsonRecord::Parse<Player>(text.substr(split + 1));
    if (!first || !second) return 0;

    // The level merge is checked by itself, before the merge of the whole records.
    ExpectNothingLost(first->levelScores, second->levelScores,
                      KPlayer::MergePlayerLevels(first->levelScores, second->levelScores));
    const Player merged = KSaveLoad::MergeUserFromBinaryAndDB(*first, *second);
    KPlayer::ResetForTests();
    // A throw is accepted here, and the round trip after it still runs on whatever record is
    // loaded by then.
    try {
        Player::SetKPlayerClass(merged, *second, true);
    } catch (const std::exception&) {
    }
    (void)fuzz::ExpectRoundTrip<Player>(engine::JsonRecord::ToText(Player::GetCurrentLoadedUser()),
                                  "merged player record");
    return 0;
}
