// The segmentation, survey, support-form and games-service calls: what each sends, how its bare
// reply reaches the caller, and what a bad reply gives.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Identity.h"
#include "analytics/KAnalyticsController.h"
#include "backend/api/KDBWebService.h"
#include "foundation/DeviceInfo.h"
#include "foundation/PlatformInfo.h"
#include "platform/GamesSignIn.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "support/BackendFixture.h"
#include "support/DebugSwitch.h"
#include "support/RecordingBackendTransport.h"
#include "support/ScopedPlatform.h"

using namespace std::chrono_literals;
using standin::Fault;
using Body = KDBWebService::Body;
using Status = SurveyManager::SurveyRemoteStatus;
using Platform = PlatformInfo::Platform;

namespace {

// The flag is set on the statement after the co_await, so it stays false until the inner routine
// has ended. done points at a local of the caller, which must therefore keep its stack frame until
// then; Run does so by waiting.
engine::Routine Finish(engine::Routine routine, bool* done) {
    co_await std::move(routine);
    *done = true;
}

// Lists the keys in the body's own iteration order and ignores the values. Comparing the result
// with a vector checks the order of the keys as well as their names.
std::vector<std::string> Keys(const Body& body) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : body.items()) keys.push_back(key);
    return keys;
}

// The tests work in two ways: with a RecordingBackendTransport they script the reply and read what
// was sent, and without one the calls go to the fixture's backend. The games sign-in is a fake in
// both.
class KDBWebServiceSegmentationTest : public testsupport::BackendTest {
protected:
    KDBWebServiceSegmentationTest() {
        DeviceInfo::SetDeviceIDForTests("device-A");
        auto signIn = std::make_unique<platform::FakeGamesSignIn>();
        // The raw pointer is taken before the move, because signIn is empty afterwards. The
        // installed service owns the object; the tests use this pointer just to change who is
        // signed in.
        games = signIn.get();
        platform::InstallGamesSignIn(std::move(signIn));
    }
    ~KDBWebServiceSegmentationTest() override {
        // The sign-in service and the editor flag are set through static calls and outlast one
        // test, so both are put back here, even when a test ended early on an ASSERT.
        platform::InstallGamesSignIn(nullptr);
        PlatformInfo::SetEditorForTests(false);
    }

    // Runs a routine of the client to its end.
    void Run(engine::Routine routine) {
        // done lives on this stack frame while the wrapped routine writes to it. The wait below is
        // what keeps the frame alive until the write has happened.
        bool done = false;
        client().StartCoroutine(Finish(std::move(routine), &done));
        // An ASSERT in a helper leaves the helper and not the test. The tests therefore also check
        // the value that their callback stored, which is still empty if the call did not end.
        ASSERT_TRUE(RunUntilReal([&] { return done; })) << "the call never ended";
    }
    // Starts every call once, each with a callback that counts.
    void CallAll(int& called) {
        // One generic lambda fits callbacks of any signature, whether they take a flag, a status,
        // a record or nothing. It holds the counter by reference, so the caller's int has to
        // outlive the requests.
        auto count = [&called](auto&&...) { ++called; };
        // The order of the calls from here on is the order in which the requests are recorded. The
        // tests address them by index, 0 for the motives up to 7 for AddGPGS, so a call moved here
        // has to move in their tables too.
        client().GetPlayerMotiveSegmentation(count, count);
        // The calls that return a routine have to be started by the client, while the motive,
        // support-form and games-service calls are plain calls that start their own request.
        client().StartCoroutine(client().IGetSegmentation("Pixel", 12, count));
        client().StartCoroutine(client().IUpdatePlayerSegmentationBehaviour(3, 4));
        client().StartCoroutine(client().IGetPlayerSegmentationBehaviour(count));
        client().StartCoroutine(client().GetPlayerSurveyRemoteStatus(count));
        client().StartCoroutine(client().SetPlayerSurveyRemoteStatus(Status::RewardCollected, count));
        client().SendFeedback(FeedbackDto{}, count);
        client().AddGPGS(count);
    }

