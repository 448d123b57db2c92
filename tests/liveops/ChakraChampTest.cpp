// The chakra race on the bus: what counts, the map arrivals, the thresholds' and the placing's
// rewards, the end, the play popup, configurations it cannot build from and its debug menu.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "ChakraChampFixture.h"
#include "devtools/IDebugMenu.h"
#include "foundation/TypeLoaderExtensions.h"
#include "foundation/messages/ActivateChakraChampCounterMessage.h"
#include "foundation/messages/ContentEndMessage.h"
#include "foundation/messages/FirstEnteredInMapMessage.h"
#include "foundation/messages/FullChakraMessage.h"
#include "foundation/messages/LevelFailedMessage.h"
#include "foundation/messages/LevelPassedMessage.h"
#include "foundation/messages/SceneGameLoadedMessage.h"
#include "gameplay/KMetaData.h"
#include "liveops/chakrachamp/ChakraChampDebugMenu.h"
#include "player/KPlayerPrefs.h"

namespace chakrachamptest {
namespace {

using CustomEventSystem::Notifier;

void MakeChakras(int count) {
    for (int i = 0; i < count; ++i) Notifier::Instance().Notify(FullChakraMessage{});
}
void Pass(bool firstTime, bool master = false) {
    Notifier::Instance().Notify(
        CustomEventSystem::LevelPassedMessage(nullptr, KMetaData::CurrentLevel(), LevelType{}, false, firstTime, master));
}
void Fail(bool master = false) {
    Notifier::Instance().Notify(CustomEventSystem::LevelFailedMessage(100, 0, master));
}

// A race already presented: the map showed its intro before.
class StartedRaceTest : public ChakraChampTest {
protected:
    ChakraChamp& Started(ChakraChampConfig config = Config()) {
        ChakraChamp& race = MakeRace(std::move(config));
        ArriveOnMap();
        ClearPopups();
        return race;
    }
};

TEST_F(StartedRaceTest, OnlyTheFrontierAndMasterLevelsCountTheirFullChakras) {
    struct Case {
        const char* what;
        int currentLevel;  // five levels are completed
        bool passed, firstTime, master, arena;
        int chakras;
        int added;
    };
    const Case cases[] = {
        {"first pass of the next level", 6, true, true, false, false, 3, 3},
        {"failed attempt at the next level", 6, false, false, false, false, 2, 2},
        {"replay of a completed level", 3, true, false, false, false, 4, 0},
        {"failed replay of a completed level", 3, false, false, false, false, 4, 0},
        {"master level passed again", 3, true, false, true, false, 2, 2},
        {"master level failed", 3, false, false, true, false, 1, 1},
        {"chakras made in the arena", 6, true, true, false, true, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChakraChamp& race = Started();
        KMetaData::CurrentLevel(c.currentLevel);
        KArenaData::arenaPlaying = c.arena;
        MakeChakras(c.chakras);
        KArenaData::arenaPlaying = false;
        c.passed ? Pass(c.firstTime, c.master) : Fail(c.master);
        EXPECT_EQ(race.PlayerData().Score(), c.added);
        EXPECT_EQ(KPlayerPrefs::GetInt("ChakraChampScore", -1), c.added);
        EXPECT_EQ(race.chakrasMadeInLevel(), 0) << "the next level starts from nothing";
        ArriveOnMap();
        EXPECT_EQ(Types().size(), c.added > 0 ? 1u : 0u);
        ClearPopups();
    }
}

TEST_F(StartedRaceTest, ACountingLevelWithoutAFullChakraSavesTheScoreAndShowsNothing) {
    ChakraChamp& race = Started();
    race.SetScoreDebug(4);
    const int64_t before = race.PlayerData().SaveTime;
    clock().Advance(60);
    Pass(true);
    EXPECT_EQ(race.PlayerData().Score(), 4);
    EXPECT_GT(race.PlayerData().SaveTime, before) << "saved again";
    ArriveOnMap();
    EXPECT_TRUE(Types().empty());
}

TEST_F(StartedRaceTest, TheChakrasOfALevelThatEndsAfterTheRaceAreNotAdded) {
    ChakraChamp& race = Started();
    MakeChakras(3);
    race.Config()->End = TimeProvider::Current().Now().AddMinutes(-1);  // ran out during the level
    Pass(true);
    EXPECT_EQ(race.PlayerData().Score(), 0);
}

TEST_F(ChakraChampTest, TheFirstMapArrivalStartsTheRaceWithItsIntro) {
    ChakraChamp& race = MakeRace();
    race.PlayerData().SetScore(7);  // left from before: the start counts from 0
    ArriveOnMap();
    EXPECT_TRUE(race.HasStarted());
    EXPECT_EQ(race.PlayerData().Score(), 0);
    EXPECT_TRUE(race.PlayerData().SawEvent);
    ASSERT_EQ(Types(), std::vector<PopupType>{PopupType::ChakraChampIntroPopup});
    engine::DateTime end;
    ASSERT_TRUE(Extensions::TryGetElementAtIndex(Stack()[0]->param, 0, end));
    EXPECT_EQ(end, race.EndTime());
    EXPECT_TRUE(Stack()[0]->isNewType);
    const auto started = SentRecords("event_started");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].data["event_name"], "ChakraChamp");
    ASSERT_NE(race.botService(), nullptr);
    EXPECT_EQ(race.botService()->BotProgress(), (std::vector<int32_t>{10, 8, 8, 6, 5, 4, 3, 2, 1}));

