// The questions before leaving a running level: which one the level asks, the currency
// warning, the panels by ranking event, and where continuing and quitting lead.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/JsonRecord.h"
#include "engine/Templates.h"
#include "foundation/KLocalization.h"
#include "foundation/Notifier.h"
#include "foundation/messages/LevelFailedMessage.h"
#include "gameplay/KLevelBalanceSystem.h"
#include "gameplay/KMain.h"
#include "gameplay/KMetaData.h"
#include "gameplay/specials/collectables/ShooterCollectableSpawnSystem.h"
#include "levelflow/popups/KPopupExitLevel.h"
#include "levelflow/popups/KPopupLevelFailed.h"
#include "levelflow/popups/PopupExitLevelCurrency.h"
#include "map/scene/KSceneMap.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "ranking/KArena.h"
#include "ranking/KArenaData.h"
#include "ranking/KPopupMarbleChallengeQuit.h"
#include "ranking/KReCore.h"
#include "ranking/ScavangerHunt.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "shell/startup/KSceneLoading.h"
#include "LevelLossFixture.h"

namespace {

using PopupType = KSingletonePopupController::PopupType;

// Every test follows the same route: main opens a question through TryExitLevel, a button is
// pressed by its path in the popup, frames or seconds pass, and the outcome is read from the popup
// stack, the recorded loss messages and the scene asked for. main, manager and failedMessages come
// from the base fixture.
class ExitLevelPopupsTest : public testsupport::LevelLossTest {
protected:
    // The first two texts are joined with a space in the plain question, giving "Quit? You lose a
    // life."; the third replaces the whole sentence when the arena run cannot be lost. The tests
    // compare these exact words.
    ExitLevelPopupsTest() {
        KLocalization::SetTexts("EN", {{"do_you_want_to_quit", "Quit?"},
                                       {"popup_lvl_quit_txt", "You lose a life."},
                                       {"breaking_victory_chain", "The chain breaks."}});
        KPopupExitLevel::RegisterTemplate();
        PopupExitLevelCurrency::RegisterTemplate();
        KPopupMarbleChallengeQuit::RegisterTemplate();
        main->scoreInCurrentLevel = 900;
    }
    // Templates are registered through static calls, so they would outlive the fixture object. The
    // names here must match the three templates registered in the constructor.
    ~ExitLevelPopupsTest() override {
        for (const char* name : {"PopupExitLevel", "PopupExitLevelCurrency", "PopupMarbleChallengeQuit"})
            engine::Templates::Unregister(name);
    }

    // Each call installs a fresh system, so counts replace one another and do not add up. Tests
    // reset the pointer when they want TryExitLevel to skip the currency warning and go straight
    // to the confirmation.
    void Collected(int32_t count) {
        main->shooterCollectableSpawnSystem = std::make_shared<ShooterCollectableSpawnSystem>();
        main->shooterCollectableSpawnSystem->_collectedThisLevel = count;
    }
    // The argument is stored inverted: StoreArena(true) writes canDie = false, the run that cannot
    // be lost. The record goes through the player prefs as JSON text, while arenaPlaying is a
    // separate static flag, so both have to be set.
    void StoreArena(bool challenge) {
        KArenaData arena;
        arena.canDie = !challenge;
        KPlayerPrefs::SetArenaData(engine::JsonRecord::ToText(arena));
        KArenaData::arenaPlaying = true;
    }
    // Comparing the whole vector checks more than the popup on top: a leftover or doubled popup
    // makes it longer and fails the comparison.
    std::vector<PopupType> Stack() const {
        std::vector<PopupType> types;
        for (const auto& element : manager->popupStack.elements()) types.push_back(element->type);
        return types;
    }
    // The assertion returns from this helper only. A wrong path is reported as a failure, but the
    // calling test goes on, so its later checks may fail as a consequence.
    static void Press(KPopup& popup, const char* path) {
        engine::GameObject* object = popup.gameObject().FindChild(path);
        ASSERT_NE(object, nullptr) << path;
        object->GetComponent<engine::Button>()->onClick.Invoke();
    }
    // The result is null when another popup, such as the currency warning, was opened instead, so
    // callers check it before use.
    KPopupExitLevel* AskToLeave() {
        main->TryExitLevel();
        Frames(1);
        return Top<KPopupExitLevel>();
    }
};

TEST_F(ExitLevelPopupsTest, CollectedCurrencyIsWarnedAboutFirstAndADoubleTapOnQuitAsksOnce) {
    Collected(3);
    main->TryExitLevel();
    Frames(1);
    auto* warning = Top<PopupExitLevelCurrency>();
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->currencyCollectedText->text(), "-3");
    // Both presses come without a frame between them, so the second reaches the warning before it
    // has had time to close. If each press opened a confirmation, the stack would hold two
    // PopupExitLevel entries instead of one.
    Press(*warning, "Panel/ButtonQuit");
    Press(*warning, "Panel/ButtonQuit");
    Seconds(1);
    EXPECT_EQ(Stack(), std::vector<PopupType>{PopupType::PopupExitLevel});
    EXPECT_NE(Top<KPopupExitLevel>(), nullptr);
    EXPECT_TRUE(failedMessages.empty()) << "nothing is lost before the confirmation";
}

