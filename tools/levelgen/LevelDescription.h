#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/JsonRecord.h"
#include "engine/Result.h"
#include "gameplay/KLevel.h"
#include "gameplay/LevelData.h"

namespace levelgen {

// One level as the game ships it: its record and its entry in the map part's level table.
struct LevelSpec {
    int32_t number = 0;
    KLevel record;
    LevelData entry;
};

// Reads the short description of a level (tools/levelgen/levels/levelNNN.json) into the
// record and table entry the game loads. Keys:
//   name, description (lines; a line per type by default), type ("destroy_all", "timed",
//   "dragonfly", "boss"), path, background (default: the level number), colors (names),
//   difficulty (0..4), speed (chain speed, path points per step), start (marbles rushed in at
//   the start), feed (seconds of feeding), runs (run-length weights), shot (default 11),
//   chakra, time (timed levels), dragonflies, boss {health, used, jump, jumpOnHit}, hard,
//   stars (default: worked out from the marbles the level feeds), record (any further keys
//   of the level record, as the record names them).
class LevelDescription {
public:
    static engine::Result<LevelSpec> Read(const engine::Json& description, int32_t number);

    // How many marbles a level feeds if nothing is ever pushed back: the start rush plus the
    // feeding time at the chain's speed (0 is the built-in 30).
    static int32_t ExpectedMarbles(const KLevel& record, LevelType type);
    // One, two and three stars: shares of the points the fed marbles are worth (50 each); on a
    // boss level 2000 per point of boss health for the first star, so beating the boss always
    // reaches it.
    static std::vector<int32_t> ScoreStars(const KLevel& record, LevelType type);

    static std::string TypeName(LevelType type);
};

}  // namespace levelgen