    // Started once: the next arrival shows nothing more.
    ClearPopups();
    ArriveOnMap();
    EXPECT_TRUE(Types().empty());
    EXPECT_EQ(SentRecords("event_started").size(), 1u);
}

TEST_F(ChakraChampTest, AStartedRaceNotYetShownShowsItsMainPopupOnceWithoutAnimation) {
    ChakraChamp& race = MakeRace();
    race.Config()->StartLiveOps();
    ArriveOnMap();
    ASSERT_NE(MainData(), nullptr);
    EXPECT_EQ(MainData()->animationCountFrom, -1);
    EXPECT_EQ(MainData()->animationCountTo, -1);
    EXPECT_EQ(MainData()->popupState, State::Normal);
    EXPECT_FALSE(MainData()->collectPlacingRewardsCallback);
    EXPECT_TRUE(race.PlayerData().SawEvent);
    ClearPopups();
    ArriveOnMap();
    EXPECT_TRUE(Types().empty());
}

TEST_F(StartedRaceTest, ACountingLevelShowsItsProgressFromThePreviousScoreOnTheNextArrival) {
    ChakraChamp& race = Started();
    race.SetScoreDebug(3);
    MakeChakras(2);
    Pass(true);
    ArriveOnMap();
    const auto* data = MainData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->currentScore, 5);
    EXPECT_EQ(data->animationCountFrom, 3);
    EXPECT_EQ(data->animationCountTo, 5);
    EXPECT_EQ(data->version, 1);
    EXPECT_EQ(data->endDate, race.EndTime());
    EXPECT_EQ(data->botProgress, (std::vector<int32_t>{10, 8, 8, 6, 5, 4, 3, 2, 1}));
    // Ten entries, the player last, each with its placing's rewards: 5 ties the fifth opponent,
    // fourth of the distinct scores.
    ASSERT_EQ(data->placingRewards.size(), 10u);
    EXPECT_EQ(data->placingRewards[0].placing, 1);
    EXPECT_EQ(data->placingRewards[2].placing, 2);
    EXPECT_EQ(data->placingRewards[4].placing, 4);
    EXPECT_EQ(data->placingRewards[9].placing, 4);
    EXPECT_EQ(data->placingRewards[0].rewards, std::vector<Reward>{Reward(RewardType::gold, 300)});
    EXPECT_TRUE(data->placingRewards[9].rewards.empty());
    EXPECT_EQ(data->benchmarkRewards.size(), 3u);
    EXPECT_EQ(race.botService()->Placing(), 4);
    EXPECT_FALSE(race.showMainPopupOnMapLoad());
    ClearPopups();
    ArriveOnMap();
    EXPECT_TRUE(Types().empty()) << "shown once";
}

