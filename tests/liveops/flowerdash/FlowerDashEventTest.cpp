// The flower race on the bus: streaks from level ends, its start and end on the map, the bots'
// order, the stored placings, the reward, the services a bad configuration leaves out, the
// fetched best streak and the debug menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <typeindex>

#include "FlowerDashFixture.h"
#include "foundation/Notifier.h"
#include "foundation/messages/ContentEndMessage.h"
#include "foundation/messages/FirstEnteredInMapMessage.h"
#include "foundation/messages/QuestSidebarLoadedMessage.h"
#include "foundation/messages/SceneMapHUDEventIconMessage.h"
#include "liveops/flowerdash/FlowerDashDebugMenu.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "player/PlayerPrefString.h"
#include "SourceDirs.h"

namespace flowerdashtest {
namespace {

// The best streak is kept under its own preference key, apart from CurrentScore in the player
// data, which is why the tests read it separately. A missing key counts as 0.
int32_t Best() {
    return KPlayerPrefs::GetInt("FlowerDashBestScore", 0);
}

// The steps run in turn on one race, so each row starts from the streak and the current level left
// by the row before, and moving a row changes the later expectations. A level end asks for the
// popup only when the streak has changed: failing at 0 leaves it at 0 and shows nothing.
TEST_F(FlowerDashTest, LevelEndsMoveTheStreakOnlyOnTheFrontierOrAMasterLevel) {
    struct Step {
        const char* what;
        void (*run)(FlowerDashTest&);
        int32_t streak, best;
        bool showsOnMap;
    };
    const Step steps[] = {
        {"first-time pass", [](FlowerDashTest& t) { t.Pass(true); }, 1, 1, true},
        {"second first-time pass", [](FlowerDashTest& t) { t.Pass(true); }, 2, 2, true},
        {"replayed old level passed", [](FlowerDashTest& t) { KMetaData::CurrentLevel(3); t.Pass(false); }, 2, 2, false},
        {"replayed old level failed", [](FlowerDashTest& t) { t.Fail(); }, 2, 2, false},
        {"frontier failed", [](FlowerDashTest& t) { KMetaData::CurrentLevel(KPlayer::GetLevelScoresCount() + 1); t.Fail(); }, 0, 2, true},
        {"frontier failed at 0", [](FlowerDashTest& t) { t.Fail(); }, 0, 2, false},
        {"master passed off the frontier", [](FlowerDashTest& t) { KMetaData::CurrentLevel(4); t.Pass(false, true); }, 1, 2, true},
        {"master passed again", [](FlowerDashTest& t) { t.Pass(false, true); }, 2, 2, true},
        {"master passed a third time", [](FlowerDashTest& t) { t.Pass(false, true); }, 3, 3, true},
        {"master failed", [](FlowerDashTest& t) { t.Fail(true); }, 0, 3, true},
    };
    FlowerDash& race = RunningRace();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const int64_t before = race.PlayerData().SaveTime;
        // SaveTime comes from this clock, so without moving it on by one the comparison for a
        // later save could not hold.
        clock().Advance(1);
        step.run(*this);
        EXPECT_EQ(race.PlayerData().CurrentScore, step.streak);
        EXPECT_EQ(Best(), step.best);
        EXPECT_EQ(race.showMainPopupOnMapLoad(), step.showsOnMap);
        EXPECT_GT(race.PlayerData().SaveTime, before);  // every counting or not counting end saves
    }
}

// No map visit lies between the three level ends, so the streak goes 0, 1, 2, 0 unseen. The flower
// then moves from 2, the streak before the last level, to 0, and does not start from what the map
// showed last.
TEST_F(FlowerDashTest, TheNextMapArrivalGrowsTheFlowerFromTheStreakBeforeTheLevel) {
    FlowerDash& race = RunningRace();
    Pass(true);
    Pass(true);
    Fail();  // the frontier: 2 down to 0, the best stays 2
    OpenMap();
    const auto* data = Queued<FlowerDashMainPopup::PopupData>(PopupType::FlowerDashMainPopup);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->popupState, PopupState::Normal);
    EXPECT_EQ(data->currentScore, 0);
    EXPECT_EQ(data->bestScore, 2);
    EXPECT_EQ(data->animationCountFrom, 2);
    EXPECT_EQ(data->animationCountTo, 0);
    EXPECT_EQ(data->maxScore, 10);
    // Showing the popup uses up the request, so the second arrival below has nothing to show.
    EXPECT_FALSE(race.showMainPopupOnMapLoad());
    Drain();
    OpenMap();
    EXPECT_TRUE(Drain().empty());

