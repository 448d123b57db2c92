// A live op's map presence: what it makes and what an end message hides.
#include "liveops/MapUIService.h"

#include <gtest/gtest.h>

#include <typeindex>

#include "engine/ui/Button.h"
#include "foundation/Notifier.h"
#include "foundation/messages/ContentEndMessage.h"
#include "foundation/messages/EventSidebarIconMessage.h"
#include "foundation/messages/SidebarContentEndMessage.h"
#include "liveops/ui/EventBanner.h"
#include "liveops/ui/LiveOpsUITemplates.h"
#include "map/hud/HUDEventIcon.h"
#include "map/hud/KQuestSidebarElement.h"
#include "map/hud/QuestsSidebarIcon.h"
#include "player/KPlayer.h"
#include "shell/popups/MapTimedIconHandler.h"
#include "support/EngineFixture.h"

namespace {

// Empty tags: only their typeid is used, as the value that a service and a ContentEndMessage are
// matched on.
struct OneEvent {};
struct OtherEvent {};

class MapUIServiceTest : public testsupport::EngineTest {
protected:
    // The cached skin is shared between tests. Clearing it on entry and on exit keeps a skin
    // looked up by one test from answering the lookups of the next.
    MapUIServiceTest() { KPlayer::ClearCachedSkin(); }
    ~MapUIServiceTest() override { KPlayer::ClearCachedSkin(); }
};

TEST_F(MapUIServiceTest, OnlyTheEndOfItsOwnClassHidesWhatEachServiceMade) {
    auto* root = engine::GameObject::Create("Root");
    auto* icon = engine::GameObject::Create("Icon");
    const auto end = engine::DateTime::Now();
    // End, skin and last argument are the same for all three, so the event class is the only thing
    // that can decide which of them reacts to a message. The second service stands for one made
    // again for the same event.
    MapUIService first(typeid(OneEvent), end, KSkinEvent::Alchemist, 0);
    MapUIService rebuilt(typeid(OneEvent), end, KSkinEvent::Alchemist, 0);
    MapUIService other(typeid(OtherEvent), end, KSkinEvent::Alchemist, 0);
    int taps = 0;
    engine::GameObject* a = first.CreateMapButton(root->handle(), icon->handle(), [&] { ++taps; }, "map_icon");
    engine::GameObject* b = rebuilt.CreateMapButton(root->handle(), icon->handle(), nullptr, "map_icon");
    engine::GameObject* c = other.CreateMapButton(root->handle(), icon->handle(), nullptr, "map_icon");
    ASSERT_TRUE(a && b && c);
    // The made object is named after the skin event, not after the "Icon" object it was made from.
    EXPECT_EQ(a->name(), "Alchemist");
    a->GetComponentInChildren<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(taps, 1);

    // A message for the other class must leave both OneEvent icons alone and still reach the
    // service it names, so the two checks together rule out "hides nothing" as well as "hides
    // everything".
    CustomEventSystem::Notifier::Instance().Notify(ContentEndMessage(typeid(OtherEvent)));
    EXPECT_TRUE(a->activeSelf() && b->activeSelf());
    EXPECT_FALSE(c->activeSelf());
    // One message serves both OneEvent services: matching is by class and not by instance, so each
    // hides the icon it made itself.
    CustomEventSystem::Notifier::Instance().Notify(ContentEndMessage(typeid(OneEvent)));
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());

    // An object gone with its scene is skipped.
    engine::GameObject::Destroy(a);
    // The frame lets the destruction take effect, so DisableObjects meets a handle whose object is
    // really gone.
    Frames(1);
    first.DisableObjects();
    // The entry stays in the list as a null handle. Code that walks objectsToHide must therefore
    // test each handle before using it.
    EXPECT_EQ(first.objectsToHide().front().get(), nullptr);
}

