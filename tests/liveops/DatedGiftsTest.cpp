// The dated gifts: when they are offered, what collecting one does on the device and on the
// backend stand-in, and their three popups.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/render/PresentationBackend.h"
#include "liveops/BirthdayGift.h"
#include "liveops/CollectablesController.h"
#include "liveops/GiftRewardRows.h"
#include "liveops/PopupBirthdayGift.h"
#include "liveops/PopupSecretSantaGift.h"
#include "liveops/SecretSanta.h"
#include "liveops/WomensDayGift.h"
#include "platform/GamesSignIn.h"
#include "platform/SocialNetwork.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "social/network/KSingletoneFacebook.h"
#include "support/BackendFixture.h"
#include "support/PopupFixture.h"

namespace {

using PopupType = KSingletonePopupController::PopupType;
using standin::Fault;

// Saves a fresh, uncollected gift under the type's own key, replacing any earlier one. Storing
// again is therefore how a test makes a collected gift collectable once more.
template <class Gift>
void Store(engine::DateTime start, engine::DateTime end, int32_t version, std::vector<Reward> rewards = {}) {
    Gift gift;
    gift.StartDate = start;
    gift.EndDate = end;
    gift.Version = version;
    gift.Rewards = std::move(rewards);
    KPlayerPrefs::SetCollectableData(Gift::collectedKey, gift);
}

// Reads a new copy from the preferences on every call, so a change made to one copy shows up in
// the next only if it was saved. Tests use this to prove that Collect writes its mark back.
template <class Gift>
std::optional<Gift> Stored() {
    return KPlayerPrefs::GetCollectableData<Gift>(Gift::collectedKey);
}

class DatedGiftsTest : public testsupport::PopupTest {
protected:
    DatedGiftsTest() {
        PopupBirthdayGift::RegisterTemplate();
        PopupWomensDayGift::RegisterTemplate();
        PopupSecretSantaGift::RegisterTemplate();
    }
    // Gift windows are built from UTC time, while the daily prize tests work with the clock's
    // Now().
    engine::DateTime Now() { return clock().UtcNow(); }
};

TEST_F(DatedGiftsTest, AGiftIsOfferedOnlyStrictlyInsideItsWindowAndUntilClaimedAnywhere) {
    const engine::TimeSpan hour = engine::TimeSpan::FromHours(1);
    const struct {
        const char* name;
        // Both spans are measured from now, so a negative fromStart puts the start in the future:
        // minus one hour with two hours to the end gives a window from now + 1 h to now + 2 h.
        engine::TimeSpan fromStart, toEnd;  // now - StartDate, EndDate - now
        bool collected;
        std::vector<int32_t> claimedVersions;
        bool remote;
        bool offered;
    } cases[] = {
        {"inside", hour, hour, false, {}, true, true},
        {"exactly at the start", engine::TimeSpan::Zero, hour, false, {}, true, false},
        {"exactly at the end", hour, engine::TimeSpan::Zero, false, {}, true, false},
        {"before the start", -hour, engine::TimeSpan::FromHours(2), false, {}, true, false},
        {"collected here", hour, hour, true, {}, true, false},
        {"claimed on another device", hour, hour, false, {4}, true, false},
        {"another version claimed", hour, hour, false, {3}, true, true},
        {"claimed, without the remote check", hour, hour, false, {4}, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A popup left open by the previous case would make the next one look offered.
        manager->HideAllPopups();
        // Each stored gift has version 4, so a claimed list holding 4 blocks it and one holding 3
        // does not.
        Store<BirthdayGift>(Now() - c.fromStart, Now() + c.toEnd, 4);
        if (c.collected) {
            auto gift = *Stored<BirthdayGift>();
            gift.IsCollected = true;
            KPlayerPrefs::SetCollectableData(BirthdayGift::collectedKey, gift);
        }
        // Written for every case, even with an empty list, so that versions claimed in the
        // previous case are replaced. The key is the gift's class name.
        KPlayerPrefs::SetConsumedGifts({{"BirthdayGift", c.claimedVersions}});
        // With false the claimed versions are not consulted, which is why the last case is offered
        // although 4 is listed. The window and the local collected mark are separate conditions.
        CollectablesController::CheckGift<BirthdayGift>(c.remote);
        EXPECT_EQ(manager->IsPopupOpened(PopupType::PopupBirthdayGift), c.offered);
    }
    manager->HideAllPopups();
    // Removes the gift itself, so the check has to cope with finding no data rather than a gift
    // outside its window.
    store().DeleteKey(BirthdayGift::collectedKey);
    CollectablesController::CheckGift<BirthdayGift>(true);
    EXPECT_FALSE(manager->IsAnyPopupOpened()) << "nothing stored";
}

TEST_F(DatedGiftsTest, CollectingMarksStoresGrantsAndRecordsTheVersionOnTheDeviceWithoutAnId) {
    const int32_t potions = KPlayer::GetPlayerPotions();
    // One entry for each gift type. The collect and collected steps are stored as functions
    // because the type is a template argument and cannot vary inside the loop.
    const struct {
        std::function<void()> collect;
        const char* className;
        std::function<bool()> collected;
    } gifts[] = {
        {[this] {
             // Start and end are the same moment, so this gift would never be offered. Collect
             // still works, because the window is tested when offering and not when collecting.
             Store<SecretSanta>(Now(), Now(), 7, {Reward::AsStored(RewardType::potion, 5)});
             Stored<SecretSanta>()->Collect();
         },
         "SecretSanta", [] { return Stored<SecretSanta>()->IsCollected; }},
        {[this] {
             Store<BirthdayGift>(Now(), Now(), 2, {Reward::AsStored(RewardType::potion, 5)});
             Stored<BirthdayGift>()->Collect();
         },
         "BirthdayGift", [] { return Stored<BirthdayGift>()->IsCollected; }},
        {[this] {
             Store<WomensDayGift>(Now(), Now(), 3, {Reward::AsStored(RewardType::potion, 5)});
             Stored<WomensDayGift>()->Collect();
         },
         "WomensDayGift", [] { return Stored<WomensDayGift>()->IsCollected; }},
    };
    for (const auto& g : gifts) {
        SCOPED_TRACE(g.className);
        g.collect();
        EXPECT_TRUE(g.collected());
    }
    // Three gifts of 5 potions each make 15.
    EXPECT_EQ(KPlayer::GetPlayerPotions(), potions + 15);
    // CollectStored looks at the saved mark and returns false for a gift already collected, so the
    // potion count below stays the same.
    EXPECT_FALSE(CollectablesController::CollectStored<SecretSanta>()) << "a second popup grants nothing";
    EXPECT_EQ(KPlayer::GetPlayerPotions(), potions + 15);
    EXPECT_EQ(KPlayerPrefs::GetConsumedGifts(),
              (KPlayerPrefs::IntListMap{{"BirthdayGift", {2}}, {"SecretSanta", {7}}, {"WomensDayGift", {3}}}));
    // The same version twice is listed once; a new one joins it.
    Store<BirthdayGift>(Now(), Now(), 2);
    // Storing version 2 again cleared its collected mark, so this is a full second collect. The
    // list stays {2}, and version 5 then makes it {2, 5}. These gifts carry no rewards, so only
    // the record changes.
    Stored<BirthdayGift>()->Collect();
    Store<BirthdayGift>(Now(), Now(), 5);
    Stored<BirthdayGift>()->Collect();
    EXPECT_EQ(KPlayerPrefs::GetConsumedGifts()->at("BirthdayGift"), (std::vector<int32_t>{2, 5}));
}

// Writes daily-rewards-render/birthday-gift.png.
TEST_F(DatedGiftsTest, TheBirthdayPopupListsTheRewardsShrinksItsFlagsAndCollectsThenCloses) {
    auto offscreen = std::make_unique<engine::PresentationBackend>(engine::PresentationBackend::MakeOffscreenRenderer(
        540, 960, engine::PresentationBackend::Drawing::FewFrames));
    // Kept for the screenshot, because ownership moves to the app on the next line.
    engine::PresentationBackend* backend = offscreen.get();
    app->SetBackend(std::move(offscreen));
    const int32_t potions = KPlayer::GetPlayerPotions();
    Store<BirthdayGift>(Now().AddDays(-1), Now().AddDays(1), 1,
                        {Reward::AsStored(RewardType::potion, 40), Reward::AsStored(RewardType::thunderbolt, 2)});
    manager->ShowPopupLater(PopupType::PopupBirthdayGift);
    auto* popup = Top<PopupBirthdayGift>();
    ASSERT_NE(popup, nullptr);
    const auto& rows = popup->rewardsRoot->children();
    ASSERT_EQ(rows.size(), 2u);
    for (const auto& row : rows) {
        auto* animator = row->GetComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr);
        // Each row has its own animator and must already be in the entry animation when the popup
        // appears, before any frame has run.
        EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, GiftRewardRows::kEntryAnimation);
    }
    ASSERT_EQ(popup->cornerFlags.size(), 2u);
    for (const auto& flag : popup->cornerFlags) {
        // The flags are scaled to 0.7 of 568 by 284, which gives about 397.6 by 198.8.
        EXPECT_FLOAT_EQ(flag->sizeDelta().x, 568 * 0.7f);
        EXPECT_FLOAT_EQ(flag->sizeDelta().y, 284 * 0.7f);
    }
    Frames(30);
    std::filesystem::create_directories("daily-rewards-render");
    EXPECT_TRUE(backend->SaveScreenshot("daily-rewards-render/birthday-gift.png"));
    popup->collectButton->onClick.Invoke();
    // The popup is still closing when the second press arrives. It must not grant again: 40
    // potions are added, not 80.
    popup->collectButton->onClick.Invoke();
    // The mark is saved at the press itself, before the closing frames below have run.
    EXPECT_TRUE(Stored<BirthdayGift>()->IsCollected);
    EXPECT_EQ(KPlayer::GetPlayerPotions(), potions + 40) << "collected once";
    Frames(30);
    EXPECT_FALSE(manager->IsAnyPopupOpened());
}