    // A fail at 0 shows nothing.
    Fail();
    OpenMap();
    EXPECT_TRUE(Drain().empty());
}

TEST_F(FlowerDashTest, ANewEventClearsTheOldBestOnlyWhenItStartsOnTheMap) {
    // These two values stand for what an earlier event left on the device.
    KPlayerPrefs::SetInt("FlowerDashBestScore", 7);
    KPlayerPrefs::SetBool(KPlayerPrefs::FLOWER_DASH_SILHOUETTE_ACTIVE, true);
    FlowerDash& race = MakeRace();
    // Building the race must not touch the old best yet. It is cleared by the start, and the start
    // waits for the map.
    EXPECT_EQ(Best(), 7);
    EXPECT_FALSE(race.HasStarted());

    OpenMap();
    EXPECT_EQ(Best(), 0);
    EXPECT_FALSE(race.SilhouetteActive());
    EXPECT_TRUE(race.HasStarted());
    EXPECT_TRUE(race.PlayerData().SawEvent);
    const auto* end = Queued<engine::DateTime>(PopupType::FlowerDashIntroPopup);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(*end, race.EndTime());
    const auto started = SentRecords("event_started");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].data["event_name"], "FlowerDash");
    EXPECT_EQ(started[0].data["event_type"], "Ranking");
    // Drain returns what was queued. The intro must be alone, so the main popup does not open on
    // the arrival that starts the race.
    EXPECT_EQ(Drain(), std::vector<PopupType>{PopupType::FlowerDashIntroPopup});
    EXPECT_EQ(race.botService()->BotProgress().size(), 6u);

    // Started once: a visit without a counting level end shows nothing.
    OpenMap();
    EXPECT_TRUE(Drain().empty());
    EXPECT_EQ(SentRecords("event_started").size(), 1u);
}

TEST_F(FlowerDashTest, TheBotsOrderIsFixedPerPlayerAndVersion) {
    FlowerDashConfig config = SixBots(4);
    // FollowFactor serves as a name tag from 0 to 5, so the order of the bots can be read back
    // after the shuffle.
    for (size_t i = 0; i < config.BotConfigs.size(); ++i) config.BotConfigs[i].FollowFactor = static_cast<float>(i);
    auto order = [&config] {
        std::vector<float> out;
        for (const BotConfig& bot : FlowerDash::ShuffledBotConfigs(config)) out.push_back(bot.FollowFactor);
        return out;
    };
    const std::vector<float> first = order();
    EXPECT_EQ(order(), first);
    // A shuffle may only reorder: no bot may be lost or appear twice.
    EXPECT_TRUE(std::is_permutation(first.begin(), first.end(), std::vector<float>{0, 1, 2, 3, 4, 5}.begin()));
    KPlayerPrefs::SetString(KPlayerPrefs::PLAYER_UID, "player-two", true);
    // Six bots have 720 orders, so two players could share one by chance; these two ids do not. A
    // change to the shuffle or to the ids could therefore fail here without the rule being broken.
    EXPECT_NE(order(), first);
    // The race builds its bots from that order.
    KPlayerPrefs::SetString(KPlayerPrefs::PLAYER_UID, "player-one", true);
    // The expected order and the race both depend on the player id, so it is set before either is
    // worked out. Each bot is recognised by its curve's value at 0, and the race's progress must
    // list those values in the same order.
    std::vector<float> expected;
    for (const BotConfig& bot : FlowerDash::ShuffledBotConfigs(SixBots(4))) expected.push_back(bot.ProgressCurve->Evaluate(0));
    FlowerDash& race = MakeRace(SixBots(4));
    race.botService()->CalculateBotProgress(0);
    std::vector<float> built(race.botService()->BotProgress().begin(), race.botService()->BotProgress().end());
    EXPECT_EQ(built, expected);
}