TEST_F(StartedRaceTest, TheFirstEntryIntoTheMapShowsTheRunningRace) {
    Started();
    Notifier::Instance().Notify(CustomEventSystem::FirstEnteredInMapMessage{});
    ASSERT_NE(MainData(), nullptr);
    EXPECT_EQ(MainData()->popupState, State::Normal);
}

TEST_F(StartedRaceTest, ALevelSceneOutsideTheArenaTurnsTheChakraCounterOn) {
    Started();
    int posted = 0;
    auto watch = Notifier::Instance().Subscribe<CustomEventSystem::ActivateChakraChampCounterMessage>(
        [&](const CustomEventSystem::ActivateChakraChampCounterMessage&) { ++posted; });
    Notifier::Instance().Notify(CustomEventSystem::SceneGameLoadedMessage{});
    EXPECT_EQ(posted, 1);
    KArenaData::arenaPlaying = true;
    Notifier::Instance().Notify(CustomEventSystem::SceneGameLoadedMessage{});
    EXPECT_EQ(posted, 1);
}

TEST_F(StartedRaceTest, ThreeThresholdsReachedByOneLevelPayInOneRewardPopup) {
    ChakraChamp& race = Started();
    MakeChakras(7);
    Pass(true);
    race.GiveBenchmarkRewards(false);
    const auto* reward = Find(PopupType::PopupDeepLinkReward);
    ASSERT_NE(reward, nullptr);
    ASSERT_EQ(reward->param.size(), 4u);
    const auto* rewards = std::any_cast<std::vector<Reward>>(&reward->param[0]);
    ASSERT_NE(rewards, nullptr);
    EXPECT_EQ(rewards->size(), 4u);
    EXPECT_EQ(std::any_cast<bool>(reward->param[1]), true);
    EXPECT_EQ(std::any_cast<std::string>(reward->param[2]), "GetChakraChampThreshold");
    EXPECT_EQ(std::any_cast<std::string>(reward->param[3]), "well_done");
    EXPECT_FALSE(reward->isNewType);
    std::vector<std::string> types;
    for (const auto& record : SentRecords("reward")) types.push_back(record.data["reward_type"].get<std::string>());
    EXPECT_EQ(types, (std::vector<std::string>{"chakra_champ_threshold_1", "chakra_champ_threshold_2",
                                               "chakra_champ_threshold_3"}));
    EXPECT_EQ(race.PlayerData().ClaimedBenchmarkRewards, (std::vector<bool>{true, true, true}));

    // Paid once.
    ClearPopups();
    race.GiveBenchmarkRewards(false);
    EXPECT_TRUE(Types().empty());
    EXPECT_EQ(SentRecords("reward").size(), 3u);
}

TEST_F(StartedRaceTest, TheDelayedGrantPaysHalfASecondLaterAndOnlyWhatIsReached) {
    ChakraChamp& race = Started();
    race.SetScoreDebug(4);
    race.GiveBenchmarkRewards(true);
    Frames(20);  // a third of a second
    EXPECT_EQ(Find(PopupType::PopupDeepLinkReward), nullptr);
    Frames(20);
    ASSERT_NE(Find(PopupType::PopupDeepLinkReward), nullptr);
    EXPECT_EQ(race.PlayerData().ClaimedBenchmarkRewards, (std::vector<bool>{true, true, false}));
}

TEST_F(StartedRaceTest, ARaceWithoutThresholdsGrantsNothing) {
    ChakraChampConfig config = Config();
    config.BenchmarkRewards.clear();
    ChakraChamp& race = Started(config);
    race.SetScoreDebug(50);
    race.GiveBenchmarkRewards(false);
    EXPECT_TRUE(Types().empty());
    EXPECT_FALSE(race.PlayerData().ClaimedBenchmarkRewards.has_value());
}

