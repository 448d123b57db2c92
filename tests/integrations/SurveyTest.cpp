// The in-game survey: its configuration and the player's window, the status answers, the map's
// button, the form's address and the reward granted once on the map.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "StandIn.h"
#include "backend/api/KDBWebService.h"
#include "engine/JsonRecord.h"
#include "engine/Scene.h"
#include "foundation/DeviceInfo.h"
#include "foundation/KLocalization.h"
#include "integrations/KPopupDeepLinkReward.h"
#include "integrations/SurveyButton.h"
#include "integrations/SurveyManager.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "support/PopupFixture.h"
#include "support/RecordingBackendTransport.h"

using PopupType = KSingletonePopupController::PopupType;
using Status = SurveyManager::SurveyRemoteStatus;
using engine::DateTime;
using engine::TimeSpan;

namespace {

// Shared setup for the survey tests. SurveyManager and DeviceInfo keep static state, so both are
// reset before and after each test, and a test then sets its own configuration, scene and backend
// replies. The destructor hands the device id back as nullopt, so the fixed id does not reach
// later tests.
class SurveyTest : public testsupport::PopupTest {
protected:
    SurveyTest() {
        SurveyManager::ResetForTests();
        DeviceInfo::SetDeviceIDForTests("survey-device");
        // Empty builders are enough: the survey code under test reacts to which scene is loaded,
        // not to its contents.
        for (const char* scene : {"SceneMap", "HomescreenScene"})
            engine::SceneManager::Register(scene, [](engine::Scene&) {});
        // Thirty levels lie above the MinLevel of 20 in Running and just below the 31 that the
        // "too few levels" row asks for.
        CompleteLevels(30);
    }
    ~SurveyTest() override {
        SurveyManager::ResetForTests();
        DeviceInfo::SetDeviceIDForTests(std::nullopt);
    }
    DateTime Now() { return clock().UtcNow(); }
    // A survey running from yesterday to next month for this player's language.
    SurveyConfigData Running(int32_t version = 3) {
        SurveyConfigData config;
        config.Version = version;
        // The player's language comes second, so a check of the first entry alone would not be
        // enough.
        config.AllowedLangs = std::vector<std::string>{"DE", KLocalization::activeLanguage()};
        // Both dates are reckoned from the manual clock, so the configuration is running whatever
        // moment the fixture starts at.
        config.StartDate = Now() - TimeSpan::FromDays(1);
        config.EndDate = Now() + TimeSpan::FromDays(30);
        config.MinLevel = 20;
        // The placeholder stands twice so that the button test can tell replacing every occurrence
        // from replacing the first.
        config.UrlGroupB = "https://forms.example/s?u={USER_ID}&again={USER_ID}";
        // The superstorm is counted as booster 1, so a grant shows as GetPlayerBoostersNumber(1)
        // going from 0 to 2.
        config.Rewards = {Reward::AsStored(RewardType::superstorm, 2)};
        config.SurveyDaysLength = 7;
        return config;
    }
    // Goes through Init, which compares versions and restarts the player's window. Tests that
    // assign Config() directly skip that and call CheckResetSurvey themselves when they need a
    // window.
    void Deliver(const SurveyConfigData& config) {
        SurveyManager::Config().Init(engine::JsonRecord::ToText(config));
    }
    void Enter(const char* scene) {
        engine::SceneManager::LoadScene(scene);
        Frames(2);
    }
    // Some tests call this as a bare statement, just to have the manager's instance in place
    // before the frames run.
    SurveyManager& Manager() { return *SurveyManager::Instance(); }
    // Keeps the order of sending, so with two marks of the reward the element at index 1 is the
    // later one.
    std::vector<std::string> Sent(const char* method) const {
        std::vector<std::string> bodies;
        for (const auto& request : transport.requests)
            if (request.wwwMethod == method) bodies.push_back(request.dataToSend.dump());
        return bodies;
    }

