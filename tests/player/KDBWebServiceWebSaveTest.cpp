/*
 * Checks how web data is saved and how the service judges a backend reply. Saves form a queue with
 * one request in flight: the next text leaves only after the answer to the previous one, whether
 * that was a success, a refusal or an error. One test holds the answers back in a recording
 * transport and releases them one by one, another goes over real HTTP to a port where nothing
 * listens. The last feeds reply texts straight to the success check, with no request at all.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "backend/api/KDBWebService.h"
#include "player/KPlayer.h"
#include "support/DebugSwitch.h"
#include "support/EngineFixture.h"
#include "support/LoopbackServer.h"
#include "support/RecordingBackendTransport.h"

namespace {

class KDBWebServiceWebSaveTest : public testsupport::EngineTest {
protected:
    // The queue test sets the player's id in static state, which would otherwise stay for the
    // tests after it.
    ~KDBWebServiceWebSaveTest() override { KPlayer::ResetForTests(); }
    testsupport::RecordingBackendTransport transport;
    testsupport::DebugSwitch debug{true};
};

TEST_F(KDBWebServiceWebSaveTest, TextsGoOutOneAtATimeInCallOrder) {
    // From here requests are recorded but stay open until CompleteOldest, which makes the state
    // between two saves visible.
    transport.Hold();
    KPlayer::SetPlayerFBID("321");
    KDBWebService* service = KDBWebService::Instance();
    service->SaveWebData("one");
    service->SaveWebData("two");
    service->SaveWebData("three");
    ASSERT_EQ(transport.requests.size(), 1u) << "one save in flight";
    const auto& first = transport.requests[0];
    EXPECT_EQ(first.wwwMethod, "SaveWebData");
    EXPECT_EQ(first.requestType, KDBWebService::HttpRequestType::POST);
    EXPECT_EQ(first.limitTime, 5.0f);
    EXPECT_EQ(first.dataToSend.dump(), R"({"fbid":"321","dataToSave":"one"})");

    EXPECT_TRUE(transport.CompleteOldest(true, "boom"));  // a failure does not stop the queue
    // The service picks up the answer and sends the next text while frames run, so the second
    // request is not looked for before.
    Frames(2);
    ASSERT_EQ(transport.requests.size(), 2u);
    EXPECT_EQ(transport.requests[1].dataToSend["dataToSave"], "two");
    EXPECT_EQ(log.CountContaining("www KSSaveUserData error. error data: boom"), 1);

    // A refusal by the backend is another kind of failure than the transport error above, and it
    // too must let the next text go.
    transport.CompleteOldest(false, R"({"Request":false})");
    Frames(2);
    ASSERT_EQ(transport.requests.size(), 3u);
    EXPECT_EQ(transport.requests[2].dataToSend["dataToSave"], "three");
    transport.CompleteOldest(false, R"({"Request":true})");
    Frames(2);
    // Both halves of the idle state matter: a flag left set would keep the next text waiting in
    // the queue for an answer that is not coming.
    EXPECT_FALSE(service->webDataSaveInProgress);
    EXPECT_TRUE(service->webDataToSaveQueue.empty());

    service->SaveWebData("four");
    EXPECT_EQ(transport.requests.size(), 4u) << "idle again: sent at once";
}

TEST_F(KDBWebServiceWebSaveTest, WithoutATransportTheSaveGoesOverHttpAndAFailureEndsIt) {
    KDBWebService::SetTransport(nullptr);
    // The address is static and shared. It is put back before the final checks, and nothing in
    // between returns early.
    const std::string saved = KDBWebService::debugWebServiceUrl;
    KDBWebService::debugWebServiceUrl =
        "http://127.0.0.1:" + std::to_string(testsupport::LoopbackServer::ClosedPort()) + "/";
    KDBWebService* service = KDBWebService::Instance();
    service->SaveWebData("lost");
    // The flag is set inside the call, before any frame, so the loop below cannot end before the
    // save has begun.
    EXPECT_TRUE(service->webDataSaveInProgress);
    // The network answers in real time, on its own threads.
    for (int i = 0; i < 5000 && service->webDataSaveInProgress; ++i) {
        // Frames let the service see the answer and the sleep gives the network threads time to
        // produce one. At 1 ms or more a pass, the loop gives up after five seconds at the
        // earliest.
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    KDBWebService::debugWebServiceUrl = saved;
    EXPECT_FALSE(service->webDataSaveInProgress);
    EXPECT_EQ(log.CountContaining("www KSSaveUserData error"), 1);
}

TEST(KDBWebServiceSuccessTest, ReadsTheEnvelope) {
    testsupport::DebugSwitch debug{true};
    // This test has no engine fixture, so it brings its own log capture.
    engine::LogCapture log;
    struct Case {
        const char* reply;
        bool success;
        bool warned;
        const char* returned;
    };
    // The flag may be a boolean, a number or the text "TRUE", and the whole reply may be wrapped
    // in a JSON string. A readable refusal hands its object back without a warning. A value that
    // cannot be read, such as "yes", gives an empty object and a warning, while an empty reply
    // gives the empty object quietly.
    const Case cases[] = {
        {R"({"Request":true})", true, false, R"({"Request":true})"},
        {R"("{\"Request\":true,\"Gold\":10}")", true, false, R"({"Request":true,"Gold":10})"},
        {R"({"Request":"TRUE"})", true, false, R"({"Request":"TRUE"})"},
        {R"({"Request":1})", true, false, R"({"Request":1})"},
        {R"({"Request":false})", false, false, R"({"Request":false})"},
        {R"({"Request":0})", false, false, R"({"Request":0})"},
        {R"({})", false, false, R"({})"},
        {R"({"Request":"yes"})", false, true, R"({})"},
        {"not json", false, true, R"({})"},
        {"", false, false, R"({})"},
    };
    for (const auto& c : cases) {
        log.Clear();
        // Starts with a leftover entry to show that the output is replaced in every case, also
        // when the reply is useless.
        nlohmann::ordered_json returned = {{"stale", 1}};
        EXPECT_EQ(KDBWebService::UtilIsRequestSuccsses(c.reply, returned), c.success) << c.reply;
        EXPECT_EQ(returned.dump(), c.returned) << c.reply;
        EXPECT_EQ(log.CountContaining("WWW Request exception: "), c.warned ? 1 : 0) << c.reply;
    }
}

}  // namespace
