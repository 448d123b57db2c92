// Live ops' player data saved to the backend stand-in: saves of one live op never overtake each
// other on the way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/api/KDBWebService.h"
#include "support/BackendFixture.h"

namespace {

// Looks at a save from both ends: Stored reads the record that ended up in the store, SavesSent
// reads the requests that arrived. A save that was dropped on the way shows up in neither, which
// is how the tests tell a replaced save from a delivered one.
class LiveOpsPlayerDataSaveTest : public testsupport::BackendTest {
protected:
    // Finds the player by the same allKeys identity the client puts in its requests. It gives
    // nullopt while no such player exists, so it can be polled before the first save has arrived.
    std::optional<std::string> Stored(const std::string& eventKey) {
        auto player = backend.players().Find(standin::Identity::FromBody(
            {{"allKeys", KDBWebService::GetMultiKeySetupForSyncingInDynamoDbFormat(false)}}));
        if (!player) return std::nullopt;
        return backend.players().Get(*player, "EventsPlayerData/" + eventKey);
    }
    // The endpoint is checked before the body is parsed, so requests of other kinds need not hold
    // JSON or an eventKey. The texts keep the order of the request log.
    std::vector<std::string> SavesSent(const std::string& eventKey) {
        std::vector<std::string> sent;
        for (const auto& request : backend.Requests()) {
            if (request.endpoint != "SaveEventsPlayerDataMultiKey") continue;
            auto body = nlohmann::json::parse(request.body);
            if (body["eventKey"] == eventKey) sent.push_back(body["playerData"].get<std::string>());
        }
        return sent;
    }
};

// Save 1 goes out at once, 2 waits behind it, and 3 takes the place of 2, so the requests for
// Alchemist carry 1 and then 3.
TEST_F(LiveOpsPlayerDataSaveTest, OneSaveOfALiveOpIsUnderWayAtATimeAndOnlyTheNewestWaitingOneFollows) {
    client().SaveLiveOpsPlayerData("Alchemist", R"({"n":1})");
    client().SaveLiveOpsPlayerData("Alchemist", R"({"n":2})");
    client().SaveLiveOpsPlayerData("Alchemist", R"({"n":3})");
    client().SaveLiveOpsPlayerData("Other", R"({"n":9})");  // another live op does not wait
    ASSERT_TRUE(RunUntilReal([&] { return Stored("Alchemist") == R"({"n":3})" && Stored("Other"); }));
    EXPECT_EQ(SavesSent("Alchemist"), (std::vector<std::string>{R"({"n":1})", R"({"n":3})"}));
    EXPECT_EQ(SavesSent("Other"), std::vector<std::string>{R"({"n":9})"});

    // Once the first round is done, the next save goes out at once again.
    client().SaveLiveOpsPlayerData("Alchemist", R"({"n":4})");
    ASSERT_TRUE(RunUntilReal([&] { return Stored("Alchemist") == R"({"n":4})"; }));
}

TEST_F(LiveOpsPlayerDataSaveTest, AFailedSaveDoesNotHoldBackTheNextOne) {
    // The fault meets the save of 1, and 2 must still be stored. The failed request counts as sent
    // too, hence two in the log.
    backend.InjectFault("SaveEventsPlayerDataMultiKey", standin::Fault::HttpError, 1);
    client().SaveLiveOpsPlayerData("Alchemist", R"({"n":1})");
    client().SaveLiveOpsPlayerData("Alchemist", R"({"n":2})");
    ASSERT_TRUE(RunUntilReal([&] { return Stored("Alchemist") == R"({"n":2})"; }));
    EXPECT_EQ(SavesSent("Alchemist").size(), 2u);
}

}  // namespace