    // As a member it exists before the constructor's body runs and outlives the destructor's body.
    testsupport::RecordingBackendTransport transport;
};

TEST_F(SurveyTest, OnlyANewVersionIsTakenAndItRestartsThePlayersWindow) {
    Deliver(Running(3));
    EXPECT_EQ(SurveyManager::LocalData().Version, 3);
    // NotDone differs from the Failed that a restarted window writes, so a restart could not go
    // unnoticed.
    SurveyManager::LocalData().RewardStatus = Status::NotDone;
    SurveyManager::LocalData().Save();
    const DateTime started = SurveyManager::LocalData().LocalStartDate;

    // An hour passes so that a restart would also show in LocalStartDate.
    clock().Advance(3600);
    SurveyConfigData changed = Running(3);
    // The same version 3 with other contents: the whole delivery is ignored, so MinLevel stays 20
    // and the stored progress is kept.
    changed.MinLevel = 1;
    changed.UrlGroupB = "https://other.example/";
    Deliver(changed);
    EXPECT_EQ(SurveyManager::Config().MinLevel, 20);
    EXPECT_EQ(SurveyManager::LocalData().RewardStatus, Status::NotDone);
    EXPECT_EQ(SurveyManager::LocalData().LocalStartDate, started);

    // A higher version replaces the configuration, sets the status back to Failed and starts the
    // window now, one hour after the first start.
    Deliver(Running(4));
    EXPECT_EQ(SurveyManager::Config().Version, 4);
    EXPECT_EQ(SurveyManager::LocalData().Version, 4);
    EXPECT_EQ(SurveyManager::LocalData().RewardStatus, Status::Failed);
    EXPECT_EQ(SurveyManager::LocalData().LocalStartDate, Now());
}

TEST_F(SurveyTest, EachConditionOfTheConfigurationAndTheWindow) {
    // Each row departs from a valid running survey. The change edits the configuration before it
    // is stored, and the world step alters the clock or the network afterwards.
    const struct {
        const char* name;
        std::function<void(SurveyConfigData&)> change;
        std::function<void()> world;
        bool valid;
    } rows[] = {
        {"running", [](SurveyConfigData&) {}, [] {}, true},
        {"too few levels", [](SurveyConfigData& c) { c.MinLevel = 31; }, [] {}, false},
        {"no version", [](SurveyConfigData& c) { c.Version = 0; }, [] {}, false},
        {"too few days", [](SurveyConfigData& c) { c.MinDaysPlayed = 5; }, [] {}, false},
        {"not started", [this](SurveyConfigData& c) { c.StartDate = Now() + TimeSpan::FromHours(1); }, [] {}, false},
        {"ended", [this](SurveyConfigData& c) { c.EndDate = Now() - TimeSpan::FromHours(1); }, [] {}, false},
        {"no languages", [](SurveyConfigData& c) { c.AllowedLangs.reset(); }, [] {}, false},
        {"other language", [](SurveyConfigData& c) { c.AllowedLangs = std::vector<std::string>{"XX"}; }, [] {}, false},
        {"offline", [](SurveyConfigData&) {}, [this] { network->SetOnline(false); }, false},
        {"before the first survey day",
         [this](SurveyConfigData& c) {
             // The start lies months before the day the clock is set to, so the start date is not
             // what refuses this row.
             c.StartDate = DateTime(2022, 1, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc);
             c.EndDate = Now() + TimeSpan::FromDays(30);
         },
         [this] { clock().SetUtcNow(DateTime(2022, 10, 20, 0, 0, 0, 0, engine::DateTimeKind::Utc)); }, false},
    };
    const DateTime start = Now();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Undoes the clock and network changes of the row before, so that rows do not depend on
        // their order.
        clock().SetUtcNow(start);
        network->SetOnline(true);
        SurveyManager::ResetForTests();
        SurveyConfigData config = Running();
        row.change(config);
        SurveyManager::Config() = config;
        // Runs after the configuration is built, so dates taken from Now() are counted from the
        // common start and not from a moved clock.
        row.world();
        EXPECT_EQ(SurveyManager::IsConfigValidNow(), row.valid);
    }

