// Deep links on the backend: an older reward link's claim, a stored link's reward check and a
// link visit, and what each answer does to the deep-link controller.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "backend/api/KDBWebService.h"
#include "engine/JsonRecord.h"
#include "foundation/DeviceInfo.h"
#include "integrations/KDeepLinksController.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "support/AnalyticsFixture.h"
#include "support/BackendFixture.h"
#include "support/RecordingBackendTransport.h"
#include "support/ScopedPlatform.h"

using namespace std::chrono_literals;
using Body = KDBWebService::Body;
using Status = DeepLinkData::DeepLinkServerResponseStatus;

namespace {

// Builds a reply the way the cases below need it to be accepted: the object becomes text, and that
// text is dumped again as a JSON string. An object {"a":1} therefore ends as the quoted text
// "{\"a\":1}". A reply with only the first layer is what the "a bare object" cases send, and it is
// treated as unreadable.
std::string Wrapped(const Body& object) { return Body(object.dump()).dump(); }

// Holds the same reward twice, as a Reward value and as URL text, because the check sends
// UrlDataPart while the stored link keeps Rewards. Two calls with one id give equal text, so a
// test may call it again to get the expected value.
DeepLinkData RewardLink(const std::string& id) {
    DeepLinkData link;
    link.DeepLinkID = id;
    link.Rewards = std::vector<Reward>{Reward::AsStored(RewardType::gold, 100)};
    link.UrlDataPart = "deeplinkid=" + id + "&rewardtype=gold&rewardamount=100";
    return link;
}

// The controller keeps its state in statics, so it is reset both before and after each test; a
// popup flag or held link data would otherwise reach the next one. The device id is fixed because
// the claim's body is compared as a whole.
class DeepLinkEndpointsTest : public testsupport::BackendTest {
protected:
    DeepLinkEndpointsTest() {
        DeviceInfo::SetDeviceIDForTests("device-D");
        KDeepLinksController::ResetForTests();
    }
    ~DeepLinkEndpointsTest() override { KDeepLinksController::ResetForTests(); }

