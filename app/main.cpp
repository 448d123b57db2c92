// The `marble` executable: reads the command line, wires the services and runs the frame loop
// in a window or headless.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "LevelInfo.h"
#include "LevelStart.h"
#include "Options.h"
#include "SimCommand.h"
#include "backend/api/KDBWebService.h"
#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/render/PresentationBackend.h"
#include "foundation/GamingServicesInitializer.h"
#include "foundation/InternetConnectivity.h"
#include "foundation/PlatformInfo.h"
#include "foundation/RemoteSettingsConfig.h"
#include "gameplay/KMetaData.h"
#include "platform/ConnectivityProbe.h"
#include "platform/HostConnectivityProbe.h"
#include "player/KPlayer.h"
#include "player/KSaveLoad.h"
#include "player/SessionManager.h"
#include "shell/KDebug.h"

using namespace engine;

namespace {

bool DisplayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

constexpr int kScreenWidth = 540;
constexpr int kScreenHeight = 960;

// What the start-up sequence does before the first scene settles, in its order: the remote
// settings, the version, the generated friends on a worker, the gaming services, then the player
// record (device copy, and the backend's when it answers).
void StartGameServices() {
    RemoteSettingsConfig::Init();
    KPlayer::SetApplicationVersion();
    KPlayer::MakeFakeFriendsAsync();
    Routines::Start(GamingServicesInitializer::Instance().Initialize());
    KSaveLoad::LoadPlayerDataFromStaticMethod();
    // Each start of the application is a session.
    SessionManager::Instance();
}

void RegisterScenes() {
    RegisterLevelScenes();
}

// A window on a display; otherwise an off-screen surface when a screenshot is wanted, else
// nothing is drawn at all.
std::unique_ptr<PresentationBackend> MakeBackend(Options& options) {
    if (!options.headless) {
        if (auto window = PresentationBackend::Window("Marble", kScreenWidth, kScreenHeight)) return window;
        Log::Info("No window could be opened: running headless");
        options.headless = true;
    }
    if (!options.screenshot.empty()) return PresentationBackend::Offscreen(kScreenWidth, kScreenHeight);
    return PresentationBackend::Null(kScreenWidth, kScreenHeight);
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
    if (!options.command.empty() && options.command != "levelinfo" && options.command != "sim") {
        std::fprintf(stderr, "marble: unknown command '%s'\n%s", options.command.c_str(), Options::Usage());
        return 2;
    }

    // Fixed for the whole run, before anything reads it.
    KDebug::isKumbaDebugActive = options.debug;
    if (!options.dataDir.empty()) Paths::SetDataFolder(options.dataDir);
    if (options.command == "levelinfo") return RunLevelInfo(options);
    if (options.command == "sim") return RunSim(options);
    Log::OpenFile(Paths::DataFolder() + "/logs/marble.log");
    KDebug::Log("Debug switches are on");
    if (!options.backend.empty()) {
        // Both remote addresses, so --debug does not lead away from the chosen backend.
        std::string base = options.backend.back() == '/' ? options.backend : options.backend + "/";
        KDBWebService::webServiceUrl = KDBWebService::debugWebServiceUrl = base;
        KDebug::Log("Backend at " + base);
    }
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
    auto backend = MakeBackend(options);
    PresentationBackend* view = backend.get();
    app.SetBackend(std::move(backend));
    Audio::Open(!options.headless);
    // A window runs on the real clock unless a frame length was asked for.
    if (!options.headless && !options.frameDtGiven) app.UseRealClock();
    // Online means the chosen backend answers; with none given the game plays offline.
    if (!options.backend.empty())
        platform::InstallConnectivityProbe(
            platform::HostConnectivityProbe::ForUrl(KDBWebService::webServiceUrl));
    PlatformInfo::Init();
    InternetConnectivity::Init();
    StartGameServices();
    RegisterScenes();
    // Until the start-up and home screens exist the game opens on a level: the one asked for, or
    // the stored player's current one.
    if (options.level) KMetaData::CurrentLevel(*options.level);
    StartLevelScene();

    int frames = 0;
    if (!options.screenshot.empty() && options.headless && options.frames && *options.frames > 0) {
        // Only the last frame is kept: the others are laid out, not drawn.
        view->SetDrawEveryFrame(false);
        frames = app.Run(*options.frames - 1, options.frameDt);
        view->DrawNextFrame();
        frames += app.Run(1, options.frameDt);
    } else {
        frames = app.Run(options.frames ? *options.frames : -1, options.frameDt);
    }
    int status = 0;
    if (!options.screenshot.empty() && !view->SaveScreenshot(options.screenshot)) {
        std::fprintf(stderr, "marble: cannot write the screenshot '%s'\n", options.screenshot.c_str());
        status = 1;
    }
    std::string scene = SceneManager::ActiveSceneName();
    app.Shutdown();
    Audio::Close();
    std::printf("scene %s, %d frames\n", scene.c_str(), frames);
    return status;
}
