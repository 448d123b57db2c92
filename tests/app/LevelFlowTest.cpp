// The way into and out of a level as the game runs it: panels over the level, levels whose files
// are damaged, and a whole won level played from a script.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "LevelSimulation.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "foundation/KGameSettings.h"
#include "ranking/JewelCarnival.h"
#include "LevelStart.h"
#include "engine/Engine.h"
#include "foundation/KLocalization.h"
#include "gameplay/KLevel.h"
#include "gameplay/KMain.h"
#include "gameplay/KMetaData.h"
#include "gameplay/KSceneGame.h"
#include "gameplay/KStartLevelAnim.h"
#include "levelflow/popups/KPopupLevelComplete.h"
#include "levelflow/popups/KPopupLevelPlay.h"
#include "map/quests/QuestManager.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "ranking/ScavangerHunt.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/SettingsPopup.h"
#include "shell/startup/Homescreen.h"
#include "support/EngineFixture.h"
#include "support/ScopedAssetsFolder.h"

namespace {

using PopupType = KSingletonePopupController::PopupType;

// Plays levels through LevelSimulation one Step at a time and checks which scene, popup and player
// state the game arrives in. The helpers stand in for the player: they feed a pointer script,
// close the popup on top or press Play on the home screen, and the tests then step on, because
// scene and popup changes show up in later frames. TopPopup can be asked in any frame, since a
// missing controller and an empty stack both read as None. The player, the popup stack and the
// level cache are shared by the process, so tests that alter files clear the cache first, and
// tests that install an event reset it at their end.
PopupType TopPopup() {
    auto* popups = KSingletonePopupController::Instance();
    auto top = popups ? popups->popupStack.Top() : nullptr;
    return top ? top->type : PopupType::None;
}

// Closes the popup on top as its OK button does.
void PressOk() {
    // A failed ASSERT here leaves this helper alone, not the test that called it; the caller goes
    // on with the popup still open.
    auto* popups = KSingletonePopupController::Instance();
    ASSERT_NE(popups, nullptr);
    auto top = popups->popupStack.Top();
    ASSERT_NE(top, nullptr);
    auto* object = top->popupObject.get();
    ASSERT_NE(object, nullptr);
    auto* popup = object->GetComponent<KPopup>();
    ASSERT_NE(popup, nullptr);
    popup->Hide();
}

// Counts the lines that contain the text, so a line with two occurrences adds one.
int Count(const std::vector<std::string>& log, const std::string& text) {
    int n = 0;
    for (const auto& line : log) n += line.find(text) != std::string::npos;
    return n;
}

// A copy of the shipped assets, for damaging.
struct AssetsCopy {
    // The target folder does not exist yet; the recursive copy creates it. The member dir is
    // already constructed when this body runs, so root() can be used here.
    AssetsCopy() {
        std::filesystem::copy(engine::Paths::AssetsFolder(), root(),
                              std::filesystem::copy_options::recursive);
    }
    std::filesystem::path root() const { return dir.path() / "assets"; }
    std::filesystem::path File(const std::string& relative) const {
        return root() / "Resources" / "Game" / relative;
    }
    testsupport::TempDir dir;
};

// Level 1 won from the fixture script, which also closes the panel of the win's bonus; true when
// that panel was shown.
bool WinLevelOne(LevelSimulation& sim) {
    // False can also mean that the script was not found or the level did not start, not just that
    // the panel stayed away. The script has to be added before Start so that it is there from the
    // first frame.
    auto script = engine::ScriptedInput::FromFile(testsupport::FixturePath("win-level-1.txt"),
                                                  engine::ScriptedInput::PointerY::FromTop);
    if (!script) return false;
    sim.AddInput(std::move(script));
    if (!sim.Start()) return false;
    bool blockerShown = false;
    // Runs the full 2300 frames, about 38 s at 60 frames a second, without stopping at the win, so
    // that the level's popup is on top when the callers look for it.
    for (int frame = 0; frame < 2300; ++frame) {
        sim.Step();
        // Looked at in every frame, because the script closes the panel again before the loop ends
        // and a check afterwards would miss it.
        blockerShown |= TopPopup() == PopupType::PopupBlocker;
    }
    return blockerShown;
}

// The script is a fixed series of pointer input, so it wins against the board it meets here.
// Another seed or frame step can put other marbles in front of the same shots.
LevelSimulation::Settings LevelOneSeedFive() {
    return {.level = 1, .seed = 5, .frameDt = 1.0 / 60.0, .width = 540, .height = 960};
}

TEST(LevelFlowTest, AWonLevelKeepsItsWinWhenThePanelOfItsBonusIsClosed) {
    engine::LogCapture quiet;
    LevelSimulation sim(LevelOneSeedFive());
    ASSERT_TRUE(WinLevelOne(sim));
    EXPECT_EQ(sim.Result(), "win");
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "SceneGame");
    EXPECT_EQ(TopPopup(), PopupType::PopupLevelComplete);
    // Closing the bonus panel must not bring the result up a second time.
    EXPECT_EQ(Count(sim.Log(), "popup PopupLevelComplete"), 1);
    EXPECT_EQ(Count(sim.Log(), " level 1 seed"), 1) << "the level was not started again";
    const auto& scores = KPlayer::GetLevelScores();
    // Has to hold before the lines below, since at(1) throws when level 1 has no entry.
    ASSERT_EQ(scores.count(1), 1u);
    EXPECT_EQ(scores.at(1).pointsCollected, sim.Score());
    EXPECT_GT(sim.Score(), 30000);
    EXPECT_EQ(scores.at(1).starsCollected, 3);
    EXPECT_EQ(KPlayer::lives, KPlayer::maxLives) << "the win gave back its life and took no other";
}

