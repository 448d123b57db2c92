/*
 * Puts the static state that a lost level depends on into a known condition before each test and
 * clears it afterwards. The constructor installs the popup templates, creates the running level
 * and subscribes to the failure messages, which collect as pairs of score and stars. UseLevel can
 * be called again in a test to change the level being played.
 */
#include "LevelLossFixture.h"

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "foundation/messages/LevelFailedMessage.h"
#include "levelflow/popups/KPopupLevelFailed.h"
#include "map/scene/KSceneMap.h"
#include "player/KPlayer.h"
#include "ranking/KArenaData.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "shell/startup/KSceneLoading.h"

namespace testsupport {

LevelLossTest::LevelLossTest() {
    KPopupPlaceholder::Install();
    KPopupLevelFailed::RegisterTemplate();
    KSceneLoading::ResetForTests();
    KSceneMap::ResetStatics();
    KMetaData::IsMasterLevel = false;
    KPopupLevelFailed::notEnoughPoints = false;
    main = engine::GameObject::Create("Main")->AddComponent<KMain>();
    // With kLevel at 12 this completes 11 levels, which leaves 12 as the next one to play.
    CompleteLevels(kLevel - 1);
    KPlayer::lives = 3;
    UseLevel(kLevel, LevelType::DESTROY_ALL);
    failed = CustomEventSystem::Notifier::Instance().Subscribe<CustomEventSystem::LevelFailedMessage>(
        [this](const CustomEventSystem::LevelFailedMessage& m) {
            failedMessages.push_back({m.score, m.stars});
        });
}

LevelLossTest::~LevelLossTest() {
    engine::Templates::Unregister("PopupLevelFailed");
    KPopupPlaceholder::Uninstall();
    KPopupLevelFailed::notEnoughPoints = false;
    KArenaData::arenaPlaying = false;
    KPlayer::RankingEvent = nullptr;
    KMetaData::IsMasterLevel = false;
    KSceneMap::ResetStatics();
    KSceneLoading::ResetForTests();
    KMetaData::SetAllLevelsData(nullptr);
}

void LevelLossTest::UseLevel(int32_t level, LevelType type) {
    LevelData entry;
    entry.levelType = type;
    // A score of 4200 passes all three thresholds.
    entry.scoreStars = {1000, 2000, 3000};
    table = {{level, entry}};
    KMetaData::SetAllLevelsData(&table);
    KMetaData::CurrentLevel(level);
}

}  // namespace testsupport
