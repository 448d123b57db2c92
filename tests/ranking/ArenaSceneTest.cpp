#include <gtest/gtest.h>

#include <any>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "foundation/KLocalization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "map/scene/KPlayerAvatar.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "ranking/ArenaFixture.h"
#include "ranking/KArenaFriends.h"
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
        std::string table = "[";
        for (int i = 0; i < 15; ++i)
            table += std::string(i ? "," : "") + "{\"levelType\": " + std::to_string(i % 3 + 1) +
                     ", \"scoreStars\": [100, 200, 300], \"hardLevel\": false}";
        WriteLevelsTable(2, table + "]");
        // The shipped arena skin: its chests' templates and texts.
        std::ifstream file(std::string(MARBLE_ASSETS_DIR) + "/Resources/Skins/NORMAL/Scriptables/Arena.json");
        KPlayer::TestSkin = KSkin::Read("Arena", engine::Json::parse(file));
        KArenaData::last5ArenaLivesTime(clock().Now());
    }
    ~ArenaSceneTest() override {
        KPlayer::TestSkin.reset();
        KPopupPlaceholder::Uninstall();
    }

    // Ten levels, a wooden chest on the third, a silver one on the seventh, gold on the last.
    KArenaData TenLevels(float minutes = 60) {
        KArenaData arena = Arena(5, minutes, 10);
        auto chest = [](TCT type, std::vector<Reward> rewards) { return KArenaData::TCArenaReward{type, rewards}; };
        arena.arenaLevels[2].treasureChest =
            chest(TCT::WOOD, {Reward::AsStored(RewardType::infinity_lives, 30), Reward::AsStored(RewardType::potion, 150)});
        arena.arenaLevels[6].treasureChest = chest(TCT::SILVER, {Reward::AsStored(RewardType::superstorm, 1)});
        arena.arenaLevels[9].treasureChest = chest(TCT::GOLD, {Reward::AsStored(RewardType::infinity_lives, 60)});
        return arena;
    }

    KSceneArena* Enter() {
        engine::SceneManager::LoadScene("SceneArena");
        Frames(2);
        return KSceneArena::instance.get();
    }
    std::vector<PopupType> Stack() const {
        std::vector<PopupType> types;
        for (const auto& e : manager->popupStack.elements()) types.push_back(e->type);
        return types;
    }
    static bool Shown(const engine::Handle<engine::GameObject>& object) {
        return object.get() && object->activeInHierarchy();
    }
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
    for (size_t i = 0; i < 10; ++i) EXPECT_EQ(pins->buttons[i]->interactable(), i <= 3) << "pin " << i;
    // Pins beyond the arena's ten levels are not shown.
    EXPECT_FALSE(scene->arenaButtons->GetChild(10)->activeSelf());

    ASSERT_EQ(pins->currentChests.size(), 3u);
    auto state = [&](size_t i) { return pins->currentChests[i]->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).name; };
    EXPECT_EQ(state(0), "ChestOpen");
    EXPECT_EQ(state(1), "ChestIdle");
    // The chest of the completed level is offered, the heroine stands on the next pin.
    EXPECT_EQ(Stack(), std::vector<PopupType>{PopupType::PopupArenaChest});
    EXPECT_EQ(std::any_cast<int32_t>(manager->popupStack.elements().front()->param[0]), 2);
    EXPECT_EQ(scene->currentLevelButton.get(), scene->arenaButtons->GetChild(3));
}

TEST_F(ArenaSceneTest, TheFirstEntryStartsTheClockAndTheGoldChestOfAnArenaLeadsToItsOutro) {
    Store(TenLevels(-60));
    KSceneArena* scene = Enter();
    EXPECT_EQ(Stored().time, 60);
    EXPECT_EQ(KArena::GetArenaState(), State::ACTIVEANDCOUNTING);
    EXPECT_EQ(Stack(), std::vector<PopupType>{PopupType::PopupArenaIntro});
    for (const auto& chest : scene->listOfTCInMap) EXPECT_FALSE(chest->activeSelf());

    manager->HideAllPopups();
    KArenaData done = TenLevels();
    for (auto& level : done.arenaLevels) level.score = 500;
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
        EXPECT_EQ(KArenaData::last5ArenaLivesTime(), from.AddSeconds(c.clockMovedBy));
        EXPECT_EQ(TextOf(scene->livesTime), c.shown);
        EXPECT_FALSE(scene->buyLivesButton->gameObject().activeSelf());
    }
    KArenaData::arenaLives(0);
    KArenaData::last5ArenaLivesTime(clock().Now());
    scene->CheckTimeOfLives();
    EXPECT_TRUE(scene->buyLivesButton->gameObject().activeSelf());
    KArenaData::SetInfinityLivesPlay(600);
    scene->CheckTimeOfLives();
    EXPECT_FALSE(scene->buyLivesButton->gameObject().activeSelf());
    EXPECT_TRUE(Shown(scene->livesInfinity));
    EXPECT_EQ(TextOf(scene->livesTime), "10:00");
}