// The won level's popup, on top.
KPopupLevelComplete* LevelCompletePopup() {
    // Null when the stack is empty, when the popup's object is gone or when another kind of popup
    // is on top, because the component is then not found. Unlike TopPopup, it needs a controller
    // to exist.
    auto top = KSingletonePopupController::Instance()->popupStack.Top();
    return top && top->popupObject ? top->popupObject->GetComponent<KPopupLevelComplete>() : nullptr;
}

// The home screen's play button, then the level start popup's Play.
void PlayFromHome(LevelSimulation& sim) {
    Homescreen* home = engine::World::Current().FindObjectOfType<Homescreen>();
    ASSERT_NE(home, nullptr);
    home->OnPlayButtonClicked();
    // The click only asks for the popup; it is on the stack after the next frame.
    sim.Step();
    ASSERT_EQ(TopPopup(), PopupType::PopupLevelPlay);
    KSingletonePopupController::Instance()->popupStack.Top()->popupObject->GetComponent<KPopupLevelPlay>()->PlayButtonAction();
    // The level starts at the end of the popup's out state.
    for (int i = 0; i < 30 && KSingletonePopupController::Instance()->IsPopupOpened(PopupType::PopupLevelPlay); ++i)
        sim.Step();
    // One frame more after the popup has left the stack. The callers add another before they read
    // the scene.
    sim.Step();
}

TEST(LevelFlowTest, AWonLevelsContinueComesHomeWithItsPinAndPlayLeadsToTheNextLevel) {
    engine::LogCapture quiet;
    LevelSimulation sim(LevelOneSeedFive());
    ASSERT_TRUE(WinLevelOne(sim));
    ASSERT_NE(LevelCompletePopup(), nullptr);
    // Read after the win and before Continue, so the one pin added on the way home is the whole
    // difference.
    const int32_t progress = KPlayer::playLevelRewardsProgress;
    LevelCompletePopup()->Continue();
    for (int i = 0; i < 20; ++i) sim.Step();
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), Homescreen::kSceneName);
    EXPECT_EQ(KPlayer::playLevelRewardsProgress, progress + 1) << "the won level adds its pin";
    // The mark of the won level is used up on arrival, so coming home once more would not count
    // the same win again.
    EXPECT_FALSE(KMetaData::IsLevelPassed);
    PlayFromHome(sim);
    sim.Step();
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "SceneGame");
    EXPECT_EQ(KMetaData::CurrentLevel(), 2);
}

