// The won level's popup: what the vault gets from hard, normal and unreadable levels, what the
// chapters hear of a first pass and a replay, where its buttons lead, and the arena's silent stars.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Templates.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/ui/Button.h"
#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "gameplay/KHUD.h"
#include "gameplay/KMain.h"
#include "gameplay/KMetaData.h"
#include "gameplay/LevelStatsForQuest.h"
#include "levelflow/popups/KPopupLevelComplete.h"
#include "map/chapters/KChapters.h"
#include "map/quests/KQuests.h"
#include "map/scene/KPlayerAvatar.h"
#include "map/scene/KSceneMap.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "player/Quest.h"
#include "ranking/KArenaData.h"
#include "shell/startup/KSceneLoading.h"
#include "LevelCompleteFixture.h"

namespace {

constexpr int32_t kLevel = testsupport::LevelCompleteTest::kLevel;

class LevelCompleteOutcomeTest : public testsupport::LevelCompleteTest {
protected:
    // With no hook set, a button press takes the popup's own route, which the scene checks rely
    // on. The old hook is already saved by then, since member initializers run before this body.
    LevelCompleteOutcomeTest() { KPopupLevelComplete::startLevel = nullptr; }
    ~LevelCompleteOutcomeTest() override {
        KPopupLevelComplete::startLevel = savedStartLevel;
        // A test that stops at a failed assertion between setting the pause and pressing the
        // button would otherwise leave it on for the next test.
        KMain::isGamePaused.Set(KMain::PauseReason::PopupOverLevel, false);
    }

    // The level scene's controller, whose score OnShow reads.
    void UseScore(int32_t score) {
        if (!main) main = engine::GameObject::Create("Main")->AddComponent<KMain>();
        main->currentLevel.levelIndex = kLevel;
        main->scoreInCurrentLevel = score;
    }

    // Throws if the chapter is not in the table; an entry that has not been rebuilt reads as 0
    // stars.
    int32_t ChapterStars() { return KChapters::Chapters().at(KChapters::GetChapterNumber(kLevel)).starsCollected; }

