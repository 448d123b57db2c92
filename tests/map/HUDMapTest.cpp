// The home screen's header: its start steps and the lives that come back with time.
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "foundation/Notifier.h"
#include "foundation/TimeConverter.h"
#include "foundation/messages/MainScreenBannerRootReadyMessage.h"
#include "map/hud/HUDMap.h"
#include "map/hud/LivesText.h"
#include "player/KPlayer.h"
#include "support/PlayerStateFixture.h"

using engine::DateTime;
using engine::GameObject;

namespace {

// Fixture with a header whose handles are all set before its first frame, because the start steps
// and the first refresh of the lives happen in that frame. Tests therefore call Given first and
// then run Frames, or call RefreshLives directly.
class HUDMapTest : public testsupport::PlayerStateTest {
protected:
    HUDMapTest() {
        KLocalization::SetTexts("EN", {{"lives_full", "Full"}});
        GameObject* header = GameObject::Create("Header");
        hud = header->AddComponent<HUDMap>();
        GameObject* digit = GameObject::Create("Lives", header);
        auto* livesText = digit->AddComponent<LivesText>();
        livesText->label = digit->AddComponent<engine::Text>()->handle<engine::Text>();
        hud->lives = livesText->handle<LivesText>();
        hud->timeLives = GameObject::Create("TimeLives", header)->AddComponent<engine::Text>()->handle<engine::Text>();
        addMark = GameObject::Create("AddMoreLives", header);
        hud->addMoreLives = addMark->handle();
        hud->bannerRoot = GameObject::Create("BannerRoot", header)->handle();
    }

    ~HUDMapTest() override { KLocalization::SetTexts("EN", {}); }

    // Lives and the stored time `minutesAgo` before the clock; the header is not started yet.
    void Given(int32_t lives, double minutesAgo) {
        KPlayer::lives = lives;
        // Minutes may be fractions: 29.5 is stored as 1770 seconds before the clock. The time is
        // kept as text, in the format that Stored reads back.
        KPlayer::last5LivesTime = TimeConverter::ToStoredText(Now().AddSeconds(-minutesAgo * 60));
    }
    DateTime Now() { return clock().Now(); }
    // The result is used without a test, so call this only while the stored text can be parsed.
    // The unreadable cases below call it only after the refresh has rewritten the text.
    DateTime Stored() { return *TimeConverter::TryParseDateTime(KPlayer::last5LivesTime); }
    std::string Timer() { return hud->timeLives->text(); }

