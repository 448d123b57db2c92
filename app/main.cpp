// The `marble` executable: reads the command line, wires the services and runs the frame loop
// in a window or headless.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "DeepLinkInput.h"
#include "ColorSortStart.h"
#include "DevToolCommands.h"
#include "DialogueStart.h"
#include "GreetingStart.h"
#include "LevelInfo.h"
#include "LevelStart.h"
#include "WidgetGallery.h"
#include "LiveOpsGallery.h"
#include "Options.h"
#include "PopupShowcase.h"
#include "SimCommand.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "backend/economy/Economy.h"
#include "monthlypass/MonthlyPassDao.h"
#include "backend/api/KDBWebService.h"
#include "devtools/DevTools.h"
#include "engine/Engine.h"
#include "engine/HttpClient.h"
#include "engine/KeyValueStore.h"
#include "engine/MainThread.h"
#include "engine/Prefs.h"
#include "engine/audio/Audio.h"
#include "engine/render/PresentationBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "foundation/DeviceInfo.h"
#include "foundation/GamingServicesInitializer.h"
#include "foundation/InternetConnectivity.h"
#include "foundation/KAssetLoader.h"
#include "foundation/PlatformInfo.h"
#include "foundation/RemoteSettingsConfig.h"
#include "gameplay/KMetaData.h"
#include "gameplay/KSceneGame.h"
#include "levelflow/tutorials/FeatureTutorials.h"
#include "levelflow/tutorials/TutorialManager.h"
#include "map/scene/KSceneMap.h"
#include "ranking/KSceneArena.h"
#include "platform/ConnectivityProbe.h"
#include "platform/HostConnectivityProbe.h"
#include "platform/SocialNetwork.h"
#include "player/KPlayer.h"
#include "player/KSaveLoad.h"
#include "ranking/KReCore.h"
#include "player/SessionManager.h"
#include "shell/KDebug.h"
#include "shell/popups/KNotchFix.h"
#include "shell/startup/KIntroSceneController.h"
#include "shell/startup/KSceneLoadGame.h"
#include "shell/startup/KScenePlay.h"

using namespace engine;

namespace {

bool DisplayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

// What a run that skips the start-up scene (a level, the colour-sort game, the widgets) starts
// before its first scene: the remote settings, the version, the generated friends on a worker,
// the gaming services, then the player record (device copy, and the backend's when it answers).
void StartGameServices() {
    RemoteSettingsConfig::Init();
    KPlayer::SetApplicationVersion();
    KPlayer::MakeFakeFriendsAsync();
    Routines::Start(GamingServicesInitializer::Instance().Initialize());
    KSaveLoad::LoadPlayerDataFromStaticMethod();
    // The stored ranking event, as the start-up reads it: a level started directly shows its
    // ornaments and counter too.
    KReCore::Load();
    // Each start of the application is a session.
    SessionManager::Instance();
    // The event pipeline waits for consent, then starts its tracker.
    FHAnalytics::SnowPlowAnalyticsManager::Instance()->Init(KDebug::isKumbaDebugActive);
}

// A line over every screen of the run: the stored player was written by a newer version of the
// game, so this run reads none of it and saves nothing.
void ShowNewerStoreNotice(float width, float height) {
    GameObject* canvas = DefaultControls::CreateCanvas("NewerStoreNotice", {width, height});
    GameObject::DontDestroyOnLoad(canvas);
    if (auto* c = canvas->GetComponent<Canvas>()) c->SetSortingOrder(1000);
    GameObject* band =
        DefaultControls::CreateImage(canvas, "Band", {width, 120}, Color{0.55f, 0.1f, 0.1f, 0.92f});
    auto* bandRt = band->GetComponent<RectTransform>();
    bandRt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    bandRt->SetAnchoredPosition({0, 300});
    GameObject* text = DefaultControls::CreateText(band, "Message",
                                                   "Your saved game was written by a newer version of "
                                                   "Marble. It is left as it is; this run saves nothing.",
                                                   20);
    auto* rt = text->GetComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({-20, -10});
    // Shown, never in the way of a tap.
    for (auto* graphic : band->GetComponentsInChildren<Graphic>(true)) graphic->SetRaycastTarget(false);
}

void RegisterScenes() {
    // The popups of the loading scene and the title draw on "Popup" too.
    KSceneGame::DefineSortingLayers();
    RegisterLevelScenes();
    KSceneLoadGame::Register();
    KScenePlay::Register();
    KIntroSceneController::Register();
    KSceneMap::Register();
    KSceneArena::Register();
}

// A window on a display; otherwise an off-screen surface when a screenshot is wanted, else
// nothing is drawn at all.
std::unique_ptr<PresentationBackend> MakeBackend(Options& options) {
    if (!options.headless) {
        if (auto window = PresentationBackend::Window("Marble", options.width, options.height)) return window;
        Log::Info("No window could be opened: running headless");
        options.headless = true;
    }
    if (!options.screenshot.empty()) {
        // With --frames only the last frame is drawn (see main).
        const bool oneFrame = options.frames && *options.frames > 0;
        return PresentationBackend::Offscreen(options.width, options.height,
                                              oneFrame ? PresentationBackend::Drawing::FewFrames
                                                       : PresentationBackend::Drawing::EveryFrame);
    }
    return PresentationBackend::Null(options.width, options.height);
}

// Worker jobs read the game's settings and libraries that the exit tears down.
void WaitForWorkers() {
    if (!WorkerPool::WaitUntilIdle(std::chrono::seconds(3))) Log::Warning("Worker jobs were still running at exit");
}

// Every way out of main, the early returns included, waits for the workers before the statics go.
struct WorkersAwaitedAtExit {
    ~WorkersAwaitedAtExit() { WaitForWorkers(); }
};

}  // namespace

