/*
 * Plays one level frame by frame in a temporary data folder and records what happens as log lines.
 * The constructor points the process-wide folder, preferences, audio and trace at this run, and
 * the destructor takes them back, so two runs must not overlap. Start opens the level and must
 * succeed before stepping records anything. From then on each Step advances the app by one frame
 * and lets Watch compare the game's state with what it saw last.
 */
#include "LevelSimulation.h"

#include <atomic>
#include <chrono>
#include <system_error>
#include <unistd.h>

#include "LevelStart.h"
#include "engine/Engine.h"
#include "engine/KeyValueStore.h"
#include "engine/Prefs.h"
#include "engine/audio/Audio.h"
#include "engine/render/PresentationBackend.h"
#include "gameplay/KChainOfChains.h"
#include "gameplay/KEndLevel.h"
#include "gameplay/KLevelTrace.h"
#include "gameplay/KMain.h"
#include "gameplay/KMetaData.h"
#include "gameplay/LevelState.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/KSingletonePopupController.h"

namespace {

// The process id separates concurrent processes, and the counter separates runs within one process
// even if the clock gives the same stamp twice. A folder that cannot be created throws, which
// makes the constructor fail.
std::filesystem::path FreshFolder() {
    static std::atomic<int> counter{0};
    auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    auto path = std::filesystem::temp_directory_path() /
                ("marble-sim-" + std::to_string(::getpid()) + "-" + std::to_string(stamp) + "-" +
                 std::to_string(counter++));
    std::filesystem::create_directories(path);
    return path;
}

// What a run leaves behind in the process beyond the level: the next run starts like a fresh one.
void ResetRunState() {
    ResetLevelState();
    KMetaData::ResetForTests();
    KPlayerPrefs::ResetForTests();
    KPlayer::ResetForTests();
}

}  // namespace

LevelSimulation::LevelSimulation(Settings settings) : settings_(settings), data_(FreshFolder()) {
    engine::Paths::SetDataFolder(data_.string());
    if (!settings_.startData.empty()) {
        const std::filesystem::path from = std::filesystem::path(settings_.startData) / engine::KeyValueStore::DefaultFileName;
        std::error_code ec;
        // Copied before the store is created, under the default file name the store is given. A
        // failed copy is logged and the run goes on without those preferences.
        std::filesystem::copy_file(from, data_ / engine::KeyValueStore::DefaultFileName, ec);
        if (ec) engine::Log::Error("sim: cannot start from " + from.string() + ": " + ec.message());
    }
    // The folder goes with the run: waiting for the disk at its creation or a flush would only
    // slow it.
    auto store = std::make_unique<engine::KeyValueStore>(data_.string(), engine::KeyValueStore::DefaultFileName,
                                                         engine::KeyValueStore::Sync::Off);
    engine::Prefs::UseStore(std::move(store));
    ResetRunState();
    app_ = std::make_unique<engine::App>();
    auto backend = settings_.draw ? engine::PresentationBackend::Offscreen(settings_.width, settings_.height,
                                                                           engine::PresentationBackend::Drawing::FewFrames)
                                  : engine::PresentationBackend::Null(settings_.width, settings_.height);
    // Ownership moves to the app below, so this pointer is valid only as long as app_ is.
    view_ = backend.get();
    // Only a screenshot of the end is taken: the frames before it are laid out, not drawn.
    view_->SetDrawEveryFrame(false);
    app_->SetBackend(std::move(backend));
    engine::Audio::Open(false);
    KLevelTrace::SetListener([this](const std::string& line) { Note(line); });
}

LevelSimulation::~LevelSimulation() {
    // The listener captured this object, so it is removed before the members it writes to go away.
    KLevelTrace::SetListener(nullptr);
    app_->Shutdown();
    app_.reset();
    engine::Audio::Close();
    ResetRunState();
    engine::Prefs::Close();
    engine::Paths::SetDataFolder("");
    std::error_code ec;
    // Comes after the store is closed. The error code keeps a failed delete from throwing out of
    // the destructor.
    std::filesystem::remove_all(data_, ec);
}

void LevelSimulation::AddInput(std::unique_ptr<engine::InputSource> input) { app_->AddInputSource(std::move(input)); }

