/*
 * Drives the arena scene, its popups, its friends list and the map's arena entry through the real
 * popup manager, and checks what they show and what they write back. A test stores an arena, loads
 * the scene, which reads that arena on entry, steps frames, and then looks at the popup stack, the
 * widgets and the stored record. Time comes from two sources: the manual clock decides when arenas
 * end and lives refill, while frames drive animations and periodic refreshes, so a test of a timer
 * moves both. Much of the state is static and would leak between tests, so the fixtures reset it
 * on the way in and out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <memory>
#include <stdexcept>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "foundation/KLocalization.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "foundation/KGameSettings.h"
#include "foundation/TimeConverter.h"
#include "engine/ui/Text.h"
#include "map/scene/KPlayerAvatar.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "liveops/KTCRewardItem.h"
#include "ranking/ArenaFixture.h"
#include "ranking/KArenaButton.h"
#include "ranking/KArenaFriends.h"
#include "ranking/KFogSlider.h"
#include "ranking/KPopupChallengeTreasureChestSplash.h"
#include "ranking/KpopupArenaTReasureChestSplash.h"
#include "ranking/KArenaPins.h"
#include "ranking/KPopupArenaChest.h"
#include "ranking/KSceneArena.h"
#include "ranking/KpopupArena.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "support/HeaderFixture.h"
#include "SourceDirs.h"

namespace {

using PopupType = KSingletonePopupController::PopupType;
using State = KArena::ArenaState;
using TCT = KArenaData::TCTtype;

// The arena scene as the game builds it, on map part 2's levels (11 to 25), with scripted ads.
class ArenaSceneTest : public arenatest::ArenaTest, public testsupport::HeaderRig {
protected:
    ArenaSceneTest() {
        KPopupPlaceholder::Install();
        KSceneArena::Register();
        // Fifteen entries whose levelType runs 1, 2, 3 and starts over, all with star limits of
        // 100, 200 and 300 points. The star counts expected further down rest on these limits.
        std::string table = "[";
        for (int i = 0; i < 15; ++i)
            table += std::string(i ? "," : "") + "{\"levelType\": " + std::to_string(i % 3 + 1) +
                     ", \"scoreStars\": [100, 200, 300], \"hardLevel\": false}";
        WriteLevelsTable(2, table + "]");
        // The shipped arena skin: its chests' templates and texts.
        std::ifstream file(std::string(MARBLE_ASSETS_DIR) + "/Resources/Skins/NORMAL/Scriptables/Arena.json");
        KPlayer::TestSkin = KSkin::Read("Arena", engine::Json::parse(file));
        // Starts the refill count at the current time, so entering the scene finds no elapsed time
        // to turn into lives.
        KArenaData::last5ArenaLivesTime(clock().Now());
    }
    ~ArenaSceneTest() override {
        KPlayer::TestSkin.reset();
        KPopupPlaceholder::Uninstall();
    }

    // Ten levels, a wooden chest on the third, a silver one on the seventh, gold on the last.
    KArenaData TenLevels(float minutes = 60) {
        // Negative `minutes` describe an arena whose clock has not started: the first entry or the
        // announcement starts it, and -60 then stands for 60 minutes. The stored version is 5,
        // which the tests of finishing and closing rely on.
        KArenaData arena = Arena(5, minutes, 10);
        auto chest = [](TCT type, std::vector<Reward> rewards) { return KArenaData::TCArenaReward{type, rewards}; };
        arena.arenaLevels[2].treasureChest =
            chest(TCT::WOOD, {Reward::AsStored(RewardType::infinity_lives, 30), Reward::AsStored(RewardType::potion, 150)});
        arena.arenaLevels[6].treasureChest = chest(TCT::SILVER, {Reward::AsStored(RewardType::superstorm, 1)});
        arena.arenaLevels[9].treasureChest = chest(TCT::GOLD, {Reward::AsStored(RewardType::infinity_lives, 60)});
        return arena;
    }

    // Loads the scene anew and gives it two frames to set itself up. The arena has to be stored
    // before the call, and a scene pointer from an earlier call is not to be used after it.
    KSceneArena* Enter() {
        engine::SceneManager::LoadScene("SceneArena");
        Frames(2);
        return KSceneArena::instance.get();
    }
    // Lists the stack from the bottom up, so the last type is the popup on top.
    std::vector<PopupType> Stack() const {
        std::vector<PopupType> types;
        for (const auto& e : manager->popupStack.elements()) types.push_back(e->type);
        return types;
    }
    // Asks for activity in the hierarchy, so an object under a hidden parent counts as hidden even
    // if its own flag is on.
    static bool Shown(const engine::Handle<engine::GameObject>& object) {
        return object.get() && object->activeInHierarchy();
    }
    // A missing text reads as an empty string, so a comparison fails with a message instead of
    // crashing the run.
    static std::string TextOf(const engine::Handle<engine::Text>& text) { return text.get() ? text->text() : ""; }
};

TEST_F(ArenaSceneTest, PinsOpenOneAfterAnotherAndCompletedChestsStandOpen) {
    KArenaData arena = TenLevels();
    arena.arenaLevels[0].score = 900;
    arena.arenaLevels[1].score = 800;
    arena.arenaLevels[2].score = 700;
    Store(arena);
    KSceneArena* scene = Enter();
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(KArenaData::arenaPlaying);
    KArenaPins* pins = scene->pins.get();
    ASSERT_NE(pins, nullptr);
    ASSERT_EQ(pins->buttons.size(), 10u);
    // Indexes 0 to 2 are won and index 3 is the next to play, so four pins answer and the six
    // after them stay locked.
    for (size_t i = 0; i < 10; ++i) EXPECT_EQ(pins->buttons[i]->interactable(), i <= 3) << "pin " << i;
    // Pins beyond the arena's ten levels are not shown.
    EXPECT_FALSE(scene->arenaButtons->GetChild(10)->activeSelf());

    ASSERT_EQ(pins->currentChests.size(), 3u);
    // Chests are numbered in pin order, not by level: chest 0 stands on level index 2, which is
    // won, and chest 1 on index 6, which is not.
    auto state = [&](size_t i) { return pins->currentChests[i]->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).name; };
    EXPECT_EQ(state(0), "ChestOpen");
    EXPECT_EQ(state(1), "ChestIdle");
    // The chest of the completed level is offered, the heroine stands on the next pin.
    EXPECT_EQ(Stack(), std::vector<PopupType>{PopupType::PopupArenaChest});
    // The popup's parameter is the level index 2, not the chest's own index 0.
    EXPECT_EQ(std::any_cast<int32_t>(manager->popupStack.elements().front()->param[0]), 2);
    EXPECT_EQ(scene->currentLevelButton.get(), scene->arenaButtons->GetChild(3));
}

TEST_F(ArenaSceneTest, TheFirstEntryStartsTheClockAndTheGoldChestOfAnArenaLeadsToItsOutro) {
    // With -60 the first entry turns the stored time to 60, which makes the arena count down, and
    // brings up the introduction.
    Store(TenLevels(-60));
    KSceneArena* scene = Enter();
    EXPECT_EQ(Stored().time, 60);
    EXPECT_EQ(KArena::GetArenaState(), State::ACTIVEANDCOUNTING);
    EXPECT_EQ(Stack(), std::vector<PopupType>{PopupType::PopupArenaIntro});
    // The pins' chests stay hidden while the introduction is up; its splash is what reveals them.
    for (const auto& chest : scene->listOfTCInMap) EXPECT_FALSE(chest->activeSelf());

    manager->HideAllPopups();
    KArenaData done = TenLevels();
    for (auto& level : done.arenaLevels) level.score = 500;
    // A chest whose rewardItems are gone has been claimed, though the chest itself stays on its
    // level. With wood and silver claimed only the gold one on index 9 is left, and entry then
    // leads to the outro rather than to a chest popup.
    for (size_t i : {2u, 6u}) done.arenaLevels[i].treasureChest->rewardItems.reset();
    Store(done);
    Enter();
    EXPECT_EQ(Stack(), std::vector<PopupType>{PopupType::PopupArenaOutro});
}

TEST_F(ArenaSceneTest, LivesRefillOnTheSceneClock) {
    struct Case {
        int32_t lives;
        double secondsAgo;
        int32_t livesAfter;
        double clockMovedBy;
        std::string shown;
    };
    const std::string full = KLocalization::Get("lives_full");
    // A life takes 1800 s. From 3 lives, 3700 s hold two whole refills, giving 5 lives and a clock
    // moved by 3600. From 4 lives only one is needed, so the clock moves by 1800. After 100 s
    // nothing is due and 1700 s remain, shown as 28:20.
    const Case cases[] = {{3, 3700, 5, 3600, full}, {4, 3700, 5, 1800, full}, {3, 100, 3, 0, "28:20"}};
    Store(TenLevels());
    KSceneArena* scene = Enter();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lives);
        const engine::DateTime from = clock().Now().AddSeconds(-c.secondsAgo);
        KArenaData::arenaLives(c.lives);
        KArenaData::last5ArenaLivesTime(from);
        scene->CheckTimeOfLives();
        EXPECT_EQ(KArenaData::arenaLives(), c.livesAfter);
        // The refill clock moves by whole refills from its old value and is not set to the
        // present, so time already spent towards a next life is kept.
        EXPECT_EQ(KArenaData::last5ArenaLivesTime(), from.AddSeconds(c.clockMovedBy));
        EXPECT_EQ(TextOf(scene->livesTime), c.shown);
        EXPECT_FALSE(scene->buyLivesButton->gameObject().activeSelf());
    }
    // The buy button appears only in the empty state here: each case above ended with at least
    // three lives and had it hidden.
    KArenaData::arenaLives(0);
    KArenaData::last5ArenaLivesTime(clock().Now());
    scene->CheckTimeOfLives();
    EXPECT_TRUE(scene->buyLivesButton->gameObject().activeSelf());
    // Infinite lives outrank the empty counter: with 0 lives still stored, the button goes away
    // and the text counts the 600 s down from 10:00.
    KArenaData::SetInfinityLivesPlay(600);
    scene->CheckTimeOfLives();
    EXPECT_FALSE(scene->buyLivesButton->gameObject().activeSelf());
    EXPECT_TRUE(Shown(scene->livesInfinity));
    EXPECT_EQ(TextOf(scene->livesTime), "10:00");
}

TEST_F(ArenaSceneTest, TheArenaReadsAsLostWhenItsTimerRunsOutWithTheSceneOpen) {
    KArenaData arena = TenLevels();
    // The start lies a day back and the end one second ahead, so the arena is running on entry and
    // advancing the clock by 2 s passes its end.
    arena.start = clock().Now().AddDays(-1);
    arena.end = clock().Now().AddSeconds(1);
    Store(arena);
    KSceneArena* scene = Enter();
    EXPECT_EQ(KArena::GetArenaState(), State::ACTIVEANDCOUNTING);
    clock().Advance(2);
    Frames(20);
    // No level has a score, so the ended arena reads as lost; the check after it shows that the
    // scene stays loaded.
    EXPECT_EQ(KArena::GetArenaState(), State::LOSS);
    EXPECT_EQ(KSceneArena::instance.get(), scene);
}

TEST_F(ArenaSceneTest, AdvertisementButtonsFollowTheReadyPlacementsAndTheLives) {
    Store(TenLevels());
    CompleteLevels(3);
    KArenaData::arenaLives(4);
    KSceneArena* scene = Enter();
    EXPECT_TRUE(Shown(scene->freeLifeAdButton));
    EXPECT_TRUE(Shown(scene->freeGoldAdButton));
    // Full lives and no ready video together: the life button has no use and neither button has
    // anything to play.
    KArenaData::arenaLives(5);
    videos->ready = false;
    scene->EnableAdsButtons();
    EXPECT_FALSE(Shown(scene->freeLifeAdButton));
    EXPECT_FALSE(Shown(scene->freeGoldAdButton));

    videos->ready = true;
    KArenaData::arenaLives(5);
    // At five lives the request is dropped before a video is shown, although one is ready. At
    // three lives the same call plays one, adds a life and counts the view.
    scene->PlayFreeAd("life");
    EXPECT_EQ(videos->shown, 0);
    KArenaData::arenaLives(3);
    scene->PlayFreeAd("life");
    EXPECT_EQ(videos->shown, 1);
    EXPECT_EQ(KArenaData::arenaLives(), 4);
    EXPECT_EQ(KPlayerPrefs::GetArenaRefillWatchedCount(), 1);
    KArenaData::arenaLives(0);
    // With no lives left the request opens the popup for more lives instead of a video, so the
    // count of shown videos stays at 1.
    scene->PlayFreeAd("life");
    EXPECT_EQ(videos->shown, 1);
    EXPECT_TRUE(manager->IsPopupOpened(PopupType::PopupMoreLives));
}

TEST_F(ArenaSceneTest, APinAsksForItsLevelOnlyWithLivesLeft) {
    Store(TenLevels());
    KSceneArena* scene = Enter();
    manager->HideAllPopups();
    KArenaData::arenaLives(2);
    // The press records both numbers of the level: its place in the arena, 0, and its number in
    // the game, 11, which also becomes the current level.
    scene->pins->buttons[0]->mapButton()->onClick.Invoke();
    EXPECT_EQ(KArenaData::arenaLevelIndex, 0);
    EXPECT_EQ(KArenaData::arenaLevelNumber, 11);
    EXPECT_EQ(KMetaData::CurrentLevel(), 11);
    EXPECT_EQ(Stack(), std::vector<PopupType>{PopupType::PopupLevelPlay});
    manager->HideAllPopups();
    KArenaData::arenaLives(0);
    // LoadLevel takes the game level first and the arena index second. With no lives it opens the
    // popup for more lives and not the level's own.
    KArenaPins::LoadLevel(12, 1);
    EXPECT_EQ(Stack(), std::vector<PopupType>{PopupType::PopupMoreLives});
    // 250 points pass the limits of 100 and 200 but not 300, so level 11 earns two stars. Level
    // 766 earns none for the same points.
    EXPECT_EQ(KArenaPins::GetScoreStars(11, 250), 2);
    EXPECT_EQ(KArenaPins::GetScoreStars(766, 250), 0);
}

TEST_F(ArenaSceneTest, AWonLevelWalksTheHeroineToTheNextPin) {
    KArenaData arena = TenLevels();
    arena.arenaLevels[0].score = 400;
    Store(arena);
    // Set before the scene loads because the scene reads the flag on entry and clears it, so the
    // walk is played once for each win.
    KArenaData::arenaLevelJustPassed = true;
    KSceneArena* scene = Enter();
    EXPECT_FALSE(KArenaData::arenaLevelJustPassed);
    EXPECT_EQ(scene->currentLevelButton.get(), scene->arenaButtons->GetChild(1));
    // One level is won, so the walk ends on child 1, the pin that is now the current one.
    EXPECT_EQ(scene->playerAvatar->endObject.get(), scene->arenaButtons->GetChild(1));
}

TEST_F(ArenaSceneTest, TheChestGrantsByItsKindAndTheLastOneFinishesTheArena) {
    Store(TenLevels());
    KSceneArena* scene = Enter();
    for (auto& level : scene->arenaData.arenaLevels) level.score = 500;
    // The scene holds its own copy of the arena, so the scores are set there and the copy is
    // stored to keep both alike.
    Store(scene->arenaData);
    const int32_t potions = KPlayer::GetPlayerPotions();
    // Showing the popup already grants the rewards and saves the chest as claimed; the checks
    // below pass before Claim is called. Claim only ends the scene's wait.
    manager->ShowPopupNow(PopupType::PopupArenaChest, {int32_t{2}});
    EXPECT_TRUE(scene->waitForClaimReward);
    // The wooden chest holds 30 minutes of infinite lives, that is 1800 s, credited to the arena's
    // own lives while the arena is being played.
    EXPECT_EQ(KArenaData::infinityLivesArenaEndTime(), clock().Now().AddSeconds(1800));
    EXPECT_EQ(KPlayer::GetPlayerPotions(), potions + 150);
    EXPECT_FALSE(Stored().arenaLevels[2].treasureChest->rewardItems);
    EXPECT_EQ(Stored().version, 5);
    // Reads the name on the first reward row of the popup on top. A marker text stands in when
    // there is no row, so the comparison fails readably and no null is followed.
    auto firstRowName = [this] {
        engine::GameObject* root = Top<KPopupArenaChest>()->rewardRoot.get();
        auto* row = root && root->childCount() > 0 ? root->GetChild(0)->GetComponent<KTCRewardItem>() : nullptr;
        return row && row->rewardName.get() ? row->rewardName->text() : std::string("<no row>");
    };
    EXPECT_EQ(firstRowName(), KLocalization::Get("magic_clover")) << "inside the arena infinite lives are clovers";
    Top<KPopupArenaChest>()->Claim();
    Frames(30);
    EXPECT_FALSE(scene->waitForClaimReward);

    const std::string mainLives = KPlayer::infinityLivesEndTime;
    // Index 9 holds the gold chest. Opening it leaves arena play first, so its infinite lives go
    // to the main game and the arena's end time keeps the value from the wooden chest.
    manager->ShowPopupNow(PopupType::PopupArenaChest, {int32_t{9}});
    EXPECT_FALSE(KArenaData::arenaPlaying) << "a gold chest's lives are the main game's";
    EXPECT_EQ(firstRowName(), KLocalization::Get(Reward::GetRewardName(RewardType::infinity_lives)));
    EXPECT_EQ(KArenaData::infinityLivesArenaEndTime(), clock().Now().AddSeconds(1800));
    EXPECT_NE(KPlayer::infinityLivesEndTime, mainLives);
    // Negating the version marks the arena as finished: 5 becomes -5 until a closing popup turns
    // it back.
    EXPECT_EQ(Stored().version, -5);
    EXPECT_EQ(KArena::GetArenaState(), State::WIN) << "every level scored, the silver chest still closed";
}

TEST_F(ArenaSceneTest, TheInformationPopupAnnouncesShowsAndClosesTheArena) {
    // A negative time is an arena not yet announced. Showing the popup starts the clock, and the
    // stored end becomes 90 minutes from now.
    KArenaData arena = TenLevels(-90);
    Store(arena);
    manager->ShowPopupNow(PopupType::PopupArena);
    EXPECT_EQ(Stored().end, clock().Now().AddMinutes(90));
    EXPECT_TRUE(KPlayerPrefs::GetArenaPopupFirstTime());
    EXPECT_EQ(TextOf(Top<KpopupArena>()->popupMessage), KLocalization::Get("arena_popup_announcement"));
    manager->HideAllPopups();

    // While it runs, from the scene's information button: nothing changes.
    arena = Stored();
    arena.time = 90;
    Store(arena);
    // Compares the whole stored text, so a change to any stored field would be noticed.
    const std::string before = KPlayerPrefs::GetArenaData();
    manager->ShowPopupNow(PopupType::PopupArena);
    EXPECT_EQ(KPlayerPrefs::GetArenaData(), before);
    EXPECT_FALSE(TextOf(Top<KpopupArena>()->popupTimer).empty());
    manager->HideAllPopups();

    // Both passes start from version -5 and differ only in the scores, which decide between the
    // success and the over message. Closing gives the same record in both.
    for (bool won : {true, false}) {
        SCOPED_TRACE(won);
        KArenaData over = TenLevels();
        over.version = -5;
        for (auto& level : over.arenaLevels) level.score = won ? 500 : 0;
        Store(over);
        manager->ShowPopupNow(PopupType::PopupArena);
        const KArenaData closed = Stored();
        EXPECT_EQ(closed.version, 5);
        EXPECT_EQ(closed.time, 0);
        // The closed arena is left with a start just above the minimum, an end 1 ms in the past
        // and time 0, and it then reads as not active.
        EXPECT_EQ(closed.start, engine::DateTime::MinValue.AddMilliseconds(1));
        EXPECT_EQ(closed.end, clock().Now().AddMilliseconds(-1));
        EXPECT_EQ(KArena::GetArenaState(), State::NOTACTIVE);
        const std::string message = TextOf(Top<KpopupArena>()->popupMessage);
        EXPECT_EQ(message, won ? KLocalization::Get("arena_popup_success") : KLocalization::Get("arena_popup_over"));
        manager->HideAllPopups();
    }
}

TEST_F(ArenaSceneTest, LastChestOfVersionZeroBecomesMinusOne) {
    KArenaData arena = TenLevels();
    // Zero has no negative to mark a finished arena with, so the last chest stores -1 instead.
    arena.version = 0;
    Store(arena);
    KSceneArena* scene = Enter();
    for (auto& level : scene->arenaData.arenaLevels) level.score = 500;
    manager->ShowPopupNow(PopupType::PopupArenaChest, {int32_t{9}});
    EXPECT_EQ(Stored().version, -1);
}

}  // namespace

namespace {

// Adds two known friends to the scene tests. The list of friends is static, so the destructor
// empties it for the tests that follow.
class ArenaFriendsTest : public ArenaSceneTest {
protected:
    ArenaFriendsTest() {
        for (const char* id : {"friend-a", "friend-b"}) KPlayer::listFBFriendsUsingApp[id] = KFBUser(id);
    }
    ~ArenaFriendsTest() override { KPlayer::listFBFriendsUsingApp.clear(); }

    // Stores an arena of version 5 without scores and enters its scene. The version matters
    // because the answers given to SetArenaFriends begin with a version and are matched against
    // it.
    KArenaFriends* Friends(int32_t levels) {
        Store(Arena(5, 60, levels));
        Enter();
        return KArenaFriends::instance.get();
    }
    // A new answer replaces the rows, and destroyed ones can still hang under the content until
    // the frame ends, so they are skipped.
    static std::vector<KArenaFriend*> Rows(KArenaFriends& list) {
        std::vector<KArenaFriend*> rows;
        for (int i = 0; i < list.content->childCount(); ++i)
            if (!list.content->GetChild(i)->IsDestroyed())
                rows.push_back(list.content->GetChild(i)->GetComponent<KArenaFriend>());
        return rows;
    }
    engine::Vector2 PinAt(KArenaFriends& list, int pin) const {
        KMapButton* button = list.scene->arenaButtons->GetChild(pin)->GetComponentInChildren<KMapButton>();
        return button->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition();
    }
    // An unknown id makes at() throw, so a friend without a box fails the test and does not yield
    // a default position.
    static engine::Vector2 BoxOf(KArenaFriends& list, const std::string& id) {
        return list.friendsOnPin.at(id)->GetComponent<engine::RectTransform>()->anchoredPosition();
    }
};

TEST_F(ArenaFriendsTest, WithoutFriendsThePlayerStandsFirst) {
    KArenaFriends* list = Friends(4);
    ASSERT_NE(list, nullptr);
    // An empty answer still leaves one row, the player's own, which takes place 1 with the badge
    // of the first place.
    list->SetArenaFriends("{}");
    const auto rows = Rows(*list);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->placeText->text(), "1");
    EXPECT_TRUE(rows[0]->placeImage->gameObject().activeSelf());
    EXPECT_EQ(rows[0]->placeImage->sprite(), list->firstPlace);
}

TEST_F(ArenaFriendsTest, FriendsStandOnThePinAfterTheirLastWonLevel) {
    KArenaFriends* list = Friends(4);
    // Each entry is the arena's version followed by the scores. friend-a has 500 + 300 = 800
    // points, friend-b 700 and the stranger 1800. "old" carries version 4 and "short" has no
    // score, so both are dropped. With the player that makes four rows.
    list->SetArenaFriends(R"({"friend-a": [5, 500, 300], "friend-b": [5, 400, 300], "stranger": [5, 900, 900],
                             "old": [4, 900, 900], "short": [5]})");
    const auto rows = Rows(*list);
    ASSERT_EQ(rows.size(), 4u) << "the stranger keeps its place, hidden";
    EXPECT_FALSE(rows[0]->gameObject().activeSelf());
    EXPECT_EQ(rows[1]->scoretext->text(), "800");
    // The stranger is not among the known friends, so its row is hidden, yet it still counts as
    // first and friend-a reads as second.
    EXPECT_EQ(rows[1]->placeText->text(), "2");
    EXPECT_FALSE(rows[3]->placeImage->gameObject().activeSelf()) << "no badge past the third place";
    EXPECT_FALSE(list->friendsOnPin.contains("stranger"));
    // Two won levels put a friend on pin index 2, the next to play, 120 above the pin. friend-b
    // shares that pin and is shifted 15 to the right so that both can be seen.
    EXPECT_EQ(BoxOf(*list, "friend-a"), PinAt(*list, 2) + (engine::Vector2{0, 120}));
    EXPECT_EQ(BoxOf(*list, "friend-b"), PinAt(*list, 2) + (engine::Vector2{15, 120}));

    // The same answer as a JSON string of its text.
    list->SetArenaFriends(R"("{\"friend-a\": [5, 500, 300]}")");
    // Two entries are friend-a and the player: the second answer replaces the first and is not
    // added to it.
    EXPECT_EQ(list->entries.size(), 2u);
    EXPECT_EQ(list->entries[0].Name, "friend-a");
}

TEST_F(ArenaFriendsTest, InAShortArenaEveryWinnerStandsOnTheSecondPin) {
    KArenaFriends* list = Friends(3);
    list->SetArenaFriends(R"({"friend-a": [5, 500, 300, 200], "friend-b": [5, 100]})");
    // In an arena of three levels the number of wins no longer picks the pin: three wins and one
    // win both lead to pin index 1. Only the height of friend-b is checked, since the two share
    // the pin.
    EXPECT_EQ(BoxOf(*list, "friend-a"), PinAt(*list, 1) + (engine::Vector2{0, 120}));
    EXPECT_EQ(BoxOf(*list, "friend-b").y, PinAt(*list, 1).y + 120);
}

TEST_F(ArenaFriendsTest, AnAnswerThatDoesNotReadMakesNoRows) {
    KArenaFriends* list = Friends(4);
    // Broken text, empty text and JSON that is not an object. Unlike the empty object, none of
    // these gives even the player's row.
    for (const char* answer : {"garbled{", "", "[1, 2]"}) {
        list->SetArenaFriends(answer);
        EXPECT_TRUE(list->entries.empty()) << answer;
    }
}

}  // namespace

namespace {

TEST_F(ArenaSceneTest, TheChallengesAnnouncementStartsItsClockAndItsResultsCloseIt) {
    // -1440 minutes is a day not yet started, and showing the announcement starts it. A challenge
    // is told from an arena by canDie being false.
    KArenaData challenge = Arena(3, -1440, 3);
    challenge.canDie = false;
    Store(challenge);
    manager->ShowPopupNow(PopupType::PopupMarbleChallenge);
    EXPECT_EQ(Stored().end, clock().Now().AddMinutes(1440));
    EXPECT_TRUE(KPlayerPrefs::GetArenaPopupFirstTime());
    manager->HideAllPopups();

    for (PopupType result : {PopupType::PopupMarbleChallengeComplete, PopupType::PopupMarbleChallengeOver}) {
        // Closing rewrites the stored record, so each pass stores the finished challenge again.
        // Either result turns -3 back to 3 and sets the time to 0.
        challenge.version = -3;
        Store(challenge);
        manager->ShowPopupNow(result);
        const KArenaData closed = Stored();
        EXPECT_EQ(closed.version, 3);
        EXPECT_EQ(closed.time, 0);
        EXPECT_EQ(closed.start, engine::DateTime::MinValue.AddMilliseconds(1));
        EXPECT_EQ(KArena::GetArenaState(), State::NOTACTIVE);
        manager->HideAllPopups();
    }
}


TEST_F(ArenaSceneTest, TheIntroductionsRevealTheChestsOnTheirPins) {
    // ("ChestPopup", the third of the chests' sounds, has no clip to hear.)
    const std::vector<std::string> chestSounds = {"collectStar2", "collectStar3"};
    auto played = [&](const std::string& clip) {
        const auto clips = recorder.Played();
        return std::find(clips.begin(), clips.end(), "FX/Sounds/" + clip) != clips.end();
    };
    struct Case {
        const char* name;
        bool onlyGold;
    };
    for (const Case c : {Case{"ThreeKinds", false}, Case{"OnlyGold", true}}) {
        SCOPED_TRACE(c.name);
        KArenaData arena = TenLevels(-60);
        // Both resets belong to the if: the comma joins them into one statement. Removing the wood
        // and silver chests leaves gold as the only kind.
        if (c.onlyGold) arena.arenaLevels[2].treasureChest.reset(), arena.arenaLevels[6].treasureChest.reset();
        Store(arena);
        // The recorder is emptied before the scene loads, so sounds from the previous case cannot
        // satisfy the checks for this one.
        recorder.Clear();
        KSceneArena* scene = Enter();
        ASSERT_NE(Top<KpopupArenaTReasureChestSplash>(), nullptr);
        auto* splash = Top<KpopupArenaTReasureChestSplash>();
        for (const auto& chest : scene->listOfTCInMap) EXPECT_FALSE(chest->activeSelf());
        Frames(30);
        // After 30 frames the layout is set and can be read: the root stands at x = -176 only when
        // gold is alone.
        const auto at = splash->chestsRoot->GetComponent<engine::RectTransform>()->anchoredPosition();
        EXPECT_EQ(at.x == -176.f, c.onlyGold) << "the gold chest alone stands centred";
        EXPECT_EQ(splash->popupChests[0]->activeSelf(), !c.onlyGold);
        // With the 30 frames before, the splash has had 180 to play its reveal. It closes by
        // itself, and by then the chests are visible on the pins.
        Frames(150);
        EXPECT_FALSE(manager->IsPopupOpened(PopupType::PopupArenaIntro));
        for (const auto& chest : scene->listOfTCInMap) EXPECT_TRUE(chest->activeSelf()) << "every chest reached its pin";
        // These two sounds come only with all three kinds, while collectStar1 is heard in both
        // cases.
        for (const auto& sound : chestSounds) EXPECT_EQ(played(sound), !c.onlyGold) << sound;
        EXPECT_TRUE(played("collectStar1"));
        manager->HideAllPopups();
    }

    // The challenge's splash reveals its chest and hands over to the rules queued behind it.
    KArenaData challenge = Arena(3, -120, 3);
    challenge.canDie = false;
    challenge.arenaLevels[2].treasureChest = KArenaData::TCArenaReward{TCT::GOLD, {{Reward::AsStored(RewardType::shockwave, 1)}}};
    Store(challenge);
    KSceneArena* scene = Enter();
    // The stack is read bottom first, so the splash is on top and its closing uncovers the rules
    // without another call.
    EXPECT_EQ(Stack(), (std::vector<PopupType>{PopupType::PopupMarbleChallengeHowToPlay, PopupType::PopupMarbleChallengeIntro}))
        << "the rules wait under the splash";
    ASSERT_NE(Top<KPopupChallengeTreasureChestSplash>(), nullptr);
    ASSERT_EQ(scene->listOfTCInMap.size(), 1u);
    EXPECT_FALSE(scene->listOfTCInMap[0]->activeSelf());
    Frames(150);
    EXPECT_TRUE(scene->listOfTCInMap[0]->activeSelf());
    EXPECT_EQ(Stack(), std::vector<PopupType>{PopupType::PopupMarbleChallengeHowToPlay});
}

TEST_F(ArenaSceneTest, TheSpecialArenasGatesAndFogFollowItsStage) {
    // Builds the long arena of 25 levels with the first `won` of them scored. The chest on index 3
    // has no reward items, which counts as opened.
    auto longArena = [this](int32_t won) {
        KArenaData arena = Arena(5, 60, 25);
        for (int32_t i = 0; i < won; ++i) arena.arenaLevels[static_cast<size_t>(i)].score = 300;
        arena.arenaLevels[3].treasureChest = KArenaData::TCArenaReward{TCT::WOOD, std::nullopt};
        return arena;
    };
    // Not the special arena: no fog.
    Store(TenLevels());
    KSceneArena* scene = Enter();
    ASSERT_NE(scene->fogSlider.get(), nullptr);
    EXPECT_FALSE(scene->fogSlider->gameObject().activeSelf());

    // Five won levels, no chest value yet: the first gate (pin 5) locks, the fog stands past
    // the second chest's stage because one chest (pin 3) has been opened.
    KPlayer::SpecialArenaItemCounter = 0;
    Store(longArena(5));
    scene = Enter();
    KFogSlider* fog = scene->fogSlider.get();
    ASSERT_TRUE(fog->gameObject().activeSelf());
    // Reads the fog's position afresh at each call, so the same helper serves before, during and
    // after the slide.
    auto fogX = [fog] { return fog->arenaFogObj->GetComponent<engine::RectTransform>()->anchoredPosition().x; };
    EXPECT_EQ(fogX(), fog->chestPositionsX[1]);
    KArenaPins* pins = scene->pins.get();
    EXPECT_TRUE(pins->buttons[5]->interactable());
    // Five wins had opened pin 5, so the lock seen after this call comes from the gate and not
    // from missing progress.
    scene->SetSpecialArenaPin(false);
    EXPECT_FALSE(pins->buttons[5]->interactable()) << "the gate waits for its chest";

    // The first chest's value reached: stage SecondChest unlocks the gate and the fog slides
    // to the second stage in 3.5 s, eased.
    KPlayer::SpecialArenaItemCounter = KGameSettings::specialArenaChestValues[0];
    ASSERT_EQ(KPlayer::SpecialArenaState(), 1);
    scene->SetSpecialArenaPin(true);
    EXPECT_TRUE(pins->buttons[4]->interactable());
    // The fog already stands at the second stage, so it is moved back to the first to give MoveFog
    // a way to go.
    fog->arenaFogObj->GetComponent<engine::RectTransform>()->SetAnchoredPosition({fog->chestPositionsX[0], 0});
    fog->MoveFog();
    Frames(105, 1.0 / 60.0);  // 1.75 s: half the time, half the way
    const float half = (fog->chestPositionsX[0] + fog->chestPositionsX[1]) / 2;
    EXPECT_NEAR(fogX(), half, 1.0f);
    // Two more seconds bring the total to 3.75 s, past the 3.5 s the slide takes, so the fog has
    // to rest exactly on its target.
    Frames(120, 1.0 / 60.0);
    EXPECT_FLOAT_EQ(fogX(), fog->chestPositionsX[1]);
    EXPECT_FALSE(fog->Sliding());

    // The last gate stands past pin 24: it is never locked.
    KPlayer::SpecialArenaItemCounter = KGameSettings::specialArenaChestValues[1];
    Store(longArena(25));
    scene = Enter();
    ASSERT_EQ(KPlayer::SpecialArenaState(), 2);
    // Every pin is opened by hand first, so a pin found locked afterwards could only have been
    // locked by the call that follows.
    for (auto& button : scene->pins->buttons) button->SetInteractable(true);
    scene->SetSpecialArenaPin(false);
    for (size_t i = 0; i < scene->pins->buttons.size(); ++i) EXPECT_TRUE(scene->pins->buttons[i]->interactable()) << i;
    // The counter is process-wide, so it goes back to zero for the tests that follow.
    KPlayer::SpecialArenaItemCounter = 0;
}

TEST_F(ArenaSceneTest, TheMapsArenaEntryCountsDownAndLeavesAtTheEnd) {
    struct Case {
        const char* name;
        int32_t scored;
        bool stored;
        bool counts;
    };
    // The entry needs both a stored arena and 85 completed levels: 85 is just enough, 84 is one
    // short, and 90 without an arena does not help.
    const Case cases[] = {{"Running", 85, true, true}, {"TooFewLevels", 84, true, false}, {"NoArena", 90, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KPlayerPrefs::SetArenaData("");
        if (c.stored) {
            KArenaData arena = TenLevels();
            arena.end = clock().Now().AddSeconds(90);
            Store(arena);
        }
        CompleteLevels(c.scored);
        engine::GameObject* entry = engine::GameObject::Create("ArenaIcon");
        // The odd starting position makes the next check mean something: the button moves the
        // entry to x = 0 by itself.
        entry->AddComponent<engine::RectTransform>()->SetAnchoredPosition({30, 40});
        engine::GameObject* label = engine::DefaultControls::CreateText(entry, "Time", "", 20, engine::Color::White());
        auto* button = entry->AddComponent<KArenaButton>();
        button->timeText = label->GetComponent<engine::Text>()->handle<engine::Text>();
        Frames(1);
        EXPECT_EQ(entry->GetComponent<engine::RectTransform>()->anchoredPosition().x, 0.f);
        EXPECT_EQ(entry->activeSelf(), c.counts);
        if (c.counts) {
            const std::string first = label->GetComponent<engine::Text>()->text();
            EXPECT_EQ(first, TimeConverter::ToTimerString(engine::TimeSpan::FromSeconds(90)));
            // Moves only the manual clock. The label follows when its own refresh comes, which
            // depends on frames: not yet after 20, but by 32, about half a second.
            clock().Advance(30);
            Frames(20);  // a third of a second: not refreshed yet
            EXPECT_EQ(label->GetComponent<engine::Text>()->text(), first);
            Frames(12);
            EXPECT_EQ(label->GetComponent<engine::Text>()->text(),
                      TimeConverter::ToTimerString(engine::TimeSpan::FromSeconds(60)));
            // With the 30 s before, 91 s have passed and the arena's 90 s are over. The 31 frames
            // then reach the next refresh, which hides the entry.
            clock().Advance(61);
            Frames(31);
            EXPECT_FALSE(entry->activeSelf()) << "gone once the arena's end has passed";
        }
        engine::GameObject::Destroy(entry);
        // Destruction takes effect with a frame, so one is stepped to have the old entry gone
        // before the next case builds its own.
        Frames(1);
    }
}


// An analytics service that fails on the chest's event.
class FailingChestAnalytics : public testsupport::RecordingAnalytics {
public:
    using RecordingAnalytics::RecordingAnalytics;

protected:
    // Throws on the chest event alone and records the others, so the rest of the scene's reporting
    // runs as usual.
    void Event(KIAnalyticsOperation operation, const AnalyticsParameters& d) override {
        if (operation == KIAnalyticsOperation::EvChestOpen) throw std::runtime_error("analytics down");
        RecordingAnalytics::Event(operation, d);
    }
};

TEST_F(ArenaSceneTest, AChestIsGrantedAndOpenedWhenItsAnalyticsFail) {
    std::vector<testsupport::RecordingAnalytics::Call> calls;
    hub().AddAnalytics(std::make_unique<FailingChestAnalytics>(calls));
    Store(TenLevels());
    KSceneArena* scene = Enter();
    for (auto& level : scene->arenaData.arenaLevels) level.score = 500;
    const int32_t potions = KPlayer::GetPlayerPotions();
    // The failing event is sent while the chest opens. The throw must not cut that short: the
    // potions arrive, the claim is saved and the popup stays up.
    manager->ShowPopupNow(PopupType::PopupArenaChest, {int32_t{2}});
    EXPECT_EQ(KPlayer::GetPlayerPotions(), potions + 150);
    EXPECT_FALSE(Stored().arenaLevels[2].treasureChest->rewardItems);
    EXPECT_TRUE(manager->IsPopupOpened(PopupType::PopupArenaChest));
    // The failure is caught and logged once as a warning, so it leaves a trace without reaching
    // the player.
    EXPECT_EQ(log.CountContaining("The chest's analytics failed", engine::LogLevel::Warning), 1);
}

}  // namespace
