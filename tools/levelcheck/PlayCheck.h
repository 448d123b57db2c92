#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "ShippedLevels.h"

namespace levelcheck {

// The play stage: every level (clear-all, timed, dragonfly and boss) played headless by the
// aiming bot (LevelBot) over several seeds, with its win rate, mean length and mean score. A level
// the bot never wins is a failure: a fair player would find it unwinnable too.
class PlayCheck {
public:
    struct Settings {
        int32_t seeds = 3;
        double frameDt = 1.0 / 30.0;
        // A run that has not ended by then counts as not won.
        double maxSeconds = 300;
        // The bot looks at the board every this many frames.
        int32_t framesPerLook = 2;
        // Prints this many of the last events of each run (0: none), to see how a level is lost.
        int32_t logTail = 0;
        // Told each level's line as soon as it is known (the stage takes a while).
        std::function<void(const std::string&)> progress;
        // Levels known to be unwinnable until their data is retuned: reported, not failed. A
        // listed level that is won is reported too, so the list only shrinks.
        std::set<int32_t> awaitingTuning;
    };

    // The list kept in tools/levelcheck/levels-awaiting-tuning.txt: a level number first on each
    // line, '#' comments.
    static std::set<int32_t> ReadAwaitingTuning(const std::string& text);

    // One run of one level.
    struct Outcome {
        bool started = false;
        std::string result;  // "win", "loss", or empty when the run was cut off
        double seconds = 0;  // until the result was known (or the cut-off)
        int32_t score = 0;
        int32_t shots = 0;
    };

    struct Report {
        std::vector<std::string> lines;
        size_t failures = 0;  // clear-all or timed levels the bot never wins, not on the list
        size_t awaiting = 0;  // listed levels still never won
    };

    // The second and third star scores that fit a level where the bot's runs score `meanScore` on
    // average. The first star stays what the marbles alone are worth, for players without bonuses.
    static std::vector<int32_t> SuggestStars(double meanScore, int32_t firstStar = 0);

    static bool Plays(const LoadedLevel& level);
    static Outcome Play(int32_t level, uint64_t seed, const Settings& settings);
    static Report Run(const ShippedLevels& levels, const Settings& settings);
    static Report Run(const ShippedLevels& levels) { return Run(levels, Settings{}); }
};

}  // namespace levelcheck