// The player's score of 4 ranks fourth among 13, 8, 5, 4, 3, 2 and 1. The lanes are not sorted by
// score: the player always stands in the middle and the shuffled bots fill the other six.
TEST_F(FlowerDashTest, TheMainPopupPutsThePlayerInTheMiddleLaneAndStoresThePlacings) {
    FlowerDash& race = RunningRace();
    for (int i = 0; i < 4; ++i) race.IncrementCurrentScore();  // best 4: behind 5, 8 and 13
    race.ShowMainPopup(PopupState::Normal);
    const auto* data = Queued<FlowerDashMainPopup::PopupData>(PopupType::FlowerDashMainPopup);
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->placingRewards.size(), 7u);
    // Index 3 is the middle of the seven lanes counted from 0. That the placing here is 4 follows
    // from the scores and not from the lane.
    EXPECT_EQ(data->placingRewards[3].placing, 4);
    EXPECT_TRUE(data->previousPlacings.empty());  // the first showing of this version
    std::vector<int32_t> placings;
    for (const auto& lane : data->placingRewards) placings.push_back(lane.placing);
    // Every lane's placing is its score's rank among the seven, the player's 4 in lane 3.
    std::vector<int32_t> lanes = data->botProgress;
    // botProgress holds the bots only, so the player's 4 is put in at index 3 to make the scores
    // line up with the lanes.
    lanes.insert(lanes.begin() + 3, 4);
    const std::vector<int32_t> ranked{13, 8, 5, 4, 3, 2, 1};
    // The placing is the score's position in the ranked list plus one: a lane with 8 is found at
    // index 1 and must be second.
    for (size_t i = 0; i < lanes.size(); ++i)
        EXPECT_EQ(placings[i], std::find(ranked.begin(), ranked.end(), lanes[i]) - ranked.begin() + 1) << i;
    // Showing the popup stores its placings under a key that includes the version, here 1. The
    // next showing gets them as previousPlacings, and another version finds nothing under its own
    // key.
    EXPECT_EQ(race.PreviousPlacings(), placings);
    EXPECT_EQ(PlayerPrefVariables::PlayerPrefString("FlowerDash1PreviousPlacings").Get(),
              engine::JsonRecord::ToText(placings));
    Drain();
    race.ShowMainPopup(PopupState::Normal);
    EXPECT_EQ(Queued<FlowerDashMainPopup::PopupData>(PopupType::FlowerDashMainPopup)->previousPlacings, placings);

    // A new version starts its placings afresh.
    Drain();
    FlowerDash& next = MakeRace(SixBots(2));
    EXPECT_TRUE(next.PreviousPlacings().empty());
}

// Ending on the map does everything at once: it announces the end, logs it, marks the results as
// seen and opens them. The reward is not granted until the popup's callback runs.
TEST_F(FlowerDashTest, TheEndOnTheMapShowsTheResultsAndTheirCloseGrantsThePlacing) {
    FlowerDash& race = RunningRace();
    // Twenty steps are enough to put the player in first place, whose reward is the 300 gold
    // checked below.
    for (int i = 0; i < 20; ++i) race.IncrementCurrentScore();  // first
    std::vector<std::type_index> ended;
    // The listener is in place before End, because the message is sent during that call. It
    // carries the type of the content, so listeners can tell which event ended.
    auto watch = CustomEventSystem::Notifier::Instance().Subscribe<ContentEndMessage>(
        [&](const ContentEndMessage& m) { ended.push_back(m.ContentType); });
    race.End();
    EXPECT_TRUE(race.HasEnded());
    EXPECT_EQ(ended, std::vector<std::type_index>{typeid(FlowerDash)});
    EXPECT_TRUE(race.PlayerData().SawResults);
    const auto* data = Queued<FlowerDashMainPopup::PopupData>(PopupType::FlowerDashMainPopup);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->popupState, PopupState::EndPopup);
    const auto endRecords = SentRecords("event_ended");
    ASSERT_EQ(endRecords.size(), 1u);
    EXPECT_EQ(race.botService()->Placing(), 1);

    ASSERT_TRUE(data->collectPlacingRewardsCallback);
    // Calling the callback stands for closing the results. It takes the main popup down itself, so
    // data is not read again after this call.
    data->collectPlacingRewardsCallback();
    const auto* params = QueuedParams(PopupType::PopupDeepLinkReward);
    ASSERT_NE(params, nullptr);
    ASSERT_EQ(params->size(), 4u);
    EXPECT_EQ(std::any_cast<std::vector<Reward>>((*params)[0]), std::vector<Reward>{Reward(RewardType::gold, 300)});
    EXPECT_TRUE(std::any_cast<bool>((*params)[1]));
    EXPECT_EQ(std::any_cast<std::string>((*params)[2]), "GetFlowerDashPlacement");
    EXPECT_EQ(std::any_cast<std::string>((*params)[3]), "congratulations");
    EXPECT_FALSE(popups->IsPopupOpened(PopupType::FlowerDashMainPopup));
    ASSERT_EQ(SentRecords("reward").size(), 1u);

    // Seen: the map shows the results no more.
    Drain();
    OpenMap();
    EXPECT_TRUE(Drain().empty());
}