TEST(LevelFlowTest, TheNextLevelThatCannotBePlayedIsNotStartedFromHome) {
    engine::LogCapture quiet;
    // A level read by an earlier test must be read again from the damaged copy.
    KLevel::cachedLevels.clear();
    AssetsCopy copy;
    // The text breaks off in the middle of a key, so it is not valid JSON. Only level 2 is
    // damaged: level 1 must still load and be won to get to the next level at all.
    std::ofstream(copy.File("LevelsJSON/level2.json"), std::ios::trunc) << "{\"pathIndex\": 2, \"ty";
    // Declared after the copy and therefore destroyed before it, so the assets folder is not left
    // pointing at a deleted directory.
    testsupport::ScopedAssetsFolder assets(copy.root().string());
    LevelSimulation sim(LevelOneSeedFive());
    ASSERT_TRUE(WinLevelOne(sim));
    ASSERT_NE(LevelCompletePopup(), nullptr);
    LevelCompletePopup()->Continue();
    for (int i = 0; i < 20; ++i) sim.Step();
    ASSERT_EQ(engine::SceneManager::ActiveSceneName(), Homescreen::kSceneName);
    PlayFromHome(sim);
    sim.Step();
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "LevelUnavailable");
    // The reason has to name the damaged file, not merely say that something failed.
    EXPECT_NE(LevelUnavailableReason().find("level2"), std::string::npos);
    EXPECT_EQ(KPlayer::lives, KPlayer::maxLives) << "no life is taken for it";
}

TEST(LevelFlowTest, ClosingAPanelThatIsNoResultLeavesTheLevelAsItWas) {
    engine::LogCapture quiet;
    // The settings and the booster purchase, real popups, and the shop, still a placeholder.
    for (PopupType type : {PopupType::SettingsPopup, PopupType::PopupBuyBoosters, PopupType::ShopPopup}) {
        SCOPED_TRACE(KSingletonePopupController::PopupTypeName(type));
        LevelSimulation sim({.level = 1, .seed = 2});
        ASSERT_TRUE(sim.Start());
        sim.Run(200);
        KMain* main = KMain::Instance();
        ASSERT_NE(main, nullptr);
        // A value that play would hardly produce by chance: a level loaded again would not carry
        // it.
        main->scoreInCurrentLevel = 1234;
        const int lives = KPlayer::lives;
        KSingletonePopupController::Instance()->ShowPopupNow(type, {}, true);
        sim.Step();
        ASSERT_EQ(TopPopup(), type);
        // The pause is checked while the panel is open and again after it has closed; a level that
        // stayed paused would otherwise go unnoticed here.
        EXPECT_TRUE(KMain::isGamePaused);
        PressOk();
        sim.Step();
        sim.Step();
        EXPECT_EQ(TopPopup(), PopupType::None);
        // The same object, not just an equal state: loading the scene again would put another
        // KMain in its place.
        EXPECT_EQ(KMain::Instance(), main) << "the level scene was not loaded again";
        EXPECT_EQ(main->scoreInCurrentLevel, 1234);
        EXPECT_EQ(KPlayer::lives, lives);
        EXPECT_FALSE(KMain::isGamePaused);
    }
}

TEST(LevelFlowTest, TheSettingsPauseTheLevelAndTheirQuitButtonAsksToLeaveIt) {
    engine::LogCapture quiet;
    LevelSimulation sim({.level = 1, .seed = 2});
    ASSERT_TRUE(sim.Start());
    sim.Run(200);
    KSingletonePopupController::Instance()->ShowPopupNow(PopupType::SettingsPopup, {}, true);
    sim.Step();
    auto* settings = KSingletonePopupController::Instance()->popupStack.Top()->popupObject->GetComponent<SettingsPopup>();
    ASSERT_NE(settings, nullptr);
    // The pause is kept per reason, so the test can ask who holds it and not just whether the
    // level stands still.
    EXPECT_TRUE(KMain::isGamePaused.Holds(KMain::PauseReason::Settings));
    ASSERT_TRUE(settings->okQuitButtonsRoot->activeInHierarchy());
    settings->quitLevelButton->onClick.Invoke();
    sim.Step();
    EXPECT_EQ(TopPopup(), PopupType::PopupExitLevel);
    // The exit question takes the place of the settings instead of lying on top of them; otherwise
    // two popups would be on the stack.
    EXPECT_EQ(KSingletonePopupController::Instance()->popupStack.Count(), 1);
    // The settings give up their hold while the exit question takes its own, so the level stays
    // paused throughout the change. With a single on/off flag, closing the settings would let it
    // run on.
    EXPECT_FALSE(KMain::isGamePaused.Holds(KMain::PauseReason::Settings));
    EXPECT_TRUE(KMain::isGamePaused) << "the exit question holds the level";
}

