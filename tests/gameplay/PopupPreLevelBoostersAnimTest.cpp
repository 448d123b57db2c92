/*
 * Plays the popup that shows the boosters spent at the start of a level, over a real HUD and
 * chakra meter. Activated boosters stored in KPlayerPrefs are picked up by
 * KLevel::AddPreLevelBoosters, which puts the popup on the stack. About two seconds later the
 * icons fly to their places on the HUD, the fader lightens and messages go out through the
 * Notifier to the meter, and after about three seconds the popup closes itself. The tests step
 * through this by counting frames, at about 60 to a second, and record the messages in the
 * fixture.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "foundation/Notifier.h"
#include "foundation/messages/ChakraFillUpToMessage.h"
#include "foundation/messages/ChakraGiveChargeEffectMessage.h"
#include "gameplay/KLevel.h"
#include "gameplay/specials/boosters/PopupPreLevelBoostersAnim.h"
#include "gameplay/specials/chakra/ChakraLooks.h"
#include "gameplay/specials/chakra/KChakraNew.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "support/HUDFixture.h"

namespace {

using CustomEventSystem::Notifier;
using Popups = KSingletonePopupController;

// The level start over the HUD with its chakra meter and the real activation popup.
class PopupPreLevelBoostersAnimTest : public testsupport::HUDTest {
protected:
    // The templates are registered before the level and the meter that rely on them are set up.
    // Subscribing comes last, after the first frame, so that messages sent during the set-up do
    // not end up in the recorded lists.
    PopupPreLevelBoostersAnimTest() {
        KPlayerPrefs::ResetForTests();
        ChakraLooks::Register();
        PopupPreLevelBoostersAnim::RegisterTemplate();
        OpenLevel({.number = 6});
        meter = KChakraNew::Create();
        Frames(1);
        fills = Notifier::Instance().Subscribe<CustomEventSystem::ChakraFillUpToMessage>(
            [this](const auto& m) { heard.push_back({m.toAmount, m.isInitialFill}); });
        charges = Notifier::Instance().Subscribe<CustomEventSystem::ChakraGiveChargeEffectMessage>(
            [this](const auto& m) { onlyVisual.push_back(m.onlyVisual); });
    }
    // Clears the stored boosters again, so a later test does not start with the ones activated
    // here.
    ~PopupPreLevelBoostersAnimTest() override {
        engine::Templates::Unregister(PopupPreLevelBoostersAnim::TemplateName);
        KPlayerPrefs::ResetForTests();
    }

    // Looks at the top of the stack anew on each call. The result is null when the stack is empty,
    // when the popup's object is gone or when another kind of popup is on top, which is how the
    // tests see that this one has closed.
    PopupPreLevelBoostersAnim* Popup() const {
        auto top = Popups::Instance()->popupStack.Top();
        auto* object = top ? top->popupObject.get() : nullptr;
        return object ? object->GetComponent<PopupPreLevelBoostersAnim>() : nullptr;
    }
    // The level has to match the one opened in the constructor, number 6.
    static PreLevelBoosterActiveData Entry(PreLevelBoosterType type) {
        PreLevelBoosterActiveData e;
        e.Level = 6;
        e.Type = type;
        e.CanDeactivate = true;
        return e;
    }

    KChakraNew* meter = nullptr;
    std::vector<std::pair<float, bool>> heard;
    std::vector<bool> onlyVisual;
    // Declared after the vectors and so destroyed before them, as the callbacks write into those
    // vectors.
    CustomEventSystem::Subscription fills, charges;
};

// How dark the fader draws: its image's alpha under its groups; its colour must stay black.
float Shade(const engine::GameObject& fader) {
    // Multiplies both places where transparency can sit, so the result holds whichever one the
    // fade changes: an image at 0.7 under a group at 0.5 gives 0.35. The colour is compared with
    // its alpha set to 1, so only red, green and blue count.
    const engine::Color c = fader.GetComponent<engine::Image>()->color();
    EXPECT_EQ(engine::Color(c.r, c.g, c.b, 1), engine::Color::Black()) << "the fader changed colour";
    return c.a * engine::CanvasGroup::Of(fader).alpha;
}

float Distance(const engine::GameObject& a, const engine::GameObject& b) {
    const auto p = a.transform().position(), q = b.transform().position();
    return std::hypot(p.x - q.x, p.y - q.y);
}

TEST_F(PopupPreLevelBoostersAnimTest, SpentBoostersFlyToTheHudAfterTwoSecondsAndThePopupClosesItself) {
    KPlayer::preLevelboosters = {5, 5, 5};
    KPlayerPrefs::SetPreLevelBoostersActivated({Entry(PreLevelBoosterType::RainbowRush),
                                                Entry(PreLevelBoosterType::ChakraCharge)});
    KLevel::AddPreLevelBoosters(main->currentLevel);
    Frames(1);
    PopupPreLevelBoostersAnim* popup = Popup();
    ASSERT_NE(popup, nullptr);
    engine::GameObject* rainbow = popup->rainbowRush.get();
    engine::GameObject* chakra = popup->chakraCharge.get();
    engine::GameObject* button = hud->PreLevelBooster.get();
    engine::GameObject* meterPlace = hud->chakraLocation.get();
    ASSERT_TRUE(rainbow && chakra && button && meterPlace);
    EXPECT_TRUE(rainbow->activeSelf());
    EXPECT_TRUE(chakra->activeSelf());
    EXPECT_FALSE(popup->mineField->activeSelf());
    const float startDistance = Distance(*rainbow, *button);
    // Makes sure the icon starts well away from the button; otherwise the later check for less
    // than 1 could pass without any movement.
    ASSERT_GT(startDistance, 50.f);

    Frames(117);  // just under two seconds: nothing moves yet
    EXPECT_TRUE(heard.empty());
    EXPECT_NEAR(Distance(*rainbow, *button), startDistance, 0.01f);
    const engine::GameObject& fader = *popup->blackFader;
    EXPECT_FLOAT_EQ(Shade(fader), 0.7f);

    // With the frame before, this makes 121 frames, just past two seconds. Exactly one initial
    // fill to 0.5 and one visual-only charge must have been sent by now.
    Frames(3);
    EXPECT_EQ(heard, (std::vector<std::pair<float, bool>>{{0.5f, true}}));
    EXPECT_EQ(onlyVisual, std::vector<bool>{true});
    // The fade only lightens: no darker frame first, no white.
    float shade = Shade(fader);
    EXPECT_LT(shade, 0.7f);
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        EXPECT_LE(Shade(fader), shade) << "frame " << i;
        shade = Shade(fader);
    }

    Frames(44);  // close to three seconds: the icons have arrived, gone small; the fader is out
    // The icons and the fader belong to the popup, so it must still be the same open one before
    // they are read again.
    ASSERT_EQ(Popup(), popup);
    EXPECT_LT(Distance(*rainbow, *button), 1.f);
    EXPECT_LT(Distance(*chakra, *meterPlace), 1.f);
    EXPECT_LT(rainbow->transform().localScale().x, 0.01f);
    EXPECT_LT(chakra->transform().localScale().x, 0.01f);
    EXPECT_FLOAT_EQ(Shade(fader), 0.f);

    // The total goes from 175 frames to 185, across the three-second mark. From here on only the
    // HUD and the meter are read, since the popup's own objects may be gone.
    Frames(10);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_FALSE(Popups::Instance()->popupStack.Contains(Popups::PopupType::PopupPreLevelBoostersAnim));
    EXPECT_TRUE(button->activeSelf());
    EXPECT_FLOAT_EQ(button->transform().localScale().x, PopupPreLevelBoostersAnim::RainbowButtonScale);
    EXPECT_NEAR(meter->CurrentProgress(), 0.5f, 1e-4f);
}

TEST_F(PopupPreLevelBoostersAnimTest, TheMineFieldStaysInPlaceAndLeavesTheMeterAndButtonAlone) {
    // Opens the popup directly, without stored boosters; the first of the three flags is the mine
    // field, as the checks below show.
    Popups::Instance()->ShowPopupNow(Popups::PopupType::PopupPreLevelBoostersAnim, {true, false, false});
    PopupPreLevelBoostersAnim* popup = Popup();
    ASSERT_NE(popup, nullptr);
    engine::GameObject* mines = popup->mineField.get();
    EXPECT_TRUE(mines->activeSelf());
    EXPECT_FALSE(popup->rainbowRush->activeSelf());
    EXPECT_FALSE(popup->chakraCharge->activeSelf());
    const auto button = hud->PreLevelBooster->transform().localScale();
    Frames(60);
    // Taken after one second, well before the move would begin, and compared exactly later: the
    // icon must not shift at all.
    const auto at = mines->transform().position();
    Frames(110);  // past the move, just before the popup goes
    EXPECT_EQ(mines->transform().position().x, at.x);
    EXPECT_EQ(mines->transform().position().y, at.y);
    Frames(10);
    EXPECT_EQ(Popup(), nullptr);
    // Without a chakra booster no message is sent, and so the meter stays at 0.
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(onlyVisual.empty());
    EXPECT_FLOAT_EQ(hud->PreLevelBooster->transform().localScale().x, button.x);
    EXPECT_FLOAT_EQ(meter->CurrentProgress(), 0.f);
}

}  // namespace
