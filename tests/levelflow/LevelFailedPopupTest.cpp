// The lost level's popup: what it records when it shows, where its countdown and its buttons
// lead, and when it waits for the player instead.
#include <gtest/gtest.h>

#include <filesystem>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/JsonRecord.h"
#include "engine/Templates.h"
#include "foundation/KLocalization.h"
#include "engine/Paths.h"
#include "engine/render/PresentationBackend.h"
#include "engine/render/SceneRenderer.h"
#include "foundation/Notifier.h"
#include "foundation/TimeProvider.h"
#include "foundation/messages/LevelFailedMessage.h"
#include "gameplay/KLevelBalanceSystem.h"
#include "gameplay/KMain.h"
#include "gameplay/KMetaData.h"
#include "gameplay/LevelStatsForQuest.h"
#include "levelflow/popups/KPopupLevelFailed.h"
#include "events/seasonticket/SeasonalTicket.h"
#include "integrations/NotificationController.h"
#include "liveops/LiveOps.h"
#include "player/LevelFailData.h"
#include "liveops/LiveOpsService.h"
#include "foundation/messages/LevelStartedMessage.h"
#include "liveops/minesluckystreak/MinesLuckyStreak.h"
#include "map/scene/KSceneMap.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "ranking/KArena.h"
#include "ranking/KArenaData.h"
#include "ranking/RuneRace.h"
#include "ranking/RuneRaceCollector.h"
#include "ranking/ScavangerHunt.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "shell/startup/KSceneLoading.h"
#include "LevelLossFixture.h"
#include "SourceDirs.h"

namespace {

using PopupType = KSingletonePopupController::PopupType;

// A running mines streak holding `streak` on a level that counts for it.
std::shared_ptr<MinesLuckyStreak> RunningLuckyStreak(int32_t streak) {
    // The window is set around the provider's own clock, from one day before to one day after, so
    // the event is running on whatever day the tests run.
    MinesLuckyStreakConfig config;
    config.Start = TimeProvider::Current().Now().AddDays(-1);
    config.End = TimeProvider::Current().Now().AddDays(1);
    config.MaxMineStreak = 5;
    auto event = std::make_shared<MinesLuckyStreak>();
    event->LoadNewConfig(config);
    // The streak goes in after the config, whose MaxMineStreak is 5; the callers use 2 and 3,
    // which stay below that limit.
    event->PlayerData().WinStreak = streak;
    // Marks the level before the current one as the last completed: with level 12 current this is
    // 11, so the level being played has not been won yet.
    KMetaData::lastCompletedLevel = KMetaData::CurrentLevel() - 1;
    std::vector<KBallType> colours{KBallType::red};
    // Sent last, once the event exists with its config and streak, because a message only reaches
    // what is already there to receive it.
    CustomEventSystem::Notifier::Instance().Notify(CustomEventSystem::LevelStartedMessage(colours));
    return event;
}

class LevelFailedPopupTest : public testsupport::LevelLossTest {
protected:
    // The two titles get fixed texts, so the tests can compare them word for word without language
    // files. LevelFailedRenderTest loads the real English texts instead.
    LevelFailedPopupTest() {
        KLocalization::SetTexts("EN", {{"pop_level_failed_title", "Level failed"},
                                       {"not_enough_points", "Not enough points"}});
        // 4200 lies above all three star thresholds that UseLevel sets (1000, 2000, 3000), so a
        // report of zero stars can only come from the loss and not from a low score.
        main->scoreInCurrentLevel = 4200;
    }