    HUDMap* hud = nullptr;
    GameObject* addMark = nullptr;
};

// A life takes 30 minutes, so 65 minutes give two lives with 5 left over. The stored time moves on
// by 3600 seconds and not up to now, which keeps those 5 minutes and leaves 25:00, or 1500
// seconds, to wait.
TEST_F(HUDMapTest, TwoOfFiveLivesAnHourAndFiveMinutesLaterGainTwoAndWaitTwentyFiveMinutes) {
    Given(2, 65);
    const DateTime before = Stored();
    Frames(1);
    EXPECT_EQ(KPlayer::lives, 4);
    EXPECT_EQ((Stored() - before).TotalSeconds(), 3600.0);
    EXPECT_EQ(Timer(), "25:00");
    EXPECT_DOUBLE_EQ(KGameSettings::livesNotificationTime, 1500.0);
    EXPECT_EQ(hud->lives->shown(), 4);
}

TEST_F(HUDMapTest, TheLifeThatFillsTheLivesStopsTheCount) {
    Given(3, 65);
    const DateTime before = Stored();
    Frames(1);
    EXPECT_EQ(KPlayer::lives, 5);
    // Even when the lives become full, the stored time moves on by just the two half hours that
    // were used, not by the full 65 minutes.
    EXPECT_EQ((Stored() - before).TotalSeconds(), 3600.0);
    EXPECT_EQ(Timer(), "Full");
    EXPECT_DOUBLE_EQ(KGameSettings::livesNotificationTime, 0.0);

    // Full lives leave a stored time far in the past where it is.
    Given(5, 60 * 24 * 3);
    const DateTime old = Stored();
    hud->RefreshLives();
    EXPECT_EQ(KPlayer::lives, 5);
    EXPECT_EQ(Stored(), old);
}

TEST_F(HUDMapTest, ALifeComesOnlyOnceMoreThanHalfAnHourHasPassed) {
    // At exactly 30 minutes the wait reads 00:00 but no life is given yet. One second later, 1801
    // seconds give the life, and the second left over makes the next wait 29:59.
    Given(1, 30);
    Frames(1);
    EXPECT_EQ(KPlayer::lives, 1);
    EXPECT_EQ(Timer(), "00:00");
    EXPECT_FALSE(addMark->activeSelf());

    clock().Advance(1);
    hud->RefreshLives();
    EXPECT_EQ(KPlayer::lives, 2);
    EXPECT_EQ(Timer(), "29:59");
}

TEST_F(HUDMapTest, TheRefreshRunsEverySecondWhileThePlayerWaits) {
    Given(0, 29.5);
    Frames(1);
    EXPECT_EQ(KPlayer::lives, 0);
    EXPECT_TRUE(addMark->activeSelf());
    EXPECT_EQ(Timer(), "00:30");
    // These are 124 steps of 0.25 seconds, 31 in all. The wait is 30 seconds and must be passed,
    // not just reached, so 30 would be too short.
    for (int i = 0; i < 31 * 4; ++i) {
        // The clock measures the wait while frame time drives the refresh, and they are separate
        // here, so both move by the same step.
        clock().Advance(0.25);
        Frames(1, 0.25);
    }
    // No call to RefreshLives was made here, so the life can only come from the header's own
    // repeated refresh.
    EXPECT_EQ(KPlayer::lives, 1);
    EXPECT_FALSE(addMark->activeSelf());
    EXPECT_EQ(hud->lives->shown(), 1);
}

// A stored time the clock cannot be measured from fills the lives and counts again from now.
TEST_F(HUDMapTest, AStoredTimeAheadOrUnreadableFillsTheLivesAndRestartsTheCount) {
    struct Case {
        const char* name;
        std::string stored;
    };
    const Case cases[] = {
        {"an hour ahead", TimeConverter::ToStoredText(Now().AddSeconds(3600))},
        {"unreadable", "not a time"},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The row before left the lives full, so they are lowered again; otherwise the check for
        // full lives would prove nothing.
        KPlayer::lives = 1;
        KPlayer::last5LivesTime = c.stored;
        hud->RefreshLives();
        EXPECT_EQ(KPlayer::lives, KPlayer::maxLives);
        EXPECT_EQ(Stored(), Now());
        EXPECT_EQ(Timer(), "Full");
    }
}

TEST_F(HUDMapTest, IsInitializedIsSetOnceAfterTheStartSteps) {
    Given(5, 0);
    // Starts as true so that the last check passes only if the callback ran and saw the flag still
    // false.
    bool initializedWhenAnnounced = true;
    int announced = 0;
    auto subscription = CustomEventSystem::Notifier::Instance().Subscribe<CustomEventSystem::MainScreenBannerRootReadyMessage>(
        [&](const CustomEventSystem::MainScreenBannerRootReadyMessage& message) {
            ++announced;
            initializedWhenAnnounced = hud->IsInitialized;
            EXPECT_EQ(message.Root.get(), hud->bannerRoot.get());
        });
    EXPECT_FALSE(hud->IsInitialized);
    // More frames than one, so that a start step repeated later would raise the count above 1.
    Frames(5);
    EXPECT_TRUE(hud->IsInitialized);
    EXPECT_EQ(announced, 1);
    EXPECT_FALSE(initializedWhenAnnounced);
}

TEST(LivesTextTest, ShowsTheClampedNumberOrZero) {
    // The whole text must be a number: "2a" gives 0, not 2. Numbers too large for 32 bits keep
    // their sign, so they clamp to 10 or 0 like smaller ones. The digit has no label or picture
    // set, and Text must cope with that.
    const std::pair<const char*, int> cases[] = {{"3", 3}, {"10", 10}, {"14", 10}, {"-2", 0}, {"x", 0}, {"", 0}, {"2a", 0}, {"99999999999", 10}, {"-99999999999", 0}};
    for (const auto& [text, shown] : cases) {
        LivesText digit;
        digit.Text(text);
        EXPECT_EQ(digit.shown(), shown) << text;
    }
}

// Each count shows its own picture; anything else the picture of 0.
TEST_F(HUDMapTest, TheDigitShowsThePictureOfItsNumber) {
    GameObject* object = GameObject::Create("Digit");
    auto* digit = object->AddComponent<LivesText>();
    digit->amount = object->AddComponent<engine::Image>()->handle<engine::Image>();
    // The array index is the number shown, so it needs eleven pictures, for 0 to 10.
    for (int n = 0; n <= 10; ++n)
        digit->numbersArray.push_back(
            engine::Sprite::Create(engine::Texture2D::Create(2, 2, std::to_string(n)), engine::Rect(0, 0, 2, 2)));
    const std::pair<const char*, int> cases[] = {{"0", 0}, {"7", 7}, {"10", 10}, {"11", 10}, {"-1", 0}, {"seven", 0}};
    for (const auto& [text, picture] : cases) {
        digit->Text(text);
        EXPECT_EQ(digit->amount->sprite(), digit->numbersArray[static_cast<size_t>(picture)]) << text;
    }
}

}  // namespace