TEST_F(DatedGiftsTest, TheWomensDayPopupReadsItsOwnGift) {
    Store<WomensDayGift>(Now().AddDays(-1), Now().AddDays(1), 1, {Reward::AsStored(RewardType::potion, 3)});
    // A second gift with two rewards is stored on purpose. Finding one row in the popup proves
    // that it read the WomensDayGift, and the last check proves that collecting left this one
    // alone.
    Store<BirthdayGift>(Now().AddDays(-1), Now().AddDays(1), 1,
                        {Reward::AsStored(RewardType::potion, 1), Reward::AsStored(RewardType::potion, 2)});
    manager->ShowPopupLater(PopupType::PopupWomensDayGift);
    auto* popup = Top<PopupWomensDayGift>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->rewardsRoot->children().size(), 1u);
    popup->collectButton->onClick.Invoke();
    EXPECT_TRUE(Stored<WomensDayGift>()->IsCollected);
    EXPECT_FALSE(Stored<BirthdayGift>()->IsCollected);
}

TEST_F(DatedGiftsTest, TheSecretSantaRevealRunsInItsOrderAndClosesTheTopPopup) {
    Store<SecretSanta>(Now().AddDays(-1), Now().AddDays(1), 9, {Reward::AsStored(RewardType::potion, 4)});
    manager->ShowPopupLater(PopupType::PopupSecretSantaGift);
    auto* popup = Top<PopupSecretSantaGift>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->animator->GetCurrentAnimatorStateInfo().name, "PopupSecretSanta_In");
    // Closing is not possible until the rewards have been revealed. Until then the collect button
    // is the one on show.
    EXPECT_FALSE(popup->giftCloseButton->gameObject().activeSelf());
    EXPECT_TRUE(popup->collectButton->gameObject().activeSelf());

    popup->collectButton->onClick.Invoke();
    // The gift is marked collected at the press, about three seconds before its rewards appear on
    // screen, so the record does not depend on the reveal playing to its end.
    EXPECT_TRUE(Stored<SecretSanta>()->IsCollected);
    EXPECT_TRUE(popup->owlAnimator->GetBool("StopIdle"));
    EXPECT_FALSE(popup->collectButton->gameObject().activeSelf());
    Frames(54);  // 0.9 s
    EXPECT_FALSE(popup->animator->GetBool("Fadeout"));
    // 54 + 12 = 66 frames, or 1.1 s at 60 frames a second. With the check at 0.9 s, this places
    // the fade at about one second.
    Frames(12);
    EXPECT_TRUE(popup->animator->GetBool("Fadeout"));
    EXPECT_TRUE(popup->rewardsRoot->children().empty());
    Frames(108);  // 2.9 s after collecting
    EXPECT_TRUE(popup->rewardsRoot->children().empty());
    EXPECT_FALSE(popup->giftCloseButton->gameObject().activeSelf());
    // 186 frames since the press, or 3.1 s. The rewards were still missing at 2.9 s, so they, the
    // glow on layer 1 and the close button arrive together at about three seconds.
    Frames(12);
    EXPECT_EQ(popup->animator->GetCurrentAnimatorStateInfo(1).name, "PopupSecretSantaGlow_In");
    EXPECT_EQ(popup->rewardsRoot->children().size(), 1u);
    ASSERT_TRUE(popup->giftCloseButton->gameObject().activeSelf());

    popup->giftCloseButton->onClick.Invoke();
    // The close button hides itself at once, so it cannot be pressed again during the short wait
    // before the closing animation.
    EXPECT_FALSE(popup->giftCloseButton->gameObject().activeSelf());
    Frames(3);
    EXPECT_NE(popup->animator->GetCurrentAnimatorStateInfo().name, "PopupSecretSanta_Out") << "0.1 s first";
    // Nine frames after the press, or 0.15 s, while the check before it was at 0.05 s. The delay
    // of 0.1 s lies between the two.
    Frames(6);
    EXPECT_EQ(popup->animator->GetCurrentAnimatorStateInfo().name, "PopupSecretSanta_Out");
    Frames(30);
    EXPECT_FALSE(manager->IsAnyPopupOpened());
}

