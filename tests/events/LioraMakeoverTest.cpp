// The makeover event on the manual clock: the version rule of a delivered event, its window,
// start, activation by level and end, the displayed undiscounted price, the unsupported
// operations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/JsonRecord.h"
#include "engine/Log.h"
#include "events/skins/LioraMakeover.h"
#include "PlayerSkinsSupport.h"

namespace {

using engine::DateTime;
using skins_test::PlayerSkinsTest;
using skins_test::PopupType;

// Runs the event against a clock the tests move by hand, so each time limit is reached exactly and
// without waiting. Some tests pass JSON text through Initialize and read the result back with
// GetData, others call methods on a local event or on the one set up by HoldMakeover. GetData
// returns what was stored, so a change made to a local copy shows there only after a save.
class LioraMakeoverTest : public PlayerSkinsTest {
protected:
    // Builds the JSON text of an event as a backend would deliver it. The activation window runs
    // from one hour ago to five hours ahead, so the current time lies inside it.
    std::string Delivered(int32_t version, const std::string& offer = "ice_queen", int32_t minLevel = 0) {
        LioraMakeover event;
        event.versionNumber = version;
        event.activationStartTime = clock().Now().AddHours(-1);
        event.activationEndTime = clock().Now().AddHours(5);
        event.eventEndTime = clock().Now().AddDays(3);
        event.durationHours = 72;
        event.minLevel = minLevel;
        event.SkinOffer = offer;
        event.AvailableSkins = {offer};
        event.priceDiscountPercent = 10;
        // Set to true on purpose: the tests can then show that Initialize drops the delivered
        // state and does not merely find it false.
        event.isStarted = event.isActive = true;  // never taken from the backend
        return engine::JsonRecord::ToText(event);
    }
};

TEST_F(LioraMakeoverTest, TheSameVersionKeepsItsProgressAnyOtherStartsAfresh) {
    LioraMakeover::Initialize(Delivered(4));
    std::optional<LioraMakeover> stored = LioraMakeover::GetData();
    ASSERT_TRUE(stored);
    EXPECT_FALSE(stored->isStarted) << "the player's state is not the backend's";
    EXPECT_EQ(Skins().ActiveSkinOffer, "ice_queen");
    // Gives the stored event some progress to lose. Without the Save that follows, the next
    // Initialize would still find the old flags.
    stored->isStarted = stored->IsInitializedOnMap = stored->IsTutorialICompleted = true;
    stored->Save();

    // Same version, different offer: the whole delivery is ignored, so the old skin stays along
    // with the progress.
    LioraMakeover::Initialize(Delivered(4, "forest_ranger"));
    EXPECT_TRUE(LioraMakeover::GetData()->IsTutorialICompleted);
    EXPECT_EQ(LioraMakeover::GetData()->SkinOffer, "ice_queen");

    // The versions are compared for equality and not for order, so going from 4 down to 3 also
    // replaces the event and its offer.
    LioraMakeover::Initialize(Delivered(3, "forest_ranger"));
    EXPECT_FALSE(LioraMakeover::GetData()->isStarted) << "a lower version replaces it too";
    EXPECT_FALSE(LioraMakeover::GetData()->IsInitializedOnMap);
    EXPECT_EQ(Skins().ActiveSkinOffer, "forest_ranger");
}

TEST_F(LioraMakeoverTest, AnUnreadableEventIsLoggedAndNothingIsStored) {
    std::vector<std::string> errors;
    const auto token = engine::Log::AddListener([&](const engine::LogMessage& m) {
        if (m.level == engine::LogLevel::Error) errors.emplace_back(m.message);
    });
    // The text breaks off after the key, so it cannot be parsed.
    LioraMakeover::Initialize("{\"versionNumber\": ");
    // Removed before the first ASSERT, which returns from the test on failure. The listener holds
    // a reference to the local vector and must not outlive it.
    engine::Log::RemoveSink(token);
    ASSERT_EQ(errors.size(), 1u);
    // A result of 0 from rfind with start position 0 means the message begins with this prefix.
    EXPECT_EQ(errors[0].rfind("LioraMakeover serialization failed: ", 0), 0u) << errors[0];
    EXPECT_GT(errors[0].size(), std::string("LioraMakeover serialization failed: ").size()) << "with the message";
    EXPECT_FALSE(LioraMakeover::GetData());
}

TEST_F(LioraMakeoverTest, ItMayStartFromTheWindowsStartUntilJustBeforeItsEnd) {
    LioraMakeover event;
    event.SkinOffer = "ice_queen";
    // The start is the current moment itself, which shows that the lower bound is included.
    // Advancing 3600 seconds lands exactly on the end, which is excluded.
    event.activationStartTime = clock().Now();
    event.activationEndTime = clock().Now().AddHours(1);
    EXPECT_TRUE(event.IsReadyToStart());
    clock().Advance(3600);
    EXPECT_FALSE(event.IsReadyToStart());

    struct Case {
        const char* name;
        std::string offer;
        bool complete;
    } cases[] = {{"not in the catalogue", "no_such_skin", false}, {"set complete", "ice_queen", true}};
    for (const Case& c : cases) {
        event.activationStartTime = clock().Now().AddHours(-1);
        event.SkinOffer = c.offer;
        if (c.complete)
            Skins().OwnedSkins["ice_queen"] = {"ice_queen_head", "ice_queen_shoulders", "ice_queen_body",
                                               "ice_queen_staff"};
        EXPECT_FALSE(event.IsReadyToStart()) << c.name;
    }
}

TEST_F(LioraMakeoverTest, ItBecomesActiveOnceMinLevelLevelsAreCompleted) {
    LioraMakeover event;
    event.minLevel = 10;
    event.isStarted = true;
    // One level short of minLevel leaves the event inactive but still started. At exactly 10 it
    // turns active, so the bound is inclusive.
    CompleteLevels(9);
    EXPECT_FALSE(event.UpdateAndCheckActiveStatus());
    EXPECT_TRUE(event.isStarted);
    CompleteLevels(10);
    EXPECT_TRUE(event.UpdateAndCheckActiveStatus());
    // The test never saves this local event, so finding it through GetData shows that the status
    // check stored it.
    EXPECT_TRUE(LioraMakeover::GetData()->isActive) << "saved";
}

TEST_F(LioraMakeoverTest, StartAndEndAreReportedAndTheEndIsAnnounced) {
    LioraMakeover& event = HoldMakeover();
    event.isStarted = false;
    event.StartEvent();
    const auto started = SentRecords("event_started");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].data["event_name"], "Makeover");
    EXPECT_EQ(started[0].data["version"], 3);

    Skins().OwnedSkins["ice_queen"] = {"ice_queen_head"};
    PlayerSkinData::ChangeCurrentSkin("ice_queen");
    int ended = 0;
    // The comparison adds 1 for this event type and 0 for others, so the total counts only this
    // event's endings.
    const uint64_t token = LiveEvent::OnEventEnd.AddListener([&](const LiveEvent& e) {
        ended += e.liveEventType == LiveEventType::LioraMakeover;
    });
    event.CheckEventStatus();
    EXPECT_EQ(ended, 0) << "neither over nor complete";
    clock().Advance(2 * 86400);
    event.CheckEventStatus();
    // The second check must change nothing: one announcement and one event_ended record are
    // expected after both calls.
    event.CheckEventStatus();
    LiveEvent::OnEventEnd.RemoveListener(token);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(LioraMakeover::GetData()->hasEnded);
    EXPECT_FALSE(LioraMakeover::GetData()->isActive);
    EXPECT_EQ(SentRecords("event_ended").size(), 1u);
    ASSERT_EQ(CallsOf("EvMakeoverItemsPurchased").size(), 1u);
    EXPECT_TRUE(CallsOf("EvMakeoverItemsPurchased")[0].dictionary.Contains("ice_queen_head"));
    EXPECT_EQ(CallsOf("EvMakeoverUsedSkins").size(), 1u);
}

