// The `marble` executable: reads the command line, wires the services and runs the frame loop
// in a window or headless.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Options.h"
#include "engine/Engine.h"
#include "shell/KDebug.h"

using namespace engine;

namespace {

bool DisplayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

void RegisterScenes() {
    // The game's first scene; the start-up sequence fills it as it is built.
    SceneManager::Register("SceneLoadGame", [](Scene&) {});
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    std::vector<std::string> args(argv + 1, argv + argc);
    if (auto error = Options::Parse(args, options)) {
        std::fprintf(stderr, "marble: %s\n%s", error->c_str(), Options::Usage());
        return 2;
    }
    if (options.help) {
        std::fputs(Options::Usage(), stdout);
        return 0;
    }
    if (!options.command.empty()) {
        std::fprintf(stderr, "marble: unknown command '%s'\n%s", options.command.c_str(), Options::Usage());
        return 2;
    }

    // Fixed for the whole run, before anything reads it.
    KDebug::isKumbaDebugActive = options.debug;
    if (!options.dataDir.empty()) Paths::SetDataFolder(options.dataDir);
    Log::OpenFile(Paths::DataFolder() + "/logs/marble.log");
    KDebug::Log("Debug switches are on");
    if (!options.headless && !DisplayAvailable()) {
        Log::Info("No display found: running headless");
        options.headless = true;
    }

    App app;
    if (options.seedGiven) Random::SetGlobalSeed(options.seed);
    for (const std::string& file : {options.input}) {
        if (file.empty()) continue;
        auto script = ScriptedInput::FromFile(file);
        if (!script) return 1;
        app.AddInputSource(std::move(script));
    }
    // Until a window backend exists every run is driven by the fixed frame length.
    RegisterScenes();
    SceneManager::LoadScene("SceneLoadGame");

    int frames = app.Run(options.frames ? *options.frames : -1, options.frameDt);
    std::string scene = SceneManager::ActiveSceneName();
    app.Shutdown();
    std::printf("scene %s, %d frames\n", scene.c_str(), frames);
    return 0;
}
