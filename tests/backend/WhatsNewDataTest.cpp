// The player's what's-new record on the backend: kept by "SetWhatsNewData", handed back by
// "GetWhatsNewData", and what a broken or late answer leaves.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "backend/api/KDBWebService.h"
#include "foundation/DeviceInfo.h"
#include "shell/popups/WhatsNewController.h"
#include "support/BackendFixture.h"

using standin::Fault;

namespace {

class WhatsNewDataTest : public testsupport::BackendTest {
protected:
    WhatsNewDataTest() {
        DeviceInfo::SetDeviceIDForTests("device-A");
        WhatsNewController::ResetForTests();
    }
    ~WhatsNewDataTest() override { WhatsNewController::ResetForTests(); }

    // Asks and waits until the controller has heard, however it ended.
    void Ask() {
        // Emptied first, so that a value can only come from this call; a record left by an earlier
        // Ask would end the wait at once.
        WhatsNewController::whatsNewData.reset();
        client().GetWhatsNewData();
        ASSERT_TRUE(RunUntilReal([] { return WhatsNewController::whatsNewData.has_value(); }));
    }
};

TEST_F(WhatsNewDataTest, TheRecordSentComesBackOnTheNextStart) {
    Ask();
    EXPECT_TRUE(WhatsNewController::successfullGotData);
    ASSERT_TRUE(WhatsNewController::whatsNewData->collectedVersions.has_value());
    EXPECT_TRUE(WhatsNewController::whatsNewData->collectedVersions->empty()) << "a new player: an empty list";

    client().SetWhatsNewData(R"({"collectedVersions":[3051400,3060000]})");
    // Two requests: the one from Ask above and this save.
    ASSERT_TRUE(backend.WaitForRequests(2, std::chrono::seconds(5)));
    const auto body = backend.Requests().back().Json();
    EXPECT_EQ(body["deviceID"], "device-A");
    EXPECT_TRUE(body["fbid"].is_null()) << "no social id";
    // The condition is never true, so this simply keeps the game running for 50 ms, time for the
    // save's reply to be taken in before the next question.
    RunUntilReal([&] { return false; }, std::chrono::milliseconds(50));

    Ask();
    EXPECT_TRUE(WhatsNewController::successfullGotData);
    EXPECT_EQ(WhatsNewController::whatsNewData->collectedVersions, (std::vector<int32_t>{3051400, 3060000}));
}

TEST_F(WhatsNewDataTest, BrokenAnswersGiveAnEmptyRecordAndOnlyATransportFailureCountsAsNoAnswer) {
    // `answered` is the expected successfullGotData: a reply with unusable content still counts as
    // an answer, a failed request does not. The list ends up present and empty in all four cases.
    const struct {
        Fault fault;
        bool answered;
    } cases[] = {
        {Fault::Garbled, true},
        {Fault::EmptyBody, true},
        {Fault::NoRequestMember, true},
        {Fault::HttpError, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(standin::FaultName(c.fault));
        backend.InjectFault("GetWhatsNewData", c.fault);
        Ask();
        EXPECT_EQ(WhatsNewController::successfullGotData, c.answered);
        ASSERT_TRUE(WhatsNewController::whatsNewData->collectedVersions.has_value());
        EXPECT_TRUE(WhatsNewController::whatsNewData->collectedVersions->empty());
    }
}

TEST_F(WhatsNewDataTest, UntilALateAnswerArrivesNothingIsShownByItself) {
    // The reply is held for 300 ms and the first look is taken after about 100 ms, so the checks
    // there see the state before it arrives. The wait after them then lets the same call finish.
    backend.SetHoldTime(std::chrono::milliseconds(300));
    backend.InjectFault("GetWhatsNewData", Fault::Timeout);
    client().GetWhatsNewData();
    RunUntilReal([&] { return false; }, std::chrono::milliseconds(100));
    EXPECT_FALSE(WhatsNewController::successfullGotData);
    EXPECT_FALSE(WhatsNewController::Instance().ShouldAutoShowGiveRewardPopup());
    ASSERT_TRUE(RunUntilReal([] { return WhatsNewController::whatsNewData.has_value(); }));
    // Held back, but still an answer: lateness alone does not count as failure.
    EXPECT_TRUE(WhatsNewController::successfullGotData);
}

}  // namespace