TEST_F(StartedRaceTest, TheEndInALevelWaitsForTheMapAndTheCloseOfTheResultsPaysThePlacing) {
    ChakraChamp& race = Started();
    race.SetScoreDebug(9);  // second behind the 10
    std::vector<std::type_index> ended;
    auto watch =
        Notifier::Instance().Subscribe<ContentEndMessage>([&](const ContentEndMessage& m) { ended.push_back(m.ContentType); });
    Enter("SceneGame");
    race.End();
    EXPECT_TRUE(Types().empty());
    EXPECT_TRUE(race.HasEnded());
    EXPECT_EQ(ended, std::vector<std::type_index>{typeid(ChakraChamp)});
    const auto endRecords = SentRecords("event_ended");
    ASSERT_EQ(endRecords.size(), 1u);

    ArriveOnMap();
    const auto* data = MainData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->popupState, State::EndPopup);
    EXPECT_EQ(data->animationCountFrom, -1);
    EXPECT_TRUE(race.PlayerData().SawResults) << "set as soon as the results are queued";
    EXPECT_EQ(race.botService()->Placing(), 2);
    ASSERT_TRUE(data->collectPlacingRewardsCallback);

    data->collectPlacingRewardsCallback();
    EXPECT_EQ(Find(PopupType::ChakraChampMainPopup), nullptr);
    const auto* reward = Find(PopupType::PopupDeepLinkReward);
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(std::any_cast<std::vector<Reward>>(reward->param[0]), std::vector<Reward>{Reward(RewardType::gold, 200)});
    EXPECT_EQ(std::any_cast<std::string>(reward->param[2]), "GetChakraChampPlacement");
    EXPECT_EQ(std::any_cast<std::string>(reward->param[3]), "congratulations");
    const auto placed = SentRecords("reward");
    ASSERT_FALSE(placed.empty());
    EXPECT_EQ(placed.back().data["reward_type"], "ChakraChamp_placement_2");

    ClearPopups();
    ArriveOnMap();
    EXPECT_TRUE(Types().empty()) << "the results show once";
}

TEST_F(StartedRaceTest, APlacingWithoutRewardsShowsNoRewardPopup) {
    ChakraChamp& race = Started();
    ArriveOnMap("SceneMap");
    race.End();  // on the map: the results at once
    const auto* data = MainData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->popupState, State::EndPopup);
    data->collectPlacingRewardsCallback();
    EXPECT_EQ(Find(PopupType::PopupDeepLinkReward), nullptr);
}

TEST_F(ChakraChampTest, ARaceThatNeverReachedThePlayerShowsNoResults) {
    ChakraChamp& race = MakeRace();
    race.Config()->End = TimeProvider::Current().Now().AddMinutes(-1);
    ArriveOnMap();
    EXPECT_TRUE(Types().empty());
    EXPECT_FALSE(race.PlayerData().SawResults);
}

TEST_F(StartedRaceTest, ThePlayButtonOpensTheNextLevelOrAMasterLevelOnceAllAreCleared) {
    ChakraChamp& race = Started();
    race.ShowPlayPopup();
    const auto* play = Find(PopupType::PopupLevelPlay);
    ASSERT_NE(play, nullptr);
    ASSERT_EQ(play->param.size(), 1u);
    EXPECT_EQ(std::any_cast<int32_t>(play->param[0]), 6);

    ClearPopups();
    CompleteLevels(450);
    race.ShowPlayPopup();
    play = Find(PopupType::PopupLevelPlay);
    ASSERT_NE(play, nullptr);
    ASSERT_EQ(play->param.size(), 3u);
    EXPECT_EQ(std::any_cast<bool>(play->param[1]), false);
    EXPECT_EQ(std::any_cast<bool>(play->param[2]), true);
}