int main(int argc, char** argv) {
    const WorkersAwaitedAtExit workersAwaited;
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
    if (auto error = options.CheckFiles()) {
        std::fprintf(stderr, "marble: %s\n", error->c_str());
        return 2;
    }
    if (options.level && KMetaData::GetNumberOfAllLevels() > 0 &&
        *options.level > KMetaData::GetNumberOfAllLevels()) {
        std::fprintf(stderr, "marble: --level %d is past the last level (%d)\n", *options.level,
                     KMetaData::GetNumberOfAllLevels());
        return 2;
    }
    if (!options.command.empty() && options.command != "levelinfo" && options.command != "sim" &&
        options.command != "colorsort" && options.command != "widgets" && options.command != "dialogue" &&
        options.command != "intro" && options.command != "returning-video" && options.command != "popup" &&
        options.command != "liveops" && options.command != "leveltweak" && options.command != "startcheck") {
        std::fprintf(stderr, "marble: unknown command '%s'\n%s", options.command.c_str(), Options::Usage());
        return 2;
    }

    // The start check reports through the debug log, and needs no window.
    if (options.command == "startcheck") options.debug = options.headless = true;
    // Fixed for the whole run, before anything reads it.
    KDebug::isKumbaDebugActive = options.debug;
    if (!options.dataDir.empty()) Paths::SetDataFolder(options.dataDir);
    if (options.command == "levelinfo") return RunLevelInfo(options);
    if (options.command == "sim") return RunSim(options);
    if (options.command == "leveltweak") return RunLevelTweak(options);
    Log::OpenFile(Paths::DataFolder() + "/logs/marble.log");
    KDebug::Log("Debug switches are on");
    if (!options.backend.empty()) {
        // Both remote addresses, so --debug does not lead away from the chosen backend.
        std::string base = options.backend.back() == '/' ? options.backend : options.backend + "/";
        KDBWebService::webServiceUrl = KDBWebService::debugWebServiceUrl = base;
        // The stand-in serves the economy service's paths beside the backend's.
        Economy::EconomyUrl = base + "economy/";
        MonthlyPass::Logic::MonthlyPassDao::BaseUrl = base + "monthlypass/";
        KDebug::Log("Backend at " + base);
    }
    if (!options.economy.empty()) {
        // Paths are appended to it directly.
        Economy::EconomyUrl = options.economy.back() == '/' ? options.economy : options.economy + "/";
        KDebug::Log("Economy service at " + Economy::EconomyUrl);
    }
    if (!options.monthlyPass.empty()) {
        MonthlyPass::Logic::MonthlyPassDao::BaseUrl =
            options.monthlyPass.back() == '/' ? options.monthlyPass : options.monthlyPass + "/";
        KDebug::Log("Monthly pass store at " + MonthlyPass::Logic::MonthlyPassDao::BaseUrl);
    }
    if (!options.contentHost.empty())  // the bundles' address, which the level downloads share
        KAssetLoader::bundlesFolderUrl = (options.contentHost.back() == '/' ? options.contentHost
                                                                              : options.contentHost + "/") +
                                         KAssetLoader::kBundlesBelowContentHost;
    if (!options.headless && !DisplayAvailable()) {
        Log::Info("No display found: running headless");
        options.headless = true;
    }

    App app;
    if (options.seedGiven) Random::SetGlobalSeed(options.seed);
    for (const std::string& file : {options.input}) {
        if (file.empty()) continue;
        auto script = ScriptedInput::FromFile(file, ScriptedInput::PointerY::FromTop);
        if (!script) return 1;
        app.AddInputSource(std::move(script));
    }
    auto backend = MakeBackend(options);
    PresentationBackend* view = backend.get();
    app.SetBackend(std::move(backend));
    Audio::Open(!options.headless);
    // A window runs on the real clock unless a frame length was asked for.
    if (!options.headless && !options.frameDtGiven) app.UseRealClock();
    // A scripted run's backend answers and time limits arrive in the frames they would on a device.
    app.SetPaceWhileRequestsAreOut(true);
    // Online means the chosen backend answers; with none given the game plays offline.
    if (!options.backend.empty())
        platform::InstallConnectivityProbe(
            platform::HostConnectivityProbe::ForUrl(KDBWebService::webServiceUrl));
    else if (!options.economy.empty())
        platform::InstallConnectivityProbe(platform::HostConnectivityProbe::ForUrl(Economy::EconomyUrl));
    PlatformInfo::SetPlatform(*PlatformInfo::ParsePlatform(options.platform));
    PlatformInfo::Init();
    // The web build starts once someone is signed in to the social network: the data folder's
    // desktop profile when its session is held, else a local player.
    if (PlatformInfo::IsFbPlatform()) {
        auto social = std::make_unique<platform::DesktopSocialNetwork>();
        if (!social->IsLoggedIn())
            social = std::make_unique<platform::DesktopSocialNetwork>("desktop-" + DeviceInfo::GetDeviceID());
        platform::InstallSocialNetwork(std::move(social));
    }
    // Plain `marble` runs the start-up sequence, which starts the services itself.
    const bool startUpScene = options.command.empty() && !options.level;
    if (!startUpScene) {
        InternetConnectivity::Init();
        StartGameServices();
    }
    if (Prefs::Store().writtenByNewerVersion())
        ShowNewerStoreNotice(static_cast<float>(options.width), static_cast<float>(options.height));
    RegisterScenes();
    DeepLinkInput::Install();
    // The game's sorting layers hold in every scene, so popups rank above the map's own canvases
    // before any level has been built.
    KSceneGame::DefineSortingLayers();
    // A seeded run through the menus seeds each level as its scene is built, so a scripted road
    // plays the same levels as `marble sim` with that seed.
    if (options.seedGiven && !options.level && options.command.empty()) {
        const uint64_t seed = options.seed;
        SceneManager::Register(KSceneGame::kSceneName, [seed](Scene& scene) {
            SeedLevelRun(seed);
            Log::Info("Level scene seeded with " + std::to_string(seed) + " at frame " +
                      std::to_string(Time::frameCount()));
            KSceneGame::BuildScene(scene);
        });
    }
    if (options.command == "colorsort") {
        if (!StartColorSort(options.level)) return 1;
    } else if (options.command == "widgets") {
        StartWidgetGallery();
    } else if (options.command == "liveops") {
        StartLiveOpsGallery();
    } else if (options.command == "dialogue") {
        if (!StartDialogueShowcase(options.dialogue)) return 2;
    } else if (options.command == "intro") {
        StartIntroScene();
    } else if (options.command == "popup") {
        if (!StartPopupShowcase(options.popup)) return 2;
    } else if (options.command == "returning-video") {
        StartReturningPlayerVideo();
    } else if (options.command == "startcheck") {
        FeatureTutorials::Register();
        TutorialManager::Create();
        EnsurePopupManager();
        StartLevelStartCheck(options);
    } else if (options.level) {
        if (options.seedGiven) SeedLevelRun(options.seed);
        FeatureTutorials::Register();
        TutorialManager::Create();
        StartLevelScene(options.level);
    } else {
        FeatureTutorials::Register();
        TutorialManager::Create();
        EnsurePopupManager();
        KNotchFix::Create();
        SceneManager::LoadScene(KSceneLoadGame::kSceneName);
    }

    // The debug panel and its tools, only with --debug.
    DevTools::Install();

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
    // The device copy is written before every backend call: a quit waits no longer than this for
    // a server that does not answer.
    HttpClient::GiveUpAfter(1.0);
    app.Shutdown();
    WaitForWorkers();
    Audio::Close();
    std::printf("scene %s, %d frames\n", scene.c_str(), frames);
    return status;
}