// The lives popup dismissed inside a level: home without lives, the level offered again with them.
TEST(LevelFlowTest, TheLivesPopupLeavesALevelHomeOnlyWithoutLives) {
    engine::LogCapture quiet;
    for (const bool withLives : {false, true}) {
        SCOPED_TRACE(withLives ? "with lives" : "without lives");
        LevelSimulation sim({.level = 1, .seed = 2});
        ASSERT_TRUE(sim.Start());
        sim.Run(100);
        // Taken away after the start, because a level started without lives goes home by itself,
        // as the next test shows, and this one would not reach its popup.
        if (!withLives) KPlayer::lives = 0;
        // Read after the line above, so the comparison below is with 0 in the first round and with
        // the untouched count in the second.
        const int lives = KPlayer::lives;
        const int32_t progress = KPlayer::playLevelRewardsProgress;
        KSingletonePopupController::Instance()->ShowPopupNow(PopupType::PopupMoreLives, {}, true);
        sim.Step();
        PressOk();
        // Twenty frames leave time for a scene change. In the round with lives they show instead
        // that the game scene stays.
        for (int i = 0; i < 20; ++i) sim.Step();
        EXPECT_EQ(KPlayer::lives, lives) << "no further life is taken";
        EXPECT_EQ(KPlayer::playLevelRewardsProgress, progress);
        if (withLives) {
            EXPECT_EQ(engine::SceneManager::ActiveSceneName(), KSceneGame::kSceneName);
            EXPECT_EQ(TopPopup(), PopupType::PopupLevelPlay);
        } else {
            EXPECT_EQ(engine::SceneManager::ActiveSceneName(), Homescreen::kSceneName);
            // The level's KMain goes away with its scene, so nothing of the level runs on behind
            // the home screen.
            EXPECT_EQ(KMain::Instance(), nullptr);
        }
    }
}

TEST(LevelFlowTest, ALevelStartedWithoutLivesArrivesHomeWhosePlayOffersLives) {
    engine::LogCapture quiet;
    LevelSimulation sim({.level = 1, .seed = 2});
    ASSERT_TRUE(sim.Start());
    KPlayer::lives = 0;
    // The simulation itself was started with lives; this call takes the game's own way into a
    // level, which is where the lives are checked.
    StartLevelScene(1);
    for (int i = 0; i < 20; ++i) sim.Step();
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), Homescreen::kSceneName);
    Homescreen* home = engine::World::Current().FindObjectOfType<Homescreen>();
    ASSERT_NE(home, nullptr);
    home->OnPlayButtonClicked();
    sim.Step();
    // The same button that leads to the level popup in PlayFromHome leads to the lives popup when
    // none are left.
    EXPECT_EQ(TopPopup(), PopupType::PopupMoreLives);
}

