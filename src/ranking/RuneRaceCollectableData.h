#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/render/Sprite.h"

// The kinds of rune: the even ones are a level's main rune, the odd ones the minor runes found on
// the board.
enum class RuneRaceCrownType : int32_t {
    Wood = 0,
    WoodMinor = 1,
    Bronze = 2,
    BronzeMinor = 3,
    Silver = 4,
    SilverMinor = 5,
    Gold = 6,
    GoldMinor = 7,
};

constexpr std::string_view RuneRaceCrownTypeName(RuneRaceCrownType type) {
    switch (type) {
        case RuneRaceCrownType::Wood: return "Wood";
        case RuneRaceCrownType::WoodMinor: return "WoodMinor";
        case RuneRaceCrownType::Bronze: return "Bronze";
        case RuneRaceCrownType::BronzeMinor: return "BronzeMinor";
        case RuneRaceCrownType::Silver: return "Silver";
        case RuneRaceCrownType::SilverMinor: return "SilverMinor";
        case RuneRaceCrownType::Gold: return "Gold";
        case RuneRaceCrownType::GoldMinor: return "GoldMinor";
    }
    return "";
}

// One rune: what it is worth and looks like, and whether the player took it.
struct RuneRaceCollectableData {
    RuneRaceCollectableData() = default;
    RuneRaceCollectableData(bool collected, int32_t spawnId, int32_t score, engine::SpritePtr looks,
                            RuneRaceCrownType crownType)
        : collected(collected), spawnId(spawnId), score(score), looks(std::move(looks)), crownType(crownType) {}

    bool collected = false;
    // The spawn place it stood on; -1 for a rune made from the value table.
    int32_t spawnId = -1;
    int32_t score = 0;
    engine::SpritePtr looks;
    RuneRaceCrownType crownType = RuneRaceCrownType::Wood;
    // False on the second report of a doubled rune.
    bool ShowInHUD = true;
};

// The level's tally. Buckets: 0 gold, 1 silver, 2 bronze, 3 wood minor runes, 4 the main rune.
struct RuneRaceCollectorCollectedScoreData {
    RuneRaceCollectableData grandRune;
    // What one more fail would leave the level paying.
    RuneRaceCollectableData grandRuneNext;
    std::array<int32_t, 5> amounts{};
    std::array<int32_t, 5> scores{};
    int32_t minorRunesTotalScore = 0;
    int32_t totalScore = 0;
};