TEST_F(LioraMakeoverTest, CompletingTheOfferedSetEndsTheEventAtOnce) {
    HoldMakeover();
    // Three of the four pieces are put in directly, which triggers no check. The fourth goes
    // through SavePurchasedItem, and the event ends without a call to CheckEventStatus.
    Skins().OwnedSkins["ice_queen"] = {"ice_queen_head", "ice_queen_shoulders", "ice_queen_body"};
    PlayerSkinData::SavePurchasedItem("ice_queen", "ice_queen_staff", false, 150, false, 500);
    EXPECT_TRUE(liveOps->LioraMakeover_->hasEnded);
}

TEST_F(LioraMakeoverTest, TheDisplayedPriceUndoesTheDiscount) {
    LioraMakeover event;
    struct Case {
        int32_t percent, price, shown;
    } cases[] = {{10, 90, 100}, {0, 90, 90}, {25, 150, 200}, {99, 1, 100}, {100, 90, 90}, {150, 90, 90}};
    // The shown price is price * 100 / (100 - percent): 150 at 25% gives 15000 / 75 = 200. At 100%
    // the divisor would be zero and at 150% negative, so those prices come back unchanged.
    for (const Case& c : cases) {
        event.priceDiscountPercent = c.percent;
        EXPECT_EQ(event.GetDiscountDisplayPrice(c.price), c.shown) << c.percent << "% of " << c.price;
    }
}

TEST_F(LioraMakeoverTest, TheUnsupportedOperationsRaiseNotImplemented) {
    const LioraMakeover event;
    EXPECT_THROW(event.SetTestEvent(), NotImplementedException);
    EXPECT_THROW(event.EventStarted(), NotImplementedException);
    // The cast discards the return value, as only the exception matters here.
    EXPECT_THROW((void)event.GetPlayerPrefsData(), NotImplementedException);
    EXPECT_THROW(event.SetPlayerPrefsData("{}"), NotImplementedException);
}

}  // namespace