    // Runs a fixed number of frames, which is enough where the recording transport answers at
    // once. Tests that go over HTTP wait on a condition with RunUntilReal instead.
    void Settle() { Frames(3); }
};

// Result 1 turns the held link data into a reward and uses the data up. Results 2, 3 and 4 put
// that same number in the info popup flag. Any other number, a false Request or an unreadable
// reply changes nothing and keeps the data.
TEST_F(DeepLinkEndpointsTest, TheClaimsResultSetsTheLinksFlagsOrTheInfoPopup) {
    // Says which of the controller's two optional fields holds the link's data before the claim;
    // both must lead to the same reward.
    enum class Held { None, Json, Url };
    const struct {
        const char* name;
        std::string reply;
        Held held;
        bool rewardShown;
        int infoPopup;
        // Has no effect in a Held::None row, since the final check combines it with c.held.
        bool dataKept;
    } cases[] = {
        {"1 with JSON data", Wrapped({{"Request", true}, {"resultNumber", 1}}), Held::Json, true, 0, false},
        {"1 with URL data", Wrapped({{"Request", true}, {"resultNumber", 1}}), Held::Url, true, 0, false},
        {"1 without data", Wrapped({{"Request", true}, {"resultNumber", 1}}), Held::None, false, 0, false},
        {"2", Wrapped({{"Request", true}, {"resultNumber", 2}}), Held::Json, false, 2, true},
        {"3", Wrapped({{"Request", true}, {"resultNumber", 3}}), Held::Url, false, 3, true},
        {"4 quoted", Wrapped({{"Request", true}, {"resultNumber", "4"}}), Held::Json, false, 4, true},
        {"5", Wrapped({{"Request", true}, {"resultNumber", 5}}), Held::Json, false, 0, true},
        {"Request false", Wrapped({{"Request", false}, {"resultNumber", 1}}), Held::Json, false, 0, true},
        {"a bare object", Body{{"Request", true}, {"resultNumber", 1}}.dump(), Held::Json, false, 0, true},
        {"garbled", "{nope", Held::Json, false, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::RecordingBackendTransport transport;
        transport.AnswerAtOnce(false, c.reply);
        // Needed in each round: "1 without data" expects no reward popup right after two cases
        // that raised it.
        KDeepLinksController::ResetForTests();
        // The amount is held as the text "50" and is checked below as the number 50, so the
        // conversion belongs to what is tested.
        if (c.held == Held::Json)
            KDeepLinksController::dataJSON = engine::Json{{"rewardtype", "gold"}, {"rewardamount", "50"}};
        if (c.held == Held::Url)
            KDeepLinksController::dataURL = std::map<std::string, std::string>{{"rewardtype", "gold"}, {"rewardamount", "50"}};

        // The reward comes from the held data, not from these arguments: the claim passes "10" as
        // the reach, yet the reward has 50 gold.
        client().InsertDeepLink("link-1", "reward", "10");
        Settle();

        EXPECT_EQ(KDeepLinksController::RewardPopupShow, c.rewardShown);
        if (c.rewardShown) {
            // Fatal on purpose, because the next lines index the first element.
            ASSERT_EQ(KDeepLinksController::listOfRewards.size(), 1u);
            EXPECT_EQ(KDeepLinksController::listOfRewards[0].type, RewardType::gold);
            EXPECT_EQ(KDeepLinksController::listOfRewards[0].amount, 50);
        }
        EXPECT_EQ(KDeepLinksController::LinkPartInfoPopupShow, c.infoPopup);
        // Either field counts as held. After result 1 both must be empty, while after result 2,
        // for example, the one that was filled must still be there.
        const bool held = KDeepLinksController::dataJSON || KDeepLinksController::dataURL;
        EXPECT_EQ(held, c.dataKept && c.held != Held::None);
    }
}

// Checks the request and the failure together: the body is complete even though the transport then
// reports an error, and the error leaves the controller as it was.
TEST_F(DeepLinkEndpointsTest, TheClaimsBodyAndAFailedClaimChangesNoFlag) {
    testsupport::RecordingBackendTransport transport;
    // The first argument marks the request as failed; the text beside it stands where a reply
    // would be.
    transport.AnswerAtOnce(true, "down");
    // Set before the claim, because the expected body carries it as fbid.
    KPlayer::myFBUser.fbID = "321";
    KDeepLinksController::dataJSON = engine::Json{{"rewardtype", "gold"}, {"rewardamount", "50"}};
    client().InsertDeepLink("link-1", "reward", "10");
    Settle();
    ASSERT_EQ(transport.requests.size(), 1u);
    EXPECT_EQ(transport.requests[0].wwwMethod, "InsertDeepLink2");
    // Compares the entire object, so an added or lost member fails too. The claim's second
    // argument, "reward", does not appear in the body, and the reach travels as text.
    EXPECT_EQ(transport.requests[0].dataToSend,
              (Body{{"deviceID", "device-D"}, {"fbid", "321"}, {"DeepLinkID", "link-1"}, {"ReachNo", "10"}}));
    EXPECT_EQ(transport.requests[0].limitTime, 5);
    EXPECT_FALSE(KDeepLinksController::RewardPopupShow);
    EXPECT_TRUE(KDeepLinksController::dataJSON) << "kept for nothing was decided";
}

// Unlike the older claim, the check stores the link whatever comes back. The resultNumber decides
// the status only when the reply is wrapped and Request is true: "Request false" also carries a 2,
// yet it ends as NotSynced and not as AlreadyClaimedReward.
TEST_F(DeepLinkEndpointsTest, TheRewardCheckStoresTheLinkWithItsAnswerOrAsNotSynced) {
    const struct {
        const char* name;
        bool error;
        std::string reply;
        bool stored;
        Status status;
    } cases[] = {
        {"string-wrapped 2", false, Wrapped({{"Request", true}, {"resultNumber", 2}}), true,
         Status::AlreadyClaimedReward},
        {"string-wrapped 1", false, Wrapped({{"Request", true}, {"resultNumber", 1}}), true, Status::ShouldGiveReward},
        {"Request false", false, Wrapped({{"Request", false}, {"resultNumber", 2}}), true, Status::NotSynced},
        {"a bare object", false, Body{{"Request", true}, {"resultNumber", 2}}.dump(), true, Status::NotSynced},
        {"no resultNumber", false, Wrapped({{"Request", true}}), true, Status::NotSynced},
        {"transport error", true, "", true, Status::NotSynced},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::RecordingBackendTransport transport;
        transport.AnswerAtOnce(c.error, c.reply);
        // Overwrites the stored links between cases, since each one uses the id link-7 and has to
        // show its own result.
        KPlayerPrefs::SetDeepLinksData("");
        // Raised by hand so that its fall can be seen; the check has to lower it after an error as
        // well, or a caller waiting on it would never go on.
        KDeepLinksController::KDBrewardSyncInProgress = true;

        client().CheckDeepLinkDataForRewardType(RewardLink("link-7"));
        Settle();

        ASSERT_EQ(transport.requests.size(), 1u);
        EXPECT_EQ(transport.requests[0].wwwMethod, "InsertDeepLinkForReward");
        EXPECT_EQ(transport.requests[0].dataToSend["urlDataPart"], RewardLink("link-7").UrlDataPart);
        const std::vector<DeepLinkData> stored = KDeepLinksController::StoredLinks();
        EXPECT_EQ(KDeepLinksController::KDBrewardSyncInProgress, !c.stored) << "only a stored link ends the check";
        if (!c.stored) {
            EXPECT_TRUE(stored.empty());
            continue;
        }
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(stored[0].DeepLinkID, "link-7");
        EXPECT_EQ(stored[0].Status, c.status);
        // Rewards is optional, so its presence is asserted before it is dereferenced. This also
        // shows that the reward survives being stored and read back.
        ASSERT_TRUE(stored[0].Rewards);
        EXPECT_EQ(stored[0].Rewards->size(), 1u);
    }
}

// Links are matched by DeepLinkID. Saving "first" and "link-7" and then checking "link-7" leaves
// two entries, not three, and the checked one keeps its place at index 1 with the status for
// result 3.
TEST_F(DeepLinkEndpointsTest, AStoredLinkIsReplacedByItsCheckedCopy) {
    testsupport::RecordingBackendTransport transport;
    transport.AnswerAtOnce(false, Wrapped({{"Request", true}, {"resultNumber", 3}}));
    KDeepLinksController::SaveUpdateLinkData(RewardLink("first"), false);
    KDeepLinksController::SaveUpdateLinkData(RewardLink("link-7"), false);
    client().CheckDeepLinkDataForRewardType(RewardLink("link-7"));
    Settle();
    const std::vector<DeepLinkData> stored = KDeepLinksController::StoredLinks();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].DeepLinkID, "first");
    EXPECT_EQ(stored[1].Status, Status::LinkReachedMaxAmount);
}

