// The web build's key-value store, uploaded through the backend client to the stand-in.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "backend/api/KDBWebService.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "player/KSaveLoad.h"
#include "support/BackendFixture.h"

using standin::Fault;
using standin::Identity;

namespace {

class WebSaveOverHttpTest : public testsupport::BackendTest {
protected:
    WebSaveOverHttpTest() {
        KPlayerPrefs::SetUsePrefsOnWebForTests(true);
        KPlayer::SetPlayerFBID("42");
        KSaveLoad::Instance()->playerDataFBSave = "null";  // the saved web data has arrived
    }
    ~WebSaveOverHttpTest() override { KPlayerPrefs::SetUsePrefsOnWebForTests(std::nullopt); }

    bool SavesDone(size_t requests) {
        return RunUntilReal(
            [&] { return backend.RequestCount() >= requests && !client().webDataSaveInProgress; });
    }
    // Gives JSON null when the player is unknown or has no save; malformed text gives a discarded
    // value instead of an exception.
    nlohmann::json Stored() {
        auto player = backend.players().Find(Identity{"", "42", ""});
        if (!player) return nullptr;
        return nlohmann::json::parse(backend.players().Get(*player, "WebSave").value_or("null"), nullptr,
                                     false);
    }
};

TEST_F(WebSaveOverHttpTest, AWriteReachesTheBackendUnderThePlayersSocialId) {
    KPlayerPrefs::SetInt("lives", 3);
    ASSERT_TRUE(SavesDone(1));
    EXPECT_EQ(Stored(), nlohmann::json({{"lives", 3}}));
    EXPECT_EQ(backend.Requests()[0].endpoint, "SaveWebData");
}

TEST_F(WebSaveOverHttpTest, QueuedTextsGoOutOneAfterAnotherInCallOrder) {
    backend.InjectFault("SaveWebData", Fault::HttpError);  // a failure does not stop the queue
    for (const char* text : {"one", "two", "three"}) client().SaveWebData(text);
    // The first text is already on its way, so of the three only "two" and "three" wait.
    EXPECT_EQ(client().webDataToSaveQueue.size(), 2u);
    ASSERT_TRUE(SavesDone(3));
    auto seen = backend.Requests();
    ASSERT_EQ(seen.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(seen[i].Json()["dataToSave"], (std::array<const char*, 3>{"one", "two", "three"}[i]));
    auto player = backend.players().Find(Identity{"", "42", ""});
    ASSERT_TRUE(player);
    // Each save replaces the one before, so the last text sent is the one kept.
    EXPECT_EQ(backend.players().Get(*player, "WebSave"), "three");
}

TEST_F(WebSaveOverHttpTest, AFailedUploadKeepsTheLocalValuesAndIsNotSentAgain) {
    int32_t gold = 0;
    for (Fault fault : {Fault::Garbled, Fault::NoRequestMember, Fault::HttpError}) {
        SCOPED_TRACE(standin::FaultName(fault));
        // Starts the count again, so that SavesDone(1) waits for this round's upload and not an
        // earlier one.
        backend.ClearRequests();
        backend.InjectFault("SaveWebData", fault);
        // A new value each round (1, 2, 3), so a value left from the round before cannot satisfy
        // the check below.
        KPlayerPrefs::SetInt("gold", ++gold);
        ASSERT_TRUE(SavesDone(1));
        Frames(120);  // past the upload's cool-down: nothing is retried
        EXPECT_EQ(backend.RequestCount(), 1u);
        EXPECT_EQ(KPlayerPrefs::GetInt("gold"), gold);
        EXPECT_TRUE(client().webDataToSaveQueue.empty());
    }
}

}  // namespace
