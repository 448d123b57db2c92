/*
 * Records save points through a listener on KSaveLoad and resets the player state around each
 * test. The listener captures the recorder's address, so it is removed in the destructor.
 */
#include "support/PlayerStateFixture.h"

#include <gtest/gtest.h>

#include "player/KPlayer.h"

namespace testsupport {

SaveRecorder::SaveRecorder() {
    token_ = KSaveLoad::SaveStarted.AddListener(
        [this](const std::string& description, const KSaveLoad::Parts& parts) {
            saves_.push_back({description, parts});
        });
}

SaveRecorder::~SaveRecorder() {
    KSaveLoad::SaveStarted.RemoveListener(token_);
}

const SaveRecorder::Save& SaveRecorder::last() const {
    static const Save none{"<no save>", std::nullopt};
    // EXPECT records the failure but doesn't stop the test, so a placeholder that outlives the
    // call is returned.
    EXPECT_FALSE(saves_.empty()) << "no save was made";
    return saves_.empty() ? none : saves_.back();
}

PlayerStateTest::PlayerStateTest(int32_t levelCount) : chapters(levelCount) {
    KPlayer::ResetForTests();
}

PlayerStateTest::~PlayerStateTest() {
    KPlayer::ResetForTests();
}

void PlayerStateTest::CompleteLevels(int32_t count) {
    auto& scores = KPlayer::GetLevelScores();
    // Drops earlier scores, so a smaller count also takes completed levels away.
    scores.clear();
    for (int32_t level = 1; level <= count; ++level) scores[level] = LevelStats(1000, 3);
}

}  // namespace testsupport
