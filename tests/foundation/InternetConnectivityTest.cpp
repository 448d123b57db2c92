/*
 * Checks connectivity polling by driving engine frames against a fake probe. A test sets the
 * probe's state, starts polling with Init and advances time with Seconds; the subscription made in
 * the fixture appends each message's state to posted, which the tests compare with the expected
 * sequence. The poller's state, the installed probe and the notifier are process-wide, so the
 * fixture resets the poller before and after a test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "foundation/InternetConnectivity.h"
#include "foundation/Notifier.h"
#include "platform/FakeConnectivityProbe.h"
#include "shell/messages/InternetConnectivityChangedMessage.h"
#include "support/EngineFixture.h"

namespace {

using CustomEventSystem::InternetConnectivityChangedMessage;
using CustomEventSystem::Notifier;

class InternetConnectivityTest : public testsupport::EngineTest {
protected:
    InternetConnectivityTest() {
        InternetConnectivity::ResetForTests();
        auto fake = std::make_unique<platform::FakeConnectivityProbe>();
        // Ownership moves to the platform on the next line, so the raw pointer is taken first and
        // is only borrowed.
        probe = fake.get();
        platform::InstallConnectivityProbe(std::move(fake));
        subscription = Notifier::Instance().Subscribe<InternetConnectivityChangedMessage>(
            [this](const InternetConnectivityChangedMessage& m) { posted.push_back(m.newState); });
    }
    ~InternetConnectivityTest() override {
        // The callback captures this fixture and writes to posted, so the subscription ends before
        // anything else is torn down.
        subscription = {};
        InternetConnectivity::ResetForTests();
        platform::InstallConnectivityProbe(nullptr);
    }
    // Frames of 0.1 s.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 10 + 0.5), 0.1); }

    platform::FakeConnectivityProbe* probe = nullptr;
    std::vector<bool> posted;
    CustomEventSystem::Subscription subscription;
};

TEST_F(InternetConnectivityTest, CheckFollowsThePlatform) {
    probe->SetOnline(true);
    EXPECT_TRUE(InternetConnectivity::Check());
    probe->state = platform::Reachability::ReachableViaCarrierDataNetwork;
    EXPECT_TRUE(InternetConnectivity::Check());
    probe->SetOnline(false);
    EXPECT_FALSE(InternetConnectivity::Check());
}

TEST_F(InternetConnectivityTest, FirstMessageAboutOneSecondAfterInitWhateverTheState) {
    for (bool online : {true, false}) {
        SCOPED_TRACE(online);
        InternetConnectivity::ResetForTests();
        posted.clear();
        probe->SetOnline(online);
        InternetConnectivity::Init();
        Seconds(0.9);
        EXPECT_TRUE(posted.empty());
        // Still false before the first poll even when online. The offline round therefore shows
        // that the first message is posted although its state equals this initial value.
        EXPECT_FALSE(InternetConnectivity::previousState());
        Seconds(0.2);
        EXPECT_EQ(posted, std::vector<bool>{online});
        EXPECT_EQ(InternetConnectivity::previousState(), online);
        Seconds(3);
        EXPECT_EQ(posted.size(), 1u);  // no change, no message
    }
}

TEST_F(InternetConnectivityTest, OneMessagePerChangeThatLastsAcrossAPoll) {
    probe->SetOnline(true);
    InternetConnectivity::Init();
    Seconds(1.05);
    ASSERT_EQ(posted, std::vector<bool>{true});

    // Offline and back between two polls: nothing seen.
    Seconds(0.3);
    probe->SetOnline(false);
    Seconds(0.3);
    probe->SetOnline(true);
    Seconds(1);
    EXPECT_EQ(posted, std::vector<bool>{true});

    probe->SetOnline(false);
    Seconds(1);
    probe->SetOnline(true);
    Seconds(1);
    EXPECT_EQ(posted, (std::vector<bool>{true, false, true}));
}

TEST_F(InternetConnectivityTest, PollsInRealTimeAndOnlyOnce) {
    engine::Time::SetTimeScale(0);
    probe->SetOnline(true);
    InternetConnectivity::Init();
    InternetConnectivity::Init();
    Seconds(1.05);
    EXPECT_EQ(posted, std::vector<bool>{true});
    // Counting from here leaves out the startup query; a second poller left by the repeated Init
    // would make the difference 10.
    int queries = probe->queries;
    Seconds(5);
    EXPECT_EQ(probe->queries - queries, 5);  // once a second, not twice
    engine::Time::SetTimeScale(1);
}

TEST_F(InternetConnectivityTest, PollSurvivesSceneChanges) {
    engine::SceneManager::Register("Other", [](engine::Scene&) {});
    probe->SetOnline(true);
    InternetConnectivity::Init();
    Seconds(1.05);
    engine::SceneManager::LoadScene("Other");
    probe->SetOnline(false);
    Seconds(1);
    EXPECT_EQ(posted, (std::vector<bool>{true, false}));
}

}  // namespace