// ---- The claimed-gifts record on the backend stand-in ------------------------------------------

class ClaimedGiftsBackendTest : public testsupport::BackendTest {
protected:
    // The fake network's address is taken before its ownership moves to the platform, since the
    // tests change its login state later.
    ClaimedGiftsBackendTest() {
        auto social = std::make_unique<platform::FakeSocialNetwork>();
        network = social.get();
        platform::InstallSocialNetwork(std::move(social));
        platform::InstallGamesSignIn(std::make_unique<platform::FakeGamesSignIn>());
        network->initialized = true;
    }
    ~ClaimedGiftsBackendTest() override {
        // The Facebook singleton is reset while the fake network is still installed, and only then
        // are the platform services taken away.
        KSingletoneFacebook::Instance().ResetForTests();
        platform::InstallSocialNetwork(nullptr);
        platform::InstallGamesSignIn(nullptr);
    }
    // Sets the id both on the fake network and on the player's own record, so the two agree. Tests
    // that leave this out run as a player without an id.
    void SignIn(const std::string& id) {
        network->loggedIn = true;
        network->userId = id;
        KPlayer::myFBUser.fbID = id;
    }
    // Stores a gift with only a version and collects it through the normal path, so any request
    // comes from Collect itself and not from the test.
    void Collect(int32_t version) {
        BirthdayGift gift;
        gift.Version = version;
        KPlayerPrefs::SetCollectableData(BirthdayGift::collectedKey, gift);
        Stored<BirthdayGift>()->Collect();
    }
    size_t Sent() const {
        size_t count = 0;
        for (const auto& request : backend.Requests()) count += request.endpoint == "SetCollectedGifts";
        return count;
    }
    // Not owned: the installed platform service owns it, and the pointer is valid until the
    // destructor installs null.
    platform::FakeSocialNetwork* network = nullptr;
};