    // Runs one frame between the request and the lookup, so the popup has had a frame to start
    // before a test reads its fields. The result can be null, which is why the tests assert on it
    // first.
    KPopupLevelFailed* Open() {
        manager->ShowPopupNow(PopupType::PopupLevelFailed, {}, true);
        Frames(1);
        return Top<KPopupLevelFailed>();
    }
    // An empty stack gives None instead of dereferencing null, so a failed expectation reports a
    // type and does not crash.
    PopupType TopType() const {
        auto top = manager->popupStack.Top();
        return top ? top->type : PopupType::None;
    }
    // Counts exact matches of the whole clip path. Callers pass only the last part, such as
    // "lvlFailed", and the folder is added here; the count covers everything the recorder
    // currently holds.
    int Played(const std::string& clip) const {
        const auto played = recorder.Played();
        return static_cast<int>(std::count(played.begin(), played.end(), "FX/Sounds/" + clip));
    }
};

TEST_F(LevelFailedPopupTest, ShowingRecordsTheLossOnceWithNoStarsEvenAboveTheFirstThreshold) {
    std::vector<LevelType> raised;
    const auto token = KPopupLevelFailed::OnLevelFailed.AddListener([&](LevelType t) { raised.push_back(t); });
    // Read before the popup opens, since the test checks for a rise of exactly one and not for a
    // fixed total.
    const int32_t fails = KLevelBalanceSystem::GetNUmberOfFailsForLevel(kLevel);
    KPopupLevelFailed* popup = Open();
    // The listener is removed before the first ASSERT. A failing ASSERT returns from the test at
    // once, and the static event would then keep a lambda that refers to the destroyed local
    // vector.
    KPopupLevelFailed::OnLevelFailed.RemoveListener(token);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->tempScore, 4200);
    EXPECT_EQ(popup->titleText->text(), "Level failed");
    ASSERT_EQ(failedMessages.size(), 1u);
    EXPECT_EQ(failedMessages[0], std::make_pair(4200, 0)) << "4200 is past every threshold, still no star";
    EXPECT_EQ(raised, std::vector<LevelType>{LevelType::DESTROY_ALL});
    EXPECT_EQ(KLevelBalanceSystem::GetNUmberOfFailsForLevel(kLevel), fails + 1);
    EXPECT_EQ(Played("lvlFailed"), 1);
    const auto played = CallsOf("EvLevelPlayed");
    ASSERT_EQ(played.size(), 1u);
    // Asserted rather than expected, because the next line dereferences the result of Find.
    ASSERT_TRUE(played[0].dictionary.Contains("passed"));
    EXPECT_EQ(AnalyticsParameters::TextForm(*played[0].dictionary.Find("passed")), "False");
    EXPECT_TRUE(KMain::isGamePaused.Holds(KMain::PauseReason::PopupOverLevel));
}

TEST_F(LevelFailedPopupTest, TheNotificationsFailedLevelsRecordCountsTheLossOnceItIsRead) {
    // Starts with no record in memory, so the first loss shows that the popup does not create one
    // by itself.
    NotificationController::Instance().levelsFailed.reset();
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(LevelFailData::Load().GetFailCount(kLevel), 0) << "no record read, none written";
    manager->HideAllPopups();
    Frames(1);

    // From here a record is held, so the second loss must reach both the saved data and the copy
    // in memory: each goes from 0 to 1.
    NotificationController::Instance().LoadData();
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(LevelFailData::Load().GetFailCount(kLevel), 1);
    EXPECT_EQ(NotificationController::Instance().levelsFailed->GetFailCount(kLevel), 1);
    // The controller is a singleton that outlives this test, so the record is dropped again for
    // the tests that follow.
    NotificationController::Instance().levelsFailed.reset();
}

TEST_F(LevelFailedPopupTest, NotEnoughPointsNamesItselfInTheTitleAndTheHub) {
    // Set before opening because the popup picks its title when it shows. The fixture's destructor
    // clears the flag again.
    KPopupLevelFailed::notEnoughPoints = true;
    KPopupLevelFailed* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->titleText->text(), "Not enough points");
    EXPECT_EQ(CallsOf("EvNotEnoughPoints").size(), 1u);
}