    KMain* main = nullptr;
    const std::function<void(int32_t)> savedStartLevel = KPopupLevelComplete::startLevel;
};

TEST_F(LevelCompleteOutcomeTest, TheVaultPaysAHardLevelsTableAndAnUnreadableLevelAsANormalOne) {
    // The expected coins fit a price per star, of which only the newly won ones are paid. A normal
    // level pays 1, 2 and 3 for its first, second and third star: none to three gives 6, one to
    // three gives 2 + 3 = 5. A hard level pays 2, 3 and 5: 10 from none, 3 + 5 = 8 from one, and 0
    // when the stars stay at two.
    const struct {
        const char* name;
        const char* tables;  // "normal", "hard" or "unreadable" (the level's chapter table is broken)
        int32_t oldStars, newStars;
        int32_t coins;
    } cases[] = {
        {"normal, none to three", "normal", 0, 3, 6},
        {"normal, one to three", "normal", 1, 3, 5},
        {"hard, none to three", "hard", 0, 3, 10},
        {"hard, one to three", "hard", 1, 3, 8},
        {"hard, no new star", "hard", 2, 2, 0},
        {"unreadable, none to three", "unreadable", 0, 3, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string tables = c.tables;
        WriteLevelTables(tables == "hard");
        // Good tables are written first, then the one file that holds the level is overwritten
        // with text that is not JSON. The temporary stream closes at the end of the statement, so
        // the broken file is complete before the popup is made.
        if (tables == "unreadable") std::ofstream(TablePath(KChapters::GetChapterNumber(kLevel))) << "[{broken";
        // The vault is put back to 10 coins on every row, so 10 plus the row's coins is the exact
        // total and nothing carries over.
        KPlayer::goldVaultState = GoldVaultState::Progressing;
        KPlayer::goldVaultProgress = 10;
        KPlayer::GoldVaultTimer = clock().Now();
        KPopupLevelComplete* popup = Make();
        ASSERT_NE(popup, nullptr);
        // The stars are handed over directly, which tests the payment without the score, the
        // saving or the ending.
        popup->oldstars = c.oldStars;
        popup->newstars = c.newStars;
        popup->AddCoinsToVault();
        EXPECT_EQ(popup->newGoldVault, c.coins);
        EXPECT_EQ(KPlayer::goldVaultProgress, 10 + c.coins);
        engine::GameObject::Destroy(&popup->gameObject());
    }
}

TEST_F(LevelCompleteOutcomeTest, TheVaultLabelShowsWhatThisPlayAdded) {
    // A score of 2500 on a level with no stored score goes from none to two stars: 1 + 2 = 3 coins
    // on a normal level, 2 + 3 = 5 on a hard one. A vault that is unavailable or complete, and a
    // play in the arena, add nothing, and the label then reads +0 rather than staying empty.
    const struct {
        const char* name;
        GoldVaultState state;
        int32_t progress;
        bool arena;
        bool hard;
        const char* label;
    } cases[] = {
        {"progressing", GoldVaultState::Progressing, 10, false, false, "+3"},
        {"progressing, hard level", GoldVaultState::Progressing, 10, false, true, "+5"},
        {"unavailable", GoldVaultState::Unavailable, 0, false, false, "+0"},
        {"complete", GoldVaultState::Complete, 50, false, false, "+0"},
        {"arena", GoldVaultState::Progressing, 10, true, false, "+0"},
    };
    UseScore(2500);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteLevelTables(c.hard);
        // Without this, the score saved by the row before would make this play a replay that wins
        // no new star, and the label would fall to +0.
        KPlayer::GetLevelScores().clear();
        KPlayer::goldVaultState = c.state;
        KPlayer::goldVaultProgress = c.progress;
        KPlayer::GoldVaultTimer = clock().Now();
        KArenaData::arenaPlaying = c.arena;
        KPopupLevelComplete* popup = Make();
        ASSERT_NE(popup, nullptr);
        // The whole path is taken here: OnShow reads the score from the controller, and the vault
        // and its label follow from it.
        popup->OnShow({});
        ASSERT_TRUE(popup->newGoldVaultAmmount);
        EXPECT_EQ(popup->newGoldVaultAmmount->text(), c.label);
        // Ties the label to the real change: for the +0 rows the progress must stay where it was,
        // such as 50 for the complete vault.
        EXPECT_EQ(KPlayer::goldVaultProgress, c.progress + popup->newGoldVault);
        KArenaData::arenaPlaying = false;
        engine::GameObject::Destroy(&popup->gameObject());
    }
}

TEST_F(LevelCompleteOutcomeTest, TheChapterCountsTheStarsOfAFirstPassAndOfAReplayThatAddsStars) {
    const int32_t chapterStart = KChapters::Chapters().at(KChapters::GetChapterNumber(kLevel)).startLevel;
    ASSERT_LT(chapterStart, kLevel);
    // The levels from the chapter's start up to 71 number kLevel - chapterStart. The assertion
    // above makes sure there is at least one, so the sum differs from the stars of level 72 alone.
    const int32_t before = 3 * (kLevel - chapterStart);  // the chapter's earlier levels, three stars each
    const struct {
        const char* name;
        bool stored;  // {2500, 2} stored before the play
        int32_t score;
        int32_t chapterStars;  // 0: the chapter was not rebuilt
    } cases[] = {
        {"first pass", false, 2500, before + 2},
        {"worse replay", true, 1500, 0},
        {"better replay", true, 3100, before + 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CompleteLevels(kLevel - 1);
        if (c.stored) KPlayer::GetLevelScores()[kLevel] = LevelStats(2500, 2);
        // An empty table: it only shows stars when the play rebuilds it.
        KChapters::ResetChapters();
        KPopupLevelComplete* popup = Make();
        ASSERT_NE(popup, nullptr);
        popup->tempScore = c.score;
        popup->SaveScore();
        // A better replay replaces the stored two stars with three, so it ends at before + 3, not
        // before + 5. A worse one changes no star and leaves the table empty, which reads as 0.
        EXPECT_EQ(ChapterStars(), c.chapterStars);
        engine::GameObject::Destroy(&popup->gameObject());
    }
}

TEST_F(LevelCompleteOutcomeTest, OnlyAFirstPassOfAChaptersLastLevelAddsANewChapterToShow) {
    const std::vector<int32_t>& ends = KGameSettings::mapLevelParts();
    ASSERT_GE(ends.size(), 3u);
    // The end of the second chapter. At least three ends are required, so a further chapter
    // follows it and the level after it lies inside that chapter.
    const int32_t chapterEnd = ends[1];
    const int32_t last = KMetaData::GetNumberOfAllLevels();
    // The game's last level is also the end of a chapter, yet its row expects 0, as there is no
    // next chapter to show.
    ASSERT_TRUE(KChapters::IsLeveleEndOFChapter(last));
    const struct {
        const char* name;
        int32_t level;
        bool replay;  // stored at three stars before the play
        int32_t added;
    } cases[] = {
        {"first pass of a chapter's end", chapterEnd, false, 1},
        {"replay of a chapter's end", chapterEnd, true, 0},
        {"first pass inside a chapter", chapterEnd + 1, false, 0},
        {"first pass of the game's last level", last, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts with no stored scores, so only the replay row finds one for its level.
        KPlayer::GetLevelScores().clear();
        if (c.replay) KPlayer::GetLevelScores()[c.level] = LevelStats(3100, 3);
        // The number is cleared before the play, so what is read afterwards was added by this row.
        KPlayerPrefs::SetShowNewChaptersFlag(0);
        KMetaData::CurrentLevel(c.level);
        KPopupLevelComplete* popup = Make();
        ASSERT_NE(popup, nullptr);
        // Two stars by the tables' thresholds: a pass for the fresh levels, and no improvement on
        // the replay's stored three.
        popup->tempScore = 2500;
        popup->SaveScore();
        EXPECT_EQ(KPlayerPrefs::GetShowNewChaptersNumber(), c.added);
        engine::GameObject::Destroy(&popup->gameObject());
    }
}

TEST_F(LevelCompleteOutcomeTest, TheButtonsLeadToTheLevelAgainOrHome) {
    // Empty scenes under the real names let a scene change run to its end, so the active scene can
    // be checked without building either one.
    for (const char* scene : {"SceneGame", "HomescreenScene"}) app->world().RegisterScene(scene, [](engine::Scene&) {});
    // Retry needs a life: with 2 lives it goes back into the game scene, with 0 it goes home.
    // Continue goes home with or without lives.
    const struct {
        const char* button;
        int32_t lives;
        const char* scene;
    } cases[] = {
        {"Panel/ButtonRetry", 2, "SceneGame"},
        {"Panel/ButtonRetry", 0, "HomescreenScene"},
        {"Panel/ButtonContinue", 2, "HomescreenScene"},
        {"Panel/ButtonContinue", 0, "HomescreenScene"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.button << " with " << c.lives << " lives");
        KPlayer::lives = c.lives;
        // Emptied so that a name left by the row before cannot pass for this row's answer.
        KSceneLoading::sceneToLoad.clear();
        KPopupLevelComplete* popup = Make();
        ASSERT_NE(popup, nullptr);
        // ShowButtons is called without showing the popup, so the pause that the button has to
        // lift is set by hand.
        KMain::isGamePaused.Set(KMain::PauseReason::PopupOverLevel, true);
        popup->ShowButtons();
        // Gives the buttons time to appear; the press below is only made once the button is shown.
        Frames(120);
        ASSERT_TRUE(Shown(*popup, c.button));
        engine::GameObject* object = popup->gameObject().FindChild(c.button);
        auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
        ASSERT_NE(button, nullptr);
        // Calls the click handler directly, without pointer input. The target scene and the end of
        // the pause are expected at once, while the change of the active scene is given ten
        // frames.
        button->onClick.Invoke();
        EXPECT_EQ(KSceneLoading::sceneToLoad, c.scene);
        EXPECT_FALSE(KMain::isGamePaused) << "leaving the popup ends its pause";
        EXPECT_EQ(KMetaData::CurrentLevel(), kLevel) << "the retry plays the same level; home keeps it";
        Frames(10);
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), c.scene);
    }
}

TEST_F(LevelCompleteOutcomeTest, TheArenaShowsNoStarsButStillBringsTheButtons) {
    KArenaData::arenaPlaying = true;
    KPopupLevelComplete* popup = Make();
    ASSERT_NE(popup, nullptr);
    // A score and a star count that would be worth three stars on the map, so their absence comes
    // from the arena and not from a poor result.
    popup->tempScore = 3100;
    popup->starsCollected = 3;
    popup->DoDestroyAllEnding();
    Frames(300);
    // Taken after 300 frames, so the list covers the ending as far as it has run.
    const auto played = audio->Played();
    for (int32_t star = 1; star <= 3; ++star) {
        const std::string path = "Panel/Stars/Star" + std::to_string(star);
        EXPECT_FALSE(Shown(*popup, path.c_str())) << path;
        const std::string sound = "collectStar" + std::to_string(star);
        // The sounds are searched for by part of their name, as the recorded entry may hold a
        // whole path. An empty recording passes too, so the buttons checked below are what show
        // that the ending really ran.
        EXPECT_TRUE(std::none_of(played.begin(), played.end(),
                                 [&](const std::string& p) { return p.find(sound) != std::string::npos; }))
            << sound;
    }
    EXPECT_TRUE(Shown(*popup, "Panel/ButtonContinue"));
    EXPECT_TRUE(Shown(*popup, "Panel/ButtonRetry"));
    engine::GameObject::Destroy(&popup->gameObject());
}

TEST_F(LevelCompleteOutcomeTest, AWonLevelCountsForTheClassicQuestsOutsideTheArena) {
    // The required count comes before the completed one, as in the Quest constructor.
    const auto quest = [](KQuests::QuestType type, int32_t required, int32_t completed) {
        return Quest("q", "", "", required, completed, 300, KQuests::RewardType::POTIONS, type, {}, true,
                     KBallType::any, KBallType::any, KQuests::QuestCondition::NORMAL);
    };
    // The same win is played twice, and only the arena flag differs. Each round sets up its own
    // controller, statistics, scores and quests.
    for (const bool arena : {false, true}) {
        SCOPED_TRACE(arena ? "arena" : "map");
        UseScore(2500);
        main->stats = std::make_shared<LevelStatsForQuest>();
        CompleteLevels(kLevel - 1);
        // Both flags are lowered first, so finding them raised afterwards can only be the work of
        // this win.
        KSceneMap::openAutomaticQuestPopup = false;
        KPlayerAvatar::skipOpenPopup = false;
        KArenaData::arenaPlaying = arena;
        // Beat level 72, and win new stars.
        KPlayer::quests = std::vector<Quest>{quest(KQuests::QuestType::LEVELS, kLevel, kLevel - 1),
                                             quest(KQuests::QuestType::STARS, 5, 0)};
        KPopupLevelComplete* popup = Make();
        ASSERT_NE(popup, nullptr);
        popup->OnShow({});
        EXPECT_EQ((*KPlayer::quests)[0].completedCount, arena ? kLevel - 1 : kLevel);
        EXPECT_EQ((*KPlayer::quests)[1].completedCount, arena ? 0 : 2) << "the stars above the stored score";
        // Both flags are expected up on the map, where a quest has just been finished, and down in
        // the arena, where none moved.
        EXPECT_EQ(KSceneMap::openAutomaticQuestPopup, !arena);
        EXPECT_EQ(KPlayerAvatar::skipOpenPopup, !arena);
        KArenaData::arenaPlaying = false;
        engine::GameObject::Destroy(&popup->gameObject());
        engine::GameObject::Destroy(&main->gameObject());
        // Cleared along with the object, so UseScore makes a new controller for the next round; a
        // frame passes in between.
        main = nullptr;
        Frames(1);
    }
    // Back to having no quest list at all, which is not the same as an empty one, so later tests
    // do not meet these two quests.
    KPlayer::quests.reset();
}

}  // namespace
