// The vendor seams' desktop answers and the four answers of their scripted fakes.
#include <gtest/gtest.h>

#include <string>

#include "platform/GamesSignIn.h"
#include "platform/LiveOpsOffers.h"
#include "platform/PushMessaging.h"
#include "platform/ScriptedReply.h"
#include "platform/SocialNetwork.h"
#include "platform/SupportService.h"
#include "support/EngineFixture.h"

namespace {

using platform::FakeAnswer;

class VendorSeamsTest : public testsupport::EngineTest {};

TEST_F(VendorSeamsTest, TheDesktopAnswersAtOnceSoNothingWaitsForIt) {
    // A faulted task is a finished one, so code that waits for any of these four goes on in the
    // same frame instead of sitting out a timeout.
    EXPECT_TRUE(platform::GamesSignIn().SignIn().IsFaulted());
    EXPECT_TRUE(platform::PushMessaging().Register().IsFaulted());
    EXPECT_TRUE(platform::SupportService().Login("uid").IsFaulted());
    EXPECT_TRUE(platform::LiveOpsOffers().Start("uid").IsFaulted());
    bool ready = false;
    // The callback has to run before Init returns: no frame passes between this call and the check
    // of ready.
    platform::SocialNetwork().Init([&] { ready = true; }, {});
    EXPECT_TRUE(ready);
    EXPECT_TRUE(platform::SocialNetwork().IsInitialized());
    EXPECT_FALSE(platform::SocialNetwork().IsLoggedIn()) << "no desktop profile in the data folder";
}

TEST_F(VendorSeamsTest, AScriptedReplyAnswersAtOnceLateWithAFailureOrNever) {
    // The half-second delay set below lies between the two looks at the task, so Late is the one
    // row whose first two columns differ.
    struct Case {
        FakeAnswer answer;
        bool doneAtOnce, doneAfterASecond, succeeded;
    } cases[] = {{FakeAnswer::AtOnce, true, true, true},
                 {FakeAnswer::Late, false, true, true},
                 {FakeAnswer::Fails, true, true, false},
                 {FakeAnswer::Never, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        platform::ScriptedReply<std::string> reply;
        reply.answer = c.answer;
        reply.lateSeconds = 0.5f;
        reply.value = "id-1";
        engine::Task<std::string> task = reply.Start();
        EXPECT_EQ(task.IsDone(), c.doneAtOnce);
        Frames(60);
        EXPECT_EQ(task.IsDone(), c.doneAfterASecond);
        // IsSuccessful is false for a task that failed and also for one still open. The IsDone
        // check above tells Fails from Never.
        EXPECT_EQ(task.IsSuccessful(), c.succeeded);
        if (c.succeeded) {
            EXPECT_EQ(task.Result(), "id-1");
        }
        // Answering by hand works only while the call is open. The other three rows are settled by
        // now and must report false.
        EXPECT_EQ(reply.Answer(true), c.answer == FakeAnswer::Never) << "only a pending call is answered";
    }
}

}  // namespace
