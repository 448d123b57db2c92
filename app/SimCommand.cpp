/*
 * Plays one level without a window and turns the outcome into text and an exit code. RunSim
 * refuses unusable options with code 2, copies the rest into the simulation's settings, adds an
 * optional input script, starts the level and runs it for as many frames as SimFrames gives. From
 * the script on, a failure returns 1. Results go to stdout and errors to stderr.
 */
#include "SimCommand.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "LevelSimulation.h"
#include "Options.h"
#include "engine/Engine.h"
#include "engine/render/PresentationBackend.h"
#include "gameplay/KMetaData.h"

int SimFrames(const Options& options) {
    if (options.frames) return *options.frames;
    // Counted in double: a very short frame gives more frames than an int holds.
    const double tenMinutes = std::ceil(600 / options.frameDt);
    // The limit is applied before the cast, because converting a double beyond int's range is
    // undefined. With a frameDt of 0.25 the quotient is 2400 and passes unchanged.
    return static_cast<int>(std::min(tenMinutes, static_cast<double>(std::numeric_limits<int>::max())));
}

int RunSim(const Options& options) {
    if (!options.level) {
        std::fprintf(stderr, "marble sim: --level N is needed\n");
        return 2;
    }
    if (auto error = options.CheckFiles()) {
        std::fprintf(stderr, "marble sim: %s\n", error->c_str());
        return 2;
    }
    // A level count of zero skips this check, and Start then decides whether the level can be
    // played.
    if (KMetaData::GetNumberOfAllLevels() > 0 && *options.level > KMetaData::GetNumberOfAllLevels()) {
        std::fprintf(stderr, "marble sim: --level %d is past the last level (%d)\n", *options.level,
                     KMetaData::GetNumberOfAllLevels());
        return 2;
    }
    engine::Log::SetConsoleEnabled(false);
    LevelSimulation::Settings settings;
    settings.level = *options.level;
    settings.seed = options.seed;
    settings.frameDt = options.frameDt;
    settings.draw = !options.screenshot.empty();
    settings.width = options.width;
    settings.height = options.height;
    settings.startData = options.dataDir;
    LevelSimulation sim(settings);
    if (!options.input.empty()) {
        auto script =
            engine::ScriptedInput::FromFile(options.input, engine::ScriptedInput::PointerY::FromTop);
        if (!script) {
            std::fprintf(stderr, "marble sim: cannot read the input '%s'\n", options.input.c_str());
            return 1;
        }
        sim.AddInput(std::move(script));
    }
    if (!sim.Start()) {
        std::fprintf(stderr, "marble sim: level %d cannot start: %s\n", *options.level,
                     sim.StartError().c_str());
        return 1;
    }
    const int frames = SimFrames(options);
    sim.Run(frames);
    for (const auto& line : sim.Log()) std::printf("%s\n", line.c_str());
    // The frames can run out before the level ends; this closing line then gives the frame and
    // score reached.
    if (!sim.Ended()) std::printf("%d stopped, score %d\n", engine::Time::frameCount(), sim.Score());
    // The log is already printed here, so a failed screenshot changes the exit code but loses no
    // results.
    if (!options.screenshot.empty() && !sim.view()->SaveScreenshot(options.screenshot)) {
        std::fprintf(stderr, "marble sim: cannot write the screenshot '%s'\n", options.screenshot.c_str());
        return 1;
    }
    return 0;
}
