#include "DevToolCommands.h"

#include <cstdio>
#include <string>

#include "devtools/KLevelStartingCheck.h"
#include "devtools/LevelDifficultyTweeker.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "map/scene/KSceneMap.h"
#include "shell/KDebug.h"
#include "shell/startup/Homescreen.h"
#include "shell/startup/KSceneLoading.h"

namespace {

// Errors go to standard output as well, one a line, for the tester's terminal and scripts.
engine::Log::SinkToken PrintErrors() {
    return engine::Log::AddListener([](const engine::LogMessage& message) {
        if (message.level != engine::LogLevel::Error) return;
        std::printf("%.*s\n", static_cast<int>(message.message.size()), message.message.data());
        std::fflush(stdout);
    });
}

// Quits the run once the check has reached its last step.
class StartCheckRunner : public engine::Component {
public:
    bool chapters = false;

    void Start() override { StartCoroutine(Run()); }

private:
    engine::Routine Run() {
        // The first scene is up before the check asks for the next.
        co_await engine::NextFrame();
        KLevelStartingCheck* check = gameObject().AddComponent<KLevelStartingCheck>();
        if (chapters)
            check->StartChapterCheck();
        else
            check->StartCheck();
        auto ended = [check]() { return !check->Running(); };
        co_await engine::WaitUntil(ended);
        // The popup queued at the end gets its frame in the picture.
        co_await engine::NextFrame();
        // The run stops one past the last it treated.
        const int done = check->current - 1;
        std::printf("start check went through %d %s%s\n", done, chapters ? "map part" : "level", done == 1 ? "" : "s");
        engine::App::Current().Quit();
    }
};

}  // namespace

int RunLevelTweak(const Options& options) {
    if (!options.tweakChange && !options.tweakCheck) {
        std::fprintf(stderr, "marble leveltweak: nothing to do: give --change, --check or both\n%s", Options::Usage());
        return 2;
    }
    engine::App app;
    int errors = 0;
    // Findings and skipped levels once each, on standard output.
    engine::Log::SetConsoleEnabled(false);
    const auto token = engine::Log::AddListener([&errors](const engine::LogMessage& message) {
        if (message.level < engine::LogLevel::Warning) return;
        if (message.level == engine::LogLevel::Error) ++errors;
        std::printf("%.*s\n", static_cast<int>(message.message.size()), message.message.data());
    });
    auto* object = engine::GameObject::Create("LevelDifficultyTweeker");
    auto* tweaker = object->AddComponent<LevelDifficultyTweeker>();
    tweaker->startLevel = options.tweakStart;
    tweaker->endLevel = options.tweakEnd;
    tweaker->levelList = options.tweakList;
    tweaker->change = options.tweakChange;
    tweaker->check = options.tweakCheck;
    if (!options.tweakOut.empty()) tweaker->outputFolder = options.tweakOut;
    // The component starts in the first frame; the routines treat one level a frame.
    do {
        app.Step(1.0 / 60.0);
    } while (!tweaker->Finished());
    std::printf("leveltweak: %s, %d error%s\n", tweaker->outputFolder.c_str(), errors, errors == 1 ? "" : "s");
    engine::Log::RemoveSink(token);
    engine::Log::SetConsoleEnabled(true);
    app.Shutdown();
    return errors ? 1 : 0;
}

void StartLevelStartCheck(const Options& options) {
    PrintErrors();
    KSceneLoading::LoadScene(options.chapters ? KSceneMap::kSceneName : Homescreen::kSceneName);
    auto* object = engine::GameObject::Create("KLevelStartingCheck");
    engine::GameObject::DontDestroyOnLoad(object);
    object->AddComponent<StartCheckRunner>()->chapters = options.chapters;
}