// The header's event icon template counts down to the event's end on the local clock.
TEST_F(MapUIServiceTest, TheHeadersEventIconGetsTheEventsEndAndAction) {
    // Registration comes first, because the object passed as the template is created by name alone
    // and the copy is later asked for its HUDEventIcon component.
    HUDEventIcon::RegisterTemplate();
    auto* root = engine::GameObject::Create("EventsRoot");
    auto* icon = engine::GameObject::Create(HUDEventIcon::TemplateName);
    const auto end = engine::DateTime::Now().AddHours(5);
    MapUIService service(typeid(OneEvent), end, KSkinEvent::Alchemist, 0);
    int taps = 0;
    engine::GameObject* made = service.CreateMapButton(root->handle(), icon->handle(), [&] { ++taps; }, "map_icon");
    ASSERT_NE(made, nullptr);
    auto* eventIcon = made->GetComponent<HUDEventIcon>();
    ASSERT_NE(eventIcon, nullptr);
    EXPECT_EQ(made->parent(), root);
    // The icon gets the service's end unchanged. As that end was built from Now(), the icon has to
    // count on the local clock as well; on the UTC clock the countdown would be off by the
    // device's zone.
    EXPECT_EQ(eventIcon->endTime(), end);
    EXPECT_TRUE(eventIcon->useLocalTime());
    eventIcon->selectionButton->Press();
    EXPECT_EQ(taps, 1);
}

// The chain offer ships no skin: everything but the event-bar icon's picture comes from DEFAULT.
TEST_F(MapUIServiceTest, AnEventWithoutASkinTakesTheDefaultOneExceptForItsEventBarPicture) {
    HUDEventIcon::RegisterTemplate();
    KQuestSidebarElement::RegisterTemplate();
    QuestsSidebarIcon::RegisterTemplate();
    // Both conditions must hold for the test to mean something: DEFAULT has to exist as the
    // fallback, and ChainOffer must have no skin of its own, or the fallback would never be taken.
    const auto defaults = KPlayer::GetSkin(KSkinEvent::DEFAULT);
    ASSERT_TRUE(defaults.has_value());
    ASSERT_FALSE(KPlayer::GetSkin(KSkinEvent::ChainOffer).has_value());

    MapUIService service(typeid(OneEvent), engine::DateTime::Now().AddHours(1), KSkinEvent::ChainOffer, 0);
    ASSERT_TRUE(service.SkinData().has_value());
    EXPECT_EQ(service.SkinData()->path(), defaults->path());

    auto* rows = engine::GameObject::Create("Rows");
    auto* icons = engine::GameObject::Create("Icons");
    // Declared before the token, so it is destroyed after it; the handler writes to this vector by
    // reference.
    std::vector<engine::Handle<engine::GameObject>> announced;
    auto token = CustomEventSystem::Notifier::Instance().Subscribe<EventSidebarIconMessage>(
        [&](const EventSidebarIconMessage& m) { announced.push_back(m.iconRoot); });
    // One call makes two things under two parents: the quest row under Rows and the sidebar icon
    // under Icons.
    service.CreateQuestElements(KQuestSidebarElement::TemplateName, rows->handle(), QuestsSidebarIcon::TemplateName,
                                icons->handle(), nullptr, nullptr);
    auto* row = rows->GetComponentInChildren<KQuestSidebarElement>(true);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->unlockedImage->sprite(), defaults->GetImage("unlocked"));
    // Only the icon is announced. The row made by the same call sends no message of this type, or
    // there would be two entries.
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0], service.sidebarIcon());
    EXPECT_EQ(service.sidebarIcon()->GetComponent<QuestsSidebarIcon>()->endTime(), service.endTime());

    auto* template_ = engine::GameObject::Create(HUDEventIcon::TemplateName);
    engine::GameObject* icon = service.CreateMapButton(rows->handle(), template_->handle(), nullptr, "map_icon");
    ASSERT_NE(icon, nullptr);
    // The event-bar picture is the exception to the fallback: with a borrowed skin the icon must
    // not show the default "map_icon" image.
    EXPECT_NE(icon->GetComponent<HUDEventIcon>()->icon->sprite(), defaults->GetImage("map_icon"));
    // The counterpart to the check above. For a service whose own event is DEFAULT the same call
    // does set that image, so the inequality is not just the result of a picture that can never be
    // set.
    MapUIService ownSkin(typeid(OneEvent), engine::DateTime::Now().AddHours(1), KSkinEvent::DEFAULT, 0);
    icon = ownSkin.CreateMapButton(rows->handle(), template_->handle(), nullptr, "map_icon");
    EXPECT_EQ(icon->GetComponent<HUDEventIcon>()->icon->sprite(), defaults->GetImage("map_icon"));
}

