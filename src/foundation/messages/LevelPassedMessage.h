#pragma once

#include <cstdint>
#include <memory>
#include <utility>

class LevelStatsForQuest;
enum class LevelType : int32_t;

namespace CustomEventSystem {

// A level was won and its score stored.
struct LevelPassedMessage {
    LevelPassedMessage(std::shared_ptr<const LevelStatsForQuest> Stats, int32_t LevelNumber,
                       ::LevelType LevelType, bool IsArena, bool FirstTime, bool IsMasterLevel)
        : Stats(std::move(Stats)),
          LevelNumber(LevelNumber),
          LevelType(LevelType),
          IsArena(IsArena),
          FirstTime(FirstTime),
          IsMasterLevel(IsMasterLevel) {}

    const std::shared_ptr<const LevelStatsForQuest> Stats;  // statistics of the level just played
    const int32_t LevelNumber;
    const ::LevelType LevelType;  // kind of the current level
    const bool IsArena;           // played in the arena
    const bool FirstTime;         // the level had no stored score before this win
    const bool IsMasterLevel;
};

}  // namespace CustomEventSystem
