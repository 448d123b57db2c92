// The hatching event's course on the manual clock: when it runs, its start, its end by failure and
// by success, its rewards, its configuration and its egg markers.
#include <gtest/gtest.h>

#include "engine/ui/DefaultControls.h"
#include "events/RazoRaviverSupport.h"
#include "events/razoraviver/WWPin.h"
#include "foundation/messages/LevelPassedMessage.h"
#include "gameplay/LevelType.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"

namespace {

using namespace razoraviver_test;
using engine::DateTime;

// Moves a manual clock and the player's scores, then asks the event or LiveOpsService for its
// state and checks flags, waiting popups, recorded calls and the stored event text.
// UpdateAndCheckActiveStatus is the centre: it weighs window, level and countdown, and also
// carries out the end with its popups, reports and saving. CheckLegacyLiveOpsActivation stands for
// the map opening, which starts the event and queues what is pending. Tests that compare popups
// call Block first, so that the popups wait on the stack in order instead of opening.
class RazoRaviverEventTest : public RazoRaviverTest {
protected:
    // Starts from an empty stack, so that the lists compared later hold just what the test itself
    // queued.
    RazoRaviverEventTest() { manager->popupStack.Clear(); }
    // Queued popups only: nothing is shown while the blocker is on top.
    void Block() { manager->ShowPopupNow(PopupType::PopupBlocker); }
    // The waiting popups in the order they will show (the stack lists the last to show first).
    std::vector<PopupType> QueuedAfterBlocker() {
        // A stack of Collection, Start, ChooseEgg, PopupBlocker loses its last entry and is read
        // backwards, giving ChooseEgg, Start, Collection. A stack without the blocker on top keeps
        // all its entries, and an empty one gives an empty list.
        auto all = Queued();
        if (!all.empty() && all.back() == PopupType::PopupBlocker) all.pop_back();
        return {all.rbegin(), all.rend()};
    }
};

TEST_F(RazoRaviverEventTest, WhenTheEventRuns) {
    // 30 completed levels satisfy a minimum of 25 and fall one short of the 31 used in the row
    // below the minimum.
    CompleteLevels(30);
    const DateTime now = clock().Now();
    struct Case {
        const char* name;
        // start and end bound the window; countdownEnd is the separate deadline of a started egg.
        // Either can run out first, and the rows cover both orders.
        DateTime start, end, countdownEnd;
        int32_t minLevel;
        bool started, completed, ended, wasActive;
        bool active, endedAfter;
    };
    const DateTime none = DateTime::MinValue;
    // In the first five rows wasActive is the opposite of the expected answer, so a status that is
    // merely kept would fail. A countdown equal to now already counts as run out. Completion ends
    // the event although three hours are left, and hasEnded keeps it off inside an open window.
    const std::vector<Case> cases = {
        {"inside the window", now.AddDays(-1), now.AddDays(1), none, 25, false, false, false, false, true, false},
        {"before the window", now.AddDays(1), now.AddDays(2), none, 25, false, false, false, true, false, false},
        {"after the window", now.AddDays(-2), now.AddDays(-1), none, 25, false, false, false, true, false, false},
        {"below the minimum level", now.AddDays(-1), now.AddDays(1), none, 31, false, false, false, true, false, false},
        {"a started egg whose countdown ran out", now.AddDays(-1), now.AddDays(1), now.AddSeconds(-1), 25, true,
         false, false, true, false, true},
        {"a countdown run out after the window closed", now.AddDays(-3), now.AddDays(-2), now, 25, true, false,
         false, false, false, true},
        {"a completed event ends", now.AddDays(-1), now.AddDays(1), now.AddHours(3), 25, true, true, false, true,
         false, true},
        {"an ended event stays off", now.AddDays(-1), now.AddDays(1), now.AddHours(-3), 25, true, false, true,
         false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RazoRaviver event(c.start, c.end, 1, c.minLevel);
        event.eventEndTime = c.countdownEnd;
        event.isStarted = c.started;
        event.isCompleted = c.completed;
        event.hasEnded = c.ended;
        event.isActive = c.wasActive;
        // The call returns the new status and also stores it in isActive. Ending is a side effect,
        // which happens even when the event was already off.
        EXPECT_EQ(event.UpdateAndCheckActiveStatus(), c.active);
        EXPECT_EQ(event.isActive, c.active);
        EXPECT_EQ(event.hasEnded, c.endedAfter);
    }
}

TEST_F(RazoRaviverEventTest, AConfiguredEventStartsAtTheMapOpeningForAPlayerWithTwentyFiveLevels) {
    // The minimum comes from a default event, so the check for 25 pins the built-in default and
    // not a number chosen here.
    RazoRaviver configured(clock().Now().AddDays(-1), clock().Now().AddDays(1), 3, RazoRaviver().minLevel);
    EXPECT_EQ(configured.minLevel, 25);
    RazoRaviver::SetPlayerPrefsData(engine::JsonRecord::ToText(configured));

    // One level short of the minimum: the service creates the event but leaves it off and queues
    // nothing.
    CompleteLevels(24);
    liveOps->CheckLegacyLiveOpsActivation();
    EXPECT_FALSE(liveOps->RazoRaviver_->isActive);
    EXPECT_TRUE(Queued().empty());

    CompleteLevels(25);
    // Dropping the event makes the next activation build it again from the stored text, now with
    // 25 levels completed.
    liveOps->RazoRaviver_.reset();
    Block();
    liveOps->CheckLegacyLiveOpsActivation();
    EXPECT_TRUE(liveOps->RazoRaviver_->isActive);
    EXPECT_EQ(QueuedAfterBlocker(), (std::vector<PopupType>{PopupType::PopupRazoRaviverChooseEgg,
                                                             PopupType::PopupRazoRaviverStart,
                                                             PopupType::PopupRazoRaviverCollection}));
    EXPECT_EQ(CallsOf("EvRazoRaviverStarted").size(), 1u);
    ASSERT_EQ(SentRecords("event_started").size(), 1u);
    EXPECT_EQ(SentRecords("event_started")[0].data["event_name"], "RazoRaviver");

    // Not chosen: the same three popups and the same eggs at the next opening.
    const std::string nest = engine::JsonRecord::ToText(liveOps->RazoRaviver_->GetEggs());
    manager->popupStack.Clear();
    Block();
    liveOps->CheckLegacyLiveOpsActivation();
    EXPECT_EQ(QueuedAfterBlocker().size(), 3u);
    EXPECT_EQ(engine::JsonRecord::ToText(liveOps->RazoRaviver_->GetEggs()), nest);
}

TEST_F(RazoRaviverEventTest, WithoutADurationTheCountdownAimsAtNowUntilAnEggIsChosen) {
    RazoRaviver& event = HoldEvent(0);
    // With 0 hours no deadline is fixed yet and the end equals the current time. EventStarted
    // replaces the 0 with 24 and sets the end from the moment of the start.
    EXPECT_EQ(event.GetEndTimeAdjusted(), clock().Now());
    event.EventStarted();
    EXPECT_EQ(event.durationHours, 24);
    EXPECT_EQ(event.GetEndTimeAdjusted(), clock().Now().AddHours(24));
    EXPECT_TRUE(event.isStarted);
    // Reads the event back from its stored text, because a deadline held just in memory would be
    // lost on a restart.
    auto stored = RazoRaviver::Parse(RazoRaviver::GetPlayerPrefsData());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->eventEndTime, clock().Now().AddHours(24)) << "saved";
}

TEST_F(RazoRaviverEventTest, TheEndByFailureAndBySuccess) {
    RazoRaviver& event = HoldEvent();
    RazoRaviver::beastData->beastiary.collection = {Beast(BeastType::Earth, BeastSubType::Bear)};
    RaiseEgg(event, 9);  // Teen
    Block();
    // 25 * 3600 = 90000 seconds, which is past the countdown of the held event. The egg has 9
    // points, short of the 15 for Adult, so this end is a failure.
    clock().Advance(25 * 3600);
    EXPECT_FALSE(event.UpdateAndCheckActiveStatus());
    EXPECT_EQ(QueuedAfterBlocker(), std::vector<PopupType>{PopupType::PopupRazoRaviverFailed});
    EXPECT_FALSE(RazoRaviver::beastData->hatchery.HasEgg());
    EXPECT_EQ(RazoRaviver::beastData->beastiary.collection.size(), 1u) << "earlier beasts stay";
    EXPECT_EQ(CallsOf("EvRazoRaviverFailed").size(), 1u);
    EXPECT_EQ(SentRecords("event_ended").size(), 1u);
    // The end is saved along with the rest of the event; otherwise the event loaded next time
    // could end again and repeat its popup.
    EXPECT_TRUE(RazoRaviver::Parse(RazoRaviver::GetPlayerPrefsData())->hasEnded);

    manager->popupStack.Clear();
    RazoRaviver& next = HoldEvent();
    RaiseEgg(next, 14);
    // 14 + 1 = 15 reaches Adult and completes the event. The clock is not moved, so the end below
    // comes from completion alone.
    RazoRaviver::beastData->hatchery.AddLevelProgressFromAd(1);
    Block();
    EXPECT_FALSE(next.UpdateAndCheckActiveStatus()) << "completed: ends at once";
    EXPECT_EQ(QueuedAfterBlocker(),
              (std::vector<PopupType>{PopupType::PopupRazoRaviverSuccess, PopupType::PopupDeepLinkReward}));
    // any_cast needs the exact stored type and throws bad_any_cast otherwise, so the popup's first
    // parameter has to be a vector of Reward.
    const auto& reward = std::any_cast<const std::vector<Reward>&>(ParamsOf(PopupType::PopupDeepLinkReward)->at(0));
    EXPECT_EQ(reward[0].amount, 100) << "the end reward";
    EXPECT_EQ(CallsOf("EvRazoRaviverCompleted").size(), 1u);
    // The Bear from the start and the new adult: the failed round in between took nothing from the
    // collection.
    EXPECT_EQ(RazoRaviver::beastData->beastiary.collection.size(), 2u);
}

TEST_F(RazoRaviverEventTest, AnEvolutionShowsItsStagesRewardAtTheNextOpening) {
    RazoRaviver& event = HoldEvent();
    RaiseEgg(event, 2);
    // 2 + 1 = 3 turns the egg into a Baby and sets justEvolved, which stays set until an opening
    // shows the reward.
    RazoRaviver::beastData->hatchery.AddLevelProgressFromAd(1);
    ASSERT_TRUE(RazoRaviver::beastData->hatchery.justEvolved);
    Block();
    liveOps->CheckLegacyLiveOpsActivation();
    EXPECT_EQ(QueuedAfterBlocker(),
              (std::vector<PopupType>{PopupType::PopupDeepLinkReward, PopupType::PopupRazoRaviverCollection}));
    const auto* params = ParamsOf(PopupType::PopupDeepLinkReward);
    EXPECT_EQ(std::any_cast<const std::vector<Reward>&>(params->at(0))[0].type, RewardType::thunderbolt) << "entry 0";
    EXPECT_TRUE(std::any_cast<bool>(params->at(1)));
    EXPECT_EQ(std::any_cast<std::string>(params->at(2)), "razoRaviver");
    EXPECT_EQ(std::any_cast<int32_t>(params->at(3)), 1);
    // Queuing the reward clears the flag, so another opening does not give it a second time.
    EXPECT_FALSE(RazoRaviver::beastData->hatchery.justEvolved);
}

TEST_F(RazoRaviverEventTest, RewardsClampToTheConfiguredStagesAndAreSkippedWithoutThem) {
    RazoRaviver& event = HoldEvent();
    Block();
    // The entry is stage - 1, held inside the list: stage 0 would give -1 and takes entry 0, stage
    // 1 takes entry 0, stage 2 takes entry 1. Stage 7 further down would give 6 and takes the
    // last.
    for (int32_t stage : {0, 1, 2, 3}) event.ShowRewards(false, stage);
    std::vector<RewardType> shown;
    // Read from the back, where the popup that shows first stands, so shown follows the order of
    // the calls. The type check passes over the blocker.
    for (auto element = manager->popupStack.elements().rbegin(); element != manager->popupStack.elements().rend();
         ++element)
        if ((*element)->type == PopupType::PopupDeepLinkReward)
            shown.push_back(std::any_cast<const std::vector<Reward>&>((*element)->param[0])[0].type);
    EXPECT_EQ(shown, (std::vector<RewardType>{RewardType::thunderbolt, RewardType::thunderbolt, RewardType::gold,
                                              RewardType::gold}))
        << "stages below the first take the first entry, above the last the last";

    manager->popupStack.Clear();
    Block();
    event.ShowRewards(false, 7);
    EXPECT_EQ(std::any_cast<const std::vector<Reward>&>(ParamsOf(PopupType::PopupDeepLinkReward)->at(0))[0].type,
              RewardType::gold)
        << "the last entry";

    manager->popupStack.Clear();
    // A configuration may come without rewards. The stage reward and the end reward are then
    // refused separately, with an error line for each and no popup, hence the count of two.
    event.evolutionRewards.reset();
    event.endEventReward.reset();
    event.ShowRewards(false, 1);
    event.ShowRewards(true, 0);
    EXPECT_TRUE(Queued().empty());
    EXPECT_EQ(log.CountContaining("none is shown", engine::LogLevel::Error), 2);
}

TEST_F(RazoRaviverEventTest, TheWindowClosingWhileAnEggRunsHidesItButTheCountdownStillEnds) {
    RazoRaviver& event = HoldEvent();
    CompleteLevels(30);
    RaiseEgg(event, 1);
    // The window now closes in one hour, long before the egg's countdown, which keeps the two
    // deadlines apart.
    event.activationEndTime = clock().Now().AddHours(1);
    ASSERT_TRUE(event.UpdateAndCheckActiveStatus());

    engine::GameObject* marker = engine::GameObject::Create("Marker");
    auto* pin = marker->AddComponent<WWPin>();
    // Init switches this image on or off and chooses its material, so the image has to be assigned
    // before the first call.
    pin->Egg = engine::DefaultControls::CreateImage(marker, "Egg", {20, 20}, engine::Color::White())
                   ->GetComponent<engine::Image>()
                   ->handle<engine::Image>();
    RazoRaviver::beastData->hatchery.passedLevelNumbers = {31};
    struct Pin {
        int32_t level;
        bool shown, grey;
    };
    // With 30 scored, 31 is recorded as passed and shows grey, 32 is still to be won and shows in
    // colour, and 12 lies below the scored levels and shows nothing. The level rule by itself
    // refuses a recorded level, so the grey marker depends on passedLevelNumbers.
    for (const Pin& p : std::vector<Pin>{{31, true, true}, {32, true, false}, {12, false, false}}) {
        pin->Init(p.level);
        EXPECT_EQ(pin->Egg.get()->gameObject().activeSelf(), p.shown) << p.level;
        EXPECT_EQ(pin->Egg.get()->material() == pin->greyscaleMat, p.grey) << p.level;
    }

    clock().Advance(2 * 3600);
    // Two hours on, the window is closed but the countdown still runs, so the event is inactive
    // without having ended.
    EXPECT_FALSE(event.UpdateAndCheckActiveStatus());
    EXPECT_FALSE(event.hasEnded);
    pin->Init(32);
    EXPECT_FALSE(pin->Egg.get()->gameObject().activeSelf()) << "no marker once the event is off";

    Block();
    // Now 26 hours have passed in total. The update has to be called on the inactive event too,
    // since that call is what notices the countdown and queues the failure.
    clock().Advance(24 * 3600);
    event.UpdateAndCheckActiveStatus();
    EXPECT_TRUE(event.hasEnded);
    EXPECT_EQ(QueuedAfterBlocker(), std::vector<PopupType>{PopupType::PopupRazoRaviverFailed});
}

TEST_F(RazoRaviverEventTest, AWonLevelAboveThePassedOnesGrowsTheRunningEgg) {
    RazoRaviver& event = HoldEvent();
    CompleteLevels(30);
    RaiseEgg(event, 0);
    using Passed = CustomEventSystem::LevelPassedMessage;
    CompleteLevels(31);  // the win stores the score before it is announced
    // Level 31 adds its point although its score is already stored. Level 12 is an older one and
    // the message for 32 carries the arena flag, so both leave levelsPassed at 1.
    liveOps->OnLevelPassedForHatchery(Passed(nullptr, 31, LevelType::DESTROY_ALL, false, true, false));
    liveOps->OnLevelPassedForHatchery(Passed(nullptr, 12, LevelType::DESTROY_ALL, false, false, false));
    liveOps->OnLevelPassedForHatchery(Passed(nullptr, 32, LevelType::DESTROY_ALL, true, true, false));
    EXPECT_EQ(RazoRaviver::beastData->hatchery.levelsPassed, 1) << "an older level and the arena do not count";
    EXPECT_EQ(RazoRaviver::beastData->hatchery.passedLevelNumbers, std::vector<int32_t>{31});
    // Level 32 is new and its message now lacks the arena flag, so the inactive event is the
    // reason left for refusing it.
    event.isActive = false;
    CompleteLevels(32);
    liveOps->OnLevelPassedForHatchery(Passed(nullptr, 32, LevelType::DESTROY_ALL, false, true, false));
    EXPECT_EQ(RazoRaviver::beastData->hatchery.levelsPassed, 1) << "not while the event is off";
}

TEST_F(RazoRaviverEventTest, ADeliveredConfigurationIsStoredUnderTheVersionRuleAndServesFromTheNextLoad) {
    RazoRaviver& held = HoldEvent();
    // Three versions meet here: 2 stored, 5 held and 3 delivered. The delivery is weighed against
    // the stored 2 and replaces it, though it is lower than the held 5, which goes on unchanged.
    RazoRaviver stored(clock().Now().AddDays(-1), clock().Now().AddDays(1), 2, 25);
    RazoRaviver::SetPlayerPrefsData(engine::JsonRecord::ToText(stored));

    RazoRaviver newer(clock().Now().AddDays(3), clock().Now().AddDays(5), 3, 25);
    liveOps->SetLegacyLiveOpsData(engine::JsonRecord::ToText(newer), LiveEventType::RazoRaviver);
    EXPECT_EQ(RazoRaviver::LoadEventFromPlayerPrefs().versionNumber, 3);
    EXPECT_EQ(liveOps->RazoRaviver_.get(), &held) << "the event in play is kept";
    EXPECT_EQ(held.versionNumber, 5);

    RazoRaviver older(clock().Now(), clock().Now().AddDays(1), 1, 25);
    liveOps->SetLegacyLiveOpsData(engine::JsonRecord::ToText(older), LiveEventType::RazoRaviver);
    EXPECT_EQ(RazoRaviver::LoadEventFromPlayerPrefs().versionNumber, 3);

    // The text breaks off after the colon, and the stored version 3 has to survive the failed
    // parse. The exception must be a std::runtime_error; nlohmann's own parse error derives from
    // std::exception by another path and would not match.
    EXPECT_THROW(liveOps->SetLegacyLiveOpsData("{\"versionNumber\":", LiveEventType::RazoRaviver), std::runtime_error);
    EXPECT_EQ(RazoRaviver::LoadEventFromPlayerPrefs().versionNumber, 3);
}

}  // namespace