bool LevelSimulation::Start() {
    // A new player: full lives, nothing scored.
    KPlayer::lives = KPlayer::maxLives;
    RegisterLevelScenes();
    LevelData entry;
    if (!KMetaData::TryGetLevel(settings_.level, entry))
        return Refuse("level " + std::to_string(settings_.level) + " is in no level table");
    if (auto playable = KMetaData::CheckLevelPlayable(settings_.level); !playable)
        return Refuse(playable.error());
    // Seeded last, so what the process made before (in an earlier run, say) draws nothing of it.
    SeedLevelRun(settings_.seed);
    StartLevelScene(settings_.level);
    // The scene swaps in at the next frame.
    Step();
    // StartLevelScene returns nothing and may load another scene instead, for example the home
    // screen when no lives are left, so success is judged by what is open now.
    if (engine::SceneManager::ActiveSceneName() != "SceneGame" || !KMain::Instance() ||
        KMain::Instance()->levelPaths.empty())
        return Refuse("level " + std::to_string(settings_.level) + " did not open");
    // Set after the opening frame, so Watch does not run on that frame or after a refused start.
    started_ = true;
    Note("0 level " + std::to_string(settings_.level) + " seed " + std::to_string(settings_.seed));
    return true;
}

// Returns false so that Start can record the reason and leave in one statement.
bool LevelSimulation::Refuse(const std::string& reason) {
    error_ = reason;
    engine::Log::Error("sim: " + reason);
    return false;
}

void LevelSimulation::Step() {
    app_->Step(settings_.frameDt);
    ++frame_;
    if (started_) Watch();
}

void LevelSimulation::Watch() {
    const KMain* main = KMain::Instance();
    // With no KMain the last score stands, so leaving the level scene does not log a drop to zero.
    // A rise from 300 to 450 is logged as "score 450 (+150)".
    const int32_t score = main ? main->scoreInCurrentLevel : lastScore_;
    if (score != lastScore_) {
        Note(std::to_string(engine::Time::frameCount()) + " score " + std::to_string(score) + " (+" +
             std::to_string(score - lastScore_) + ")");
        lastScore_ = score;
    }
    if (auto* popups = KSingletonePopupController::Instance()) {
        auto top = popups->popupStack.Top();
        std::string name = top ? std::string(KSingletonePopupController::PopupTypeName(top->type)) : "";
        // An emptied stack changes the remembered name without a log line, so the same popup is
        // logged again when it reopens.
        if (name != lastPopup_) {
            if (!name.empty()) Note(std::to_string(engine::Time::frameCount()) + " popup " + name);
            lastPopup_ = name;
        }
    }
    // Once the result is known, the frames that follow only wait for the ending to settle, which
    // keeps the end from being logged twice.
    if (result_) {
        // The result popup, or ten seconds of the ending without one.
        const bool result = lastPopup_ == "PopupLevelComplete" || lastPopup_ == "PopupLevelFailed" ||
                            lastPopup_ == "PopupLevelRewind" || lastPopup_ == "PopupTimeIsUp";
        // At 1/60 second a frame the limit is 600 frames, so without a result popup the run
        // settles on the 601st frame after the end.
        if (result || frame_ - endFrame_ > static_cast<int>(10 / settings_.frameDt)) settled_ = true;
        return;
    }
    if (!KEndLevel::endGame) return;
    using Cause = KEndLevel::EndGameCause;
    const Cause cause = KEndLevel::endGameCause;
    // Any other cause leaves the result open, and the next frame looks again.
    if (cause != Cause::WIN && cause != Cause::LOOSE) return;
    result_ = cause == Cause::WIN ? "win" : "loss";
    endFrame_ = frame_;
    // The first match wins: a loss with both flags set is put down to the marble in the hole, not
    // to the time.
    std::string why = cause == Cause::WIN ? "goal reached"
                      : KEndLevel::BallLeftPath ? "marble in the hole"
                      : KEndLevel::TimeEqualZero ? "time up"
                                                 : "below the first star";
    Note(std::to_string(engine::Time::frameCount()) + " end " + *result_ + " (" + why + ") score " +
         std::to_string(score));
}

// Returns fewer than `frames` when the level settles early, and 0 if it already had. The frame
// Start uses to open the level counts in frame() but not here.
int LevelSimulation::Run(int frames) {
    int run = 0;
    while (run < frames && !Ended()) {
        Step();
        ++run;
    }
    return run;
}

const std::string& LevelSimulation::Result() const {
    // Gives the returned reference something lasting to point to while there is no result.
    static const std::string none;
    return result_ ? *result_ : none;
}

int32_t LevelSimulation::Score() const { return lastScore_; }