TEST_F(LevelFailedPopupTest, AfterThreeSecondsTheLevelStartPopupOrTheMoreLivesOfferFollows) {
    struct Case {
        const char* name;
        int32_t lives;
        bool master;
        PopupType next;
    } cases[] = {
        {"lives left", 3, false, PopupType::PopupLevelPlay},
        {"a master level", 2, true, PopupType::PopupLevelPlay},
        {"the last life gone", 0, false, PopupType::PopupMoreLives},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The lives left choose the next popup: 3 or 2 lead to the level start popup, 0 leads to
        // the offer of more lives.
        KPlayer::lives = c.lives;
        KMetaData::IsMasterLevel = c.master;
        ASSERT_NE(Open(), nullptr);
        // At 0.05 s a frame this is 56 frames, just short of the three seconds. The 12 frames of
        // the next wait bring the total to about 3.4 s, which covers the countdown and the popup's
        // way out.
        Seconds(2.8);
        EXPECT_EQ(TopType(), PopupType::PopupLevelFailed) << "no input: it waits its three seconds";
        Seconds(0.6);
        // Stops the test on a mismatch, because the parameters are read below through Top()
        // without a null check.
        ASSERT_EQ(TopType(), c.next);
        EXPECT_FALSE(manager->popupStack.Contains(PopupType::PopupLevelFailed));
        EXPECT_FALSE(KMain::isGamePaused.Holds(KMain::PauseReason::PopupOverLevel));
        const auto& params = manager->popupStack.Top()->param;
        if (c.next == PopupType::PopupLevelPlay) {
            // The size is asserted before the elements are indexed. The casts also fix the exact
            // types: any_cast throws if the level is passed as anything but int32_t or the flags
            // as anything but bool.
            ASSERT_EQ(params.size(), 3u);
            EXPECT_EQ(std::any_cast<int32_t>(params[0]), kLevel);
            EXPECT_TRUE(std::any_cast<bool>(params[1])) << "the retry caption";
            EXPECT_EQ(std::any_cast<bool>(params[2]), c.master);
        } else {
            EXPECT_TRUE(params.empty());
        }
        manager->HideAllPopups();
        Frames(1);
    }
}

TEST_F(LevelFailedPopupTest, AButtonAtOneSecondLeavesOnceAndTheCountdownAddsNoSecondWayOut) {
    for (const char* button : {"Panel/ButtonRetry", "Panel/ButtonClose"}) {
        SCOPED_TRACE(button);
        // The recorder keeps sounds from the previous button, so it is emptied for the count of
        // closing sounds to start at zero.
        recorder.Clear();
        KPopupLevelFailed* popup = Open();
        ASSERT_NE(popup, nullptr);
        Seconds(1);
        engine::GameObject* object = popup->gameObject().FindChild(button);
        ASSERT_NE(object, nullptr);
        // Both clicks come before another frame runs, so the second one hits a popup that has been
        // told to leave but is still there.
        object->GetComponent<engine::Button>()->onClick.Invoke();
        object->GetComponent<engine::Button>()->onClick.Invoke();
        // Together with the first second this makes five, well past the moment at three seconds
        // when the countdown would have opened the next popup.
        Seconds(4);
        EXPECT_EQ(Played("PopupClose"), 1) << "one out state";
        EXPECT_EQ(TopType(), PopupType::PopupLevelPlay);
        EXPECT_EQ(manager->popupStack.Count(), 1) << "no second level start popup at 3 s";
        manager->HideAllPopups();
        Frames(1);
    }
}

