// The lives popup on the backend stand-in and the fake social network: its views, the refill
// clock, the gold refill, the advertisement life, friends' and tribe mates' lives, and leaving it.
#include "social/lives/PopupMoreLives.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/anim/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "foundation/DeviceInfo.h"
#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "foundation/TimeConverter.h"
#include "foundation/TimeProvider.h"
#include "gameplay/KMetaData.h"
#include "platform/RewardedAds.h"
#include "platform/Store.h"
#include "player/KPlayerPrefs.h"
#include "player/LevelStats.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "shell/startup/KSceneLoading.h"
#include "shop/AdsManager.h"
#include "shop/offers/LivesOffer.h"
#include "social/SocialTestFixture.h"
#include "social/lives/MoreLivesDonor.h"
#include "social/tribes/Tribes.h"
#include "support/GoldLedger.h"

namespace {

using namespace std::chrono_literals;
using PopupType = KSingletonePopupController::PopupType;
using standin::Fault;

// Serves as the number of finished levels, so the current level is 11.
constexpr int32_t kLevels = 10;

std::string Param(const AnalyticsParameters& parameters, const char* key) {
    const AnalyticsParameters::Value* value = parameters.Find(key);
    return value ? AnalyticsParameters::TextForm(*value) : "<none>";
}

// Opens the real popup on top of the social fixture's test backend, network and clock. The tests
// set the static player data, open the popup, press its buttons and compare lives, saves,
// analytics calls and requests. The clock moves when a test advances it and the frames drive the
// popup's timer, so the two can be controlled apart from each other.
class LivesPopupTest : public socialtest::SocialTest {
protected:
    LivesPopupTest() {
        KPopupPlaceholder::Install();
        PopupMoreLives::RegisterTemplate();
        KLocalization::SetTexts("EN", {{"lives_full", "Full"}});
        // Past the first levels, where part of the gold is held back from the display.
        for (int32_t level = 1; level <= kLevels; ++level) KPlayer::GetLevelScores()[level] = LevelStats(1000, 1);
        KPlayer::maxLives = 5;
        KPlayer::lives = 3;
        KPlayer::gold = 0;
        // A stamp of this very moment means that the next life is a full 30:00 away, which several
        // tests expect on the timer.
        KPlayer::last5LivesTime = TimeConverter::ToStoredText(TimeProvider::Current().Now());
        KPlayer::listFBLivesFromFriends.clear();
        KPlayer::TribesLives.reset();
        KGameSettings::tribesEnabled = true;
        Tribes::Reload();
        Tribes::Instance().TeamMembers.clear();
        // A static flag: left on by an earlier test, it would make the popup dismiss itself on
        // opening.
        LivesOffer::IsLivesRefilReady = false;
        KMetaData::CurrentLevel(kLevels + 1);
        network->SetOnline(true);
    }
    ~LivesPopupTest() override {
        // Switched off before the advertisement provider is removed below, so there is no moment
        // at which advertisements count as available without a provider.
        if (AdsManager* ads = AdsManager::Instance()) ads->adsAvailable = false;
        platform::InstallRewardedAds(nullptr);
        platform::InstallStore(nullptr);
        KPopupPlaceholder::Uninstall();
        KPlayer::listFBLivesFromFriends.clear();
        KPlayer::TribesLives.reset();
        Tribes::Instance().TeamMembers.clear();
        LivesOffer::IsLivesRefilReady = false;
    }

