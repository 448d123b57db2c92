#pragma once

#include <cstdint>

#include "engine/Routine.h"
#include "foundation/PersistentMonoSingleton.h"

// A tester's run through the content: every marble level started in turn, or every map part
// opened in turn and then the chapters popup checked for missing chapters and untranslated
// titles. What fails goes to KDebug::LogError, so it shows only with the debug switch on.
class KLevelStartingCheck : public PersistentMonoSingleton<KLevelStartingCheck> {
public:
    static constexpr const char* kLoadFailed = "Došlo je do greške prilikom učitanja nivoa broj ";
    static constexpr const char* kChaptersMissing = "Nisu učitani svi chapteri unutar chapters popup-a";
    static constexpr const char* kMissingLocalisation = "Fali lokalizacija za ";

    // Game seconds each level or map part is given.
    static constexpr float kWaitSeconds = 5;
    static constexpr float kLevelRunTimeScale = 15;
    static constexpr float kChapterRunTimeScale = 5;

    void StartCheck();
    void StartChapterCheck();

    // A run has been started and has not reached its last step.
    bool Running() const { return routine_.IsRunning(); }
    // The level or map part the run is at.
    int32_t current = 0;

private:
    engine::Routine StartChecking();
    engine::Routine StartChapterChecking();
    void CheckChapters();

    engine::RoutineHandle routine_;
};