TEST_F(ArenaSceneTest, TheArenaReadsAsLostWhenItsTimerRunsOutWithTheSceneOpen) {
    KArenaData arena = TenLevels();
    arena.start = clock().Now().AddDays(-1);
    arena.end = clock().Now().AddSeconds(1);
    Store(arena);
    KSceneArena* scene = Enter();
    EXPECT_EQ(KArena::GetArenaState(), State::ACTIVEANDCOUNTING);
    clock().Advance(2);
    Frames(20);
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
    KArenaData::arenaLives(5);
    videos->ready = false;
    scene->EnableAdsButtons();
    EXPECT_FALSE(Shown(scene->freeLifeAdButton));
    EXPECT_FALSE(Shown(scene->freeGoldAdButton));

    videos->ready = true;
    KArenaData::arenaLives(5);
    scene->PlayFreeAd("life");
    EXPECT_EQ(videos->shown, 0);
    KArenaData::arenaLives(3);
    scene->PlayFreeAd("life");
    EXPECT_EQ(videos->shown, 1);
    EXPECT_EQ(KArenaData::arenaLives(), 4);
    EXPECT_EQ(KPlayerPrefs::GetArenaRefillWatchedCount(), 1);
    KArenaData::arenaLives(0);
    scene->PlayFreeAd("life");
    EXPECT_EQ(videos->shown, 1);
    EXPECT_TRUE(manager->IsPopupOpened(PopupType::PopupMoreLives));
}

TEST_F(ArenaSceneTest, APinAsksForItsLevelOnlyWithLivesLeft) {
    Store(TenLevels());
    KSceneArena* scene = Enter();
    manager->HideAllPopups();
    KArenaData::arenaLives(2);
    scene->pins->buttons[0]->mapButton()->onClick.Invoke();
    EXPECT_EQ(KArenaData::arenaLevelIndex, 0);
    EXPECT_EQ(KArenaData::arenaLevelNumber, 11);
    EXPECT_EQ(KMetaData::CurrentLevel(), 11);
    EXPECT_EQ(Stack(), std::vector<PopupType>{PopupType::PopupLevelPlay});
    manager->HideAllPopups();
    KArenaData::arenaLives(0);
    KArenaPins::LoadLevel(12, 1);
    EXPECT_EQ(Stack(), std::vector<PopupType>{PopupType::PopupMoreLives});
    EXPECT_EQ(KArenaPins::GetScoreStars(11, 250), 2);
    EXPECT_EQ(KArenaPins::GetScoreStars(766, 250), 0);
}

TEST_F(ArenaSceneTest, AWonLevelWalksTheHeroineToTheNextPin) {
    KArenaData arena = TenLevels();
    arena.arenaLevels[0].score = 400;
    Store(arena);
    KArenaData::arenaLevelJustPassed = true;
    KSceneArena* scene = Enter();
    EXPECT_FALSE(KArenaData::arenaLevelJustPassed);
    EXPECT_EQ(scene->currentLevelButton.get(), scene->arenaButtons->GetChild(1));
    EXPECT_EQ(scene->playerAvatar->endObject.get(), scene->arenaButtons->GetChild(1));
}

TEST_F(ArenaSceneTest, TheChestGrantsByItsKindAndTheLastOneFinishesTheArena) {
    Store(TenLevels());
    KSceneArena* scene = Enter();
    for (auto& level : scene->arenaData.arenaLevels) level.score = 500;
    Store(scene->arenaData);
    const int32_t potions = KPlayer::GetPlayerPotions();
    manager->ShowPopupNow(PopupType::PopupArenaChest, {int32_t{2}});
    EXPECT_TRUE(scene->waitForClaimReward);
    EXPECT_EQ(KArenaData::infinityLivesArenaEndTime(), clock().Now().AddSeconds(1800));
    EXPECT_EQ(KPlayer::GetPlayerPotions(), potions + 150);
    EXPECT_FALSE(Stored().arenaLevels[2].treasureChest->rewardItems);
    EXPECT_EQ(Stored().version, 5);
    Top<KPopupArenaChest>()->Claim();
    Frames(30);
    EXPECT_FALSE(scene->waitForClaimReward);

    const std::string mainLives = KPlayer::infinityLivesEndTime;
    manager->ShowPopupNow(PopupType::PopupArenaChest, {int32_t{9}});
    EXPECT_FALSE(KArenaData::arenaPlaying) << "a gold chest's lives are the main game's";
    EXPECT_EQ(KArenaData::infinityLivesArenaEndTime(), clock().Now().AddSeconds(1800));
    EXPECT_NE(KPlayer::infinityLivesEndTime, mainLives);
    EXPECT_EQ(Stored().version, -5);
    EXPECT_EQ(KArena::GetArenaState(), State::WIN) << "every level scored, the silver chest still closed";
}

