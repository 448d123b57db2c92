/*
 * Starts tutorials as coroutines when a level begins or a booster popup closes. OnAwake picks the
 * level settings, builds the map from level to tutorial and subscribes to both messages.
 * OnBallsEnter looks up the current level, asks ShouldStartTutorial and records the start in
 * KPlayerPrefs; PlbInfoShowed has a new object made for its introduction instead. Both kinds of
 * run go into runs_, and Update drops those that have ended. Factories for level tutorials have to
 * be registered before the map is built, because each entry's object is made at that point.
 */
#include "levelflow/tutorials/TutorialManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "foundation/LevelDataProvider.h"
#include "foundation/Notifier.h"
#include "foundation/messages/BallsEnterTutorialMessage.h"
#include "foundation/messages/PLBTutorialPopupClosedMessage.h"
#include "gameplay/KMain.h"
#include "gameplay/KMetaData.h"
#include "levelflow/tutorials/TutorialLevels.h"
#include "player/KPlayerPrefs.h"
#include "ranking/KArenaData.h"

namespace {

// The tutorial class of each asset field, in the order of the fields.
const std::map<std::string, std::string>& ClassOfField() {
    // The class name is also the KPlayerPrefs key of the tutorial, so a renamed class counts as
    // not yet shown.
    static const std::map<std::string, std::string> classes = {
        {"aimTutorial", "TutorialAim"},
        {"powerUpTutorial", "TutorialPowerUp"},
        {"dragonflyTutorial", "TutorialDragonfly"},
        {"chakraTutorial", "TutorialChakra"},
        {"fireflyTutorial", "TutorialFirefly"},
        {"mineTutorial", "TutorialMine"},
        {"gapTutorial", "TutorialGap"},
        {"timedTutorial", "TutorialTimed"},
        {"frozenTutorial", "TutorialFrozen"},
        {"rainbowTutorial", "TutorialRainbow"},
        {"skullTutorial", "TutorialSkull"},
        {"thunderboltTutorial", "TutorialThunderbolt"},
        {"pearlBallTutorial", "TutorialPearlBall"},
        {"shockwaveTutorial", "TutorialShockwave"},
        {"chakraPLBTutorial", "TutorialChakraPLB"},
        {"colorBombTutorial", "TutorialColorBomb"},
        {"fireballTutorial", "TutorialFireball"},
        {"superstormTutorial", "TutorialSuperstorm"},
        {"snowballTutorial", "TutorialSnowball"},
        {"doublePathTutorial", "TutorialDoublePath"},
        {"gummyBallTutorial", "TutorialGummyBall"},
        {"shooterReplaceArenaTutorial", "TutorialShooterReplaceArea"},
        {"gummyHeadTutorial", "TutorialGummyHead"},
        {"colorChangeTutorial", "TutorialColorChange"},
        {"gemBallTutorial", "TutorialGemBall"},
        {"defrostTutorial", "TutorialDefrost"},
    };
    return classes;
}

// The map is built on the first call, so registrations made during static initialisation work in
// whatever order the files are initialised.
std::map<std::string, TutorialManager::Factory>& Factories() {
    static std::map<std::string, TutorialManager::Factory> factories;
    return factories;
}

std::unique_ptr<ITutorial> Make(const std::string& className) {
    auto it = Factories().find(className);
    // An empty std::function counts as no factory, since calling it would throw.
    return it == Factories().end() || !it->second ? nullptr : it->second();
}

const TutorialLevels& Defaults() {
    // Static, so the pointer kept in levelsInUse_ stays valid.
    static const TutorialLevels defaults;
    return defaults;
}

}  // namespace

void TutorialManager::RegisterTutorial(const std::string& className, Factory factory) {
    Factories()[className] = std::move(factory);
}

void TutorialManager::UnregisterTutorial(const std::string& className) {
    Factories().erase(className);
}

TutorialManager* TutorialManager::Create(const TutorialLevels* levels) {
    auto* manager = engine::GameObject::Create("TutorialManager")->AddComponent<TutorialManager>();
    if (!manager || Instance() != manager) return Instance();  // one manager per game: the first stays
    if (levels) {
        // Only the pointer is kept, so the caller's object must outlive the manager's use of it.
        // The map is then rebuilt from it.
        manager->tutorialLevels = levels;
        manager->InitializeTutorials();
    }
    return manager;
}

void TutorialManager::OnAwake() {
    if (!tutorialLevels) {
        try {
            // On failure tutorialLevels stays null, and InitializeTutorials then falls back to
            // Defaults.
            tutorialLevels = TutorialLevels::Instance();
        } catch (const std::runtime_error& e) {
            engine::Log::Error(std::string("TutorialManager: ") + e.what() + "; the default tutorial levels are used");
        }
    }
    InitializeTutorials();
    auto& bus = CustomEventSystem::Notifier::Instance();
    bus.Subscribe(this, &TutorialManager::OnBallsEnter);
    bus.Subscribe(this, &TutorialManager::PlbInfoShowed);
}

void TutorialManager::OnDestroy() {
    auto& bus = CustomEventSystem::Notifier::Instance();
    bus.Unsubscribe(this, &TutorialManager::OnBallsEnter);
    bus.Unsubscribe(this, &TutorialManager::PlbInfoShowed);
}