TEST_F(ChakraChampTest, ConfigurationsWithTheWrongNumberOfBotsLeaveTheRaceWithoutServices) {
    ChakraChampConfig eight = Config();
    eight.BotConfigs.pop_back();
    const std::string error = "ChakraChamp must have exactly 9 bot configs defined!";

    // At construction, from the store: contained, the race stays idle.
    KPlayerPrefs::SetString("ChakraChampConfig", engine::JsonRecord::Dump(eight.ToJson()), true);
    auto stored = std::make_shared<ChakraChamp>();
    EXPECT_FALSE(stored->HasServices());
    EXPECT_EQ(stored->ServicesError(), error);
    service->liveOps = {stored};
    ArriveOnMap();
    MakeChakras(2);
    Pass(true);
    EXPECT_TRUE(Types().empty());
    EXPECT_FALSE(stored->HasStarted());
    EXPECT_EQ(stored->PlayerData().Score(), 0);

    // A new configuration: the error reaches the caller and nothing stale is left.
    ChakraChamp& race = MakeRace();
    EXPECT_TRUE(race.HasServices());
    EXPECT_THROW(race.LoadNewConfig(eight), std::out_of_range);
    EXPECT_FALSE(race.HasServices());
    EXPECT_EQ(race.botService(), nullptr);
    EXPECT_EQ(race.mapUIService(), nullptr);
    ArriveOnMap();
    EXPECT_TRUE(Types().empty());

    // A fetch: the same, after the fetched copy was taken.
    ChakraChamp& fetched = MakeRace();
    fetched.Config()->BotConfigs.pop_back();
    EXPECT_THROW(fetched.AdoptFetched(R"({"SaveTime":99,"Score":3})", true, true), std::out_of_range);
    EXPECT_FALSE(fetched.HasServices());
    EXPECT_EQ(fetched.PlayerData().Score(), 3);
}

TEST_F(StartedRaceTest, AFailedOrStaleFetchLeavesTheDevicesScore) {
    ChakraChamp& race = Started();
    race.SetScoreDebug(4);
    const int64_t saved = race.PlayerData().SaveTime;
    struct Case {
        const char* what;
        std::string text;
        bool success;
    };
    const Case cases[] = {
        {"no answer", "", false},
        {"garbled", "{not json", true},
        {"never stamped", R"({"SaveTime":0,"Score":40})", true},
        {"older than the device's", R"({"SaveTime":1,"Score":40})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        race.AdoptFetched(c.text, c.success, false);
        EXPECT_EQ(race.PlayerData().Score(), 4);
        EXPECT_EQ(race.PlayerData().SaveTime, saved);
        EXPECT_TRUE(race.HasServices());
    }
    race.AdoptFetched(R"({"SaveTime":)" + std::to_string(saved + 1) + R"(,"Score":40})", true, false);
    EXPECT_EQ(race.PlayerData().Score(), 40);
    EXPECT_EQ(race.botService()->BotProgress().size(), 9u) << "rebuilt from the fetched score";
}

TEST_F(StartedRaceTest, TheDebugMenuAddsAndResetsTheScore) {
    ChakraChamp& race = Started();
    bool found = false;
    for (const auto& type : TypeLoaderExtensions::GetInheritedClassTypes<IDebugMenu>())
        found = found || type.type == std::type_index(typeid(ChakraChampDebugMenu));
    EXPECT_TRUE(found) << "the debug panel finds it";
    ChakraChampDebugMenu menu;
    EXPECT_EQ(menu.Path(), "LiveOps/Events/ChakraChamp");
    DebugItemList items = menu.CreateItems();
    ASSERT_EQ(items.size(), 2u);
    for (const auto& item : items)
        EXPECT_EQ(item->Scenes(), (std::vector<std::string>{"ScenePlay", "SceneMap", "HomescreenScene"}));
    auto* add = dynamic_cast<DebugInputData*>(items[0].get());
    auto* reset = dynamic_cast<DebugButtonData*>(items[1].get());
    ASSERT_NE(add, nullptr);
    ASSERT_NE(reset, nullptr);
    EXPECT_EQ(add->Placeholder, "Add score");
    EXPECT_EQ(reset->Text, "Reset score");
    struct Case {
        const char* typed;
        int score;
    };
    for (const Case& c : {Case{"5", 5}, Case{"3", 8}, Case{"-3", 8}, Case{"abc", 8}, Case{"2x", 8}}) {
        add->OnChange(c.typed);
        EXPECT_EQ(race.PlayerData().Score(), c.score) << c.typed;
    }
    reset->OnClick();
    EXPECT_EQ(race.PlayerData().Score(), 0);
    EXPECT_EQ(KPlayerPrefs::GetInt("ChakraChampScore", -1), 0);
}

}  // namespace
}  // namespace chakrachamptest