TEST_F(MapUIServiceTest, TheSidebarIconLeavesThroughTheSidebarsOwnMessage) {
    QuestsSidebarIcon::RegisterTemplate();
    auto* icons = engine::GameObject::Create("Icons");
    MapUIService service(typeid(OneEvent), engine::DateTime::Now().AddHours(1), KSkinEvent::DEFAULT, 0);
    std::vector<engine::Handle<engine::GameObject>> removed;
    auto token = CustomEventSystem::Notifier::Instance().Subscribe<SidebarContentEndMessage>(
        [&](const SidebarContentEndMessage& m) { removed.push_back(m.QuestSidebarIconReference); });

    // Ending before an icon exists must send nothing, since the message would carry an empty
    // reference. The service also stays subscribed: the later end of the same class is still
    // answered.
    CustomEventSystem::Notifier::Instance().Notify(ContentEndMessage(typeid(OneEvent)));
    EXPECT_TRUE(removed.empty()) << "no icon yet";
    // No parent is given for a row, so this call is about the sidebar icon alone.
    service.CreateQuestElements("", nullptr, QuestsSidebarIcon::TemplateName, icons->handle(), nullptr, nullptr);
    CustomEventSystem::Notifier::Instance().Notify(ContentEndMessage(typeid(OtherEvent)));
    EXPECT_TRUE(removed.empty());
    CustomEventSystem::Notifier::Instance().Notify(ContentEndMessage(typeid(OneEvent)));
    // Of the three end messages only the last finds both a matching class and an icon, which gives
    // exactly one removal.
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0], service.sidebarIcon());
    EXPECT_TRUE(service.sidebarIcon()->activeSelf()) << "the icon is the sidebar's to remove, not hidden here";
}

TEST_F(MapUIServiceTest, ButtonsAndBannersComeFromTheSkinsTemplates) {
    LiveOpsUITemplates::Register();
    auto* root = engine::GameObject::Create("Root");
    // Two children are put in place first so that an insertion at index 1 can be told apart from
    // one at the front or at the end.
    engine::GameObject::Create("First", root);
    engine::GameObject::Create("Second", root);
    const auto end = engine::DateTime::Now().AddHours(2);
    MapUIService service(typeid(OneEvent), end, KSkinEvent::DEFAULT, 0);

    int taps = 0;
    // The bool asks for the button to be hidden when the event ends; the checks after the last
    // message depend on it.
    MapTimedIconHandler* timed = service.CreateMapButton(root->handle(), [&] { ++taps; }, true, "map_button");
    ASSERT_NE(timed, nullptr);
    timed->selectionButton->Press();
    EXPECT_EQ(taps, 1);

    int initialised = 0;
    // This form hands the new component to a callback instead of wiring a tap, and takes a child
    // index. The callback must run exactly once, on the component that is returned.
    auto* placed = service.CreateMapButton<MapTimedIconHandler>(
        root->handle(),
        [&](MapTimedIconHandler& icon) {
            icon.SetRemainingTime(end);
            ++initialised;
        },
        false, "map_button", 1);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(initialised, 1);
    // The children were First, Second and the timed button. Inserting at 1 puts the new one
    // between First and Second.
    EXPECT_EQ(root->GetChild(1), &placed->gameObject());

    // A key the skin has no template for, or a template without the component, makes nothing.
    const size_t before = root->childCount();
    EXPECT_EQ(service.CreateMapButton<MapTimedIconHandler>(root->handle(), nullptr, true, "no_such_key"), nullptr);
    // "map_button" does have a template, as the calls above show, but its component is
    // MapTimedIconHandler, so asking for HUDEventIcon has to fail after the lookup.
    EXPECT_EQ(service.CreateMapButton<HUDEventIcon>(root->handle(), nullptr, true, "map_button"), nullptr);
    // Destruction needs a frame to show in the child count, so a copy made and then thrown away on
    // the failing path would be gone by the time of the check.
    Frames(1);
    EXPECT_EQ(root->childCount(), before);

    EventBanner* banner = service.CreateMainScreenBanner<EventBanner>(
        root->handle(), [&](EventBanner& b) { b.Initialize("Title", nullptr, end, nullptr); }, "banner");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->timer->end(), end);

    // The three objects differ in how they were made: with hiding on end, without it, and as a
    // banner. The same message therefore hides only the first.
    CustomEventSystem::Notifier::Instance().Notify(ContentEndMessage(typeid(OneEvent)));
    EXPECT_FALSE(timed->gameObject().activeSelf());
    EXPECT_TRUE(placed->gameObject().activeSelf()) << "made without hiding on end";
    EXPECT_TRUE(banner->gameObject().activeSelf()) << "banners are not remembered";
}

}  // namespace