TEST_F(ArenaSceneTest, TheInformationPopupAnnouncesShowsAndClosesTheArena) {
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
    const std::string before = KPlayerPrefs::GetArenaData();
    manager->ShowPopupNow(PopupType::PopupArena);
    EXPECT_EQ(KPlayerPrefs::GetArenaData(), before);
    EXPECT_FALSE(TextOf(Top<KpopupArena>()->popupTimer).empty());
    manager->HideAllPopups();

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
    arena.version = 0;
    Store(arena);
    KSceneArena* scene = Enter();
    for (auto& level : scene->arenaData.arenaLevels) level.score = 500;
    manager->ShowPopupNow(PopupType::PopupArenaChest, {int32_t{9}});
    EXPECT_EQ(Stored().version, -1);
}

}  // namespace

namespace {

class ArenaFriendsTest : public ArenaSceneTest {
protected:
    ArenaFriendsTest() {
        for (const char* id : {"friend-a", "friend-b"}) KPlayer::listFBFriendsUsingApp[id] = KFBUser(id);
    }
    ~ArenaFriendsTest() override { KPlayer::listFBFriendsUsingApp.clear(); }

    KArenaFriends* Friends(int32_t levels) {
        Store(Arena(5, 60, levels));
        Enter();
        return KArenaFriends::instance.get();
    }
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
    static engine::Vector2 BoxOf(KArenaFriends& list, const std::string& id) {
        return list.friendsOnPin.at(id)->GetComponent<engine::RectTransform>()->anchoredPosition();
    }
};

TEST_F(ArenaFriendsTest, WithoutFriendsThePlayerStandsFirst) {
    KArenaFriends* list = Friends(4);
    ASSERT_NE(list, nullptr);
    list->SetArenaFriends("{}");
    const auto rows = Rows(*list);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->placeText->text(), "1");
    EXPECT_TRUE(rows[0]->placeImage->gameObject().activeSelf());
    EXPECT_EQ(rows[0]->placeImage->sprite(), list->firstPlace);
}

TEST_F(ArenaFriendsTest, FriendsStandOnThePinAfterTheirLastWonLevel) {
    KArenaFriends* list = Friends(4);
    list->SetArenaFriends(R"({"friend-a": [5, 500, 300], "friend-b": [5, 400, 300], "stranger": [5, 900, 900],
                             "old": [4, 900, 900], "short": [5]})");
    const auto rows = Rows(*list);
    ASSERT_EQ(rows.size(), 4u) << "the stranger keeps its place, hidden";
    EXPECT_FALSE(rows[0]->gameObject().activeSelf());
    EXPECT_EQ(rows[1]->scoretext->text(), "800");
    EXPECT_EQ(rows[1]->placeText->text(), "2");
    EXPECT_FALSE(rows[3]->placeImage->gameObject().activeSelf()) << "no badge past the third place";
    EXPECT_FALSE(list->friendsOnPin.contains("stranger"));
    EXPECT_EQ(BoxOf(*list, "friend-a"), PinAt(*list, 2) + (engine::Vector2{0, 120}));
    EXPECT_EQ(BoxOf(*list, "friend-b"), PinAt(*list, 2) + (engine::Vector2{15, 120}));

    // The same answer as a JSON string of its text.
    list->SetArenaFriends(R"("{\"friend-a\": [5, 500, 300]}")");
    EXPECT_EQ(list->entries.size(), 2u);
    EXPECT_EQ(list->entries[0].Name, "friend-a");
}

TEST_F(ArenaFriendsTest, InAShortArenaEveryWinnerStandsOnTheSecondPin) {
    KArenaFriends* list = Friends(3);
    list->SetArenaFriends(R"({"friend-a": [5, 500, 300, 200], "friend-b": [5, 100]})");
    EXPECT_EQ(BoxOf(*list, "friend-a"), PinAt(*list, 1) + (engine::Vector2{0, 120}));
    EXPECT_EQ(BoxOf(*list, "friend-b").y, PinAt(*list, 1).y + 120);
}

TEST_F(ArenaFriendsTest, AnAnswerThatDoesNotReadMakesNoRows) {
    KArenaFriends* list = Friends(4);
    for (const char* answer : {"garbled{", "", "[1, 2]"}) {
        list->SetArenaFriends(answer);
        EXPECT_TRUE(list->entries.empty()) << answer;
    }
}

}  // namespace

namespace {

TEST_F(ArenaSceneTest, TheChallengesAnnouncementStartsItsClockAndItsResultsCloseIt) {
    KArenaData challenge = Arena(3, -1440, 3);
    challenge.canDie = false;
    Store(challenge);
    manager->ShowPopupNow(PopupType::PopupMarbleChallenge);
    EXPECT_EQ(Stored().end, clock().Now().AddMinutes(1440));
    EXPECT_TRUE(KPlayerPrefs::GetArenaPopupFirstTime());
    manager->HideAllPopups();

    for (PopupType result : {PopupType::PopupMarbleChallengeComplete, PopupType::PopupMarbleChallengeOver}) {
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

}  // namespace