TEST_F(DeepLinkEndpointsTest, AVisitNamesTheDeviceOnAPhoneAndThePlayerOnTheWeb) {
    // Set for both platforms, so the "-1" sent from Android shows that the platform decides and
    // not a missing id.
    KPlayer::myFBUser.fbID = "321";
    const struct {
        PlatformInfo::Platform platform;
        // The identity that a platform does not use is sent as the text "-1", so both members are
        // present in each request.
        std::string deviceID, FBID;
    } cases[] = {
        {PlatformInfo::Platform::Android, KPlayer::deviceID(), "-1"},
        {PlatformInfo::Platform::Web, "-1", "321"},
    };
    for (const auto& c : cases) {
        // Made inside the loop so that the forced platform ends with its case.
        testsupport::ScopedPlatform platform(c.platform);
        testsupport::RecordingBackendTransport transport;
        client().RecordDeepLink("https://marble.invalid/link?deeplinkid=9");
        Settle();
        ASSERT_EQ(transport.requests.size(), 1u);
        EXPECT_EQ(transport.requests[0].wwwMethod, "RecirdDeepLink");
        EXPECT_EQ(transport.requests[0].dataToSend,
                  (Body{{"deviceID", c.deviceID}, {"FBID", c.FBID}, {"deepLink", "https://marble.invalid/link?deeplinkid=9"}}));
    }
}

