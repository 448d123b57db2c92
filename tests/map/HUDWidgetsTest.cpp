// The header's small parts: the event icon's countdown, the potions counter, the hard-level looks.
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/Templates.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/KLocalization.h"
#include "foundation/LegacyHandler.h"
#include "foundation/Notifier.h"
#include "foundation/TimeConverter.h"
#include "foundation/messages/PotionsUpdateMessage.h"
#include "map/hud/BoosterRootDifficultyChange.h"
#include "map/hud/HUDEventIcon.h"
#include "map/hud/HUDPotions.h"
#include "map/hud/ShooterRootDifficultyChange.h"
#include "player/KPlayer.h"
#include "support/EngineFixture.h"
#include "support/PlayerStateFixture.h"

using engine::DateTime;
using engine::GameObject;
using engine::TimeSpan;

namespace {

// Fixture for icons that count down to an end time. Local time and UTC differ by three hours here,
// so an icon that reads the wrong clock gives a visibly wrong result.
class HUDEventIconTest : public testsupport::PlayerStateTest {
protected:
    HUDEventIconTest() {
        HUDEventIcon::RegisterTemplate();
        KLocalization::SetTexts("EN", {});
        row = GameObject::Create("EventsRoot");
        // Local time runs three hours ahead of UTC.
        clock().SetLocalOffset(TimeSpan::FromHours(3));
    }

    // Makes the icon from its registered template, so the label and button come wired. The flag
    // says which clock the end belongs to; the end itself carries no such mark, and a wrong flag
    // shifts the countdown by the offset.
    HUDEventIcon* Make(DateTime end, bool useLocalTime, std::function<void()> action = nullptr) {
        GameObject* object = engine::Templates::Instantiate(HUDEventIcon::TemplateName);
        auto* icon = object->GetComponent<HUDEventIcon>();
        icon->Initialize(row, engine::Sprite::Disc(), end, std::move(action), useLocalTime);
        return icon;
    }

