// levelcheck: loads every shipped level through the game's loaders and reports what would make
// a level broken or unfair, then lets the bot play the clear-all and timed levels.
//   levelcheck [--seeds N] [--level N] [--log N] [--no-play | --play-only]
//   exit 0: all sound; 1: problems found; 2: a level does not load or the options are wrong
#include <cstdio>
#include <fstream>
#include <sstream>
#include <cstdlib>
#include <optional>
#include <string>

#include "LevelChecks.h"
#include "PlayCheck.h"
#include "ShippedLevels.h"
#include "engine/Log.h"

namespace {

// The defaults run both stages over all levels. The level number narrows the play stage alone; the
// static checks still cover everything that loaded.
struct Options {
    levelcheck::PlayCheck::Settings play;
    std::optional<int32_t> level;  // play only this level
    bool staticChecks = true;
    bool playStage = true;
};

// Accepts whole decimal numbers from 1 to 100000. "12x" fails because parsing stops before the
// end, empty text gives 0 and fails the lower bound, and a value too big for long is clamped by
// strtol and fails the upper one. The bounds also keep the cast in range.
std::optional<int32_t> Positive(const char* text) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (*end != '\0' || value < 1 || value > 100000) return std::nullopt;
    return static_cast<int32_t>(value);
}

std::optional<Options> Read(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that needs a value but comes last matches no branch for values and ends in the
        // final else, as an unknown option does.
        const bool hasValue = i + 1 < argc;
        if (arg == "--no-play") {
            options.playStage = false;
        } else if (arg == "--play-only") {
            options.staticChecks = false;
        } else if ((arg == "--seeds" || arg == "--level" || arg == "--log") && hasValue) {
            // Stepping i here consumes the value, so the loop does not read it as an option of its
            // own.
            const auto value = Positive(argv[++i]);
            if (!value) return std::nullopt;
            if (arg == "--seeds") options.play.seeds = *value;
            else if (arg == "--log") options.play.logTail = *value;
            else options.level = value;
        } else {
            return std::nullopt;
        }
    }
    // Both flags together would leave nothing to run.
    if (!options.staticChecks && !options.playStage) return std::nullopt;
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace levelcheck;
    const std::optional<Options> options = Read(argc, argv);
    if (!options) {
        std::fprintf(stderr, "usage: levelcheck [--seeds N] [--level N] [--log N] [--no-play | --play-only]\n");
        return 2;
    }
    ShippedLevels shipped = ShippedLevels::Load();
    for (const auto& failure : shipped.failures) std::printf("load: %s\n", failure.c_str());

    // Counted before the play stage drops levels for --level, so the summary gives the number that
    // really loaded.
    const size_t loaded = shipped.levels.size();
    size_t problems = 0;
    if (options->staticChecks) {
        for (const auto& [number, file] : shipped.pathFiles) {
            auto found = LevelChecks::Geometry(file);
            auto crossings = LevelChecks::Crossings(file);
            // Joined so that both kinds of finding are printed and counted together.
            found.insert(found.end(), crossings.begin(), crossings.end());
            for (const auto& line : found) std::printf("path file %d: %s\n", number, line.c_str());
            problems += found.size();
        }
        for (const auto& level : shipped.levels) {
            for (const auto& line : LevelChecks::All(level)) {
                std::printf("level %d: %s\n", level.number, line.c_str());
                ++problems;
            }
        }
    }

    if (options->playStage) {
        // This comes after the static checks on purpose: they need the full list. A number that
        // did not load leaves the list empty.
        if (options->level) std::erase_if(shipped.levels, [&](const auto& l) { return l.number != *options->level; });
        // The game's own log lines of a few hundred runs would bury the report.
        engine::Log::SetConsoleEnabled(false);
        PlayCheck::Settings play = options->play;
        // If the file cannot be opened, the awaiting list keeps the value it has in the settings.
        if (std::ifstream list(MARBLE_AWAITING_TUNING); list) {
            std::stringstream text;
            text << list.rdbuf();
            play.awaitingTuning = PlayCheck::ReadAwaitingTuning(text.str());
        }
        play.progress = [](const std::string& line) {
            std::printf("%s\n", line.c_str());
            // Flushed line by line so progress shows during a long run even when the output goes
            // to a pipe.
            std::fflush(stdout);
        };
        PlayCheck::Report report = PlayCheck::Run(shipped, play);
        engine::Log::SetConsoleEnabled(true);
        problems += report.failures;
        // These levels are printed but not added to the problems here, so this count does not
        // change the exit code by itself.
        if (report.awaiting)
            std::printf("levelcheck: %zu levels never won are awaiting tuning (%s)\n", report.awaiting,
                        MARBLE_AWAITING_TUNING);
    }

    std::printf("levelcheck: %zu levels and %zu path files loaded, %zu load failures, %zu problems\n",
                loaded, shipped.pathFiles.size(), shipped.failures.size(), problems);
    // Load failures are not part of the problem count and take precedence: a run with both kinds
    // exits with 2.
    if (!shipped.failures.empty()) return 2;
    return problems == 0 ? 0 : 1;
}