TEST(DamagedLevelTest, ALevelThatCannotBePlayedIsNeitherStartedNorMadeCurrentAndTakesNoLife) {
    // A level needs two files, its own and the one with its paths. Either may be missing or cut
    // short, and each case damages just one of them, so the message can be checked for naming the
    // right one.
    struct Case {
        const char* name;
        const char* file;
        const char* damage;  // nullptr: the file is removed
    } cases[] = {
        {"truncated level", "LevelsJSON/level3.json", "{\"pathIndex\": 3, \"typeOf"},
        {"garbled level", "LevelsJSON/level3.json", "\x01\x02garbage\xff"},
        {"missing level", "LevelsJSON/level3.json", nullptr},
        {"truncated path", "PathsJSON/extractedpath3.json", "{\"paths\": [{\"poi"},
        {"missing path", "PathsJSON/extractedpath3.json", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A level read by an earlier test must be read again from the damaged copy.
        KLevel::cachedLevels.clear();
        AssetsCopy copy;
        if (c.damage)
            std::ofstream(copy.File(c.file), std::ios::trunc) << c.damage;
        else
            std::filesystem::remove(copy.File(c.file));
        testsupport::ScopedAssetsFolder assets(copy.root().string());
        engine::LogCapture log;

        // First way in: the simulation's own Start, which must refuse and say why, without
        // touching the player's lives or the current level.
        LevelSimulation refused({.level = 3});
        EXPECT_FALSE(refused.Start());
        EXPECT_NE(refused.StartError().find("Level 3"), std::string::npos) << refused.StartError();
        // The file name without folder and ending: PathsJSON/extractedpath3.json gives
        // extractedpath3. Both ways in must mention it, so a damaged path file is not blamed on
        // the level file.
        const std::string stem = std::filesystem::path(c.file).stem().string();
        EXPECT_NE(refused.StartError().find(stem), std::string::npos) << refused.StartError();
        EXPECT_EQ(KPlayer::lives, KPlayer::maxLives);
        EXPECT_NE(KMetaData::CurrentLevel(), 3);
        // Exactly one error line. It is counted before the second attempt below, which goes
        // through the start of the same level again.
        EXPECT_EQ(log.CountContaining("Level 3", engine::LogLevel::Error), 1);

        // The game's own start: a screen naming the level, and the way on to a playable one.
        const int32_t current = KMetaData::CurrentLevel();
        // Second way in: the scene change the game itself uses. It does not fail with a return
        // value but ends in a scene of its own, one frame later.
        StartLevelScene(3);
        refused.Step();
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "LevelUnavailable");
        EXPECT_NE(LevelUnavailableReason().find(stem), std::string::npos);
        // Compared with the level that was current just before, so the attempt must not move the
        // player to level 3.
        EXPECT_EQ(KMetaData::CurrentLevel(), current);
        EXPECT_EQ(KPlayer::lives, KPlayer::maxLives);
    }
}

TEST(DamagedLevelTest, ALevelPastTheLastShippedOneIsRefused) {
    // One past the last level is the nearest number that must be refused; 9999 lies far outside.
    for (int32_t level : {KMetaData::GetNumberOfAllLevels() + 1, 9999}) {
        // The result holds an error only when the check fails, so the assertion has to come before
        // error() is read.
        auto playable = KMetaData::CheckLevelPlayable(level);
        ASSERT_FALSE(playable) << level;
        EXPECT_NE(playable.error().find(std::to_string(level)), std::string::npos);
    }
    // The other side of the border: the number of levels is also the number of the last one, and
    // that one can still be played.
    EXPECT_TRUE(KMetaData::CheckLevelPlayable(KMetaData::GetNumberOfAllLevels()));
}

}  // namespace

// Each level opens on its goal banner: what to do and how much of it.
TEST(LevelStartBannerTest, TheBannerNamesEachLevelsGoal) {
    engine::LogCapture quiet;
    struct Case {
        int32_t level;
        const char* description;
        // "x" accepts any amount that begins with x, "x2" demands exactly that text, and anything
        // else is a localisation key whose translation must be shown. Level 5 is thus not tied to
        // a particular number of dragonflies.
        const char* amount;
    };
    // Level 1 clears the board, 5 collects its dragonflies, 10 beats a boss on two stands.
    for (const Case& c : {Case{1, "clear_all", "clear_all"}, Case{5, "tutorial_dragonfly", "x"}, Case{10, "beat_the_boss", "x2"}}) {
        SCOPED_TRACE(c.level);
        LevelSimulation sim({.level = c.level, .seed = 1});
        ASSERT_TRUE(sim.Start());
        // Two frames are enough for the banner to be found and filled in.
        sim.Run(2);
        auto* banner = engine::World::Current().FindObjectOfType<KStartLevelAnim>();
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(banner->description->text(), KLocalization::Get(c.description));
        const std::string amount = banner->amount->text();
        if (std::string(c.amount) == "x")
            EXPECT_EQ(amount.rfind("x", 0), 0u) << amount;
        else if (std::string(c.amount) == "x2")
            EXPECT_EQ(amount, "x2");
        else
            EXPECT_EQ(amount, KLocalization::Get(c.amount));
    }
}