    // From here the configuration stays valid and the player's own window is tested instead.
    clock().SetUtcNow(start);
    SurveyManager::ResetForTests();
    SurveyManager::Config() = Running(5);
    // The reset local data does not carry version 5 yet, so this call takes the version over and
    // opens the window at the present moment.
    SurveyManager::CheckResetSurvey();
    EXPECT_TRUE(SurveyManager::IsLocalValidNow());
    // 7 * 86400 + 1 is 604801 seconds, one past the seven days. The configuration itself runs for
    // 30, so only the player's window has closed.
    clock().Advance(7 * 86400 + 1);
    EXPECT_FALSE(SurveyManager::IsLocalValidNow());
    clock().SetUtcNow(start);
    // Back inside the seven days, a local version of 4 against the configured 5 is enough to make
    // the window invalid.
    SurveyManager::LocalData().Version = 4;
    EXPECT_FALSE(SurveyManager::IsLocalValidNow());
}

TEST_F(SurveyTest, TheStatusAnswers) {
    // The remote column is the status expected in the manager and the stored one the status kept
    // on the device. Replies 1 and 2 leave the stored status at Failed.
    const struct {
        const char* name;
        bool error;
        std::string reply;
        Status remote;
        Status stored;
    } rows[] = {
        {"0", false, "0", Status::Failed, Status::Failed},
        {"1", false, "1", Status::Fetching, Status::Failed},
        {"2", false, "2", Status::NotDone, Status::Failed},
        // Done is marked ready to collect on the backend at once.
        {"3 quoted", false, "\"3\"", Status::RewardReadyToCollect, Status::RewardReadyToCollect},
        {"4", false, "4", Status::RewardReadyToCollect, Status::RewardReadyToCollect},
        {"5", false, "5", Status::RewardCollected, Status::RewardCollected},
        {"garbage", false, "soon", Status::Failed, Status::Failed},
        {"HTTP error", true, "", Status::Failed, Status::Failed},
    };
    // Off the map a ready reward is not granted, so rows 3 and 4 can be seen resting at
    // RewardReadyToCollect.
    Enter("HomescreenScene");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SurveyManager::ResetForTests();
        SurveyManager::Config() = Running();
        SurveyManager::CheckResetSurvey();
        // Both the stored and the remote status start from Failed, so a value left by the previous
        // row cannot pass for this row's result.
        SurveyManager::LocalData().RewardStatus = Status::Failed;
        SurveyManager::LocalData().Save();
        transport.AnswerAtOnce(row.error, row.reply);
        Manager().remoteStatus = Status::Failed;
        Manager().StartCoroutine(Manager().GetStatusForRunningSurvey());
        Frames(3);
        // A fetch never ends as "fetching".
        EXPECT_EQ(Manager().remoteStatus, row.remote == Status::Fetching ? Status::Failed : row.remote);
        EXPECT_EQ(SurveyManager::LocalData().RewardStatus, row.stored);
    }
}