TEST_F(LevelFailedPopupTest, ABossLevelOtherThanTheLastAsksTheMapToStepBackAPart) {
    struct Case {
        int32_t level;
        LevelType type;
        bool decrease;
    } cases[] = {{10, LevelType::VIZOZUD, true}, {KMetaData::GetNumberOfAllLevels(), LevelType::VIZOZUD, false}, {12, LevelType::DESTROY_ALL, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        UseLevel(c.level, c.type);
        // The flag starts as the opposite of the expected value, so each case proves that the
        // popup wrote it. Level 10 starts at false and must become true; the last level starts at
        // true and must become false.
        KSceneMap::decreaseCurrentMapPart = !c.decrease;
        ASSERT_NE(Open(), nullptr);
        EXPECT_EQ(KSceneMap::decreaseCurrentMapPart, c.decrease);
        manager->HideAllPopups();
        Frames(1);
    }
}

TEST_F(LevelFailedPopupTest, TheSeasonTicketEntersALostLevelOfItsWindowOutsideTheArena) {
    auto* service = engine::GameObject::Create("LiveOpsService")->AddComponent<LiveOpsService>();
    service->seasonalTicket = std::make_shared<SeasonalTicket>();
    SeasonalTicket& ticket = *service->seasonalTicket;
    ticket.isStarted = ticket.isActive = true;
    SeasonalTicket::seasonalTicketData = SeasonalTicketData(ticket.versionNumber);
    // A reference into the static ticket data, so the checks in the loop see what the popup
    // changed. It must not be used after the reset at the end of the test.
    SeasonalTicketLevelData& levels = SeasonalTicket::seasonalTicketData->levelData;
    levels.firstLevel = 10;
    levels.lastLevel = 20;
    // Level 11 already holds 2, so a loss there has to leave the 2 alone, while a first loss on
    // level 12 adds an entry of 0.
    levels.levelProgress = {{11, 2}};
    struct Case {
        const char* name;
        int32_t level;
        bool arena;
        bool entered;
    } cases[] = {{"a window level", kLevel, false, true},
                 {"won before", 11, false, true},
                 {"outside the window", 25, false, false},
                 {"in the arena", 13, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseLevel(c.level, LevelType::DESTROY_ALL);
        // Assigned in every case so that nothing carries over. Level 13 lies inside the window of
        // 10 to 20, which leaves the arena as the only reason for it to stay out.
        KArenaData::arenaPlaying = c.arena;
        ASSERT_NE(Open(), nullptr);
        const auto& progress = levels.levelProgress;
        EXPECT_EQ(progress.count(c.level), c.entered ? 1u : 0u);
        if (c.entered) {
            EXPECT_EQ(progress.at(c.level), c.level == 11 ? 2 : 0) << "a loss takes nothing away";
        }
        manager->HideAllPopups();
        Frames(1);
    }
    // The ticket data is static and would otherwise still be there for later tests.
    SeasonalTicket::ResetForTests();
}

TEST_F(LevelFailedPopupTest, ALostMarbleChallengeGoesBackToTheArenaWithoutTheLevelStartPopup) {
    KArenaData arena;
    arena.canDie = false;
    // The arena state reaches the popup through the player prefs as JSON text, so it has to be
    // stored before the popup opens.
    KPlayerPrefs::SetArenaData(engine::JsonRecord::ToText(arena));
    KArenaData::arenaPlaying = true;
    KPopupLevelFailed* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->ChallengeFailRoot->activeSelf());
    EXPECT_FALSE(popup->normalFailRoot->activeSelf());
    // Half a second more than the countdown, with no button pressed, so the way back to the arena
    // is the one the countdown takes.
    Seconds(3.5);
    EXPECT_EQ(KSceneLoading::sceneToLoad, KArena::GetSceneToLoad("SceneArena"));
    EXPECT_FALSE(manager->popupStack.Contains(PopupType::PopupLevelPlay));
    EXPECT_TRUE(CallsOf("EvLevelPlayed").empty()) << "the arena reports its own record";
}

TEST_F(LevelFailedPopupTest, ARuneRaceLevelReportsItsRunesUnclaimedBeforeTheFailLowersTheRune) {
    const struct {
        const char* name;
        KReCore::KReState state;
        size_t reports;
    } cases[] = {{"ranking", KReCore::KReState::Rankings, 1}, {"qualifying: nothing to score", KReCore::KReState::Qualification, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Analytics calls pile up across cases. Without this the qualifying case, which expects
        // none, would still find the report of the ranking case.
        calls.clear();
        auto race = std::make_shared<RuneRace>();
        race->State = c.state;
        // The range from 1 to 400 takes in level 12, so the race's state is the only thing that
        // differs between the two cases.
        race->StartLevel = 1;
        race->MaxLevel = 400;
        KPlayer::RankingEvent = race;
        RuneRaceCollector::collectedInAtmLevel = {RuneRaceCollector::MainRune()};
        auto minor = RuneRace::GetVizuvArOzudozCollectableData(RuneRace::CrownType::BronzeMinor);
        // One bronze minor rune marked as collected accounts for the expected lesserRuneBronze of
        // 1.
        minor.collected = true;
        RuneRaceCollector::collectedInAtmLevel.push_back(minor);
        ASSERT_NE(Open(), nullptr);
        const auto reports = CallsOf("RuneRaceRunesCollected");
        ASSERT_EQ(reports.size(), c.reports);
        // The qualifying case has an empty list, so the first report is read only where one is
        // expected.
        if (c.reports) {
            const auto& d = reports[0].dictionary;
            EXPECT_EQ(std::get<bool>(*d.Find("claimed")), false);
            EXPECT_EQ(std::get<std::string>(*d.Find("greatRune")), "Gold") << "the rune of this attempt, not the next";
            EXPECT_EQ(std::get<int32_t>(*d.Find("lesserRuneBronze")), 1);
            EXPECT_EQ(std::get<int32_t>(*d.Find("level")), kLevel);
        }
        manager->HideAllPopups();
        Frames(1);
        KPlayer::RankingEvent = nullptr;
        RuneRaceCollector::collectedInAtmLevel.clear();
        // The flag is static and outlives the popup, so it is put back before the next case opens
        // its own.
        KPopupLevelFailed::lossRecorded = false;
    }
}

TEST_F(LevelFailedPopupTest, NoCountdownWhileALuckyStreakRunsOrTheRankingEventsSkinIsOn) {
    for (const char* waitFor : {"lucky streak", "ranking skin"}) {
        SCOPED_TRACE(waitFor);
        // Stays null for the ranking skin, and the code below uses that to tell which of the two
        // cases is running.
        engine::GameObject* service = nullptr;
        if (std::string(waitFor) == "lucky streak") {
            service = engine::GameObject::Create("LiveOpsService");
            auto* live = service->AddComponent<LiveOpsService>();
            live->FetchedPlayerData = true;
            live->liveOps.push_back(RunningLuckyStreak(2));
        } else {
            auto hunt = std::make_shared<ScavangerHunt>();
            hunt->IsSkinEnabled = true;
            KPlayer::RankingEvent = hunt;
        }
        KPopupLevelFailed* popup = Open();
        ASSERT_NE(popup, nullptr);
        // Twice the usual three seconds, so a countdown that was merely late would show up too.
        Seconds(6);
        EXPECT_EQ(TopType(), PopupType::PopupLevelFailed) << "the player must choose";
        if (service) {
            // The streak's panel takes the place of the fail panel and its button leaves.
            engine::GameObject* streak = popup->gameObject().FindChild("Panel/MinesLuckyStreakFailRoot");
            ASSERT_NE(streak, nullptr);
            EXPECT_TRUE(streak->activeSelf());
            EXPECT_FALSE(popup->normalFailRoot->activeSelf());
            streak->FindChild("Root/ButtonLose")->GetComponent<engine::Button>()->onClick.Invoke();
        } else {
            popup->closePopupButton->onClick.Invoke();
        }
        // Time for the popup to leave after the click and for the level start popup to take its
        // place.
        Seconds(1.5);
        EXPECT_EQ(TopType(), PopupType::PopupLevelPlay);
        manager->HideAllPopups();
        Frames(1);
        if (service) {
            // The running streak is taken out before the ranking case begins, so that case waits
            // because of the skin alone.
            service->GetComponent<LiveOpsService>()->liveOps.clear();
            engine::GameObject::Destroy(service);
        }
        KPlayer::RankingEvent = nullptr;
        Frames(1);
    }
}

// The popup with the streak's save offer, drawn off screen.
class LevelFailedRenderTest : public LevelFailedPopupTest {
protected:
    LevelFailedRenderTest() {
        auto b = std::make_unique<engine::PresentationBackend>(engine::PresentationBackend::MakeOffscreenRenderer(
            540, 960, engine::PresentationBackend::Drawing::FewFrames));
        // The raw pointer is taken before ownership moves to the app, and is valid only as long as
        // the app keeps this backend.
        backend = b.get();
        app->SetBackend(std::move(b));
        // The copy comes before LoadLanguage so that the files are in place. Without
        // skip_existing, a file left by an earlier run would make the copy throw.
        std::filesystem::copy(std::string(MARBLE_ASSETS_DIR) + "/Resources/Languages",
                              engine::Paths::AssetsFolder() + "/Resources/Languages",
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
        KLocalization::LoadLanguage("EN");
    }
    engine::PresentationBackend* backend = nullptr;
};

TEST_F(LevelFailedRenderTest, TheSaveOfferIsDrawn) {
    engine::GameObject* service = engine::GameObject::Create("LiveOpsService");
    auto* live = service->AddComponent<LiveOpsService>();
    live->FetchedPlayerData = true;
    live->liveOps.push_back(RunningLuckyStreak(3));
    ASSERT_NE(Open(), nullptr);
    // The popup gets forty frames to settle before the picture is taken; the scene is then
    // rendered explicitly, right before the screenshot is saved.
    Frames(40);
    std::filesystem::create_directories("levelflow-render");
    const std::string file = "levelflow-render/level-failed-save-offer.png";
    engine::SceneRenderer::Render(backend->renderer());
    // Asserted first, because file_size throws when the file does not exist. The size check only
    // tells a real picture from an empty or stub file.
    ASSERT_TRUE(backend->SaveScreenshot(file));
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
    live->liveOps.clear();
}

}  // namespace