TEST_F(ExitLevelPopupsTest, ContinuingFromEitherQuestionReturnsToTheLevel) {
    // Play and close must behave alike, and both popups use the same button paths, so one loop
    // covers four ways of staying in the level.
    for (const char* button : {"Panel/ButtonPlay", "Panel/ButtonClose"}) {
        SCOPED_TRACE(button);
        Collected(2);
        main->TryExitLevel();
        Frames(1);
        ASSERT_NE(Top<PopupExitLevelCurrency>(), nullptr);
        Press(*Top<PopupExitLevelCurrency>(), button);
        Seconds(1);
        EXPECT_TRUE(Stack().empty());
        // Without the spawn system there is no collected currency to warn about, and the next
        // request opens the confirmation directly.
        main->shooterCollectableSpawnSystem.reset();
        KPopupExitLevel* exit = AskToLeave();
        ASSERT_NE(exit, nullptr);
        Press(*exit, button);
        Seconds(1);
        EXPECT_TRUE(Stack().empty());
    }
    EXPECT_TRUE(failedMessages.empty());
    // An empty name means that no scene load was requested by any of the four presses.
    EXPECT_EQ(KSceneLoading::sceneToLoad, "");
}

TEST_F(ExitLevelPopupsTest, TheQuitEndingRecordsTheLossAndGoesHome) {
    // The count is taken before quitting, because the check is on the difference. A loss recorded
    // by both the question and the level failed popup would give fails + 2.
    const int32_t fails = KLevelBalanceSystem::GetNUmberOfFailsForLevel(kLevel);
    KPopupExitLevel* exit = AskToLeave();
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->descriptionText->text(), "Quit? You lose a life.");
    Press(*exit, "Panel/ButtonQuit");
    Seconds(1);
    EXPECT_EQ(failedMessages.size(), 1u) << "the level failed popup recorded the loss";
    EXPECT_EQ(KLevelBalanceSystem::GetNUmberOfFailsForLevel(kLevel), fails + 1) << "one quit, one loss";
    EXPECT_EQ(KSceneLoading::sceneToLoad, "HomescreenScene");
    EXPECT_TRUE(Stack().empty()) << "every popup goes with the level";
    EXPECT_FALSE(manager->popupStack.Contains(PopupType::PopupLevelPlay)) << "no retry offer on the way home";
}

TEST_F(ExitLevelPopupsTest, QuittingABossLevelOtherThanTheLastAsksTheMapToStepBack) {
    for (const auto& [level, decrease] : {std::pair{10, true}, std::pair{KMetaData::GetNumberOfAllLevels(), false}}) {
        SCOPED_TRACE(level);
        UseLevel(level, LevelType::VIZOZUD);
        // The flag starts at the opposite of the expected value, so a quit that leaves it
        // untouched fails in both rounds: level 10 must turn false into true, the last level true
        // into false.
        KSceneMap::decreaseCurrentMapPart = !decrease;
        KPopupExitLevel* exit = AskToLeave();
        ASSERT_NE(exit, nullptr);
        Press(*exit, "Panel/ButtonQuit");
        Seconds(1);
        EXPECT_EQ(KSceneMap::decreaseCurrentMapPart, decrease);
        // Clears what the quit left on the stack, so that the next level's question is the one
        // found on top.
        manager->HideAllPopups();
        Frames(1);
    }
}

TEST_F(ExitLevelPopupsTest, InTheArenaTheQuestionNamesTheChainAndQuittingReturnsToTheArena) {
    // This arena run can be lost, so the question keeps the ordinary wording about the life.
    StoreArena(false);
    KPopupExitLevel* exit = AskToLeave();
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->descriptionText->text(), "Quit? You lose a life.");
    manager->HideAllPopups();
    Frames(1);

    // A run that cannot be lost: the marble challenge's own quit popup, and the chain's text in
    // the plain confirmation should the level show it.
    StoreArena(true);
    main->TryExitLevel();
    Frames(1);
    EXPECT_EQ(Stack(), std::vector<PopupType>{PopupType::PopupMarbleChallengeQuit});
    manager->HideAllPopups();
    // Shown directly, because for this arena TryExitLevel picks the challenge's popup and the
    // plain confirmation would never appear.
    manager->ShowPopupNow(PopupType::PopupExitLevel, {}, true);
    Frames(1);
    exit = Top<KPopupExitLevel>();
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->descriptionText->text(), "The chain breaks.");
    Press(*exit, "Panel/ButtonQuit");
    Seconds(1);
    EXPECT_EQ(KSceneLoading::sceneToLoad, KArena::GetSceneToLoad("SceneArena"));
    EXPECT_EQ(CallsOf("EvLevelPlayed").size(), 0u) << "the arena's record, not the map level's";
}

