/*
 * Drives the tests through the Notifier: a map arrival first enters the scene, and a first-time
 * pass first updates the scores and current level, so listeners meet the new state when the
 * message reaches them.
 */
#include "FlowerDashFixture.h"

#include "foundation/Notifier.h"
#include "foundation/messages/LevelFailedMessage.h"
#include "foundation/messages/LevelPassedMessage.h"
#include "foundation/messages/SceneMapLoadedMessage.h"
#include "gameplay/LevelType.h"

namespace flowerdashtest {

void FlowerDashTest::OpenMap() {
    Enter("SceneMap");
    CustomEventSystem::Notifier::Instance().Notify(CustomEventSystem::SceneMapLoadedMessage(1));
    Frames(1);
}

// A first-time pass stores the level's score first, as the level end does.
void FlowerDashTest::Pass(bool firstTime, bool master) {
    // Read before CurrentLevel moves on, so the message names the level just passed: 11 straight
    // after the fixture's set-up.
    const int32_t level = KMetaData::CurrentLevel();
    if (firstTime) {
        CompleteLevels(KPlayer::GetLevelScoresCount() + 1);
        KMetaData::CurrentLevel(KPlayer::GetLevelScoresCount() + 1);
    }
    CustomEventSystem::Notifier::Instance().Notify(
        CustomEventSystem::LevelPassedMessage(nullptr, level, LevelType{}, false, firstTime, master));
}

void FlowerDashTest::Fail(bool master) {
    CustomEventSystem::Notifier::Instance().Notify(CustomEventSystem::LevelFailedMessage(100, 0, master));
}

}  // namespace flowerdashtest