TEST_F(SurveyTest, TheButtonDisablesWhileFetchingAfterTheFormAndHidesAtTheEnd) {
    SurveyManager::Config() = Running();
    SurveyManager::CheckResetSurvey();
    Enter("SceneMap");
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    engine::GameObject* object = engine::Templates::Instantiate(SurveyButton::TemplateName, canvas);
    ASSERT_NE(object, nullptr);
    SurveyButton* button = object->GetComponent<SurveyButton>();
    // Reply 2 is read as NotDone, the state in which the button is shown and can be pressed.
    transport.AnswerAtOnce(false, "2");
    Frames(3);
    ASSERT_EQ(Manager().remoteStatus, Status::NotDone);
    EXPECT_TRUE(object->activeSelf());
    EXPECT_TRUE(button->button->interactable());
    EXPECT_FALSE(button->eventDurationText->text().empty());

    // The button opens the popup; its button opens the form with the player's id.
    button->button->Press();
    Frames(1);
    ASSERT_TRUE(manager->IsPopupOpened(PopupType::PopupSurvey));
    // Pressing closes the popup and hands the address to the fixture's list of opened links, where
    // exactly one entry is expected.
    Top<PopupSurvey>()->takeSurveyBTN->Press();
    Frames(1);
    EXPECT_FALSE(manager->IsPopupOpened(PopupType::PopupSurvey));
    ASSERT_EQ(opened.size(), 1u);
    const std::string id = KPlayer::GetPlayerID();
    EXPECT_EQ(opened[0], "https://forms.example/s?u=" + id + "&again=" + id);

    // With the reply held back the fetch stays open, so the Fetching state lasts long enough to be
    // checked.
    transport.Hold();
    // Regaining focus, as when the player returns from the form, starts a new status fetch.
    Manager().OnApplicationFocus(true);
    Frames(1);
    EXPECT_EQ(Manager().remoteStatus, Status::Fetching);
    // While fetching, the button stays visible and only stops taking presses. Hiding is kept for
    // the end of the window.
    EXPECT_TRUE(object->activeSelf());
    EXPECT_FALSE(button->button->interactable());
    ASSERT_TRUE(transport.CompleteOldest(false, "2"));
    Frames(2);
    EXPECT_TRUE(button->button->interactable());

    // The player's window closes after seven days: the countdown hides the button.
    clock().Advance(7 * 86400 - 1);
    Frames(40);
    EXPECT_TRUE(object->activeSelf());
    // Together with the step before, this makes 604801 seconds, one past the end. The frames that
    // follow give the countdown time to notice.
    clock().Advance(2);
    Frames(40);
    EXPECT_FALSE(object->activeSelf());
}

TEST_F(SurveyTest, TheRewardIsGrantedOnceOnTheMapAndOnline) {
    Deliver(Running());
    // Reply 3 means done, which the manager turns into ready to collect and reports back, giving
    // the first of the two marks.
    transport.AnswerAtOnce(false, "3");
    network->SetOnline(true);
    Enter("HomescreenScene");
    Manager();
    Frames(3);
    // Done became ready to collect on the backend, but off the map the reward waits.
    EXPECT_EQ(Manager().remoteStatus, Status::RewardReadyToCollect);
    EXPECT_EQ(KPlayer::GetPlayerBoostersNumber(1), 0);
    ASSERT_EQ(Sent("SetPlayerSurveyRemoteStatus").size(), 1u);

    // Being on the map is not enough: offline, neither the scene's start nor a direct call of
    // OnSceneMap may grant anything.
    network->SetOnline(false);
    Enter("SceneMap");
    Manager().OnSceneMap();
    EXPECT_EQ(KPlayer::GetPlayerBoostersNumber(1), 0);

    network->SetOnline(true);
    Manager().OnSceneMap();
    Frames(1);
    EXPECT_EQ(KPlayer::GetPlayerBoostersNumber(1), 2);
    ASSERT_TRUE(manager->IsPopupOpened(PopupType::PopupDeepLinkReward));
    EXPECT_EQ(Top<KPopupDeepLinkReward>()->causeOfOpening, "Thank you for completing the survey!");
    EXPECT_EQ(SurveyManager::LocalData().RewardStatus, Status::RewardCollected);
    const std::vector<std::string> marks = Sent("SetPlayerSurveyRemoteStatus");
    ASSERT_EQ(marks.size(), 2u);
    // Status 5 is RewardCollected, so the second mark closes the reward on the backend as well.
    EXPECT_NE(marks[1].find("\"status\":5"), std::string::npos);
    const auto rewards = SentRecords("reward");
    ASSERT_FALSE(rewards.empty());
    EXPECT_EQ(rewards.back().data["reward_type"], "SurveyReward");

    // A second visit finds the status collected, so the count stays at 2 and does not become 4.
    Manager().OnSceneMap();
    EXPECT_EQ(KPlayer::GetPlayerBoostersNumber(1), 2);
}

