/*
 * Plays levels headless with the aiming bot and sums up the results as one text line per level.
 * Run goes through the levels, has Play simulate each one once per seed, then averages the runs,
 * suggests star scores and counts failures against the awaiting-tuning list. Each run gets its own
 * simulation and its own bot, so the bot's counts start at zero every time.
 */
#include "PlayCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "LevelBot.h"
#include "LevelSimulation.h"

namespace levelcheck {

namespace {

// Cuts the text at 255 characters, so text of open length, such as the list of runs, is appended
// outside it. The values go to a C variadic function: strings must be passed as c_str().
std::string Format(const char* format, auto... values) {
    char line[256];
    std::snprintf(line, sizeof line, format, values...);
    return line;
}

}  // namespace

bool PlayCheck::Plays(const LoadedLevel& level) {
    return level.entry.levelType == LevelType::DESTROY_ALL || level.entry.levelType == LevelType::TIMED ||
           level.entry.levelType == LevelType::DRAGONFLY || level.entry.levelType == LevelType::VIZOZUD;
}

PlayCheck::Outcome PlayCheck::Play(int32_t level, uint64_t seed, const Settings& settings) {
    Outcome outcome;
    LevelSimulation::Settings run;
    run.level = level;
    run.seed = seed;
    run.frameDt = settings.frameDt;
    // The game's own window: portrait, the camera turned a quarter.
    run.width = 540;
    run.height = 960;
    LevelSimulation sim(run);
    // The outcome still has started as false here, which Run uses to keep it out of the averages.
    if (!sim.Start()) return outcome;
    outcome.started = true;
    LevelBot bot;
    // Turns the time limit into a frame count: 300 seconds at 30 frames a second is about 9000
    // frames.
    const int frames = static_cast<int>(settings.maxSeconds / settings.frameDt);
    int resultFrame = -1;
    while (sim.frame() < frames && !sim.Ended()) {
        // The bot looks before the step, at frames 0, 2, 4 and so on by default. It stops once
        // there is a result, though the simulation runs on until it has ended.
        if (sim.frame() % settings.framesPerLook == 0 && sim.Result().empty()) bot.Act();
        sim.Step();
        if (resultFrame < 0 && !sim.Result().empty()) resultFrame = sim.frame();
    }
    if (settings.logTail > 0) {
        const auto& log = sim.Log();
        const size_t tail = static_cast<size_t>(settings.logTail);
        // The sizes are unsigned, so they are compared before subtracting: 100 entries with a tail
        // of 30 start at 70, and 10 entries start at 0 instead of wrapping round.
        for (size_t i = log.size() > tail ? log.size() - tail : 0; i < log.size(); ++i)
            std::fprintf(stderr, "  level %d seed %llu: %s\n", level, static_cast<unsigned long long>(seed),
                         log[i].c_str());
    }
    outcome.result = sim.Result();
    // Time stops at the first frame with a result, so the frames played after it don't lengthen
    // the run; a run without one gets its full length.
    outcome.seconds = (resultFrame < 0 ? sim.frame() : resultFrame) * settings.frameDt;
    outcome.score = sim.Score();
    outcome.shots = bot.shots();
    return outcome;
}

std::set<int32_t> PlayCheck::ReadAwaitingTuning(const std::string& text) {
    std::set<int32_t> levels;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        int32_t level = 0;
        // Text after the number is ignored, and a line that doesn't begin with a number is
        // skipped.
        if (words >> level && level > 0) levels.insert(level);
    }
    return levels;
}

std::vector<int32_t> PlayCheck::SuggestStars(double meanScore, int32_t firstStar) {
    // Rounds to the nearest 500 and never goes below 500.
    auto round = [](double score) { return std::max<int32_t>(500, static_cast<int32_t>(std::lround(score / 500)) * 500); };
    // Each star asks for more than the one before: a boss level's first is worth most of its score.
    const int32_t second = std::max(round(meanScore * 0.6), firstStar + 500);
    // With a mean of 9000 and a first star of 8000, 60 percent rounds to 5500, so the second star
    // is raised to 8500 and the third becomes 9000.
    return {second, std::max(round(meanScore), second + 500)};
}

PlayCheck::Report PlayCheck::Run(const ShippedLevels& levels, const Settings& settings) {
    Report report;
    for (const LoadedLevel& level : levels.levels) {
        if (!Plays(level)) continue;
        int32_t wins = 0, started = 0;
        std::vector<int32_t> reached(level.entry.scoreStars.size(), 0);
        double seconds = 0, score = 0, shots = 0;
        std::string runs;
        for (int32_t seed = 1; seed <= settings.seeds; ++seed) {
            const Outcome outcome = Play(level.number, static_cast<uint64_t>(seed), settings);
            if (!runs.empty()) runs += ", ";
            if (!outcome.started) {
                runs += "did not start";
                continue;
            }
            // Averages divide by the runs that started, while the win count is shown against all
            // seeds.
            ++started;
            wins += outcome.result == "win";
            seconds += outcome.seconds;
            score += outcome.score;
            // A lost or cut-off run counts too if its score is high enough.
            for (size_t i = 0; i < reached.size(); ++i) reached[i] += outcome.score >= level.entry.scoreStars[i];
            shots += outcome.shots;
            runs += Format("%s %.0f s", outcome.result.empty() ? "cut off" : outcome.result.c_str(), outcome.seconds);
        }
        const char* type = level.entry.levelType == LevelType::TIMED       ? "timed"
                           : level.entry.levelType == LevelType::DRAGONFLY ? "dragonfly"
                           : level.entry.levelType == LevelType::VIZOZUD   ? "boss"
                                                                           : "clear-all";
        // Avoids dividing by zero when no run started.
        const double n = started > 0 ? started : 1;
        std::string line = Format("play level %d (%s): %d/%d wins, %.0f s, score %.0f, %.0f shots [", level.number,
                                  type, wins, settings.seeds, seconds / n, score / n, shots / n);
        line += runs + "]";
        if (reached.size() == 3 && started > 0) {
            const std::vector<int32_t> fit = SuggestStars(score / n, level.entry.scoreStars[0]);
            line += Format(" stars %d/%d/%d reached %d/%d/%d (scores fit the second and third at %d/%d)",
                           level.entry.scoreStars[0], level.entry.scoreStars[1], level.entry.scoreStars[2], reached[0],
                           reached[1], reached[2], fit[0], fit[1]);
        }
        // A win on an unlisted level is the only case that counts nothing. A listed level that is
        // won counts as a failure, which forces the list to be updated; a level that never started
        // counts as never won.
        const bool listed = settings.awaitingTuning.count(level.number) > 0;
        if (wins == 0 && listed) {
            line += " never won (awaiting tuning)";
            ++report.awaiting;
        } else if (wins == 0) {
            line += " never won";
            ++report.failures;
        } else if (listed) {
            line += " won: take it off the awaiting-tuning list";
            ++report.failures;
        }
        // Calling an empty std::function throws, and the default settings leave it empty.
        if (settings.progress) settings.progress(line);
        report.lines.push_back(line);
    }
    return report;
}

}  // namespace levelcheck
