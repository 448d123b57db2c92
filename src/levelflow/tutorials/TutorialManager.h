#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "foundation/PersistentMonoSingleton.h"
#include "levelflow/tutorials/ITutorial.h"

class KMain;
class TutorialLevels;
struct BallsEnterTutorialMessage;
struct PLBTutorialPopupClosedMessage;

// The game's tutorials: one manager for the whole run, kept across scenes and made by the
// game's start (never on first use, so the simulator, the bot and the scene tests play without
// tutorials unless they make one). At every level start it runs the level's tutorial, or the
// chakra tutorial's shooter form when the roster asked for it; it starts the pre-level booster
// introductions when their information popups close.
class TutorialManager : public PersistentMonoSingleton<TutorialManager> {
public:
    // The level whose start turns `TutorialIsOn` on; it must match the shooter-replace tutorial's
    // level in the tutorial levels asset.
    static constexpr int kTutorialIsOnLevel = 92;

    using Factory = std::function<std::unique_ptr<ITutorial>()>;
    // The tutorial classes this build has, by class name ("TutorialAim"). A map entry whose
    // class has no factory holds no tutorial and starts nothing.
    static void RegisterTutorial(const std::string& className, Factory factory);
    static void UnregisterTutorial(const std::string& className);

    // The game's manager on its own kept object; `levels` null means the shipped asset.
    static TutorialManager* Create(const TutorialLevels* levels = nullptr);

    struct Entry {
        std::string className;
        std::unique_ptr<ITutorial> tutorial;
    };

    // Builds the map level -> tutorial from `tutorialLevels`, one object per field. An asset
    // that gives two fields one level is refused with an error and the defaults are used.
    void InitializeTutorials();
    void OnBallsEnter(const BallsEnterTutorialMessage& message);
    bool ShouldStartTutorial(const std::string& className) const;
    // Stores the current level as the class's shown level (key: the class name, no user prefix).
    void SaveTutorialPlayed(const std::string& className);
    void PlbInfoShowed(const PLBTutorialPopupClosedMessage& message);

    const std::map<int32_t, Entry>& tutorials() const { return _tutorials; }
    // Runs still going; a run begun in a level ends with that level's scene.
    size_t RunningTutorials() const;

    // Runs the chakra tutorial in its shooter form at the next level start (the first level of
    // the player's first try-out shooter).
    bool forceChakra = false;
    // While set, the shooter keeps its marbles on a right click and its replace areas ignore
    // clicks, so the tutorial on that level is not skipped by accident.
    bool TutorialIsOn = false;
    const TutorialLevels* tutorialLevels = nullptr;

    void Update() override;
    void OnDestroy() override;

protected:
    void OnAwake() override;

private:
    struct Run {
        engine::RoutineHandle routine;
        // The level controller of the level it began in; none for runs outside a level.
        engine::Handle<KMain> level;
        bool inLevel = false;
        std::unique_ptr<ITutorial> owned;
    };
    void StartRun(ITutorial& tutorial);
    void StartIntroduction(const std::string& className);

    std::map<int32_t, Entry> _tutorials;
    // The asset the map was built from (the defaults when the given one was refused).
    const TutorialLevels* levelsInUse_ = nullptr;
    std::vector<Run> runs_;
};