// Through the stand-in: the second check of the same link by the same player is already claimed.
TEST_F(DeepLinkEndpointsTest, TheStandInCountsClaimsPerPlayer) {
    // Together with the fixture's device id this names the first player; both are changed further
    // down to make a second one.
    KPlayer::myFBUser.fbID = "321";
    for (Status expected : {Status::ShouldGiveReward, Status::AlreadyClaimedReward}) {
        // Must be raised before each check: the wait below ends when the flag is false, so without
        // this it would end at once and the status would be read before the answer came.
        KDeepLinksController::KDBrewardSyncInProgress = true;
        client().CheckDeepLinkDataForRewardType(RewardLink("link-9"));
        ASSERT_TRUE(RunUntilReal([] { return !KDeepLinksController::KDBrewardSyncInProgress; }));
        const std::vector<DeepLinkData> stored = KDeepLinksController::StoredLinks();
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(stored[0].Status, expected);
    }
    // An older link of reach 1, claimed first here: another player finds it used up.
    client().InsertDeepLink("older", "reward", "1");
    // The three requests are the two checks and this claim. Waiting for it here makes sure it went
    // out under the first player's identity before that is changed.
    ASSERT_TRUE(backend.WaitForRequests(3, 5s));
    // The condition is never true, so this simply runs frames for 50 ms and lets the first claim's
    // answer be handled before the second claim starts.
    RunUntilReal([] { return false; }, 50ms);
    DeviceInfo::SetDeviceIDForTests("device-other");
    KPlayer::myFBUser.fbID = "999";
    client().InsertDeepLink("older", "reward", "1");
    // With a reach of 1 the first player's claim uses the link up, so the other player gets result
    // 3 in the popup flag.
    ASSERT_TRUE(RunUntilReal([] { return KDeepLinksController::LinkPartInfoPopupShow == 3; }));
}

// Over HTTP to the stand-in, which answers too late: the claim decides nothing.
TEST_F(DeepLinkEndpointsTest, ATimedOutClaimChangesNoFlag) {
    // The shortened limits have to run out well before the held answer is released, or the claim
    // would get its reply.
    ShortenTimeLimits();
    backend.SetHoldTime(5s);
    KPlayer::myFBUser.fbID = "321";
    KDeepLinksController::dataJSON = engine::Json{{"rewardtype", "gold"}, {"rewardamount", "50"}};
    backend.InjectFault("InsertDeepLink2", standin::Fault::Timeout);
    client().InsertDeepLink("link-1", "reward", "10");
    // Waits for the request to end before looking at the flags; checking earlier would pass merely
    // because nothing had happened yet. The frames after it give a wrong change time to show.
    ASSERT_TRUE(RunUntilReal([&] { return requestsEnded == 1; }));
    Settle();
    EXPECT_FALSE(KDeepLinksController::RewardPopupShow);
    EXPECT_EQ(KDeepLinksController::LinkPartInfoPopupShow, 0);
    EXPECT_TRUE(KDeepLinksController::dataJSON) << "kept for nothing was decided";
}

// Has a fixture of its own because it needs the recorded analytics calls, and so it reaches the
// service through its singleton.
class DeepLinkClaimAnalyticsTest : public testsupport::AnalyticsTest {};

TEST_F(DeepLinkClaimAnalyticsTest, AClaimIsReportedToTheHubAndThePipelineBeforeItIsSent) {
    testsupport::RecordingBackendTransport transport;
    transport.AnswerAtOnce(true, "down");
    KDBWebService::Instance()->InsertDeepLink("link-5", "reward", "3");
    // Read before any frame has run, so the hub's event must be made inside InsertDeepLink itself.
    // The pipeline's record is looked for only after some frames. The transport fails the claim,
    // which must not hold back either report.
    const auto claims = CallsOf("EvDeepLinkRewardClaimed");
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(std::get<std::string>(*claims[0].dictionary.Find("deeplinkID")), "link-5");
    Frames(3);
    const auto rewards = SentRecords("reward");
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].data["reward_type"], "");
    EXPECT_EQ(rewards[0].data["reason"], "DeepLinkReward");
    EXPECT_FALSE(rewards[0].data["group_id"].get<std::string>().empty());
}

}  // namespace