void TutorialManager::InitializeTutorials() {
    const TutorialLevels* levels = tutorialLevels ? tutorialLevels : &Defaults();
    if (auto repeated = levels->RepeatedLevel()) {
        engine::Log::Error(*repeated + "; the asset is refused and the default tutorial levels are used");
        // One clash rejects the whole asset: the map has one entry per level, so the later field
        // would silently replace the earlier.
        levels = &Defaults();
    }
    std::map<int32_t, Entry> tutorials;
    for (const auto& [field, level] : levels->Fields()) {
        auto it = ClassOfField().find(field);
        if (it == ClassOfField().end()) continue;
        tutorials[level] = Entry{it->second, Make(it->second)};
    }
    _tutorials = std::move(tutorials);
    levelsInUse_ = levels;
}

void TutorialManager::OnBallsEnter(const BallsEnterTutorialMessage&) {
    if (!KArenaData::arenaPlaying) {
        auto it = _tutorials.find(KMetaData::CurrentLevel());
        if (it != _tutorials.end()) {
            Entry& entry = it->second;
            if (!entry.tutorial) {
                engine::Log::Info("TutorialManager: " + entry.className + " is not in this build");
                return;
            }
            if (ShouldStartTutorial(entry.className)) {
                engine::Log::Info("TutorialManager: " + entry.className + " starts on level " +
                                  std::to_string(KMetaData::CurrentLevel()));
                StartRun(*entry.tutorial);
                // Recorded at the start, so a tutorial left halfway still counts as shown.
                SaveTutorialPlayed(entry.className);
            }
            // Outside arena play, a level with an entry ends here even when its tutorial was
            // already shown, so a pending forceChakra waits for a later level start.
            return;
        }
    }
    if (!forceChakra) return;
    // Cleared before the lookup, so the request is spent even if no chakra tutorial is found. This
    // run is not saved to KPlayerPrefs.
    forceChakra = false;
    auto chakra = std::find_if(_tutorials.begin(), _tutorials.end(),
                               [](const auto& e) { return e.second.className == "TutorialChakra"; });
    ITutorial* tutorial = chakra == _tutorials.end() ? nullptr : chakra->second.tutorial.get();
    if (!tutorial) {
        engine::Log::Info("TutorialManager: TutorialChakra is not in this build");
        return;
    }
    if (auto* variant = dynamic_cast<IShooterVariantTutorial*>(tutorial)) variant->SetLocalizationForShooterTutorial();
    StartRun(*tutorial);
}

bool TutorialManager::ShouldStartTutorial(const std::string& className) const {
    const int32_t shown = KPlayerPrefs::GetInt(className, 0, true);
    const int32_t level = KMetaData::CurrentLevel();
    const int32_t completed = LevelDataProvider().CompletedLevelsCount();
    const TutorialLevels* levels = levelsInUse_ ? levelsInUse_ : &Defaults();
    // For the mine tutorial on level 9, a completed count of 9 still allows it (8 >= 9 is false)
    // and a count of 10 does not.
    const bool preLevelBoosterLevel =
        level == levels->MineTutorial() || level == levels->RainbowTutorial() || level == levels->ChakraPLBTutorial();
    // The pre-level booster tutorials run once, and not for a player already past their level.
    if (preLevelBoosterLevel && (completed - 1 >= level || shown != 0)) return false;
    // A stored level equal to the current one allows a replay: a tutorial stored with 5 runs again
    // on level 5, but not if it is later moved to level 6.
    return shown == 0 || shown == level;
}

void TutorialManager::SaveTutorialPlayed(const std::string& className) {
    KPlayerPrefs::SetInt(className, KMetaData::CurrentLevel(), true);
}

void TutorialManager::PlbInfoShowed(const PLBTutorialPopupClosedMessage& message) {
    if (message.PlbName == "booster6")
        StartIntroduction("TutorialRainbowRushIntroduced");
    else if (message.PlbName == "booster5")
        StartIntroduction("TutorialMinesIntroduced");
    else if (message.PlbName == "booster4")
        StartIntroduction("TutorialChakraChargeIntroduced");
}

// No level handle is set, so Update leaves the run alone when a scene ends; nor is KPlayerPrefs
// consulted here.
void TutorialManager::StartIntroduction(const std::string& className) {
    std::unique_ptr<ITutorial> tutorial = Make(className);
    if (!tutorial) {
        engine::Log::Info("TutorialManager: " + className + " is not in this build");
        return;
    }
    // Made per message: the run owns its object, dropped once the run has ended.
    Run run;
    run.routine = StartCoroutine(tutorial->StartTutorial());
    // Moving the pointer keeps the object at its address, so the started coroutine can go on using
    // it.
    run.owned = std::move(tutorial);
    runs_.push_back(std::move(run));
}

// The tutorial stays owned by its _tutorials entry; the run holds only the routine and a handle to
// the level controller, by which Update notices that the level is gone.
void TutorialManager::StartRun(ITutorial& tutorial) {
    Run run;
    if (KMain* level = KMain::Instance()) {
        run.level = level->handle<KMain>();
        run.inLevel = true;
    }
    run.routine = StartCoroutine(tutorial.StartTutorial());
    runs_.push_back(std::move(run));
}

void TutorialManager::Update() {
    // A run left waiting when its level's scene ends would go on waiting in the next level, on
    // the same tutorial object as that level's own run: it ends with its scene instead.
    for (Run& run : runs_)
        if (run.inLevel && !run.level.get()) run.routine.Stop();
    // Erasing a run also destroys the introduction object it owns, so a run is erased only once
    // its routine no longer runs.
    std::erase_if(runs_, [](const Run& run) { return !run.routine.IsRunning(); });
}

size_t TutorialManager::RunningTutorials() const {
    // Counts by routine, since ended runs stay in runs_ until the next Update.
    return static_cast<size_t>(
        std::count_if(runs_.begin(), runs_.end(), [](const Run& run) { return run.routine.IsRunning(); }));
}
