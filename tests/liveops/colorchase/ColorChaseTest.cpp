// The colour race on the real bus: hauls and the win streak, the colour guaranteed in a level,
// benchmarks, the end and its results, the map arrival's order and the messages it posts.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "foundation/messages/ActivateColorChaseCounterMessage.h"
#include "foundation/messages/ColorChaseStreakMessage.h"
#include "foundation/messages/DeactivateColorChaseCounterMessage.h"
#include "foundation/messages/PopupLevelPlayOpenedMessage.h"
#include "foundation/messages/SceneGameLoadedMessage.h"
#include "foundation/messages/UpdateColorChaseCounterMessage.h"
#include "player/KPlayerPrefs.h"
#include "player/PlayerPrefInt.h"
#include "ColorChaseFixture.h"
#include "liveops/colorchase/ColorChaseDebugMenu.h"

namespace colorchasetest {
namespace {

// Every win hauls ten red marbles and is paid at the streak that this win has just reached: 10 x
// 1, 10 x 2, 10 x 3, then 10 x 3 again because the streak stops at its cap of 3. The four gains
// add up to the 90 expected in the stored preference at the end.
TEST_F(ColorChaseTest, FrontierWinsMultiplyTheHaulByTheStreakUpToItsCap) {
    ColorChase& race = MakeRace(Config(3));
    const std::vector<int32_t> added = {10, 20, 30, 30};
    int32_t level = 6;
    for (int32_t expected : added) {
        // The total carries over from win to win, so each gain is measured as a difference. A
        // wrong factor then fails at its own win instead of only in the final sum.
        const int32_t before = race.PlayerData().MarblesCollected();
        Burst(KBallType::red, 10);
        Pass(level++, true);
        // Pass has already moved level on by one, so level - 6 names the first win 1 rather than
        // 0.
        EXPECT_EQ(race.PlayerData().MarblesCollected() - before, expected) << "win " << level - 6;
    }
    EXPECT_EQ(race.PlayerData().WinStreak, 3);
    EXPECT_EQ(PlayerPrefVariables::PlayerPrefInt(KPlayerPrefs::COLOR_CHASE_LAST_MARBLE_COUNT, 0).Get(), 90)
        << "the mirror of the total";
}

// Starting every row from a streak of 2 keeps the outcomes apart: 0 is a reset, 2 is untouched and
// 3 is a raise. It also exposes a haul that was multiplied by mistake, since 4 marbles would then
// come out as 8 at a streak of 2.
TEST_F(ColorChaseTest, LevelEndsThatDoNotCountLeaveTheStreakAndAddTheHaulUnmultiplied) {
    struct Case {
        const char* what;
        bool passed;
        int32_t level;  // 6 is the next unplayed level
        bool master;
        int32_t haul;
        int32_t streak;  // after, from 2
        int32_t added;
    };
    // The first three rows share a haul of 4 and differ only in the level that was failed. A fail
    // on level 6 or on a master level resets the streak, while a fail on the completed level 3
    // leaves it. The last row shows that the next level raises the streak even when there is
    // nothing to add.
    const std::vector<Case> cases = {
        {"a fail of the next level", false, 6, false, 4, 0, 4},
        {"a fail of a completed level", false, 3, false, 4, 2, 4},
        {"a fail of a master level", false, 3, true, 4, 0, 4},
        {"a pass of a completed level", true, 3, false, 5, 2, 5},
        {"a pass with no haul", true, 6, false, 0, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CompleteLevels(5);
        // A race made for each row starts with an empty total, so the expected gain can be
        // compared with MarblesCollected directly. The cap of 5 leaves room above 2, so the 3 in
        // the last row is a real step and not the limit.
        ColorChase& race = MakeRace(Config(5));
        race.PlayerData().WinStreak = 2;
        Burst(KBallType::red, c.haul);
        if (c.passed) {
            Pass(c.level, false);
        } else {
            Fail(c.level, c.master);
        }
        EXPECT_EQ(race.PlayerData().WinStreak, c.streak);
        EXPECT_EQ(race.PlayerData().MarblesCollected(), c.added);
        // The flag follows the marbles and not the streak: the last row raises the streak to 3
        // with no haul, and still no popup is due on the map.
        EXPECT_EQ(race.showMainPopupOnMapLoad(), c.added > 0) << "the fill animation only after a haul";
    }
}

TEST_F(ColorChaseTest, OnlyThePlainChosenColourCounts) {
    ColorChase& race = MakeRace();
    // No count can be -1, so the 2 expected below can only have come from a message.
    int32_t shown = -1;
    auto counter = Notifier::Instance().Subscribe<CustomEventSystem::UpdateColorChaseCounterMessage>(
        [&](const auto& m) { shown = m.newCount; });
    // A firefly of the chosen colour and a plain marble of another colour are both turned away, so
    // colour alone is not enough: the exact ball type must match.
    Burst(KBallType::red_firefly, 3);
    Burst(KBallType::blue, 2);
    EXPECT_EQ(race.destroyedMarblesInLevel(), 0);
    Burst(KBallType::red, 2);
    EXPECT_EQ(race.destroyedMarblesInLevel(), 2);
    EXPECT_EQ(shown, 2);
    // The arena stops new marbles from being added but does not clear the haul, which stays at the
    // 2 collected before.
    KArenaData::arenaPlaying = true;
    Burst(KBallType::red, 1);
    EXPECT_EQ(race.destroyedMarblesInLevel(), 2) << "nothing counts in the arena";
}

// The race may rewrite a level's colour list, but only when a colour is chosen and the list lacks
// it, and then by exactly one entry. The other two rows must come back unchanged in every slot.
TEST_F(ColorChaseTest, ALevelWithoutTheChosenColourGetsExactlyOneEntryReplaced) {
    struct Case {
        const char* what;
        KBallType chosen;
        std::vector<KBallType> level;
        int changed;
    };
    using K = KBallType;
    const std::vector<Case> cases = {
        {"lacking it", K::orange, {K::red, K::blue, K::green}, 1},
        {"holding it", K::blue, {K::red, K::blue, K::green}, 0},
        {"no colour chosen", K::any, {K::red, K::blue, K::green}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ColorChase& race = MakeRace(Config(), c.chosen);
        // The call draws on the random source, so the rule is checked for seeds 1 to 8: whichever
        // slot a seed picks, the number of changed entries must stay the same.
        for (uint64_t seed = 1; seed <= 8; ++seed) {
            // The list is adjusted in place, so each seed works on a fresh copy and the untouched
            // c.level remains as the reference.
            std::vector<KBallType> colours = c.level;
            engine::Random random(seed);
            race.AdjustLevelMarbleColors(colours, random);
            int changed = 0;
            // Every differing slot adds one. The original is indexed by the adjusted list's size,
            // so this also relies on the call keeping the list's length.
            for (size_t i = 0; i < colours.size(); ++i) changed += colours[i] != c.level[i];
            EXPECT_EQ(changed, c.changed);
            // The search makes sense only where a replacement took place. In the last row the
            // chosen value is KBallType::any, which stands for no choice and is not in the list.
            if (c.changed) {
                EXPECT_NE(std::find(colours.begin(), colours.end(), c.chosen), colours.end());
            }
        }
    }
}

// A total of 25 passes two benchmarks at once. Their rewards share one popup, but each is logged
// in a record of its own, numbered by its threshold.
TEST_F(ColorChaseTest, BenchmarksPayOnceEachAsTheTotalReachesThem) {
    ColorChase& race = MakeRace();
    race.PlayerData().SetMarblesCollected(25);
    race.GiveBenchmarkRewards(false);
    const auto* reward = Find(PopupType::PopupDeepLinkReward);
    ASSERT_NE(reward, nullptr);
    // The cast to a reference reads the list inside the popup's own parameters without a copy, so
    // all checks on it come before the popups are hidden.
    const auto& rewards = std::any_cast<const std::vector<Reward>&>(reward->param.at(0));
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_EQ(rewards[0].type, RewardType::thunderbolt);
    EXPECT_EQ(rewards[1].type, RewardType::shockwave);
    EXPECT_TRUE(std::any_cast<bool>(reward->param.at(1)));
    EXPECT_EQ(std::any_cast<std::string>(reward->param.at(2)), "GetColorChaseThreshold");
    EXPECT_EQ(std::any_cast<std::string>(reward->param.at(3)), "well_done");
    const auto logged = SentRecords("reward");
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(logged[0].data["reward_type"], "color_chase_threshold_1");
    EXPECT_EQ(logged[1].data["reward_type"], "color_chase_threshold_2");
    EXPECT_EQ(logged[1].data["reason"], "ColorChaseBenchmarkReward");

    popups->HideAllPopups();
    Frames(1);
    // The total is still 25, so this call can pay only by repeating itself. Finding no popup shows
    // that benchmarks already paid are remembered.
    race.GiveBenchmarkRewards(false);
    EXPECT_EQ(Find(PopupType::PopupDeepLinkReward), nullptr) << "nothing more until 30";
    race.PlayerData().SetMarblesCollected(30);
    // Passing true asks for the delay. The popup is still absent after 30 frames and present after
    // 70 in all, which brackets the one second wait from both sides.
    race.GiveBenchmarkRewards(true);
    Frames(30);
    EXPECT_EQ(Find(PopupType::PopupDeepLinkReward), nullptr) << "a second's wait when the popup opens";
    Frames(40);
    EXPECT_NE(Find(PopupType::PopupDeepLinkReward), nullptr);
    // The records pile up over the whole test: two from the first grant and one for the benchmark
    // at 30.
    EXPECT_EQ(SentRecords("reward").size(), 3u);
}

// While a level is open, End shows nothing and leaves the results for the map. The first arrival
// shows them, and the second finds them already seen.
TEST_F(ColorChaseTest, AnEndInALevelShowsTheResultsOnTheNextMapArrivalOnce) {
    ColorChase& race = MakeRace();
    Enter("SceneGame");
    clock().Advance(2 * 86400);
    race.End();
    EXPECT_EQ(Find(PopupType::PopupColorChaseMain), nullptr);
    ArriveOnMap();
    const auto* results = Find(PopupType::PopupColorChaseMain);
    ASSERT_NE(results, nullptr);
    EXPECT_TRUE(std::any_cast<std::function<void()>>(results->param.at(ColorChase::ParamClaimAction)) != nullptr);
    // The mark is checked while the popup is still up, so it is set by showing the results and not
    // by closing or claiming them. That is what keeps the second arrival quiet.
    EXPECT_TRUE(race.PlayerData().SawResults);
    popups->HideAllPopups();
    Frames(1);
    ArriveOnMap();
    EXPECT_EQ(Find(PopupType::PopupColorChaseMain), nullptr) << "once";
}

// KBallType::any stands for no choice made. The race ends on the map and one more arrival follows
// before the check, so neither of the two moments may bring up the results.
TEST_F(ColorChaseTest, APlayerWhoNeverChoseAColourGetsNoResults) {
    ColorChase& race = MakeRace(Config(), KBallType::any);
    Enter("SceneMap");
    clock().Advance(2 * 86400);
    race.End();
    ArriveOnMap();
    EXPECT_EQ(Find(PopupType::PopupColorChaseMain), nullptr);
}

// Equal totals share a placing. At 85 the bots on 100 are first, the one on 90 is second and the
// player is third. At 70 the bot on 80 takes third and the player drops to fourth, one past the
// last of the three placing rewards.
TEST_F(ColorChaseTest, APlacingWithoutAnEntryClosesThePopupAndGrantsNothing) {
    ColorChaseConfig config = Config();
    for (auto& bot : config.BotConfigs) bot = Flat(100);  // the player is sixth
    config.BotConfigs[3] = Flat(90);
    config.BotConfigs[4] = Flat(80);
    ColorChase& race = MakeRace(config);
    race.PlayerData().SetMarblesCollected(85);
    // The popup has to be open before the claim, otherwise its absence afterwards would prove
    // nothing.
    race.ShowMainPopup();
    ASSERT_NE(Find(PopupType::PopupColorChaseMain), nullptr);
    EXPECT_EQ(race.botService()->Placing(), 3);
    race.PlayerData().SetMarblesCollected(70);
    // The new total is handed to the bot service by hand, so that the placing is already 4 when
    // the rewards are claimed.
    race.botService()->CalculatePlacing(70);
    ASSERT_EQ(race.botService()->Placing(), 4);
    // The count is taken just before the claim, so an equal count afterwards means that the claim
    // logged nothing, whatever was sent earlier.
    const size_t logged = SentRecords().size();
    race.CollectPlacingRewards();
    Frames(1);
    EXPECT_EQ(Find(PopupType::PopupColorChaseMain), nullptr);
    EXPECT_EQ(Find(PopupType::PopupDeepLinkReward), nullptr);
    EXPECT_EQ(SentRecords().size(), logged);
}

// Each popup is opened by the callback of the one before it. The test calls those callbacks
// itself, in place of the player's taps, and checks after each step that the next popup has
// appeared.
TEST_F(ColorChaseTest, TheFirstArrivalRunsTutorialThenColourChoiceThenMainPopupAndStarts) {
    ColorChase& race = MakeRace(Config(), KBallType::any);
    ArriveOnMap();
    EXPECT_TRUE(race.HasStarted());
    EXPECT_EQ(SentRecords("event_started").size(), 1u);
    const auto* tutorial = Find(PopupType::PopupColorChaseTutorial);
    ASSERT_NE(tutorial, nullptr);
    // The colour choice must not be queued together with the tutorial; it comes only once the
    // tutorial's callback runs.
    EXPECT_EQ(Find(PopupType::PopupColorChasePickColor), nullptr);
    std::any_cast<std::function<void()>>(tutorial->param.at(0))();
    const auto* pick = Find(PopupType::PopupColorChasePickColor);
    ASSERT_NE(pick, nullptr);
    // any_cast needs the exact stored type, so the callback has to be held as a std::function
    // taking a KBallType; any other callable type would throw here.
    std::any_cast<std::function<void(KBallType)>>(pick->param.at(0))(KBallType::green);
    EXPECT_EQ(race.PlayerData().ColorToCollect, KBallType::green);
    const auto* main = Find(PopupType::PopupColorChaseMain);
    ASSERT_NE(main, nullptr);
    // The 13 parameters in their order.
    const auto& p = main->param;
    // The popup reads its parameters by position and exact type, so both are fixed here. The
    // colour, for one, travels as an int32_t and not as a KBallType.
    ASSERT_EQ(p.size(), 13u);
    EXPECT_EQ(std::any_cast<int32_t>(p[0]), static_cast<int32_t>(KBallType::green));
    EXPECT_EQ(std::any_cast<int32_t>(p[1]), 0);
    EXPECT_EQ(std::any_cast<int32_t>(p[2]), 100);
    EXPECT_EQ(std::any_cast<engine::DateTime>(p[3]), race.Config()->End);
    EXPECT_EQ(std::any_cast<std::vector<ColorChaseConfig::BenchmarkReward>>(p[4]).size(), 3u);
    // With a total of 0 the player stands behind the bots' 50, 40, 30, 20 and 10, which makes the
    // placing 6.
    EXPECT_EQ(std::any_cast<int32_t>(p[5]), 6);
    EXPECT_EQ(std::any_cast<std::vector<std::vector<Reward>>>(p[6]).size(), 3u);
    EXPECT_EQ(std::any_cast<std::vector<int32_t>>(p[7]), (std::vector<int32_t>{50, 40, 30, 20, 10}));
    // A pair of -1 values for the start and end of the fill means that there is nothing to
    // animate.
    EXPECT_EQ(std::any_cast<int32_t>(p[8]), -1);
    EXPECT_EQ(std::any_cast<int32_t>(p[9]), -1);
    EXPECT_TRUE(std::any_cast<std::function<void()>>(p[10]) != nullptr);
    EXPECT_TRUE(std::any_cast<std::function<void()>>(p[11]) == nullptr) << "no claim while racing";
    EXPECT_TRUE(std::any_cast<std::function<void(bool)>>(p[12]) != nullptr);
}

TEST_F(ColorChaseTest, AHaulShowsTheFillOnTheNextMapArrival) {
    ColorChase& race = MakeRace();
    // An arrival on the map starts a race that has not started yet. Starting it beforehand makes
    // the arrival below an ordinary one.
    race.StartEvent();
    Burst(KBallType::red, 7);
    Pass(6, true);
    ArriveOnMap();
    const auto* main = Find(PopupType::PopupColorChaseMain);
    ASSERT_NE(main, nullptr);
    // The first win multiplies by 1, so 7 marbles fill the vial from 0 to 7. Showing the popup
    // also uses up the flag that asked for it.
    EXPECT_EQ(std::any_cast<int32_t>(main->param.at(ColorChase::ParamAnimationFrom)), 0);
    EXPECT_EQ(std::any_cast<int32_t>(main->param.at(ColorChase::ParamAnimationTo)), 7);
    EXPECT_FALSE(race.showMainPopupOnMapLoad());
}

// Three listeners write into one list, so the final comparison checks their order as well as their
// content, and an extra message would fail it. Purple has the value 5, which gives "on 5".
TEST_F(ColorChaseTest, TheLevelSceneSwitchesTheCounterAndThePlayPopupHearsTheStreak) {
    ColorChase& race = MakeRace(Config(), KBallType::purple);
    race.PlayerData().WinStreak = 3;
    std::vector<std::string> seen;
    auto& bus = Notifier::Instance();
    auto on = bus.Subscribe<CustomEventSystem::ActivateColorChaseCounterMessage>(
        [&](const auto& m) { seen.push_back("on " + std::to_string(static_cast<int>(m.colorToCollect))); });
    auto off = bus.Subscribe<CustomEventSystem::DeactivateColorChaseCounterMessage>([&](const auto&) { seen.push_back("off"); });
    auto streak = bus.Subscribe<CustomEventSystem::ColorChaseStreakMessage>(
        [&](const auto& m) { seen.push_back("streak " + std::to_string(m.WinStreak)); });
    bus.Notify(CustomEventSystem::SceneGameLoadedMessage{});
    // The race looks at the arena flag when the scene message arrives: the same message that
    // switched the counter on before now switches it off.
    KArenaData::arenaPlaying = true;
    bus.Notify(CustomEventSystem::SceneGameLoadedMessage{});
    KArenaData::arenaPlaying = false;
    bus.Notify(CustomEventSystem::PopupLevelPlayOpenedMessage{});
    EXPECT_EQ(seen, (std::vector<std::string>{"on 5", "off", "streak 3"}));
}

TEST_F(ColorChaseTest, TheDeveloperOperationsAddMarblesAndSetTheStreak) {
    ColorChase& race = MakeRace();
    race.TestRegisterMarbles(12);
    EXPECT_EQ(race.PlayerData().MarblesCollected(), 12) << "outside a level, to the total";
    // The message alone tells the race that it is in a level, without a real change of scene. From
    // here on, added marbles go to the haul.
    Notifier::Instance().Notify(CustomEventSystem::SceneGameLoadedMessage{});
    race.TestRegisterMarbles(4);
    EXPECT_EQ(race.destroyedMarblesInLevel(), 4) << "in a level, to the haul";
    // The streak is held between 0 and the cap of 3, so 9 becomes 3 and the -1 below becomes 0.
    race.TestWinStreak(9);
    EXPECT_EQ(race.PlayerData().WinStreak, 3) << "clamped to the cap";
    race.TestWinStreak(-1);
    EXPECT_EQ(race.PlayerData().WinStreak, 0);
}

TEST_F(ColorChaseTest, TheDebugPageAddsAndTakesTwentyAndSetsTheStreakFromAWholeNumber) {
    ColorChaseDebugMenu menu;
    const DebugItemList items = menu.CreateItems();
    ASSERT_EQ(items.size(), 3u);
    auto* add = dynamic_cast<DebugButtonData*>(items[0].get());
    auto* remove = dynamic_cast<DebugButtonData*>(items[1].get());
    auto* streak = dynamic_cast<DebugInputData*>(items[2].get());
    // dynamic_cast gives null for an item of another kind, so this stops the test before a wrong
    // pointer is used.
    ASSERT_TRUE(add && remove && streak);
    EXPECT_EQ(add->Text, "Add 200 Color Chase marbles");
    EXPECT_EQ(remove->Text, "Remove 200 Color Chase marbles");
    EXPECT_EQ(streak->Placeholder, "Win Streak Color Chase");
    const std::vector<std::string> four{"ScenePlay", "SceneMap", "SceneGame", "HomescreenScene"};
    EXPECT_EQ(add->Scenes(), four);
    EXPECT_EQ(remove->Scenes(), four);
    EXPECT_EQ(streak->Scenes(), std::vector<std::string>{"ScenePlay"});

    add->OnClick();  // no race running: nothing
    // The items were created before this race existed, yet they act on it, so they have to look up
    // the race at each click and not when the page is built.
    ColorChase& race = MakeRace();
    add->OnClick();
    EXPECT_EQ(race.PlayerData().MarblesCollected(), 20) << "twenty, whatever the label says";
    add->OnClick();
    remove->OnClick();
    EXPECT_EQ(race.PlayerData().MarblesCollected(), 20);
    streak->OnChange("2");
    EXPECT_EQ(race.PlayerData().WinStreak, 2);
    // Text that is not a number, and an empty field, must leave the streak at the 2 set before
    // instead of turning it into 0.
    streak->OnChange("two");
    streak->OnChange("");
    EXPECT_EQ(race.PlayerData().WinStreak, 2);
}

}  // namespace
}  // namespace colorchasetest