// An end inside a level neither opens a popup nor marks the results as seen; the mark comes with
// the arrival that shows them. Until then the results are still owed.
TEST_F(FlowerDashTest, AnEndAwayFromTheMapWaitsForTheNextArrivalAndAPlacingWithoutRewardsGrantsNothing) {
    FlowerDash& race = RunningRace();
    Enter("SceneGame");
    race.End();
    EXPECT_FALSE(popups->IsAnyPopupOpened());
    EXPECT_FALSE(race.PlayerData().SawResults);
    OpenMap();
    EXPECT_TRUE(race.PlayerData().SawResults);
    const auto* data = Queued<FlowerDashMainPopup::PopupData>(PopupType::FlowerDashMainPopup);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->popupState, PopupState::EndPopup);
    EXPECT_EQ(race.botService()->Placing(), 7);  // a best of 0 behind all six
    // Placing 7 has no rewards, so the callback must finish without opening a reward popup or
    // logging a reward.
    data->collectPlacingRewardsCallback();
    EXPECT_FALSE(popups->IsPopupOpened(PopupType::PopupDeepLinkReward));
    EXPECT_TRUE(SentRecords("reward").empty());
}

// The same mistake, five bots instead of six, is met in three ways. A stored configuration keeps
// the error as text and lets construction go on, while a delivered one and a successful fetch
// throw. In each case no service may be left half built.
TEST_F(FlowerDashTest, AWrongBotCountLeavesTheRaceWithoutServicesAtEachMoment) {
    FlowerDashConfig five = SixBots(1);
    five.BotConfigs.pop_back();

    // Stored: the registry's construction goes on, the race shows and counts nothing.
    KPlayerPrefs::SetString(LiveOpsConfig::GetKey("FlowerDash"), engine::JsonRecord::ToText(five), true);
    auto stored = std::make_shared<FlowerDash>();
    // The error is kept for reading instead of being thrown, and the service getters return null,
    // so code that uses them has to check first.
    EXPECT_FALSE(stored->HasServices());
    EXPECT_EQ(stored->ServicesError(), "FlowerDash must have exactly 6 bot configs defined!");
    EXPECT_EQ(stored->botService(), nullptr);
    EXPECT_EQ(stored->popupManager(), nullptr);
    service->liveOps = {stored};
    // Arrival, level pass, popup request and end each run into the missing services in turn. None
    // may crash, count a streak or open a popup.
    OpenMap();
    Pass(true);
    stored->ShowMainPopup(PopupState::Normal);
    stored->End();
    EXPECT_EQ(stored->PlayerData().CurrentScore, 0);
    EXPECT_FALSE(popups->IsAnyPopupOpened());

    // Delivered: the delivery sees the error.
    FlowerDash& race = MakeRace();
    // This race begins with its services in place, so their absence after the throw shows that a
    // bad delivery also removes the ones that worked before.
    EXPECT_TRUE(race.HasServices());
    five.Version = 2;
    EXPECT_THROW(race.TryLoadConfig(engine::JsonRecord::ToText(five)), std::out_of_range);
    EXPECT_FALSE(race.HasServices());
    EXPECT_EQ(race.botService(), nullptr);
    EXPECT_EQ(race.mapUIService(), nullptr);

    // Fetched: a successful fetch rebuilds and raises to the fetch.
    FlowerDash& fetched = MakeRace();
    // The loaded configuration is shortened in place, so the fetch meets the wrong count when it
    // rebuilds the services.
    fetched.Config()->BotConfigs.pop_back();
    EXPECT_THROW(fetched.AdoptFetched("", true, false), std::out_of_range);
    EXPECT_FALSE(fetched.HasServices());
    // The configuration is still one bot short, so the missing exception shows that a failed fetch
    // skips the rebuild.
    EXPECT_NO_THROW(fetched.AdoptFetched("", false, false));  // a failed fetch builds nothing
}

