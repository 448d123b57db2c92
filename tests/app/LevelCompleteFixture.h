#pragma once

#include <cstdint>
#include <filesystem>

#include "engine/audio/AudioRecorder.h"
#include "levelflow/popups/KPopupLevelComplete.h"
#include "support/PlayerStateFixture.h"

namespace testsupport {

// The won level's popup made from its real template, with the shipped timeline and sounds, over
// chapter tables written into the test's assets; the audio recorded and the map, chapter, HUD
// and scene statics fresh.
class LevelCompleteTest : public PlayerStateTest {
public:
    // Past the garden, in the middle of its chapter.
    static constexpr int32_t kLevel = 72;

    static std::filesystem::path TablePath(int chapter);
    // Every level of the eight chapters with the thresholds 1000, 2000 and 3000, all hard or none;
    // the level table is read afresh with kLevel current.
    static void WriteLevelTables(bool hard = false);

protected:
    LevelCompleteTest();
    ~LevelCompleteTest() override;

    KPopupLevelComplete* Make();
    static bool Shown(KPopupLevelComplete& popup, const char* path);

    engine::AudioRecorder* audio = nullptr;
};

}  // namespace testsupport