TEST_F(ClaimedGiftsBackendTest, TheRecordIsKeptByTheStandInAndComesBackOnAnotherDevice) {
    SignIn("4242");
    Collect(6);
    ASSERT_TRUE(RunUntilReal([this] { return Sent() == 1; }));
    // The condition is never true, so this simply runs for 100 ms. It gives the reply time to be
    // handled before the preferences are wiped.
    RunUntilReal([] { return false; }, std::chrono::milliseconds(100));
    KPlayerPrefs::DeleteAll();
    client().CheckCollectedGifts();
    ASSERT_TRUE(RunUntilReal([] { return KPlayerPrefs::GetConsumedGifts().has_value(); }));
    EXPECT_EQ(KPlayerPrefs::GetConsumedGifts(), (KPlayerPrefs::IntListMap{{"BirthdayGift", {6}}}));
}

TEST_F(ClaimedGiftsBackendTest, AFailedSendLeavesTheDevicesRecordAsWritten) {
    SignIn("4343");
    // Without shorter limits the Timeout case would have to wait for the full request time.
    ShortenTimeLimits();
    const Fault faults[] = {Fault::Garbled, Fault::EmptyBody, Fault::HttpError, Fault::Timeout};
    // Goes up over the loop and is not reset, as the device's record also carries over: {1} after
    // the first fault, {1, 2, 3, 4} after the last.
    int32_t version = 1;
    for (Fault fault : faults) {
        SCOPED_TRACE(standin::FaultName(fault));
        backend.InjectFault("SetCollectedGifts", fault);
        // Taken before collecting, so the wait below ends with this round's request and not with
        // an earlier one.
        const int ended = requestsEnded;
        Collect(version);
        ASSERT_TRUE(RunUntilReal([&] { return requestsEnded > ended; }));
        // A few more frames let the game react to the failure, so a late change to the record
        // would be caught.
        Frames(3);
        // Every version collected so far is expected, including those whose sending failed,
        // because the device's copy does not depend on the backend's answer.
        std::vector<int32_t> expected;
        for (int32_t v = 1; v <= version; ++v) expected.push_back(v);
        EXPECT_EQ(KPlayerPrefs::GetConsumedGifts(), (KPlayerPrefs::IntListMap{{"BirthdayGift", expected}}));
        ++version;
    }
}

TEST_F(ClaimedGiftsBackendTest, WithoutAnIdNothingIsSentAndTheDeviceCopyIsStillWritten) {
    Collect(3);
    // There is no event to wait for when nothing should be sent, so the test gives a stray request
    // 100 ms to show up before counting.
    RunUntilReal([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(Sent(), 0u);
    EXPECT_EQ(KPlayerPrefs::GetConsumedGifts(), (KPlayerPrefs::IntListMap{{"BirthdayGift", {3}}}));
}

}  // namespace
