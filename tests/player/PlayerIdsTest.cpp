#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "backend/api/KDBWebService.h"
#include "foundation/DeviceInfo.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "player/UserOriginalId.h"
#include "player/UserUniqueId.h"
#include "support/BackendFixture.h"
#include "support/DebugSwitch.h"
#include "support/PlayerPrefsFixture.h"
#include "support/RecordingBackendTransport.h"

namespace {

// The keys travel as a list of Key and Value pairs, not as an object, hence the search. The first
// match wins, and a missing key gives an empty string, which fails the comparison with a real id
// instead of throwing.
std::string KeyValue(const engine::Json& allKeys, const std::string& key) {
    for (const auto& pair : allKeys)
        if (pair["Key"] == key) return pair["Value"].get<std::string>();
    return "";
}

class PlayerIdsTest : public testsupport::PlayerPrefsTest {
protected:
    PlayerIdsTest() { DeviceInfo::SetDeviceIDForTests("device-now"); }
    ~PlayerIdsTest() override { DeviceInfo::SetDeviceIDForTests(std::nullopt); }

    std::vector<UniqueIdResponse> responses;
    // The callback captures the fixture, so it must not be called after the test has ended.
    UserUniqueId::Callback Keep() {
        return [this](const UniqueIdResponse& r) { responses.push_back(r); };
    }

    testsupport::RecordingBackendTransport transport;
    testsupport::DebugSwitch debug{true};
};

TEST_F(PlayerIdsTest, AStoredIdIsHandedBackAtOnceWithoutARequest) {
    KPlayerPrefs::SetString(KPlayerPrefs::PLAYER_UID, "uid-1", true);
    UserUniqueId::Fetch(Keep());
    ASSERT_EQ(responses.size(), 1u) << "called back before Fetch returned";
    EXPECT_TRUE(responses[0].IsSuccess());
    EXPECT_EQ(responses[0].uniqueId(), "uid-1");
    EXPECT_TRUE(transport.requests.empty());
    UserUniqueId::Fetch(nullptr);  // no callback, no request either
    EXPECT_TRUE(transport.requests.empty());
}

TEST_F(PlayerIdsTest, AFailedFetchStoresNothingAndTheNextOneAsksAgain) {
    // The first argument marks a transport error. The reply text is then not taken as an id.
    transport.AnswerAtOnce(true, "unreachable");
    UserUniqueId::Fetch(Keep());
    Frames(3);
    ASSERT_EQ(responses.size(), 1u);
    EXPECT_EQ(responses[0].status(), UniqueIdStatus::Failure);
    EXPECT_EQ(responses[0].uniqueId(), "");
    // Value gives just what is stored, so it is empty here, while Get falls back to the device id.
    EXPECT_EQ(UserUniqueId::Value(), "");
    EXPECT_EQ(UserUniqueId::Get(), "device-now") << "never empty: the device id stands in";

    transport.AnswerAtOnce(false, "\"uid-2\"");
    UserUniqueId::Fetch(Keep());
    Frames(3);
    // The count includes the failed attempt, so two requests mean that the failure was not kept as
    // an answer.
    ASSERT_EQ(transport.requests.size(), 2u);
    EXPECT_EQ(UserUniqueId::Get(), "uid-2");
}

TEST_F(PlayerIdsTest, TheCurrentIdAsksWithTheCurrentDeviceAndTheOriginalWithTheFirst) {
    // Differs from the fixture's current device id, so the two requests can be told apart.
    KPlayerPrefs::SetFirstDeviceId("device-first");
    transport.AnswerAtOnce(false, "\"x\"");
    // A null callback does not stop the request when no id is stored. The order of these two calls
    // fixes which request is at index 0 and which at index 1.
    UserUniqueId::Fetch(nullptr);
    UserOriginalId::Fetch(nullptr);
    Frames(3);
    ASSERT_EQ(transport.requests.size(), 2u);
    EXPECT_EQ(transport.requests[0].wwwMethod, "GetUserGuidMultiKey");
    EXPECT_EQ(KeyValue(transport.requests[0].dataToSend["allKeys"], "deviceId"), "device-now");
    EXPECT_EQ(KeyValue(transport.requests[1].dataToSend["allKeys"], "deviceId"), "device-first");
}

TEST_F(PlayerIdsTest, TheOriginalIdIsKeptPerPlayerTheUniqueIdForTheDevice) {
    // Both ids get the same text, so the difference seen after switching players comes only from
    // where each one is kept.
    transport.AnswerAtOnce(false, "\"first-player\"");
    KPlayer::SetPlayerFBID("111");
    UserOriginalId::Fetch(nullptr);
    UserUniqueId::Fetch(nullptr);
    Frames(3);
    KPlayer::SetPlayerFBID("222");
    // Unlike the unique id, the original id has no device id to fall back on and is empty for a
    // player who has none stored.
    EXPECT_EQ(UserOriginalId::Get(), "");
    EXPECT_EQ(UserUniqueId::Get(), "first-player");
    KPlayer::SetPlayerFBID("111");
    EXPECT_EQ(UserOriginalId::Get(), "first-player");
}

TEST_F(PlayerIdsTest, FetchAsyncEndsWithTheResponse) {
    // Holds the reply back, so that the frames below pass with the request still open and the task
    // must remain unfinished.
    transport.Hold();
    auto task = UserOriginalId::FetchAsync();
    Frames(3);
    EXPECT_FALSE(task.IsDone());
    transport.CompleteOldest(false, "\"orig\"");
    ASSERT_TRUE(RunUntil([&] { return task.IsDone(); }, 100, 0.05));
    EXPECT_EQ(task.Result().uniqueId(), "orig");

    // Already stored: the task ends at once.
    auto again = UserOriginalId::FetchAsync();
    EXPECT_TRUE(again.IsDone());
    EXPECT_EQ(again.Result().uniqueId(), "orig");
}

// The bare replies of the unique-id and deletion endpoints.
TEST_F(PlayerIdsTest, UniqueIdRepliesAreReadAsBareValues) {
    struct Case {
        std::string reply;
        bool success;
        std::string id;
    };
    // A number is accepted and turned into text, so 42 becomes the id "42". An empty reply, a
    // null, broken JSON and an empty quoted string all count as failures with an empty id.
    const std::vector<Case> cases = {
        {"\"abc\"", true, "abc"}, {"42", true, "42"},   {"", false, ""},
        {"null", false, ""},      {"{oops", false, ""}, {"\"\"", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        transport.AnswerAtOnce(false, c.reply);
        // Empty until the callback runs, which tells a missing call apart from a failed response.
        std::optional<UniqueIdResponse> got;
        auto keep = [&got](const UniqueIdResponse& r) { got = r; };
        // Goes to the service directly. Through UserUniqueId::Fetch, the "abc" of the first case
        // would be stored and would answer the later cases without a request.
        KDBWebService::Instance()->StartCoroutine(KDBWebService::Instance()->FetchUserUniqueIdCurrent(keep));
        Frames(3);
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->IsSuccess(), c.success);
        EXPECT_EQ(got->uniqueId(), c.id);
    }
}

TEST_F(PlayerIdsTest, DeletionAnswersAreBooleansOrFalse) {
    struct Case {
        bool wwwError;
        std::string reply;
        bool deleted;
    };
    // The word true counts as a quoted string and in capitals too, but "yes" does not. In the last
    // case the reply says true and the transport error still makes the answer false.
    const std::vector<Case> cases = {{false, "true", true},   {false, "\"TRUE\"", true},
                                     {false, "false", false}, {false, "\"yes\"", false},
                                     {false, "", false},      {true, "true", false}};
    KPlayer::SetPlayerFBID("555");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        transport.AnswerAtOnce(c.wwwError, c.reply);
        std::optional<bool> got;
        auto keep = [&got](bool deleted) { got = deleted; };
        KDBWebService::Instance()->StartCoroutine(KDBWebService::Instance()->DeleteData(keep));
        Frames(3);
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(*got, c.deleted);
    }
    EXPECT_EQ(transport.requests.back().wwwMethod, "DeleteAllUserData");
    // Compares the whole text, so the order of the two members and the absence of further ones are
    // checked as well.
    EXPECT_EQ(transport.requests.back().dataToSend.dump(), R"({"fbid":"555","deviceid":"device-now"})");
}