// The rows call PanelsFor directly, without a popup. A medal race chooses the jewel root even with
// 0 jewels, whereas a jewel carnival needs at least 1. Rows that keep the normal root expect -1 in
// both object fields, as distinct from 0 for hidden and 1 for shown.
TEST_F(ExitLevelPopupsTest, TheRankingEventChoosesThePanels) {
    struct Case {
        const char* name;
        bool event, skin;
        KReType type;
        int32_t jewels;
        KPopupExitLevel::Panels panels;
    } cases[] = {
        {"no event", false, false, KReType::JewelCarnival, 3, {false, true, -1, -1}},
        {"skin not enabled", true, false, KReType::MedalRace, 3, {false, true, -1, -1}},
        {"rune race", true, true, KReType::MedalRace, 0, {true, false, 0, 1}},
        {"jewel carnival with jewels", true, true, KReType::JewelCarnival, 1, {true, false, 1, 0}},
        {"jewel carnival without jewels", true, true, KReType::JewelCarnival, 0, {false, true, -1, -1}},
        {"another event", true, true, KReType::ScavangerHunt, 5, {false, true, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto event = std::make_shared<ScavangerHunt>();
        event->Type = c.type;
        event->IsSkinEnabled = c.skin;
        // The "no event" row passes null, so its type and its 3 jewels must have no influence on
        // the result.
        const auto panels = KPopupExitLevel::PanelsFor(c.event ? event.get() : nullptr, c.jewels);
        EXPECT_EQ(panels.jewelRoot, c.panels.jewelRoot);
        EXPECT_EQ(panels.normalRoot, c.panels.normalRoot);
        EXPECT_EQ(panels.jewelObj, c.panels.jewelObj);
        EXPECT_EQ(panels.clashObj, c.panels.clashObj);
    }

    // Shown: the jewels at stake on the jewel panel.
    auto carnival = std::make_shared<ScavangerHunt>();
    carnival->Type = KReType::JewelCarnival;
    carnival->IsSkinEnabled = true;
    // The event and the jewel count are set before the question opens, since the popup fills its
    // panels and counter from them: 4 items read as "-4".
    KPlayer::RankingEvent = carnival;
    main->specialArenaItemsInLevel(4);
    KPopupExitLevel* exit = AskToLeave();
    ASSERT_NE(exit, nullptr);
    EXPECT_TRUE(exit->jewelRoot->activeSelf());
    EXPECT_FALSE(exit->normalRoot->activeSelf());
    EXPECT_TRUE(exit->jewelObj->activeSelf());
    EXPECT_FALSE(exit->clashObj->activeSelf());
    EXPECT_EQ(exit->jewelCounter->text(), "-4");
}

TEST_F(ExitLevelPopupsTest, AMarbleChallengeAsksWithItsOwnPopupWhoseQuitLosesTheLevelToTheArena) {
    StoreArena(true);
    // With gems the warning comes first and leads to the challenge's question.
    Collected(1);
    main->TryExitLevel();
    Frames(1);
    ASSERT_NE(Top<PopupExitLevelCurrency>(), nullptr);
    Press(*Top<PopupExitLevelCurrency>(), "Panel/ButtonQuit");
    Seconds(1);
    ASSERT_EQ(Stack(), std::vector<PopupType>{PopupType::PopupMarbleChallengeQuit});
    auto* ask = Top<KPopupMarbleChallengeQuit>();
    ASSERT_NE(ask, nullptr);
    Press(*ask, "Panel/ButtonOk");
    Seconds(1);
    EXPECT_TRUE(Stack().empty()) << "OK returns to the level";

    // With the currency gone, the second request must reach the challenge's question without the
    // warning in front.
    main->shooterCollectableSpawnSystem.reset();
    main->TryExitLevel();
    Frames(1);
    ask = Top<KPopupMarbleChallengeQuit>();
    ASSERT_NE(ask, nullptr);
    Press(*ask, "Panel/ButtonQuit");
    // One frame is enough for the level failed popup to replace the question and for the loss to
    // be recorded. The scene change is checked only after four more seconds, once that popup has
    // run its course.
    Frames(1);
    EXPECT_EQ(Stack(), std::vector<PopupType>{PopupType::PopupLevelFailed});
    EXPECT_EQ(failedMessages.size(), 1u);
    Seconds(4);
    EXPECT_EQ(KSceneLoading::sceneToLoad, KArena::GetSceneToLoad("SceneArena"));
    EXPECT_FALSE(manager->popupStack.Contains(PopupType::PopupLevelPlay));
}

}  // namespace