    platform::FakeGamesSignIn* games = nullptr;
};

TEST_F(KDBWebServiceSegmentationTest, EveryCallSendsItsKeysInOrderWithItsTimeLimit) {
    // The platform matters for the last request: without Android the body of AddGPGS would hold
    // two keys and not three.
    testsupport::ScopedPlatform android(Platform::Android);
    testsupport::RecordingBackendTransport transport;
    // The first argument is the transport error flag and the second the reply text. The reply
    // "true" lets every call finish; what the calls make of it is not looked at here.
    transport.AnswerAtOnce(false, "true");
    KPlayer::myFBUser.fbID = "123";
    KAnalyticsController::SetAnalyticsUserId("ga-7");
    games->signedInUser = "gpgs-9";
    int called = 0;
    CallAll(called);
    Frames(3);
    // The rows stand in the order of CallAll. The spelling of the keys differs from endpoint to
    // endpoint, as in deviceId against deviceID and facebookId, fbid and fbId, so a row must not
    // be copied from its neighbour.
    const struct {
        const char* endpoint;
        std::vector<std::string> keys;
        float limit;
    } expected[] = {
        {"GetPlayerMotiveSegmentation", {"deviceId", "facebookId", "googleAnalyticsId"}, 60},
        {"GetUserSegmentation", {"deviceID", "fbid", "deviceModel", "levelPassed"}, 5},
        {"SetSegmentationBehvaiourData",
         {"deviceID", "fbid", "totalLifetimeSessions", "totalAdImpressions"},
         5},
        {"GetSegmentationBehaviourData", {"deviceID", "fbid"}, 5},
        {"GetPlayerSurveyRemoteStatus", {"fbid", "deviceID"}, 10},
        {"SetPlayerSurveyRemoteStatus", {"deviceID", "fbid", "status"}, 5},
        {"SubmitCustomerSupportForm", {"feedback"}, 5},
        {"AddGPGS", {"deviceId", "fbId", "gpgsId"}, 5},
    };
    // This has to be an ASSERT, because the loop indexes both lists with the same i and would read
    // past the end of a shorter request list.
    ASSERT_EQ(transport.requests.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const auto& request = transport.requests[i];
        SCOPED_TRACE(expected[i].endpoint);
        EXPECT_EQ(request.wwwMethod, expected[i].endpoint);
        EXPECT_EQ(Keys(request.dataToSend), expected[i].keys);
        EXPECT_EQ(request.limitTime, expected[i].limit);
    }
    // The lambda returns a copy of the body. Looking up a missing key with operator[] then adds a
    // null to that copy, which fails the comparison and leaves the recorded request as it was.
    const auto body = [&](size_t i) { return transport.requests[i].dataToSend; };
    // The motive call puts an "f" before the Facebook id, so "123" goes out as "f123", while
    // AddGPGS sends the same id without it.
    EXPECT_EQ(body(0)["facebookId"], "f123");
    EXPECT_EQ(body(0)["googleAnalyticsId"], "ga-7");
    EXPECT_EQ(body(1)["levelPassed"], 12);
    // The status travels as the number of the enumerator: RewardCollected, passed in by CallAll,
    // is 5.
    EXPECT_EQ(body(5)["status"], 5);
    EXPECT_TRUE(body(6)["feedback"].is_object()) << "the form is nested, not text";
    EXPECT_EQ(body(6)["feedback"]["SubjectID"], 0);
    EXPECT_EQ(body(7)["fbId"], "123");
    EXPECT_EQ(body(7)["gpgsId"], "gpgs-9");
}