    // Parameters are empty by default. The friends test passes a level number, which the popup
    // hands on to the level offer when it closes.
    PopupMoreLives* Open(KSingletonePopupController::Parameters params = {}) {
        manager->ShowPopupNow(PopupType::PopupMoreLives, std::move(params), true);
        Frames(2);
        return Top<PopupMoreLives>();
    }
    // Looks at the whole chain of parents, so a button inside a hidden root counts as hidden. An
    // unset handle counts as hidden as well.
    static bool Shown(const engine::Handle<engine::GameObject>& object) { return object && object->activeInHierarchy(); }
    static bool Shown(const engine::Handle<engine::Button>& button) {
        return button && button->gameObject().activeInHierarchy();
    }
    static std::string TextOf(const engine::Handle<engine::Text>& text) { return text ? text->text() : "<none>"; }
    // Whole seconds of frames, so the popup's one-second timer ticks that often.
    void Seconds(int count) { Frames(60 * count); }
    // Makes the stamp older instead of moving the clock, so nothing else that reads the time is
    // affected.
    void SetStampAgo(double seconds) {
        KPlayer::last5LivesTime = TimeConverter::ToStoredText(TimeProvider::Current().Now().AddSeconds(-seconds));
    }
    // Saves are recorded with a description, which tells a refill by time, gold, advertisement or
    // tribe from the others.
    int SavesOf(const std::string& description) const {
        return static_cast<int>(std::count(saves.begin(), saves.end(), description));
    }
    // Returns the bodies in the order in which the backend recorded them, so an index picks a
    // certain request.
    std::vector<std::string> RequestsTo(const std::string& endpoint) const {
        std::vector<std::string> bodies;
        for (const auto& request : backend.Requests())
            if (request.endpoint == endpoint) bodies.push_back(request.body);
        return bodies;
    }
    // A recorded request does not mean that its handling is over, hence the second wait for the
    // worker threads to be idle. The waits run in real time, with 10 seconds as the limit for
    // each.
    bool AwaitEndpoint(const std::string& endpoint, size_t count = 1) {
        return RunUntilReal([&] { return RequestsTo(endpoint).size() >= count; }, 10s) &&
               RunUntilReal([&] { return engine::WorkerPool::WaitUntilIdle(10ms); }, 10s);
    }
    std::vector<std::string> Rows(PopupMoreLives& popup) const {
        std::vector<std::string> names;
        engine::GameObject* root = popup.friendBoxRoot.get();
        // Reads the names from the row objects and not from the player's lists, so it tests what
        // is on screen. Without a root the result is empty.
        for (int i = 0; root && i < root->childCount(); ++i)
            names.push_back(TextOf(root->GetChild(i)->GetComponent<MoreLivesDonor>()->memberName));
        return names;
    }
    void SignIn() {
        sdk->initialized = true;
        sdk->loggedIn = true;
    }
    void AddFriends(const std::vector<std::string>& ids) {
        for (const std::string& id : ids)
            KPlayer::listFBFriendsUsingApp[id] = KFBUser(id, "Friend " + id, "", false, nullptr, std::nullopt, 0);
    }
    platform::FakeRewardedAds* InstallAds() {
        auto fake = std::make_unique<platform::FakeRewardedAds>();
        // The pointer is taken before ownership moves away. It stays usable until the fixture's
        // destructor installs null in place of the provider.
        platform::FakeRewardedAds* ads = fake.get();
        platform::InstallRewardedAds(std::move(fake));
        AdsManager::Instance()->Init();
        // Set by hand, so the tests need not wait for an advertisement to be loaded.
        AdsManager::Instance()->adsAvailable = true;
        return ads;
    }
    std::string EvRefillType() const {
        const auto refills = CallsOf("EvRefill");
        // Takes the latest event. Tests with several cases clear the calls first, so an older
        // event cannot answer for a new one.
        return refills.empty() ? "<none>" : Param(refills.back().dictionary, "type");
    }
};

TEST_F(LivesPopupTest, TheViewFollowsTheLives) {
    // Without a provider the advertisement button would be hidden in all three cases and the
    // column would prove nothing.
    InstallAds();
    const struct {
        const char* name;
        int32_t lives;
        bool ok, pay, timer, full, ad;
        const char* time;
    } cases[] = {
        {"full: ok and the full mark, no advertisement", 5, true, false, false, true, false, nullptr},
        {"counting: the timer and ok", 3, true, false, true, false, true, "30:00"},
        {"empty: the timer and the pay button", 0, false, true, true, false, true, "30:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KPlayer::lives = c.lives;
        // Renewed for each case, so the timer starts at 30:00 however many cases ran before.
        KPlayer::last5LivesTime = TimeConverter::ToStoredText(TimeProvider::Current().Now());
        PopupMoreLives* popup = Open();
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(Shown(popup->moreLivesRoot));
        EXPECT_FALSE(Shown(popup->acceptLivesRoot));
        EXPECT_EQ(Shown(popup->okButton), c.ok);
        EXPECT_EQ(Shown(popup->payButton), c.pay);
        EXPECT_EQ(Shown(popup->timerBackground), c.timer);
        EXPECT_EQ(Shown(popup->nextLifeText), c.timer);
        EXPECT_EQ(Shown(popup->fullLives), c.full);
        EXPECT_EQ(Shown(popup->watchAdButton), c.ad);
        // A full popup has no countdown, so its case carries no time to compare.
        if (c.time) {
            EXPECT_EQ(TextOf(popup->timeLives), c.time);
        }
        EXPECT_EQ(TextOf(popup->lives), std::to_string(c.lives));
        EXPECT_EQ(TextOf(popup->price), "12");
        EXPECT_EQ(TextOf(popup->livesAmount), "5");
        manager->HideAllPopups();
        Frames(1);
    }
    // Ok closes a full popup.
    KPlayer::lives = 5;
    PopupMoreLives* popup = Open();
    ASSERT_TRUE(popup->okButton->Press());
    // The popup closes over some frames, so the check right after the press would come too early.
    Frames(30);
    EXPECT_FALSE(manager->IsPopupOpened(PopupType::PopupMoreLives));
}

TEST_F(LivesPopupTest, ALifeComesBackEveryHalfHourOutsideTheMap) {
    PopupMoreLives* popup = Open();
    // 1800 - 1799 leaves one second, so the timer reads 00:01 and no life is due yet. The second
    // of frames below does not move the clock.
    clock().Advance(1799);
    Seconds(1);
    EXPECT_EQ(KPlayer::lives, 3);
    EXPECT_EQ(TextOf(popup->timeLives), "00:01");
    // 1801 s have now passed, which is just over the half hour, so the next tick adds a life.
    clock().Advance(2);
    Seconds(1);
    EXPECT_EQ(KPlayer::lives, 4);
    EXPECT_EQ(SavesOf("Refill_Time"), 1);
    // One tick adds the life, and the texts are compared after the following one. The stamp has
    // moved on by 1800 s, leaving 1 s of the 1801 and so 29:59.
    Seconds(1);
    EXPECT_EQ(TextOf(popup->lives), "4");
    EXPECT_EQ(TextOf(popup->timeLives), "29:59") << "counted from the moved stamp";
    manager->HideAllPopups();
    Frames(1);

    // On the map its own lives timer adds them, not the popup.
    engine::SceneManager::Register("SceneMap", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("SceneMap");
    Frames(2);
    ASSERT_TRUE(KSceneLoading::IsActiveScene("SceneMap"));
    // More than half an hour old, so a life would be due in another scene. Three ticks later the
    // lives and the number of saves must be unchanged.
    SetStampAgo(1900);
    Open();
    Seconds(3);
    EXPECT_EQ(KPlayer::lives, 4);
    EXPECT_EQ(SavesOf("Refill_Time"), 1);
}

TEST_F(LivesPopupTest, AnOldStampCatchesUpOneLifeASecondUntilFullOrYoungerThanHalfAnHour) {
    // Five lives: full after five ticks, and the timer stops.
    KPlayer::lives = 0;
    // 10800 s hold six half hours, one more than the five lives that fit, so here the maximum ends
    // the catching up and not the age of the stamp.
    SetStampAgo(3 * 3600);
    PopupMoreLives* popup = Open();
    EXPECT_EQ(KPlayer::lives, 1) << "the first check runs at once";
    std::vector<int32_t> seen;
    for (int i = 0; i < 6; ++i) {
        Seconds(1);
        seen.push_back(KPlayer::lives);
    }
    // One life was added on opening, so four ticks reach 5 and the last two must add nothing.
    EXPECT_EQ(seen, (std::vector<int32_t>{2, 3, 4, 5, 5, 5}));
    EXPECT_EQ(TextOf(popup->timeLives), "Full");
    EXPECT_FALSE(popup->_timerRoutine.IsRunning());
    // One save for each life, the one on opening included.
    EXPECT_EQ(SavesOf("Refill_Time"), 5);
    manager->HideAllPopups();
    Frames(1);

    // Ten lives at most, the clock running: it stops once the stamp is younger than 1800 s.
    KPlayer::maxLives = 10;
    KPlayer::lives = 0;
    SetStampAgo(3 * 3600);
    popup = Open();
    for (int i = 0; i < 10; ++i) {
        clock().Advance(1);
        Seconds(1);
    }
    // Six half hours give six lives and move the stamp forward by 6 x 1800 = 10800 s, to the
    // moment the popup was opened. The ten seconds since then leave 1790 s, which is 29:50.
    EXPECT_EQ(KPlayer::lives, 6);
    // With 6 of 10 lives the player is not full, so the timer must go on counting.
    EXPECT_TRUE(popup->_timerRoutine.IsRunning());
    EXPECT_EQ(TextOf(popup->timeLives), "29:50");
}

TEST_F(LivesPopupTest, ABrokenOrFutureStampRefillsTheLivesAndRestartsTheCount) {
    // The first text cannot be read as a time, and the second lies so far ahead that the countdown
    // would practically not end. Both are handled alike.
    for (const char* stamp : {"not a time", "2999-01-01T00:00:00.0000000+00:00"}) {
        SCOPED_TRACE(stamp);
        // Both cases expect one save, so those of the first must not be counted in the second.
        saves.clear();
        KPlayer::lives = 1;
        KPlayer::last5LivesTime = stamp;
        PopupMoreLives* popup = Open();
        EXPECT_EQ(KPlayer::lives, 5);
        EXPECT_EQ(SavesOf("Refill_MapTime"), 1);
        // The comparison can be exact because the clock stands still unless a test advances it.
        EXPECT_EQ(KPlayer::last5LivesTime, TimeConverter::ToStoredText(TimeProvider::Current().Now()));
        Seconds(1);
        EXPECT_EQ(TextOf(popup->timeLives), "Full");
        manager->HideAllPopups();
        Frames(1);
    }
}

TEST_F(LivesPopupTest, TheGoldRefillGoesThroughTheBackend) {
    // The backend's total against the displayed gold, and what the player meets.
    const struct {
        const char* name;
        int32_t displayed, backendGold;
        bool online;
        std::optional<Fault> fault;
        // Tells whether the request reaches the backend. The displayed gold is looked at first:
        // with 11 the shop opens and nothing is sent, although the backend holds 50.
        bool sent;
        int32_t lives;
        std::optional<PopupType> top;  // none: every popup closed
    } cases[] = {
        {"exactly 12 is enough", 12, 12, true, {}, true, 5, std::nullopt},
        {"11 opens the shop", 11, 50, true, {}, false, 0, PopupType::ShopPopup},
        {"the backend has less: the shop", 12, 5, true, {}, true, 0, PopupType::ShopPopup},
        {"no answer: the connection problem", 12, 50, true, Fault::HttpError, true, 0, PopupType::PopupInfo},
        {"offline: the connection problem", 12, 50, false, {}, false, 0, PopupType::PopupInfo},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backend.ClearRequests();
        // The error injected for one case would otherwise also hit the next one.
        backend.ClearFaults();
        testsupport::GoldLedger ledger(backend, c.backendGold);
        // Players that the backend already knows get the same total as the ledger, so both places
        // give one answer about the gold.
        for (const auto& [player, gold] : backend.players().AllWith("Gold"))
            backend.players().Set(player, "Gold", std::to_string(c.backendGold));
        if (c.fault) backend.InjectFault(testsupport::GoldLedger::kEndpoint, *c.fault, -1);
        calls.clear();
        KPlayer::lives = 0;
        KPlayer::gold = c.displayed;
        PopupMoreLives* popup = Open();
        // Goes offline after the popup is open, so the press itself meets the missing connection.
        network->SetOnline(c.online);
        ASSERT_TRUE(popup->payButton->Press());
        // When nothing is sent, waiting for the endpoint would only run into the time limit.
        if (c.sent) {
            ASSERT_TRUE(AwaitEndpoint(testsupport::GoldLedger::kEndpoint));
        }
        // The loading popup lies on top while the answer is awaited, so the top of the stack can
        // be judged only after it has gone.
        ASSERT_TRUE(RunUntilReal([&] { return !manager->IsPopupOpened(PopupType::PopupLoading); }));
        Frames(30);
        // Exactly one request: a second would take the gold twice.
        EXPECT_EQ(RequestsTo(testsupport::GoldLedger::kEndpoint).size(), c.sent ? 1u : 0u);
        EXPECT_EQ(KPlayer::lives, c.lives);
        if (c.top) {
            EXPECT_EQ(manager->popupStack.Top()->type, *c.top);
            EXPECT_TRUE(manager->IsPopupOpened(PopupType::PopupMoreLives)) << "the popup waits beneath";
        } else {
            EXPECT_EQ(manager->popupStack.Count(), 0);
            EXPECT_EQ(EvRefillType(), "gold");
            EXPECT_EQ(SavesOf("Refill_Buy"), 1);
            // The player paid the 12 gold that the backend held, so nothing is left.
            EXPECT_EQ(ledger.Total(), 0);
        }
        if (c.sent) {
            EXPECT_NE(RequestsTo(testsupport::GoldLedger::kEndpoint)[0].find("\"refill\""), std::string::npos);
        }
        network->SetOnline(true);
        manager->HideAllPopups();
        Frames(1);
    }
}

TEST_F(LivesPopupTest, AWatchedAdvertisementGivesOneLifeAndCloses) {
    platform::FakeRewardedAds* ads = InstallAds();
    KPlayer::lives = 2;
    PopupMoreLives* popup = Open();
    ASSERT_TRUE(Shown(popup->watchAdButton));

    // The provider reports a video that was not watched to the end. The lives stay at 2 and the
    // popup stays open for another try.
    ads->watchToEnd = false;
    ASSERT_TRUE(popup->watchAdButton->Press());
    Frames(30);
    EXPECT_EQ(KPlayer::lives, 2) << "a video skipped gives nothing";
    EXPECT_EQ(manager->popupStack.Top()->type, PopupType::PopupMoreLives);

    ads->watchToEnd = true;
    ASSERT_TRUE(popup->watchAdButton->Press());
    EXPECT_EQ(ads->lastPlacement, "refill");
    // Checked without a frame in between, so the life must be there as soon as the provider
    // reports the end.
    EXPECT_EQ(KPlayer::lives, 3);
    EXPECT_EQ(SavesOf("Refill_Ad" + std::to_string(kLevels)), 1);
    const auto watched = CallsOf("EvAdWatched");
    // Two videos were started but one was finished, and just that one is reported.
    ASSERT_EQ(watched.size(), 1u);
    EXPECT_EQ(Param(watched[0].dictionary, "opendFrom"), "refill");
    EXPECT_EQ(EvRefillType(), "gold");
    Frames(30);
    EXPECT_EQ(manager->popupStack.Count(), 0);
}

TEST_F(LivesPopupTest, SevenFriendLivesMakeFiveRowsWhoseAcceptanceSendsLivesBack) {
    SignIn();
    const std::vector<std::string> ids{"f1", "f2", "f3", "f4", "f5", "f6", "f7"};
    AddFriends(ids);
    KPlayer::listFBLivesFromFriends = ids;
    KPlayer::lives = 2;
    // Opened over the level-failed popup, which must stay.
    manager->ShowPopupNow(PopupType::PopupLevelFailed);
    Frames(1);
    // The 7 is the level to offer after the lives are accepted; it comes back as the first
    // parameter of the level popup below.
    PopupMoreLives* popup = Open({int32_t{7}});
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Shown(popup->acceptLivesRoot));
    EXPECT_FALSE(Shown(popup->moreLivesRoot));
    // Seven lives wait, but the rows stop at five and keep the order of the list.
    EXPECT_EQ(Rows(*popup),
              (std::vector<std::string>{"Friend f1", "Friend f2", "Friend f3", "Friend f4", "Friend f5"}));

    ASSERT_TRUE(popup->acceptButton->Press());
    // 2 + 5 would be 7. All five donors are used up although three lives were enough to reach the
    // maximum, which is why f6 and f7 remain below.
    EXPECT_EQ(KPlayer::lives, 5) << "five added, capped at the maximum";
    EXPECT_EQ(KPlayer::listFBLivesFromFriends, (std::vector<std::string>{"f6", "f7"}));
    const auto accepted = CallsOf("EvLivesAccepted");
    ASSERT_EQ(accepted.size(), 1u);
    EXPECT_EQ(Param(accepted[0].dictionary, "where"), "fb");
    // The popup stays open while its rows leave, so the button must be off or the next lives could
    // be accepted too.
    EXPECT_FALSE(popup->acceptButton->IsInteractable());

    // Row by row, a quarter of a second apart.
    auto state = [&](int row) {
        engine::GameObject* object = popup->friendBoxRoot->GetChild(row);
        return object->GetComponent<MoreLivesDonor>()->animator->GetCurrentAnimatorStateInfo().name;
    };
    EXPECT_EQ(state(0), MoreLivesDonor::kDestroyState);
    EXPECT_NE(state(1), MoreLivesDonor::kDestroyState);
    // At 60 frames a second a quarter of a second is 15 frames. One more puts the second row into
    // its leaving state while the third still waits.
    Frames(16);
    EXPECT_EQ(state(1), MoreLivesDonor::kDestroyState);
    EXPECT_NE(state(2), MoreLivesDonor::kDestroyState);
    // The other three rows start 0.5, 0.75 and 1 second after the press, so these frames see the
    // last one start.
    Frames(60);

    ASSERT_TRUE(AwaitRequests(backend.RequestCount()));
    EXPECT_FALSE(manager->IsPopupOpened(PopupType::PopupMoreLives));
    EXPECT_TRUE(manager->IsPopupOpened(PopupType::PopupLevelFailed)) << "the popup beneath is left alone";
    auto top = manager->popupStack.Top();
    ASSERT_EQ(top->type, PopupType::PopupLevelPlay) << "the level is offered";
    ASSERT_EQ(top->param.size(), 3u);
    EXPECT_EQ(std::any_cast<int32_t>(top->param[0]), 7);
    // The level number must arrive as an int32_t and this one as a bool; any_cast throws for a
    // different type.
    EXPECT_FALSE(std::any_cast<bool>(top->param[1]));
    // Sending a life back sets the send ban, so the first and the last of the five have it, and
    // f6, who was not accepted, does not.
    for (const char* id : {"f1", "f5"}) EXPECT_TRUE(KPlayer::IsFriendBannedSendLives(id)) << id;
    EXPECT_FALSE(KPlayer::IsFriendBannedSendLives("f6"));
    const auto sent = RequestsTo("SaveFBPlayerData");
    // The five lives back travel in one request, with the ids joined by commas.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find("f1,f2,f3,f4,f5"), std::string::npos) << "a life back to the five";
}

// A friend's picture that arrives while the row is shown replaces the empty face within a second.
TEST_F(LivesPopupTest, ADonorRowShowsTheFriendsPictureOnceItArrives) {
    SignIn();
    AddFriends({"f1"});
    KPlayer::listFBLivesFromFriends = {"f1"};
    PopupMoreLives* popup = Open();
    auto* donor = popup->friendBoxRoot->GetChild(0)->GetComponent<MoreLivesDonor>();
    engine::Image* image = donor->profilePic->ProfileImage();
    EXPECT_EQ(image->sprite(), nullptr);
    EXPECT_FALSE(donor->imageLoaded);
    // A reference, so the changes below reach the stored record. A copy would leave the row
    // without a picture.
    KFBUser& record = KPlayer::listFBFriendsUsingApp["f1"];
    record.profilePictureSprite = engine::Sprite::Disc();
    // The sprite is set before the flag, so the record does not claim a loaded picture that is not
    // there yet.
    record.isImageLoaded = true;
    Frames(30);
    EXPECT_FALSE(donor->imageLoaded) << "checked once a second";
    // Together with the 30 frames before, 75 have passed, which is past the one-second check.
    Frames(45);
    EXPECT_TRUE(donor->imageLoaded);
    EXPECT_EQ(image->sprite(), record.profilePictureSprite);
}

TEST_F(LivesPopupTest, FriendLivesThePopupCannotShowGiveWayToTribeLivesOrTheTimer) {
    const struct {
        const char* name;
        bool signedIn;
        bool friendsPlay;
        bool tribeLives;
        // Says whether the accept view opens. It does so in the first case alone, where a tribe
        // life is waiting.
        bool donors;
    } cases[] = {
        {"signed out, tribe lives waiting", false, true, true, true},
        {"signed out, nothing else", false, true, false, false},
        {"no donor among the friends who play", true, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sdk->initialized = true;
        sdk->loggedIn = c.signedIn;
        KPlayer::listFBFriendsUsingApp.clear();
        if (c.friendsPlay) AddFriends({"f1"});
        // The id "stranger" is not in the friends map. In the third case f1 is missing from it
        // too, so being signed in does not help.
        KPlayer::listFBLivesFromFriends = {"f1", "stranger"};
        if (c.tribeLives) KPlayer::TribesLives = std::vector<std::string>{"m1"};
        else KPlayer::TribesLives.reset();
        PopupMoreLives* popup = Open();
        EXPECT_EQ(Shown(popup->acceptLivesRoot), c.donors);
        // Empty in all three cases: the friends' lives are not shown, for lack of a login or of a
        // known friend.
        EXPECT_TRUE(popup->_firstFiveFriendLifeDonors.empty());
        EXPECT_EQ(popup->_tribeDonors.size(), c.donors ? 1u : 0u);
        // Without donors the popup falls back to the counting view, with the fixture's 3 of 5
        // lives and its fresh stamp.
        if (!c.donors) {
            EXPECT_TRUE(popup->_timerRoutine.IsRunning());
            EXPECT_TRUE(Shown(popup->okButton));
            EXPECT_EQ(TextOf(popup->timeLives), "30:00");
        }
        // Both ids are still there, so the lives can be accepted once the player signs in or the
        // friends are loaded.
        EXPECT_EQ(KPlayer::listFBLivesFromFriends.size(), 2u) << "they stay for later";
        manager->HideAllPopups();
        Frames(1);
    }
}

TEST_F(LivesPopupTest, TribeDonorsAreTheFirstFiveLivesAndAreReported) {
    Member ana;
    ana.id = "m1";
    ana.name = "Ana <b>bold</b>";
    ana.facebookId = "fb-ana";
    Tribes::Instance().TeamMembers["m1"] = ana;
    // Seven lives, one entry each. The first five hold m1 four times and "ghost" once, for whom
    // there is no member record, so the row falls back to the name "Player".
    const std::vector<std::string> waiting{"m1", "m1", "ghost", "m1", "m1", "m1", "m1"};
    KPlayer::TribesLives = waiting;
    KPlayer::lives = 1;
    PopupMoreLives* popup = Open();
    ASSERT_TRUE(Shown(popup->acceptLivesRoot));
    EXPECT_EQ(Rows(*popup), (std::vector<std::string>{"Ana <b>bold</b>", "Ana <b>bold</b>", "Player",
                                                      "Ana <b>bold</b>", "Ana <b>bold</b>"}));
    EXPECT_FALSE(popup->friendBoxRoot->GetChild(0)->GetComponent<MoreLivesDonor>()->memberName->supportRichText())
        << "another player's name is shown as written";

    // The backend fails: the lives are the player's, the list stays as it was.
    backend.InjectFault("LivesUsedTribesMultiKey", Fault::HttpError, -1);
    ASSERT_TRUE(popup->acceptButton->Press());
    // 1 + 5 would be 6, so the maximum of 5 applies. The lives are given without waiting for the
    // backend's answer.
    EXPECT_EQ(KPlayer::lives, 5);
    EXPECT_FALSE(manager->IsPopupOpened(PopupType::PopupMoreLives)) << "tribe acceptance ends the popup";
    const auto accepted = CallsOf("EvLivesAccepted");
    ASSERT_EQ(accepted.size(), 1u);
    EXPECT_EQ(Param(accepted[0].dictionary, "where"), "tribes");
    ASSERT_TRUE(AwaitEndpoint("LivesUsedTribesMultiKey"));
    const auto sent = RequestsTo("LivesUsedTribesMultiKey");
    ASSERT_EQ(sent.size(), 1u);
    // The field livesUsed holds a JSON list as text inside the JSON body, hence the two parses.
    // Repeated ids must be kept, because each entry stands for one life.
    EXPECT_EQ(engine::Json::parse(engine::Json::parse(sent[0])["livesUsed"].get<std::string>()),
              engine::Json::array({"m1", "m1", "ghost", "m1", "m1"}));
    // Gives the failed answer frames in which to be handled before the list is compared.
    Frames(3);
    // All seven entries remain: the list is replaced by a successful reply and not shortened at
    // the press.
    EXPECT_EQ(KPlayer::TribesLives, waiting);
    EXPECT_EQ(SavesOf("Refill_Tribe"), 1);
}

// Two members of one tribe on the stand-in: B sends A a life; A's popup shows B and takes it.
TEST_F(LivesPopupTest, ALifeFromATribeMateIsAcceptedAndTheReplyReplacesTheList) {
    DeviceInfo::SetDeviceIDForTests("device-now");
    KDBWebService& client = *KDBWebService::Instance();
    // Turns a call with a callback into a step that waits: it passes in a callback that sets the
    // flag and runs the game until that has happened.
    auto await = [&](auto call) {
        bool done = false;
        call([&done](const auto&) { done = true; });
        ASSERT_TRUE(RunUntilReal([&] { return done; }));
    };
    // The first device id decides as which player the client speaks to the backend. Changing it
    // lets one client play both A and B.
    KPlayerPrefs::SetFirstDeviceId("device-A");
    Team tribe;
    tribe.name = "Helpers";
    std::string tribeId, receiver;
    await([&](auto done) {
        // Keeps the new tribe's id for B's joining, then passes the answer on, because the waiting
        // step ends only when done is called.
        client.TeamsCreateTeam([&, done](const std::optional<Team>& t) { tribeId = t && t->id ? *t->id : ""; done(t); }, tribe);
    });
    await([&](auto done) {
        // A's member id is needed as the receiver when B sends the life.
        client.GetTeamMemberData([&, done](const std::optional<Member>& m) { receiver = m && m->id ? *m->id : ""; done(m); });
    });
    KPlayerPrefs::SetFirstDeviceId("device-B");
    await([&](auto done) { client.TeamsJoinTeam([done](const std::optional<Team>& t) { done(t); }, tribeId); });
    await([&](auto done) { client.LifeSent([done](const std::optional<TribeReward>& r) { done(r); }, receiver); });

    // Back to A before the lives are fetched; B has been sent none.
    KPlayerPrefs::SetFirstDeviceId("device-A");
    client.GetTribeLives();
    ASSERT_TRUE(RunUntilReal([] { return KPlayer::TribesLives && KPlayer::TribesLives->size() == 1; }));
    Tribes::Instance().Init();
    // A and B must both be in the member table before the popup opens, because the row takes its
    // name from there.
    ASSERT_TRUE(RunUntilReal([] { return Tribes::Instance().TeamMembers.size() == 2; }));

    KPlayer::lives = 0;
    PopupMoreLives* popup = Open();
    // Copied, because the reply to the acceptance replaces the list it comes from.
    const std::string giver = KPlayer::TribesLives->front();
    ASSERT_TRUE(Tribes::Instance().TeamMembers.count(giver));
    const std::string name = Tribes::Instance().TeamMembers[giver].name.value_or("");
    EXPECT_NE(name, "");
    EXPECT_EQ(Rows(*popup), std::vector<std::string>{name}) << "the mate's name from the member table";
    ASSERT_TRUE(popup->acceptButton->Press());
    // The life counts at once, while the list empties later, when the reply arrives.
    EXPECT_EQ(KPlayer::lives, 1);
    ASSERT_TRUE(RunUntilReal([] { return KPlayer::TribesLives && KPlayer::TribesLives->empty(); }))
        << "the reply lists what still waits: nothing";
}

TEST_F(LivesPopupTest, TheCloseButtonReportsTheRefillEventX) {
    PopupMoreLives* popup = Open();
    ASSERT_TRUE(popup->closeButton->Press());
    // The event belongs to the press and is there before the popup has finished closing.
    EXPECT_EQ(EvRefillType(), "x");
    Frames(30);
    EXPECT_EQ(manager->popupStack.Count(), 0);
}

TEST_F(LivesPopupTest, ALivesPackBoughtInTheShopDismissesThePopupUnseen) {
    auto store = std::make_unique<platform::FakeStore>();
    platform::FakeStore* fake = store.get();
    platform::InstallStore(std::move(store));
    KPlayer::lives = 0;
    PopupMoreLives* popup = Open();
    ASSERT_TRUE(popup->buyGoldButton->Press());
    Frames(2);
    ASSERT_EQ(manager->popupStack.Top()->type, PopupType::ShopPopup);
    // Going to the shop is not a refill, so it must not be reported as one.
    const auto shop = CallsOf("EvRefill");
    EXPECT_TRUE(shop.empty());

    // Called directly instead of through a shop button. The store must answer within the call,
    // since the lives are checked right after it.
    LivesOffer::Buy();
    EXPECT_EQ(fake->purchases, std::vector<std::string>{LivesOffer::ProductId});
    EXPECT_EQ(KPlayer::lives, 5);
    // The flag carries the news to the lives popup, which is still beneath the shop.
    EXPECT_TRUE(LivesOffer::IsLivesRefilReady);
    // The shop closes; the lives popup comes back only to go.
    manager->HidePopup();
    ASSERT_EQ(manager->popupStack.Top()->type, PopupType::PopupMoreLives);
    auto* group = manager->popupStack.Top()->popupObject->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    // An alpha of 0 keeps the returning popup invisible for the frames it takes to leave.
    EXPECT_EQ(group->alpha(), 0.f);
    // The popup has used up the flag, so the next time it is opened it will stay.
    EXPECT_FALSE(LivesOffer::IsLivesRefilReady);
    Frames(2);
    EXPECT_EQ(manager->popupStack.Count(), 0);
}

}  // namespace