    GameObject* row = nullptr;
};

TEST_F(HUDEventIconTest, ItsFirstFrameComparesTheEndWithTheClockItWasGiven) {
    const DateTime utcInAnHour = clock().UtcNow().AddHours(1);
    struct Case {
        const char* name;
        DateTime end;
        bool useLocalTime;
        bool shown;
    };
    // If UTC is 12:00, local time is 15:00. An end of 13:00 is then an hour ahead in UTC but two
    // hours past when read as local time, so the second row must be hidden.
    const Case cases[] = {
        {"UTC end on the UTC clock", utcInAnHour, false, true},
        {"the same instant read as local time is past", utcInAnHour, true, false},
        {"local end on the local clock", clock().Now().AddMinutes(5), true, true},
        {"already over when made", clock().Now().AddSeconds(-1), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HUDEventIcon* icon = Make(c.end, c.useLocalTime);
        EXPECT_EQ(icon->gameObject().parent(), row);
        // Initialize alone is not enough for these checks: the first frame writes the timer text
        // or hides the icon.
        Frames(1);
        EXPECT_EQ(icon->gameObject().activeSelf(), c.shown);
        if (c.shown) {
            const DateTime now = c.useLocalTime ? clock().Now() : clock().UtcNow();
            EXPECT_EQ(icon->timerText->text(), TimeConverter::ToTimerString(c.end - now));
        }
    }
}

TEST_F(HUDEventIconTest, TheCountdownRefreshesEveryHalfSecondAndHidesTheIconAtTheEnd) {
    int clicks = 0;
    HUDEventIcon* icon = Make(clock().Now().AddSeconds(90), true, [&] { ++clicks; });
    Frames(1);
    const std::string first = icon->timerText->text();
    // Only the clock jumps here. The refresh is paced by frame time, so the label must keep its
    // old text until half a second of frames has run.
    clock().Advance(30);
    Frames(10, 0.02);  // 0.2 s: not yet due
    EXPECT_EQ(icon->timerText->text(), first);
    // This brings the frame time to 0.6 seconds, past one refresh, and 90 - 30 leaves 60 seconds
    // to show.
    Frames(20, 0.02);
    EXPECT_EQ(icon->timerText->text(), TimeConverter::ToTimerString(TimeSpan::FromSeconds(60)));
    icon->selectionButton->Press();
    EXPECT_EQ(clicks, 1);

    // A later end keeps it going; without a timer label it still goes away when the time is up.
    icon->SetRemainingTime(clock().Now().AddSeconds(120));
    GameObject::Destroy(&icon->timerText->gameObject());
    icon->timerText = {};
    // The new end is 120 seconds away, so after 119 the icon stays for one more second. The next
    // step leaves exactly zero, which already counts as over. Each run of 30 frames lasts 0.6
    // seconds, enough for one refresh.
    clock().Advance(119);
    Frames(30, 0.02);
    EXPECT_TRUE(icon->gameObject().activeSelf());
    clock().Advance(1);
    Frames(30, 0.02);
    EXPECT_FALSE(icon->gameObject().activeSelf());
}

TEST_F(HUDEventIconTest, ANewActionReplacesTheOldOne) {
    int first = 0, second = 0;
    HUDEventIcon* icon = Make(clock().Now().AddHours(1), true, [&] { ++first; });
    icon->SetCallback([&] { ++second; });
    icon->selectionButton->Press();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // Calling an empty std::function throws, so a press after the action was cleared must skip the
    // call.
    icon->SetCallback(nullptr);
    EXPECT_NO_THROW(icon->selectionButton->Press());
}

// Fixture that saves the static BlockPotions flag before a test changes it and restores it
// afterwards, so that a blocked counter does not carry over into other tests.
class HUDPotionsTest : public testsupport::PlayerStateTest {
protected:
    HUDPotionsTest() : blocked_(LegacyHandler::BlockPotions) {}
    ~HUDPotionsTest() override { LegacyHandler::BlockPotions = blocked_; }

    HUDPotions* Make() {
        GameObject* object = GameObject::Create("Potions");
        label = object->AddComponent<engine::Text>();
        // Fields are set before the component wakes, as the scene does.
        object->SetActive(false);
        // Adding the component to an inactive object delays its wake-up until SetActive(true),
        // when amount is already set and the first number can be written.
        auto* potions = object->AddComponent<HUDPotions>();
        potions->amount = label->handle<engine::Text>();
        object->SetActive(true);
        return potions;
    }
    // Sends only the message and leaves KPlayer::potions as it was, so a test can tell which of
    // the two the label took its number from.
    static void Post(int32_t amount) {
        CustomEventSystem::Notifier::Instance().Notify(CustomEventSystem::PotionsUpdateMessage(amount));
    }

    engine::Text* label = nullptr;

private:
    bool blocked_;
};

TEST_F(HUDPotionsTest, FollowsThePotionsWhileEnabled) {
    LegacyHandler::BlockPotions = false;
    KPlayer::potions = 7;
    HUDPotions* potions = Make();
    // No message was sent yet, so the 7 was read from KPlayer when the counter was enabled.
    EXPECT_EQ(label->text(), "7");
    Post(12);
    EXPECT_EQ(label->text(), "12");

    potions->gameObject().SetActive(false);
    // A disabled counter misses this message. Enabling it reads KPlayer again, so it shows 4 and
    // neither the old 12 nor the missed 3.
    Post(3);
    EXPECT_EQ(label->text(), "12");
    KPlayer::potions = 4;
    potions->gameObject().SetActive(true);
    EXPECT_EQ(label->text(), "4");
}

TEST_F(HUDPotionsTest, HidesItselfWhilePotionsAreBlocked) {
    LegacyHandler::BlockPotions = true;
    KPlayer::potions = 7;
    HUDPotions* potions = Make();
    // Make switches the object on as its last step, so it can only be inactive because the counter
    // switched itself off.
    EXPECT_FALSE(potions->gameObject().activeSelf());
    Post(12);
    EXPECT_NE(label->text(), "12");
}

// Distinct pictures, so a picture shown on the wrong image is seen.
engine::SpritePtr Picture(const std::string& name) {
    // Every call creates a new sprite, and the checks compare the sprites themselves, so two
    // pictures never pass for each other.
    return engine::Sprite::Create(engine::Texture2D::Create(2, 2, name), engine::Rect(0, 0, 2, 2));
}

using PanelDifficultyTest = testsupport::EngineTest;

TEST_F(PanelDifficultyTest, SetHardSwapsEveryPictureAndBack) {
    GameObject* panel = GameObject::Create("BoosterRoot");
    auto* booster = panel->AddComponent<BoosterRootDifficultyChange>();
    engine::Image* images[4];
    engine::SpritePtr normal[4], hard[4];
    // The same index links an image with its normal and hard picture: 0 title, 1 background, 2
    // corner, 3 lights. The assignments below must keep that order.
    for (int i = 0; i < 4; ++i) {
        images[i] = GameObject::Create("Image", panel)->AddComponent<engine::Image>();
        normal[i] = Picture("normal" + std::to_string(i));
        hard[i] = Picture("hard" + std::to_string(i));
    }
    booster->titleImage = images[0]->handle<engine::Image>();
    booster->backgroundImage = images[1]->handle<engine::Image>();
    booster->xCornerImage = images[2]->handle<engine::Image>();
    booster->lightsImage = images[3]->handle<engine::Image>();
    booster->title = normal[0], booster->background = normal[1], booster->xCorner = normal[2], booster->lights = normal[3];
    booster->titleHard = hard[0], booster->backgroundHard = hard[1], booster->xCornerHard = hard[2],
    booster->lightsHard = hard[3];

    auto* shooter = panel->AddComponent<ShooterRootDifficultyChange>();
    // Both components drive images[1], and the last call decides its picture. The shooter is
    // therefore switched only after the booster's checks are done.
    shooter->backgroundImage = images[1]->handle<engine::Image>();
    shooter->background = Picture("shooter");
    shooter->backgroundHard = Picture("shooterHard");

    booster->SetHard(true);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(images[i]->sprite(), hard[i]) << i;
    // Going back must restore all four pictures, which shows that the hard look did not overwrite
    // the stored normal ones.
    booster->SetHard(false);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(images[i]->sprite(), normal[i]) << i;
    shooter->SetHard(true);
    EXPECT_EQ(images[1]->sprite(), shooter->backgroundHard);
    shooter->SetHard(false);
    EXPECT_EQ(images[1]->sprite(), shooter->background);
    GameObject::Destroy(panel);
}

}  // namespace