TEST(LevelFlowTest, AWonLevelMovesTheHuntsActiveTaskOnOnce) {
    engine::LogCapture quiet;
    LevelSimulation sim(LevelOneSeedFive());
    auto hunt = std::make_shared<ScavangerHunt>();
    hunt->State = KReCore::KReState::Rankings;
    hunt->EventID = 44;
    // The hunt must be in place before the quests are loaded and the task is made active, and both
    // before the level starts, so that the win finds a running task to count for.
    KPlayer::RankingEvent = hunt;
    QuestManager& quests = QuestManager::Instance();
    quests.Reload();
    ASSERT_EQ(quests.scavangerHuntQuests.size(), 15u);
    quests.ActivateSHQuest(1);
    ASSERT_TRUE(WinLevelOne(sim));
    const BaseQuestData* task = quests.ScavengerHuntActiveQuest();
    ASSERT_NE(task, nullptr);
    EXPECT_GT(task->completedCount, 0) << task->name;
    // Exactly one entry for level 1: a win handed on twice would list it twice.
    EXPECT_EQ(task->levelsPlayedForActiveQuest, std::vector<int32_t>{1});
    EXPECT_EQ(task->oldLevelsPassed, 0) << "level 1 was new";
    EXPECT_TRUE(hunt->IsLevelCompleted(1));
    const auto stored = KPlayerPrefs::GetActiveQuests();
    ASSERT_EQ(stored.size(), 1u);
    // The stored copy must agree with the one in memory, or the progress would be lost with the
    // next load.
    EXPECT_EQ(stored[0].completedCount, task->completedCount);
    // The player state and the quest manager outlive this simulation; a hunt or an active task
    // left here would also count the wins of later tests.
    KPlayer::ResetForTests();
    quests.activeQuests.clear();
}

TEST(LevelFlowTest, AWonLevelsPopupCountsItsScoreShowsItsStarsAndThenItsButtons) {
    engine::LogCapture quiet;
    // This level runs at 30 frames a second, so the 1300 frames below are about 43 s, enough for
    // the win and the whole presentation after it.
    LevelSimulation sim({.level = 2, .seed = 1, .frameDt = 1.0 / 30.0, .width = 540, .height = 960});
    auto script = engine::ScriptedInput::FromFile(testsupport::FixturePath("win-level-2.txt"),
                                                  engine::ScriptedInput::PointerY::FromTop);
    ASSERT_TRUE(script);
    sim.AddInput(std::move(script));
    ASSERT_TRUE(sim.Start());
    bool buttonsBeforeScore = false;
    for (int frame = 0; frame < 1300; ++frame) {
        sim.Step();
        // Asked anew in each frame, since the popup does not exist until the win and the order of
        // its parts can only be seen while it plays.
        KPopupLevelComplete* popup = TopPopup() == PopupType::PopupLevelComplete ? LevelCompletePopup() : nullptr;
        if (popup && popup->okPopupButton && popup->okPopupButton->gameObject().activeInHierarchy() &&
            popup->scoreComplete->text() != std::to_string(sim.Score()))
            buttonsBeforeScore = true;
    }
    ASSERT_EQ(sim.Result(), "win");
    KPopupLevelComplete* popup = LevelCompletePopup();
    ASSERT_NE(popup, nullptr);
    // Two stars and not three, so the test can also see that the third star stays hidden.
    EXPECT_EQ(popup->starsCollected, 2);
    EXPECT_EQ(popup->scoreComplete->text(), std::to_string(sim.Score()));
    EXPECT_FALSE(buttonsBeforeScore) << "the buttons wait for the count-up and the stars";
    auto shown = [&](const char* path) {
        engine::GameObject* object = popup->gameObject().FindChild(path);
        return object && object->activeInHierarchy();
    };
    EXPECT_TRUE(shown("Panel/Stars/Star1"));
    EXPECT_TRUE(shown("Panel/Stars/Star2"));
    EXPECT_FALSE(shown("Panel/Stars/Star3"));
    EXPECT_TRUE(shown("Panel/ButtonContinue"));
    EXPECT_TRUE(shown("Panel/ButtonRetry"));
    EXPECT_TRUE(shown("Panel/HighScore"));
}