TEST_F(SurveyTest, AReadyRewardLeftAtClosingIsGrantedAtTheNextMapStart) {
    Deliver(Running());
    // Saved as if the game had closed between the reward becoming ready and its grant. No backend
    // reply is scripted, so the stored status is what the grant has to go on.
    SurveyManager::LocalData().RewardStatus = Status::RewardReadyToCollect;
    SurveyManager::LocalData().Save();
    Enter("SceneMap");
    Manager();
    Frames(3);
    EXPECT_EQ(KPlayer::GetPlayerBoostersNumber(1), 2);
    EXPECT_EQ(SurveyManager::LocalData().RewardStatus, Status::RewardCollected);
}

// The same road against the backend stand-in: the form reported done for this player is marked
// ready, granted on the map and recorded as collected.
class SurveyStandInTest : public testsupport::PopupTest {
protected:
    SurveyStandInTest() : savedUrl_(KDBWebService::webServiceUrl) {
        SurveyManager::ResetForTests();
        DeviceInfo::SetDeviceIDForTests("survey-standin");
        // Without an installed transport the requests go out to the address set below, so this
        // test exercises the real exchange.
        KDBWebService::SetTransport(nullptr);
        if (backend.Start() > 0)
            KDBWebService::webServiceUrl = KDBWebService::debugWebServiceUrl = backend.BaseUrl();
        else
            ADD_FAILURE() << "the backend stand-in could not listen on 127.0.0.1";
        engine::SceneManager::Register("SceneMap", [](engine::Scene&) {});
        CompleteLevels(30);
    }
    ~SurveyStandInTest() override {
        backend.Stop();
        KDBWebService::webServiceUrl = KDBWebService::debugWebServiceUrl = savedUrl_;
        SurveyManager::ResetForTests();
        DeviceInfo::SetDeviceIDForTests(std::nullopt);
    }
    standin::StandIn backend;

private:
    std::string savedUrl_;
};

TEST_F(SurveyStandInTest, ADoneFormIsRewardedOnTheMapAndMarkedCollected) {
    SurveyConfigData config;
    config.Version = 2;
    config.AllowedLangs = std::vector<std::string>{KLocalization::activeLanguage()};
    config.StartDate = clock().UtcNow() - TimeSpan::FromDays(1);
    config.EndDate = clock().UtcNow() + TimeSpan::FromDays(10);
    config.Rewards = {Reward::AsStored(RewardType::thunderbolt, 3)};
    config.SurveyDaysLength = 5;
    SurveyManager::Config().Init(engine::JsonRecord::ToText(config));
    KDBWebService& client = *KDBWebService::Instance();
    bool stored = false;
    // Reports the form as done before the map is loaded, so the manager's status fetch already
    // finds it on the backend.
    client.StartCoroutine(client.SetPlayerSurveyRemoteStatus(Status::Done, [&] { stored = true; }));
    // The answer comes over a real local connection, which the manual clock does not drive, so
    // this waits in real time.
    ASSERT_TRUE(RunUntilReal([&] { return stored; }));

    engine::SceneManager::LoadScene("SceneMap");
    Frames(2);
    SurveyManager::Instance();
    ASSERT_TRUE(RunUntilReal([] { return SurveyManager::LocalData().RewardStatus == Status::RewardCollected; }));
    // The thunderbolt is counted as booster 2, and the configuration grants three of it.
    EXPECT_EQ(KPlayer::GetPlayerBoostersNumber(2), 3);
    EXPECT_TRUE(manager->IsPopupOpened(PopupType::PopupDeepLinkReward));
    // The stand-in now answers the collected status.
    Status answer = Status::Failed;
    bool answered = false;
    client.StartCoroutine(client.GetPlayerSurveyRemoteStatus([&](Status s) {
        answer = s;
        answered = true;
    }));
    ASSERT_TRUE(RunUntilReal([&] { return answered; }));
    EXPECT_EQ(answer, Status::RewardCollected);
}

}  // namespace
