/*
 * Drives the pre-level booster toggles through their own template, from setup to stored choice.
 * SetupPreLevel sets the level and the state shown, Tap fires a toggle's click handler, and the
 * outcome is read from the records in KPlayerPrefs and from which parts are visible. The number on
 * a toggle is the owned count less the paid choices already stored, whatever level they are for.
 * Unlimited periods are measured against the installed clock, which the tests move by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/TimeSpan.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/Notifier.h"
#include "foundation/TimeProvider.h"
#include "foundation/messages/ChakraChargeActivatedInTutorialMessage.h"
#include "foundation/messages/MineFieldActivatedInTutorialMessage.h"
#include "foundation/messages/RainbowRushActivatedInTutorialMessage.h"
#include "gameplay/specials/boosters/BoostersUtil.h"
#include "gameplay/specials/boosters/PreLevelBoosterAddon.h"
#include "gameplay/specials/boosters/PreLevelBoosterButton.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "ranking/KArenaData.h"
#include "support/HUDFixture.h"
#include "support/ManualTimeProvider.h"
#include "support/ScopedAssetsFolder.h"
#include "SourceDirs.h"

namespace {

using Type = PreLevelBoosterType;
using Record = PreLevelBoosterActiveData;

// The toggles on their own template over the stored choices, with recording popups.
class PreLevelBoosterToggleTest : public testsupport::HUDTest {
protected:
    PreLevelBoosterToggleTest() {
        // The template has to be registered before it can be instantiated by name on the next
        // line.
        PreLevelBoosterAddon::RegisterTemplate();
        addon = engine::Templates::Instantiate(PreLevelBoosterAddon::TemplateName)->GetComponent<PreLevelBoosterAddon>();
        KPlayer::preLevelboosters = {2, 2, 2};
        // Empty end times mean that no unlimited period is running, so each test starts with plain
        // counts.
        KPlayer::unlimitedPreLevelBoostersEndTimes = {{}, {}, {}};
    }
    ~PreLevelBoosterToggleTest() override { KArenaData::arenaPlaying = false; }

    PreLevelBoosterButton& Chakra() { return *addon->chakra.get(); }
    // A part whose handle is empty counts as hidden, so a missing part fails the EXPECT_TRUE
    // checks instead of crashing them.
    static bool Shown(const engine::Handle<engine::GameObject>& part) { return part.get() && part->activeSelf(); }
    // Calls the handler directly, without any pointer input, so the layout and position of the
    // button do not matter.
    static void Tap(PreLevelBoosterButton& toggle) { toggle.button->onClick.Invoke(); }
    static Record Paid(int32_t level, Type type = Type::ChakraCharge) {
        return Record{.Level = level, .Type = type};
    }
    // Keeps the level and the free flag but not the type; a test that cares about the type has to
    // read the records itself.
    static std::vector<std::pair<int32_t, bool>> Stored() {
        std::vector<std::pair<int32_t, bool>> out;
        for (const Record& r : KPlayerPrefs::GetPreLevelBoostersActivated()) out.emplace_back(r.Level, r.IsBoosterFromAd);
        return out;
    }

    testsupport::InstalledClock clock;
    PreLevelBoosterAddon* addon = nullptr;
};

TEST_F(PreLevelBoosterToggleTest, ChargesChosenForOtherLevelsLeaveTheBuyPromptWhoseTapOpensTheShop) {
    // Two are owned and two are promised to levels 40 and 41, so 2 - 2 = 0 are left for level 42,
    // although the owned count itself is still 2.
    KPlayerPrefs::SetPreLevelBoostersActivated({Paid(40), Paid(41)});
    addon->SetupPreLevel(42);
    EXPECT_EQ(Chakra().numOfBoosters->text(), "0");
    EXPECT_TRUE(Shown(Chakra().buyRoot));
    EXPECT_FALSE(Shown(Chakra().checkmark));
    Tap(Chakra());
    // back() on an empty list is undefined, so the test must stop here if no popup was shown.
    ASSERT_FALSE(PopupsShown().empty());
    EXPECT_EQ(PopupsShown().back(), std::make_pair(PopupType::PopupBuyBoosters, std::string("booster4")));
    // Opening the shop must not add a choice for level 42 or drop the two already made.
    EXPECT_EQ(Stored().size(), 2u);
}

TEST_F(PreLevelBoosterToggleTest, ATapChoosesAndTheNextTapRemovesTheChoice) {
    addon->SetupPreLevel(42);
    EXPECT_EQ(Chakra().numOfBoosters->text(), "2");
    Tap(Chakra());
    EXPECT_EQ(Stored(), (std::vector<std::pair<int32_t, bool>>{{42, false}}));
    EXPECT_TRUE(Shown(Chakra().checkmark));
    // One of the two owned is now bound to a stored choice, so the toggle shows 2 - 1 = 1 before
    // anything is spent.
    EXPECT_EQ(Chakra().numOfBoosters->text(), "1");
    Tap(Chakra());
    EXPECT_TRUE(Stored().empty());
    EXPECT_FALSE(Shown(Chakra().checkmark));
    EXPECT_TRUE(Shown(Chakra().numOfBoostersRoot));
}

TEST_F(PreLevelBoosterToggleTest, AGrantedChoiceIsShownFreeAndATapAddsAPaidOneBesideIt) {
    // Granted as a paid reward: the count grows, the activation is still free.
    BoostersUtil::AddPreLevelBooster(Type::ChakraCharge, 42, "reward", 1, false, 3);
    ASSERT_EQ(KPlayerPrefs::GetPreLevelBoostersActivated().size(), 1u);
    EXPECT_EQ(KPlayerPrefs::GetPreLevelBoostersActivated()[0].LuckyStreakVersion, 3);
    EXPECT_EQ(KPlayer::preLevelboosters[0], 3);
    // Takes back the one just granted, so that the numbers below start from 2 as in the other
    // tests.
    KPlayer::preLevelboosters[0] = 2;
    addon->SetupPreLevel(42);
    EXPECT_TRUE(Shown(Chakra().checkmark));
    // The stored choice is marked as free and is not subtracted: 2 owned less 0 paid choices is 2.
    EXPECT_EQ(Chakra().numOfBoosters->text(), "2");
    Tap(Chakra());
    // The tap does not remove the free record, unlike a second tap on a paid one. Both records now
    // exist for level 42, the free one first.
    EXPECT_EQ(Stored(), (std::vector<std::pair<int32_t, bool>>{{42, true}, {42, false}}));
}

TEST_F(PreLevelBoosterToggleTest, AnUnlimitedPeriodChoosesTheToggleCountsDownAndReleasesItWhenItEnds) {
    testsupport::ScopedAssetsFolder assets(MARBLE_ASSETS_DIR);  // the countdown's words
    // With nothing owned the toggle would offer the purchase; the running period has to take
    // precedence over that.
    KPlayer::preLevelboosters = {0, 0, 0};
    KPlayer::unlimitedPreLevelBoostersEndTimes[0] = clock.clock->Now().AddSeconds(2);
    addon->SetupPreLevel(42);
    EXPECT_TRUE(Shown(Chakra().unlimitedRoot));
    EXPECT_TRUE(Shown(Chakra().checkmark));
    EXPECT_FALSE(Shown(Chakra().buyRoot));
    EXPECT_FALSE(Chakra().unlimitedTime->text().empty());
    // Setup stores the choice on its own, without a tap, and as one that is not marked as free.
    EXPECT_EQ(Stored(), (std::vector<std::pair<int32_t, bool>>{{42, false}}));
    Frames(2);
    EXPECT_FALSE(Chakra().button->interactable()) << "no tap takes it off while the period runs";
    Frames(30);
    EXPECT_EQ(Stored().size(), 1u);
    // 2.5 seconds passes the end set at 2 seconds. The release happens in a later update and not
    // in Advance, so the next line runs frames until the store is empty.
    clock.clock->Advance(2.5);
    ASSERT_TRUE(RunUntil([&] { return Stored().empty(); }, 60));
    EXPECT_TRUE(Chakra().button->interactable());
    EXPECT_FALSE(Shown(Chakra().unlimitedRoot));
}

TEST_F(PreLevelBoosterToggleTest, TheLevelOrInTheArenaTheLevelsPassedUnlockTheToggles) {
    struct Case {
        bool arena;
        int32_t level, passed;
        std::vector<bool> unlocked;  // chakra, mine field, rainbow rush
    };
    // Outside the arena the level decides: 8 opens nothing, 15 opens mine field and rainbow rush,
    // and 30 adds the chakra charge. In the arena level 1 is disregarded and the ten passed levels
    // open the mine field alone.
    const Case cases[] = {
        {false, 8, 0, {false, false, false}},
        {false, 15, 0, {false, true, true}},
        {false, 30, 0, {true, true, true}},
        {true, 1, 10, {false, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        KArenaData::arenaPlaying = c.arena;
        // Assigning a fresh map drops the previous case's entries and makes sure there is a value
        // for the dereference on the next line.
        KPlayer::levelScores = std::map<int32_t, LevelStats>{};
        for (int32_t i = 1; i <= c.passed; ++i) (*KPlayer::levelScores)[i] = LevelStats{};
        addon->SetupPreLevel(c.level);
        EXPECT_EQ((std::vector<bool>{addon->chakra->Active(), addon->mines->Active(), addon->bomb->Active()}), c.unlocked);
        // The lock must be visible exactly when the toggle is not active; this is checked on the
        // chakra toggle only.
        EXPECT_EQ(Shown(addon->chakra->locked), !c.unlocked[0]);
    }
}

TEST_F(PreLevelBoosterToggleTest, EachTutorialMessageChoosesItsToggle) {
    // Setup comes first because the messages carry no level; the choices are stored for the level
    // given here.
    addon->SetupPreLevel(42);
    auto& bus = CustomEventSystem::Notifier::Instance();
    bus.Notify(CustomEventSystem::ChakraChargeActivatedInTutorialMessage{});
    bus.Notify(MineFieldActivatedInTutorialMessage{});
    bus.Notify(RainbowRushActivatedInTutorialMessage{});
    std::vector<Type> types;
    for (const Record& r : KPlayerPrefs::GetPreLevelBoostersActivated()) {
        types.push_back(r.Type);
        // A choice made by the tutorial is stored as one the player cannot take back.
        EXPECT_FALSE(r.CanDeactivate);
    }
    EXPECT_EQ(types, (std::vector<Type>{Type::ChakraCharge, Type::MineField, Type::RainbowRush}));
}

}  // namespace