// A fetched record is taken over only when the fetch succeeded, the text can be read and its
// SaveTime is later than the device's. Otherwise the streak, the best and the save time stay as
// they were.
TEST_F(FlowerDashTest, AFetchedRecordBringsItsBestStreakAndAFailedOneLeavesTheDevicesStreaks) {
    FlowerDash& race = RunningRace();
    race.IncrementCurrentScore();
    race.IncrementCurrentScore();
    const int64_t deviceTime = race.PlayerData().SaveTime;
    struct Case {
        const char* what;
        std::string text;
        bool success;
    };
    // The older record offers scores of 9 with a SaveTime of 1. It is turned down for its time
    // alone, even though its scores are higher than the device's 2.
    const Case failures[] = {
        {"failed", "", false},
        {"garbled", "{not json", true},
        {"empty", "", true},
        {"older", R"({"SaveTime":1,"BestScore":9,"CurrentScore":9})", true},
    };
    for (const Case& c : failures) {
        SCOPED_TRACE(c.what);
        race.AdoptFetched(c.text, c.success, false);
        EXPECT_EQ(race.PlayerData().CurrentScore, 2);
        EXPECT_EQ(Best(), 2);
        EXPECT_EQ(race.PlayerData().SaveTime, deviceTime);
    }
    // Ten later than the device's own time is enough to win, and then the fetched 3 and 6 replace
    // the current and best streaks of 2.
    const std::string newer = R"({"SaveTime":)" + std::to_string(deviceTime + 10) +
                              R"(,"BestScore":6,"CurrentScore":3,"SawEvent":true})";
    race.AdoptFetched(newer, true, false);
    EXPECT_EQ(race.PlayerData().CurrentScore, 3);
    EXPECT_EQ(Best(), 6);
    // Taking over a record also leaves the bot service ready, with all six bots in place.
    EXPECT_EQ(race.botService()->BotProgress().size(), 6u);

    // The record written carries the best streak from its key.
    const auto written = engine::JsonRecord::ParseText(KPlayerPrefs::GetString("FlowerDashPlayerData", "", true));
    // The best streak lives under its own key on the device but travels inside the record. It must
    // therefore be written into the record again, or a later fetch could not bring it back.
    ASSERT_TRUE(written.ok());
    EXPECT_EQ(written.value()["BestScore"], 6);
}

// The items are created before there is a race, and they find the running one when they are
// clicked. A click without a race does nothing.
TEST_F(FlowerDashTest, TheDebugMenuGrowsAndResetsTheRunningRacesStreak) {
    FlowerDashDebugMenu menu;
    EXPECT_EQ(menu.Path(), "LiveOps/Events/FlowerDash");
    const DebugItemList items = menu.CreateItems();
    ASSERT_EQ(items.size(), 2u);
    for (const auto& item : items) {
        EXPECT_EQ(item->Scenes(), (std::vector<std::string>{"ScenePlay", "SceneMap", "HomescreenScene"}));
        // The streak belongs to finished levels, and the items are not offered inside one.
        EXPECT_FALSE(item->ActiveInScene("SceneGame"));
    }
    auto& increment = dynamic_cast<DebugButtonData&>(*items[0]);
    auto& reset = dynamic_cast<DebugButtonData&>(*items[1]);
    EXPECT_EQ(increment.Text, "Increment current score");
    EXPECT_EQ(reset.Text, "Reset score");
    increment.OnClick();  // no race: nothing happens
    FlowerDash& race = RunningRace();
    increment.OnClick();
    increment.OnClick();
    EXPECT_EQ(race.PlayerData().CurrentScore, 2);
    EXPECT_EQ(Best(), 2);
    reset.OnClick();
    EXPECT_EQ(race.PlayerData().CurrentScore, 0);
    // The reset clears only the current streak. The best stays at 2, as it does after a failed
    // level.
    EXPECT_EQ(Best(), 2);
}

// The message shows a race that has started but never starts one. Before the start it opens
// nothing, though the bots' progress is already available.
TEST_F(FlowerDashTest, TheFirstEntryIntoTheMapShowsARunningRaceOnly) {
    FlowerDash& race = MakeRace();
    CustomEventSystem::Notifier::Instance().Notify(CustomEventSystem::FirstEnteredInMapMessage());
    EXPECT_FALSE(popups->IsAnyPopupOpened());  // not started yet: its start waits for a map arrival
    EXPECT_EQ(race.botService()->BotProgress().size(), 6u);
    OpenMap();
    // The arrival that starts the race queues its intro. Clearing it leaves the main popup found
    // below as the work of the second message alone.
    Drain();
    CustomEventSystem::Notifier::Instance().Notify(CustomEventSystem::FirstEnteredInMapMessage());
    const auto* data = Queued<FlowerDashMainPopup::PopupData>(PopupType::FlowerDashMainPopup);
    ASSERT_NE(data, nullptr);
    // No level was played, so -1 marks a showing without a growing flower.
    EXPECT_EQ(data->animationCountFrom, -1);
}