TEST_F(PlayerIdsTest, TheVersionGatePassesOnlyOnStatusZero) {
    struct Case {
        std::string reply;
        bool passes;
    };
    // Each readable reply is a JSON string that itself contains JSON, so it is parsed twice. The
    // status may be the number 0 or the text "0", and a missing status is not taken as 0.
    const std::vector<Case> cases = {{R"("{\"Request\":true,\"status\":0}")", true},
                                     {R"("{\"Request\":true,\"status\":\"0\"}")", true},
                                     {R"("{\"Request\":true,\"status\":1}")", false},
                                     {R"("{\"Request\":true}")", false},
                                     {"garbled", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        transport.AnswerAtOnce(false, c.reply);
        // The callback runs only when the gate passes and there is none for a refusal, so the flag
        // starts at false for each case.
        bool passed = false;
        KDBWebService::Instance()->CheckLogAppVersion([&passed] { passed = true; });
        Frames(3);
        EXPECT_EQ(passed, c.passes);
    }
    EXPECT_EQ(transport.requests.back().wwwMethod, "CheckLogAppVersion");
    EXPECT_TRUE(transport.requests.back().dataToSend.contains("appVersion"));
}

// Against the stand-in over HTTP: the id is made once per player and kept.
class PlayerIdsBackendTest : public testsupport::BackendTest {};

TEST_F(PlayerIdsBackendTest, TheBackendGivesOneIdPerPlayer) {
    DeviceInfo::SetDeviceIDForTests("standin-device");
    std::vector<UniqueIdResponse> got;
    auto keep = [&got](const UniqueIdResponse& r) { got.push_back(r); };
    UserUniqueId::Fetch(keep);
    ASSERT_TRUE(RunUntilReal([&] { return got.size() == 1; }));
    ASSERT_TRUE(got[0].IsSuccess());
    const std::string id = got[0].uniqueId();
    // A GUID in text form has 32 hex digits and 4 hyphens, 36 characters in all.
    EXPECT_EQ(id.size(), 36u);
    EXPECT_EQ(UserUniqueId::Get(), id);

    // Emptying the stored id forces a second request. Otherwise Fetch would answer from the
    // preferences and show nothing about the backend.
    KPlayerPrefs::SetString(KPlayerPrefs::PLAYER_UID, "", true);
    UserUniqueId::Fetch(keep);
    ASSERT_TRUE(RunUntilReal([&] { return got.size() == 2; }));
    EXPECT_EQ(got[1].uniqueId(), id) << "the same player gets the same id again";
}

}  // namespace
