// A live op's map presence: what it makes and what an end message hides.
#include "liveops/MapUIService.h"

#include <gtest/gtest.h>

#include <typeindex>

#include "engine/ui/Button.h"
#include "foundation/Notifier.h"
#include "foundation/messages/ContentEndMessage.h"
#include "map/hud/HUDEventIcon.h"
#include "support/EngineFixture.h"

namespace {

struct OneEvent {};
struct OtherEvent {};

class MapUIServiceTest : public testsupport::EngineTest {};

TEST_F(MapUIServiceTest, OnlyTheEndOfItsOwnClassHidesWhatEachServiceMade) {
    auto* root = engine::GameObject::Create("Root");
    auto* icon = engine::GameObject::Create("Icon");
    const auto end = engine::DateTime::Now();
    MapUIService first(typeid(OneEvent), end, KSkinEvent::Alchemist, 0);
    MapUIService rebuilt(typeid(OneEvent), end, KSkinEvent::Alchemist, 0);
    MapUIService other(typeid(OtherEvent), end, KSkinEvent::Alchemist, 0);
    int taps = 0;
    engine::GameObject* a = first.CreateMapButton(root->handle(), icon->handle(), [&] { ++taps; }, "map_icon");
    engine::GameObject* b = rebuilt.CreateMapButton(root->handle(), icon->handle(), nullptr, "map_icon");
    engine::GameObject* c = other.CreateMapButton(root->handle(), icon->handle(), nullptr, "map_icon");
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->name(), "Alchemist");
    a->GetComponentInChildren<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(taps, 1);

    CustomEventSystem::Notifier::Instance().Notify(ContentEndMessage(typeid(OtherEvent)));
    EXPECT_TRUE(a->activeSelf() && b->activeSelf());
    EXPECT_FALSE(c->activeSelf());
    CustomEventSystem::Notifier::Instance().Notify(ContentEndMessage(typeid(OneEvent)));
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());

    // An object gone with its scene is skipped.
    engine::GameObject::Destroy(a);
    Frames(1);
    first.DisableObjects();
    EXPECT_EQ(first.objectsToHide().front().get(), nullptr);
}

// The header's event icon template counts down to the event's end on the local clock.
TEST_F(MapUIServiceTest, TheHeadersEventIconGetsTheEventsEndAndAction) {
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
    EXPECT_EQ(eventIcon->endTime(), end);
    EXPECT_TRUE(eventIcon->useLocalTime());
    eventIcon->selectionButton->Press();
    EXPECT_EQ(taps, 1);
}

}  // namespace
