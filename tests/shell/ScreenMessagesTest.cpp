/*
 * Checks the text of a locked tab, the shared index of the open tab and the delivery of screen
 * messages. Texts come from the localization table, which a test fills and the fixture empties
 * again. The messenger and the notifier are single shared objects, so what a test leaves in them
 * would be seen by the next.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/ui/DefaultControls.h"
#include "foundation/KLocalization.h"
#include "foundation/Notifier.h"
#include "shell/messages/CurrentScreenOpenMessenger.h"
#include "shell/messages/LockedScreen.h"
#include "shell/messages/ScreenMessages.h"
#include "support/EngineFixture.h"

namespace {

class ScreenMessagesTest : public testsupport::EngineTest {
protected:
    ~ScreenMessagesTest() override { KLocalization::SetTexts("EN", {}); }
};

}  // namespace

TEST_F(ScreenMessagesTest, ALockedTabShowsItsTextWithTheUnlockLevel) {
    KLocalization::SetTexts("EN", {{"unlock_tribes_screen_on_level", "Tribes open at level {0}. Reach {0}!"}});
    auto* object = engine::GameObject::Create("Locked");
    // Starts inactive, so that the check after Initialize shows that it switches the object on.
    object->SetActive(false);
    auto* locked = object->AddComponent<LockedScreen>();
    locked->lockedScreenText =
        engine::DefaultControls::CreateText(object, "Text", "", 20)->GetComponent<engine::Text>()->handle<engine::Text>();
    locked->Initialize("unlock_tribes_screen_on_level", 26);
    EXPECT_TRUE(object->activeSelf());
    // Both placeholders are filled, not just the first.
    EXPECT_EQ(locked->lockedScreenText->text(), "Tribes open at level 26. Reach 26!");
    // A text without a placeholder comes back as it is, and the level of 0 is not added.
    EXPECT_EQ(LockedScreen::FormatText("offline", 0), "offline");
}

TEST_F(ScreenMessagesTest, TheOpenTabIsSharedAndMessagesWithoutListenersAreDropped) {
    auto& messenger = CurrentScreenOpenMessenger::Instance();
    messenger.SetOpenScreenIndex(CurrentScreenOpenMessenger::kShopIndex);
    EXPECT_EQ(CurrentScreenOpenMessenger::Instance().CurrentScreenOpenIndex, 4);
    // Takes the shop's index out of the shared messenger again.
    messenger.SetOpenScreenIndex(-1);
    // Nothing in this test has subscribed to these two messages, so the calls simply have to
    // return.
    CustomEventSystem::Notifier::Instance().Notify(CustomEventSystem::ChangeScreenMessage{2, 4});
    CustomEventSystem::Notifier::Instance().Notify(CustomEventSystem::OfferEndedMessage{});
    int opened = 0;
    // The handler refers to the counter, which is declared first and so outlives the subscription.
    // It adds 2 with the animation flag and 1 without, so a lost flag would show as 1.
    auto subscription = CustomEventSystem::Notifier::Instance().Subscribe<CustomEventSystem::OpenShopScreenMessage>(
        [&](const CustomEventSystem::OpenShopScreenMessage& m) { opened += m.GoToShopScreenAnimation ? 2 : 1; });
    CustomEventSystem::Notifier::Instance().Notify(CustomEventSystem::OpenShopScreenMessage({}, true));
    EXPECT_EQ(opened, 2);
}