TEST_F(KDBWebServiceSegmentationTest, ASignedOutPlayerIsNamedByEachCallAsItsBackendExpects) {
    testsupport::RecordingBackendTransport transport;
    transport.AnswerAtOnce(false, "true");
    // An id of "0" stands for a player without Facebook. The same state goes out in three forms:
    // null for the motives, the text "0" for the segmentation, and an empty text for the survey
    // status and AddGPGS.
    KPlayer::myFBUser.fbID = "0";
    int called = 0;
    CallAll(called);
    Frames(3);
    // The checks below use indexes up to 7, so the count has to be settled first.
    ASSERT_EQ(transport.requests.size(), 8u);
    EXPECT_TRUE(transport.requests[0].dataToSend["facebookId"].is_null());
    EXPECT_EQ(transport.requests[1].dataToSend["fbid"], "0") << "the raw id";
    EXPECT_EQ(transport.requests[4].dataToSend["fbid"], "") << "the checked id";
    EXPECT_EQ(transport.requests[7].dataToSend["fbId"], "");
}

TEST_F(KDBWebServiceSegmentationTest, TheGamesServiceIdGoesOnlyFromASignedInAndroidPlayer) {
    // A row's key count is 3 when gpgsId is in the body beside deviceId and fbId, and 2 without
    // it. The iOS row has a user signed in on purpose, which shows that the platform alone is
    // enough to leave the id out.
    const struct {
        const char* name;
        Platform platform;
        std::optional<std::string> user;
        size_t keys;
    } cases[] = {
        {"android, signed in", Platform::Android, "gpgs-9", 3},
        {"android, nobody signed in", Platform::Android, std::nullopt, 2},
        {"ios", Platform::IOS, "gpgs-9", 2},
    };
    testsupport::RecordingBackendTransport transport;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The scope is one pass of the loop, so the platform of one row is undone before the next
        // row sets its own.
        testsupport::ScopedPlatform platform(c.platform);
        games->signedInUser = c.user;
        // Emptying the list makes requests[0] the request of this row, and the count of one below
        // shows that AddGPGS sent a single request.
        transport.requests.clear();
        // A null callback is allowed here: the request still goes out and nobody is told of its
        // end.
        client().AddGPGS(nullptr);
        Frames(2);
        ASSERT_EQ(transport.requests.size(), 1u);
        EXPECT_EQ(transport.requests[0].dataToSend.size(), c.keys);
        // The identity block of the other calls follows the same rule.
        EXPECT_EQ(KDBWebService::GetMultiKeySetupForSyncingInDynamoDbFormat(false).size(), c.keys);
    }
}

TEST_F(KDBWebServiceSegmentationTest,
       TheGamesServiceRegistrationFinishesFirstAndIsMarkedOnlyWhenItWentThrough) {
    testsupport::RecordingBackendTransport transport;
    // The failing pass has to come first. A successful one leaves the mark set, and the next
    // callback would then read true where false is expected.
    for (const bool fails : {true, false}) {
        SCOPED_TRACE(fails);
        transport.AnswerAtOnce(fails, fails ? "" : "true");
        // The optional tells two cases apart: no value means that the callback did not run, and
        // false means that it ran while the mark was still unset.
        std::optional<bool> markedWhenFinished;
        client().AddGPGS([&] { markedWhenFinished = KPlayerPrefs::GPGSGet(); });
        Frames(2);
        EXPECT_EQ(markedWhenFinished, std::optional<bool>(false)) << "onFinished runs before the mark";
        // After the frames the mark follows the outcome: still unset after the failed pass, set
        // after the good one.
        EXPECT_EQ(KPlayerPrefs::GPGSGet(), !fails);
    }
}