namespace {

// The tracker's records of one name, from the log: "Tracker: tracked <name> ... <json>".
std::vector<nlohmann::json> Tracked(const engine::LogCapture& log, const std::string& name) {
    // The space at the end of the prefix keeps a longer name that merely begins with this one from
    // matching. Lines without a brace are skipped. Broken JSON does not throw: parse gives a
    // discarded value, which still counts as a record.
    std::vector<nlohmann::json> found;
    const std::string prefix = "Tracker: tracked " + name + " ";
    for (const auto& entry : log.Entries()) {
        if (entry.message.rfind(prefix, 0) != 0) continue;
        const size_t json = entry.message.find('{');
        if (json != std::string::npos) found.push_back(nlohmann::json::parse(entry.message.substr(json), nullptr, false));
    }
    return found;
}

}  // namespace

TEST(LevelFlowTest, ALevelWonWhileTheDoubleBoosterRunsCountsTwiceItsOrnaments) {
    engine::LogCapture log;
    LevelSimulation sim(LevelOneSeedFive());
    // The test reads the tracker's records from the log, so consent and logging are switched on
    // before the tracker is initialised and before the level is won.
    KPlayerPrefs::SetPrivacyPolicyAccepted(true);
    KGameSettings::SetGametunerLoggingEnabled(true);
    FHAnalytics::SnowPlowAnalyticsManager::Instance()->InitWithoutUniqueIdForTests(false);
    auto event = std::make_shared<JewelCarnival>();
    event->ServerId = event->EventID = 9;
    event->State = KReCore::KReState::Rankings;
    // The event runs from yesterday until the day after tomorrow, so the present lies well inside
    // it, and level 1 is the lowest level it covers.
    event->DateStart = engine::DateTime::UtcNow().AddDays(-1);
    event->DateEnd = engine::DateTime::UtcNow().AddDays(2);
    event->StartLevel = 1;
    event->MaxLevel = 451;
    event->QualificationOrnaments = 10;
    // Starting from 40 and not from 0 shows that the win is added to the score, and gives the
    // tracker's stash a value that can be recognised.
    event->Score = 40;
    event->reJcDoubleBoosterCore.state = ReJcDoubleBoosterCore::State::Activated;
    // Activated just now, so the booster is still running when the win is counted.
    event->reJcDoubleBoosterCore.ActivationTime = engine::DateTime::UtcNow().Ticks();
    KPlayer::RankingEvent = event;
    // Checked before playing: with the ornaments inactive, the win would have nothing to double.
    ASSERT_TRUE(event->AreOrnementsActiveForLevel(1));

    // Whether the bonus panel appeared does not matter here, so the return value is left aside and
    // the result is checked instead.
    WinLevelOne(sim);
    ASSERT_EQ(sim.Result(), "win");
    KMain* main = KMain::Instance();
    ASSERT_NE(main, nullptr);
    const int32_t ornaments = main->specialArenaItemsInLevel();
    ASSERT_GT(ornaments, 0) << "the level carried ornaments";
    // With 5 ornaments the score would go from 40 to 50. The level's own count stays undoubled;
    // the doubling happens when it is added to the event.
    EXPECT_EQ(event->Score, 40 + 2 * ornaments);
    EXPECT_TRUE(event->IsLevelCompleted(1));
    const auto changes = Tracked(log, "event_currency_change");
    // One record for the doubled amount, not one for the ornaments and another for the bonus.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].value("event_name", ""), "JewelCarnivalDoubleBoost");
    EXPECT_EQ(changes[0].value("amount", 0), 2 * ornaments);
    // The stash is the score before the win, so stash and amount together give the new score.
    EXPECT_EQ(changes[0].value("stash", 0), 40);
    KPopupLevelComplete* popup = LevelCompletePopup();
    ASSERT_NE(popup, nullptr);
    // Asks for the mark's own flag, whether or not its parents are shown at this moment.
    EXPECT_TRUE(popup->jewelCarnivalScoreX2->activeSelf()) << "the popup marks the doubling";

    // The tracker and the event are shared by the process; left in place, they would go on
    // recording and counting in the tests that follow.
    FHAnalytics::SnowPlowAnalyticsManager::ResetForTests();
    KPlayer::RankingEvent.reset();
}
