/*
 * Checks the carousel's model without drawing anything: the order of its ring, which shooter sits
 * in the middle, which turns are refused, how drags and taps are measured, and when a trial ends.
 * The ring tests first replace the shared roster with Roster, then call Open, which hands over the
 * items and the last used shooter, builds the ring and places the middle. Their expectations read
 * ring, slots and middle by shooter name. Roster and items live in singletons, so the fixture
 * restores or resets them around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/economy/EconomyWrapper.h"
#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "gameplay/specials/shooters/CustomScroll.h"
#include "gameplay/specials/shooters/ShooterManager.h"
#include "player/KPlayerPrefs.h"
#include "support/PlayerPrefsFixture.h"

namespace {

using engine::DateTime;

// A carousel over a roster set by the test: "Default" is available at start-up, every other
// shooter needs an item.
class CustomScrollTest : public testsupport::PlayerPrefsTest {
protected:
    CustomScrollTest() {
        // GoogleTest builds a new fixture for each test, so this copy is taken before the test
        // body changes the shared roster, and the destructor can put it back.
        saved_ = ShooterManager::Instance().shooters;
        EconomyWrapper::Instance().ResetForTests();
        EconomyWrapper::Instance().SetListOfPlayerItems({});
        scroll = engine::GameObject::Create("Carousel")->AddComponent<CustomScroll>();
    }
    ~CustomScrollTest() override {
        ShooterManager::Instance().shooters = saved_;
        EconomyWrapper::Instance().ResetForTests();
    }

    static void Roster(const std::vector<std::string>& ids) {
        auto& shooters = ShooterManager::Instance().shooters;
        // Tests may call this once per case; without the clear the rosters would pile up and the
        // index checks against the case's roster size would no longer hold.
        shooters.clear();
        for (const std::string& id : ids)
            shooters.push_back({id, ShooterData{.name = id, .price = 100, .tryoutAttempts = 3,
                                                .availableAtStartup = id == ShooterManager::NameDefaultShooter}});
    }
    // A try-out item created `minutesAgo` minutes ago (the period lasts 10).
    static PlayerInventoryItem Trial(const std::string& id, double minutesAgo = 0) {
        // With the default of 0 the item has its full 10 minutes left; 5 leaves 5, and 11 puts the
        // end one minute in the past.
        PlayerInventoryItem item;
        item.ItemGUID = id;
        item.Created = DateTime::Now().AddMinutes(-minutesAgo);
        item.Uses = 3;
        return item;
    }
    static PlayerInventoryItem Owned(const std::string& id) {
        PlayerInventoryItem item = Trial(id);
        item.Unlimited = true;
        return item;
    }
    // Names in ring order from index 0, whichever shooter is in the middle; Slots gives the view
    // around the middle instead.
    std::vector<std::string> Ring() const {
        std::vector<std::string> names;
        for (const ShooterData& s : scroll->_allExistingShootersInOrder) names.push_back(s.name);
        return names;
    }
    // Left to right, with the middle at slot 2 of 5. A name can repeat, since a roster of fewer
    // than five has to fill all the slots.
    std::vector<std::string> Slots() const {
        std::vector<std::string> names;
        for (int32_t i = 0; i < CustomScroll::SlotCount; ++i) names.push_back(scroll->SlotShooter(i)->name);
        return names;
    }
    std::string Middle() const { return scroll->MiddleShooter()->name; }
    void Open(std::vector<PlayerInventoryItem> items, const std::string& lastUsed = "") {
        // The order matters: BuildLists sorts shooters by whether they are playable, which depends
        // on the items, and the last used shooter can only be looked up once the ring exists.
        EconomyWrapper::Instance().SetListOfPlayerItems(std::move(items));
        KPlayerPrefs::SetLastUsedShooter(lastUsed);
        scroll->BuildLists(1080);
        scroll->CheckSetListPosToLastShooter();
    }
    // Turns when the model allows it, as the arrows and swipes do.
    bool TryTurn(int32_t dir) {
        // Turn is skipped on a refusal, so after a false result the tests expect the same middle
        // as before.
        if (!scroll->CheckCanScroll(dir)) return false;
        scroll->Turn(dir);
        return true;
    }

    CustomScroll* scroll = nullptr;

private:
    std::vector<std::pair<std::string, ShooterData>> saved_;
};

TEST_F(CustomScrollTest, PlayableShootersGoLastInTheRingAndOnlyTheyReachTheMiddle) {
    Roster({"Default", "Defrost", "Degummy", "Gun", "Ricochet"});
    Open({Trial("Gun"), Trial("Defrost", 11)});
    // Defrost (expired), Degummy and Ricochet (no item) come first in roster order, then the
    // playable Default and Gun, also in roster order.
    EXPECT_EQ(Ring(), (std::vector<std::string>{"Defrost", "Degummy", "Ricochet", "Default", "Gun"}));
    EXPECT_EQ(Middle(), "Default");
    EXPECT_TRUE(scroll->IsInTrial(*scroll->MiddleShooter()) == false);
    // Default is at ring index 3, so the slots show indexes 1, 2, 3, 4 and then 0, which is
    // Defrost after the wrap.
    EXPECT_EQ(Slots(), (std::vector<std::string>{"Degummy", "Ricochet", "Default", "Gun", "Defrost"}));

    EXPECT_TRUE(TryTurn(CustomScroll::Next));
    EXPECT_EQ(Middle(), "Gun");
    EXPECT_FALSE(TryTurn(CustomScroll::Next));  // Defrost's trial ended before the carousel opened
    EXPECT_EQ(Middle(), "Gun");
    EXPECT_TRUE(TryTurn(CustomScroll::Previous));
    EXPECT_EQ(Middle(), "Default");
    // The entry before Default is Ricochet at index 2, which has no item.
    EXPECT_FALSE(TryTurn(CustomScroll::Previous));
}

// Rosters of one to five shooters: every slot shows a ring entry, the middle starts on the
// last used shooter when it is playable, and turning wraps the ring.
TEST_F(CustomScrollTest, RostersOfOneToFiveFillEverySlotAndWrap) {
    struct Case {
        std::vector<std::string> roster;
        std::vector<PlayerInventoryItem> items;
        std::string lastUsed;
        std::string wantMiddle;
        std::vector<std::string> wantAfterTurningRight;  // the middle after each turn
    };
    // Every shooter in these rosters is playable, so the ring keeps roster order. With four,
    // Ricochet at index 3 turns to 0 (Default), then 1, 2 and back to 3. With one, the neighbour
    // is Default itself, so the turn is accepted and lands on the same name.
    const std::vector<Case> cases = {
        {{"Default"}, {}, "Gun", "Default", {"Default", "Default"}},
        {{"Default", "Gun"}, {Owned("Gun")}, "Gun", "Gun", {"Default", "Gun", "Default"}},
        {{"Default", "Gun", "Ricochet"}, {Owned("Gun"), Owned("Ricochet")}, "", "Default", {"Gun", "Ricochet", "Default"}},
        {{"Default", "Defrost", "Gun", "Ricochet"}, {Owned("Defrost"), Owned("Gun"), Owned("Ricochet")}, "Ricochet",
         "Ricochet", {"Default", "Defrost", "Gun", "Ricochet"}},
        {{"Default", "Defrost", "Degummy", "Gun", "Ricochet"},
         {Owned("Defrost"), Owned("Degummy"), Owned("Gun"), Owned("Ricochet")}, "Degummy", "Degummy",
         {"Gun", "Ricochet", "Default", "Defrost", "Degummy"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.roster.size()) + " shooters");
        Roster(c.roster);
        Open(c.items, c.lastUsed);
        for (int32_t i = 0; i < CustomScroll::SlotCount; ++i) {
            // Slots reach two places either side of the middle, which runs off the ends of a short
            // ring; with one shooter all five must map to index 0.
            const int32_t index = scroll->ToScrollIndex(i, scroll->_listPos);
            EXPECT_GE(index, 0);
            EXPECT_LT(index, static_cast<int32_t>(c.roster.size()));
        }
        EXPECT_EQ(Middle(), c.wantMiddle);
        for (const std::string& want : c.wantAfterTurningRight) {
            EXPECT_TRUE(TryTurn(CustomScroll::Next));
            EXPECT_EQ(Middle(), want);
        }
    }
}

TEST_F(CustomScrollTest, AnUnplayableLastUsedShooterOpensOnDefault) {
    Roster({"Default", "Defrost", "Degummy", "Gun", "Ricochet"});
    // Three ways to be unplayable: an expired trial, a name that is not in the roster, and a
    // roster entry without an item.
    for (const char* last : {"Defrost", "Laser", "Degummy"}) {
        SCOPED_TRACE(last);
        Open({Trial("Defrost", 30), Owned("Gun")}, last);
        EXPECT_EQ(Middle(), "Default");
        EXPECT_FALSE(scroll->IsPlayable(*ShooterManager::Instance().FindShooter("Defrost")));
    }
}

TEST_F(CustomScrollTest, OnlyDefaultPlayableRefusesEveryTurn) {
    Roster({"Default", "Defrost", "Degummy", "Gun", "Ricochet"});
    Open({});
    // Unlike in a roster of one, both neighbours are other shooters: Default is last in the ring,
    // with Ricochet before it and, through the wrap, Defrost after it.
    for (int32_t dir : {CustomScroll::Next, CustomScroll::Previous, CustomScroll::Next}) {
        EXPECT_FALSE(scroll->CheckCanScroll(dir));
        EXPECT_EQ(Middle(), "Default");
    }
}

// Distances are those of a 1080-pixel screen scaled to this one; the thresholds themselves
// count as taps and as the middle band.
TEST_F(CustomScrollTest, SwipesAndTapsAreToldApartByTheScaledDistances) {
    Roster({"Default"});
    struct Case {
        float screenWidth;
        float startX, endX;  // a drag
        int32_t wantSwipe;
        float tapX;
        bool overInput;
        int32_t wantTap;
    };
    // At width 1080 a swipe needs more than 200 pixels, so 600 to 399 counts and 600 to 400 does
    // not; a tap must be more than 120 from the centre at 540. At width 540 these halve to 100 and
    // 60. In the last row x = 1000 is far to the right, but a tap that is not over the input area
    // gives 0.
    const std::vector<Case> cases = {
        {1080, 600, 399, CustomScroll::Next, 540 + 121, true, CustomScroll::Next},
        {1080, 600, 400, 0, 540 + 120, true, 0},
        {1080, 400, 601, CustomScroll::Previous, 540 - 121, true, CustomScroll::Previous},
        {1080, 400, 600, 0, 540 - 120, true, 0},
        {540, 300, 199, CustomScroll::Next, 270 + 61, true, CustomScroll::Next},
        {540, 300, 200, 0, 270 + 60, true, 0},
        {1080, 0, 0, 0, 1000, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screenWidth) + " " + std::to_string(c.startX) + " " + std::to_string(c.tapX));
        // SwipeDirection is not given a width, so the lists are rebuilt first to set the scale for
        // this case.
        scroll->BuildLists(c.screenWidth);
        EXPECT_EQ(scroll->SwipeDirection(c.startX, c.endX), c.wantSwipe);
        EXPECT_EQ(scroll->TapDirection(c.tapX, c.screenWidth, c.overInput), c.wantTap);
    }
}

TEST_F(CustomScrollTest, ATrialEndsAtTheLaterOfItsTwoEndsAndItsCountdownNeverGoesNegative) {
    Roster({"Default", "Gun"});
    // The try-out has 5 of its 10 minutes left while UnlimitedToTime runs for another 30, so the
    // later end is 30 minutes away.
    PlayerInventoryItem rented = Trial("Gun", 5);
    rented.UnlimitedToTime = DateTime::UtcNow().AddMinutes(30);
    EconomyWrapper::Instance().SetListOfPlayerItems({rented});
    const DateTime end = CustomScroll::TrialExpiration(*ShooterManager::Instance().FindShooter("Gun"));
    EXPECT_EQ(end.Kind(), engine::DateTimeKind::Local);
    // The tolerance of 0.1 minute (6 seconds) covers the time that passes between the separate
    // clock reads.
    EXPECT_NEAR((end - DateTime::Now()).TotalMinutes(), 30, 0.1);
    // One second past the end must give zero, not minus one second.
    EXPECT_EQ(CustomScroll::Remaining(end, end.AddSeconds(1)), engine::TimeSpan::Zero);
    EXPECT_EQ(CustomScroll::Remaining(end, end.AddSeconds(-90)), engine::TimeSpan::FromSeconds(90));
}

}  // namespace