TEST_F(KDBWebServiceSegmentationTest, TheSurveyStatusIsTheNumberClampedAndFailedOtherwise) {
    // The warnings that the last four rows expect are written only in debug mode.
    testsupport::DebugSwitch debug(true);
    testsupport::RecordingBackendTransport transport;
    // The number may be bare, quoted or padded with spaces: "4" in quotes is read as 4. Readable
    // numbers are clamped, so 9 becomes the highest status, 5, and -3 becomes Failed. The number
    // 99999999999 does not fit a 32-bit int and counts as unreadable, so it gives Failed with a
    // warning and not the highest status.
    const struct {
        const char* reply;
        bool wwwError;
        Status status;
        const char* logged;
    } cases[] = {
        {"\"4\"", false, Status::RewardReadyToCollect, nullptr},
        {"9", false, Status::RewardCollected, nullptr},
        {"-3", false, Status::Failed, nullptr},
        {" 2 ", false, Status::NotDone, nullptr},
        {"done", false, Status::Failed, "Failed to deserilize data survey status"},
        {"", false, Status::Failed, "Failed to deserilize data survey status"},
        {"99999999999", false, Status::Failed, "Failed to deserilize data survey status"},
        {"gateway", true, Status::Failed, "www get survey error data: gateway"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        // The log is emptied for each reply, so the count of one below cannot include a warning
        // from an earlier row.
        log.Clear();
        transport.AnswerAtOnce(c.wwwError, c.reply);
        std::optional<Status> got;
        Run(client().GetPlayerSurveyRemoteStatus([&](Status s) { got = s; }));
        EXPECT_EQ(got, std::optional<Status>(c.status));
        // Rows without an expected text leave the log unchecked; for them just the status counts.
        if (c.logged) {
            EXPECT_EQ(log.CountContaining(c.logged, engine::LogLevel::Warning), 1);
        }
    }
}

TEST_F(KDBWebServiceSegmentationTest, TheBehaviourCountersReadWhatIsThereAndNothingFromNothing) {
    testsupport::RecordingBackendTransport transport;
    // One counter is enough for a record and the absent one reads as 0, so sessions 7 alone gives
    // {7, 0}. The second row is a JSON text with an object inside and numbers written as text, and
    // still gives {11, 3}. A reply with neither counter, a word or a fraction such as 1.5 gives no
    // record at all.
    const struct {
        const char* reply;
        std::optional<std::pair<int, int>> record;  // sessions, ad impressions
    } cases[] = {
        {R"({"totalLifetimeSessions": 7})", std::pair{7, 0}},
        {R"("{\"totalAdImpressions\":\"3\",\"totalLifetimeSessions\":\"11\"}")", std::pair{11, 3}},
        {R"({})", std::nullopt},
        {R"(null)", std::nullopt},
        {R"({"totalAdImpressions": "many"})", std::nullopt},
        {R"({"totalLifetimeSessions": 1.5})", std::nullopt},
        {R"([1])", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        transport.AnswerAtOnce(false, c.reply);
        std::optional<std::pair<int, int>> got;
        // For an unreadable reply the callback is not called and got stays empty. Run still
        // returns, since it waits for the end of the routine and not for the callback.
        Run(client().IGetPlayerSegmentationBehaviour([&](const SegmentationBehaviourData& d) {
            got = std::pair{d.LifetimeSessions, d.LifetimeAdImpressions};
        }));
        EXPECT_EQ(got, c.record);
    }
}

TEST_F(KDBWebServiceSegmentationTest, TheSupportFormIsSentOnlyOutsideTheEditorAndAnswersTheBackendsWord) {
    testsupport::RecordingBackendTransport transport;
    // The answer is true just for the word true, quoted or not and in any case. The number 1 does
    // not count, and in the last row the transport error outweighs a body that says true.
    const struct {
        const char* reply;
        bool wwwError;
        bool sent;
    } cases[] = {
        {"true", false, true}, {"\"TRUE\"", false, true}, {"false", false, false},
        {"1", false, false},   {"", false, false},        {"true", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        transport.AnswerAtOnce(c.wwwError, c.reply);
        std::optional<bool> got;
        client().SendFeedback(FeedbackDto{}, [&](bool ok) { got = ok; });
        Frames(2);
        EXPECT_EQ(got, std::optional<bool>(c.sent));
    }
    // The list still holds the six requests of the loop. It is emptied so that the final check
    // speaks for the editor call alone.
    transport.requests.clear();
    // The transport now answers with an error, so the true expected below cannot have come from a
    // reply.
    transport.AnswerAtOnce(true, "");
    PlatformInfo::SetEditorForTests(true);
    std::optional<bool> got;
    // No frame runs between this call and the check, so the callback has to be called before
    // SendFeedback returns.
    client().SendFeedback(FeedbackDto{}, [&](bool ok) { got = ok; });
    EXPECT_EQ(got, std::optional<bool>(true)) << "at once";
    EXPECT_TRUE(transport.requests.empty());
}

// Against the stand-in: what one call stores, the next reads back.
TEST_F(KDBWebServiceSegmentationTest, TheBackendKeepsCountersSurveyStatusAndTheGamesServiceId) {
    // These counters serve twice: they are read back next, and the 14 sessions are what later
    // earns the "achiever" motive. Keep this step ahead of the motive call.
    Run(client().IUpdatePlayerSegmentationBehaviour(14, 2));
    std::optional<SegmentationBehaviourData> behaviour;
    Run(client().IGetPlayerSegmentationBehaviour([&](const auto& d) { behaviour = d; }));
    ASSERT_TRUE(behaviour);
    EXPECT_EQ(behaviour->LifetimeSessions, 14);
    EXPECT_EQ(behaviour->LifetimeAdImpressions, 2);

    std::optional<Status> status;
    Run(client().GetPlayerSurveyRemoteStatus([&](Status s) { status = s; }));
    // A player for whom no status was stored reads as NotDone. This has to be asked before the
    // first status is set.
    EXPECT_EQ(status, std::optional<Status>(Status::NotDone));
    bool stored = false;
    Run(client().SetPlayerSurveyRemoteStatus(Status::RewardReadyToCollect, [&] { stored = true; }));
    EXPECT_TRUE(stored);
    // status still holds NotDone from the first read, so finding the stored value below proves
    // that this second read delivered it.
    Run(client().GetPlayerSurveyRemoteStatus([&](Status s) { status = s; }));
    EXPECT_EQ(status, std::optional<Status>(Status::RewardReadyToCollect));

    std::optional<SegmentationData> segmentation;
    bool answered = false;
    // The assignment binds tighter than the comma, so both parts run. The flag is separate because
    // the callback can also come with an empty record, as it does after a failed request.
    Run(client().IGetSegmentation("Pixel", 60, [&](const auto& d) { segmentation = d, answered = true; }));
    ASSERT_TRUE(answered && segmentation);
    EXPECT_EQ(segmentation->StartingSegment, 2);
    EXPECT_EQ(segmentation->PacksMap.at("mega"), true);
    EXPECT_EQ(segmentation->AdPlacementsMap.at("rewind")["noPerDay"], 5);

    std::map<std::string, bool> motives;
    client().GetPlayerMotiveSegmentation([&](const auto& m) { motives = m; }, nullptr);
    // The map stays empty until the success callback fills it, so a first entry marks the end of
    // the call. There is no error callback, and a failure would show up as this wait running out.
    ASSERT_TRUE(RunUntilReal([&] { return !motives.empty(); }));
    EXPECT_TRUE(motives.at("achiever")) << "14 sessions on the backend";

    FeedbackDto form;
    form.Description = "the marbles stop";
    form.Email = "me@example.com";
    form.Tags = {"bug"};
    std::optional<bool> good, noAddress;
    client().SendFeedback(form, [&](bool ok) { good = ok; });
    form.Email = "no address";
    client().SendFeedback(form, [&](bool ok) { noAddress = ok; });
    // The two forms are in flight together and may be answered in either order, so the wait ends
    // when both optionals hold a value, whatever that value is.
    ASSERT_TRUE(RunUntilReal([&] { return good && noAddress; }));
    EXPECT_TRUE(*good);
    EXPECT_FALSE(*noAddress);

    // Android is set just for this last step, because the games-service id leaves the device on no
    // other platform in these tests.
    testsupport::ScopedPlatform android(Platform::Android);
    games->signedInUser = "gpgs-9";
    bool finished = false;
    client().AddGPGS([&] { finished = true; });
    // Both conditions are needed: the callback runs before the mark is set, so waiting for
    // finished alone could look at the preference too early.
    ASSERT_TRUE(RunUntilReal([&] { return finished && KPlayerPrefs::GPGSGet(); }));
    standin::Identity device;
    device.deviceId = "device-A";
    // The record is found by the device id alone. The calls above already spoke for device-A, so
    // the player exists by now.
    const std::optional<int64_t> player = backend.players().Find(device);
    ASSERT_TRUE(player);
    EXPECT_EQ(backend.players().Get(*player, "GPGS"), std::optional<std::string>("gpgs-9"));
}

// Every call once per kind of bad answer: its failure value, a warning each, and nothing sent
// again.
TEST_F(KDBWebServiceSegmentationTest, BadAnswersGiveEachCallItsFailureValue) {
    testsupport::DebugSwitch debug(true);
    // Each row expects eight warnings, one from each of the eight calls below. A call added to the
    // test changes this number and the request count at the end.
    const struct {
        const char* name;
        Fault fault;
        int warnings;
    } cases[] = {
        {"garbled", Fault::Garbled, 8},
        {"server error", Fault::HttpError, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backend.ClearFaults();
        backend.ClearRequests();
        backend.InjectFault("*", c.fault, -1);
        log.Clear();
        std::optional<std::string> motiveError;
        bool motives = false;
        // The outer optional says whether the callback ran, the inner one whether it brought data.
        // The expected result is an outer value with an empty one inside.
        std::optional<std::optional<SegmentationData>> segmentation;
        bool behaviour = false, statusSet = false, finished = false;
        std::optional<Status> status;
        std::optional<bool> sent;
        client().GetPlayerMotiveSegmentation([&](const auto&) { motives = true; },
                                             [&](const std::string& why) { motiveError = why; });
        client().StartCoroutine(
            client().IGetSegmentation("Pixel", 1, [&](const auto& d) { segmentation = d; }));
        client().StartCoroutine(client().IUpdatePlayerSegmentationBehaviour(1, 1));
        client().StartCoroutine(
            client().IGetPlayerSegmentationBehaviour([&](const auto&) { behaviour = true; }));
        client().StartCoroutine(client().GetPlayerSurveyRemoteStatus([&](Status s) { status = s; }));
        client().StartCoroutine(
            client().SetPlayerSurveyRemoteStatus(Status::Done, [&] { statusSet = true; }));
        client().SendFeedback(FeedbackDto{}, [&](bool ok) { sent = ok; });
        client().AddGPGS([&] { finished = true; });
        const auto warnings = [&] { return log.CountContaining("", engine::LogLevel::Warning); };
        // The wait counts warnings and not callbacks, because several of the callbacks must not
        // run at all after a bad answer.
        ASSERT_TRUE(RunUntilReal([&] { return warnings() >= c.warnings; }));
        // A few more frames give a surplus warning or a repeated request the chance to appear
        // before the exact counts are taken.
        Frames(3);
        EXPECT_FALSE(motives);
        ASSERT_TRUE(motiveError);
        // rfind with position 0 can match just at the start of the text, so this is a test for the
        // prefix. What follows the prefix is left open.
        EXPECT_EQ(motiveError->rfind("Get player motive segmentation error: ", 0), 0u);
        ASSERT_TRUE(segmentation) << "the segmentation call answers";
        EXPECT_FALSE(*segmentation) << "with nothing";
        EXPECT_FALSE(behaviour);
        EXPECT_EQ(status, std::optional<Status>(Status::Failed));
        EXPECT_FALSE(statusSet);
        EXPECT_EQ(sent, std::optional<bool>(false));
        // The callback of AddGPGS reports the end of the call and not its success, so it runs here
        // too, while the mark on the next line stays unset.
        EXPECT_TRUE(finished);
        EXPECT_FALSE(KPlayerPrefs::GPGSGet());
        EXPECT_EQ(warnings(), c.warnings) << "one line per call";
        EXPECT_EQ(log.CountContaining("callback failed"), 0) << "nothing thrown";
        EXPECT_EQ(backend.RequestCount(), 8u) << "nothing is sent again";
    }
    backend.ClearFaults();
}

}  // namespace
