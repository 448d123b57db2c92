#include "SimCommand.h"

#include <cstdio>

#include "LevelSimulation.h"
#include "Options.h"
#include "engine/Engine.h"
#include "engine/render/PresentationBackend.h"

int RunSim(const Options& options) {
    if (!options.level) {
        std::fprintf(stderr, "marble sim: --level N is needed\n");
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
    LevelSimulation sim(settings);
    if (!options.input.empty()) {
        auto script = engine::ScriptedInput::FromFile(options.input);
        if (!script) {
            std::fprintf(stderr, "marble sim: cannot read the input '%s'\n", options.input.c_str());
            return 1;
        }
        sim.AddInput(std::move(script));
    }
    if (!sim.Start()) {
        std::fprintf(stderr, "marble sim: level %d cannot start (see the log)\n", *options.level);
        return 1;
    }
    // Ten minutes of play at most, unless a frame count is given.
    const int frames = options.frames ? *options.frames : static_cast<int>(600 / options.frameDt);
    sim.Run(frames);
    for (const auto& line : sim.Log()) std::printf("%s\n", line.c_str());
    if (!sim.Ended()) std::printf("%d stopped, score %d\n", engine::Time::frameCount(), sim.Score());
    if (!options.screenshot.empty() && !sim.view()->SaveScreenshot(options.screenshot)) {
        std::fprintf(stderr, "marble sim: cannot write the screenshot '%s'\n", options.screenshot.c_str());
        return 1;
    }
    return 0;
}