// The example file is loaded by the same path as a delivered configuration, so the test fails when
// the file no longer fits what the race accepts, for instance with a wrong number of bots.
TEST_F(FlowerDashTest, TheStandInsKeptConfigurationStartsARaceOfSixBots) {
    std::ifstream file(std::string(MARBLE_ASSETS_DIR) + "/../tools/backend-standin/examples/flower-dash-remote-config.json");
    ASSERT_TRUE(file.good());
    std::stringstream text;
    text << file.rdbuf();
    auto parsed = engine::JsonRecord::ParseText(text.str());
    ASSERT_TRUE(parsed.ok());
    engine::Json config = parsed.value()["FlowerDashConfig"];
    // The stand-in's relative times, as it answers them.
    config["Start"] = engine::JsonRecord::ToJson(clock().Now().AddDays(-1));
    // With a start one day back and an end two days ahead, the present lies inside the race, which
    // IsActive below needs.
    config["End"] = engine::JsonRecord::ToJson(clock().Now().AddDays(2));
    auto race = std::make_shared<FlowerDash>();
    service->liveOps = {race};
    ASSERT_TRUE(race->TryLoadConfig(engine::JsonRecord::Dump(config)));
    EXPECT_TRUE(race->HasServices());
    EXPECT_TRUE(race->IsActive());
    EXPECT_EQ(race->Config()->MaxScore, 10);
    race->botService()->CalculateBotProgress(0);
    // With the player at 0, at least one bot must already have a score a day into the race. All
    // zeros would mean that the example's curves give the player no opponents.
    EXPECT_GT(*std::max_element(race->botService()->BotProgress().begin(), race->botService()->BotProgress().end()), 0);
}

// The messages hand over empty parents, and the race puts its own icon and row under them. Both
// buttons must open the same popup, without an animation.
TEST_F(FlowerDashTest, TheMapIconAndTheSidebarRowOpenTheLanesWhileTheRaceRuns) {
    FlowerDash& race = RunningRace();
    auto* icons = engine::GameObject::Create("EventIcons");
    auto* rows = engine::GameObject::Create("SidebarRows");
    auto& bus = CustomEventSystem::Notifier::Instance();
    bus.Notify(CustomEventSystem::SceneMapHUDEventIconMessage(icons->handle(), {}));
    bus.Notify(CustomEventSystem::QuestSidebarLoadedMessage("", rows->handle(), "", {}, {}));
    for (engine::GameObject* root : {icons, rows}) {
        SCOPED_TRACE(root->name());
        // Passing true makes the search include inactive children; the check after the end depends
        // on it, since the icon is hidden by then.
        auto* tap = root->GetComponentInChildren<engine::Button>(true);
        ASSERT_NE(tap, nullptr);
        tap->Press();
        const auto* data = Queued<FlowerDashMainPopup::PopupData>(PopupType::FlowerDashMainPopup);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->popupState, PopupState::Normal);
        EXPECT_EQ(data->animationCountTo, -1);
        // Without clearing the queue, the second round could find the popup opened by the icon and
        // pass although the sidebar row did nothing.
        Drain();
    }
    EXPECT_EQ(icons->GetComponentInChildren<engine::Image>(true)->sprite(),
              KPlayer::GetSkin(KSkinEvent::FlowerDash)->GetImage("map_icon"));

    // Ended: the icon hides, and a new map HUD gets none.
    race.End();
    Drain();
    // The icon is hidden and not removed, so the button can still be found and its inactive state
    // read.
    EXPECT_FALSE(icons->GetComponentInChildren<engine::Button>(true)->gameObject().activeSelf());
    auto* later = engine::GameObject::Create("LaterIcons");
    bus.Notify(CustomEventSystem::SceneMapHUDEventIconMessage(later->handle(), {}));
    // An ended race adds nothing to a HUD that loads later, so here there is no button at all, not
    // even a hidden one.
    EXPECT_EQ(later->GetComponentInChildren<engine::Button>(true), nullptr);
}

}  // namespace
}  // namespace flowerdashtest
