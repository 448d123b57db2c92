// The seasonal slots: the season of a pass season number, the template's path, a missing
// template reported through the Notifier, and the slots' content across announcements.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "events/skins/SeasonUpdatedMessage.h"
#include "events/skins/SeasonalSkinException.h"
#include "events/skins/SeasonalSkinService.h"
#include "events/skins/SeasonalSkinSlot.h"
#include "monthlypass/MonthlyPassService.h"
#include "PlayerSkinsSupport.h"

namespace {

using skins_test::PlayerSkinsTest;

// Tests here install a season service into a monthly pass, announce it through the Notifier, and
// read the slots' children back by name. Each slot starts with one child called Authored, so kept
// content can be told from replaced content.
class SeasonalSkinsTest : public PlayerSkinsTest {
protected:
    // The pass is created and registered once; later calls swap only the skin service inside it,
    // so a test can change season midway. Installing does not announce, so slots that already
    // exist need Announce() afterwards.
    void InstallSeason(int32_t seasonNumber) {
        if (!pass) {
            pass = std::make_shared<MonthlyPass::Logic::MonthlyPassService>();
            liveOps->SetMonthlyPassServiceForTests(pass);
        }
        pass->SetSeasonalSkinService(std::make_shared<SeasonalSkinService>(seasonNumber));
    }
    static void Announce() { CustomEventSystem::Notifier::Instance().Notify(CustomEventSystem::SeasonUpdatedMessage{}); }

    // The key is set after AddComponent has returned, so nothing the component does during that
    // call can see it. Tests run a frame before they read a new slot.
    SeasonalSkinSlot* Slot(SeasonalSkinKey key) {
        engine::GameObject* object = engine::GameObject::Create("Slot");
        engine::GameObject::Create("Authored", object);
        auto* slot = object->AddComponent<SeasonalSkinSlot>();
        slot->key = key;
        return slot;
    }
    // The children that stay after the frame's destructions.
    static std::vector<std::string> Content(const SeasonalSkinSlot& slot) {
        std::vector<std::string> names;
        // A child marked for destruction can still be listed within the same frame. Without the
        // filter, reading right after Announce() would return old and new content together.
        for (const auto& child : slot.gameObject().children())
            if (!child->IsDestroyRequested()) names.push_back(child->name());
        return names;
    }

    std::shared_ptr<MonthlyPass::Logic::MonthlyPassService> pass;
};

TEST_F(SeasonalSkinsTest, SeasonNumbersGoRoundTheThreeSeasons) {
    // The path is the folder, the season name, then the season name joined to the key. Numbers 4
    // and 5 wrap to the looks of 1 and 2, while 0 maps to no season and prints as a bare 0 in both
    // places.
    const std::pair<int32_t, std::string> cases[] = {{1, "SeasonalSkins/Halloween/HalloweenDoor"},
                                                     {2, "SeasonalSkins/Thanksgiving/ThanksgivingDoor"},
                                                     {3, "SeasonalSkins/Christmas/ChristmasDoor"},
                                                     {4, "SeasonalSkins/Halloween/HalloweenDoor"},
                                                     {5, "SeasonalSkins/Thanksgiving/ThanksgivingDoor"},
                                                     {0, "SeasonalSkins/0/0Door"}};
    for (const auto& [number, path] : cases) {
        const SeasonalSkinService service(number);
        EXPECT_EQ(service.TemplatePath(SeasonalSkinKey::Door), path) << number;
    }
    EXPECT_EQ(static_cast<int32_t>(SeasonalSkinService(0).skinSeason()), 0);
    EXPECT_NO_THROW((void)SeasonalSkinService(3).GetTemplate(SeasonalSkinKey::DoorAfterVideo));
    // A try block is used instead of EXPECT_THROW because the path carried by the exception is
    // checked too.
    try {
        (void)SeasonalSkinService(0).GetTemplate(SeasonalSkinKey::Door);
        ADD_FAILURE() << "season 0 has no templates";
    } catch (const SeasonalSkinException& missing) {
        EXPECT_EQ(missing.path(), "SeasonalSkins/0/0Door");
        EXPECT_NE(std::string(missing.what()).find("SeasonalSkins/0/0Door"), std::string::npos);
    }
}

TEST_F(SeasonalSkinsTest, EachAnnouncementReplacesEverySlotsContentOnce) {
    SeasonalSkinSlot* door = Slot(SeasonalSkinKey::Door);
    SeasonalSkinSlot* other = Slot(SeasonalSkinKey::Door);
    Frames(1);
    EXPECT_EQ(Content(*door), std::vector<std::string>{"Authored"}) << "no season service yet";

    InstallSeason(1);
    Announce();
    EXPECT_EQ(Content(*door), std::vector<std::string>{"HalloweenDoor"});
    EXPECT_EQ(Content(*other), std::vector<std::string>{"HalloweenDoor"});
    // Two slots with the same key must each own an instance; a shared one could have only one
    // parent.
    EXPECT_NE(door->gameObject().children().back().get(), other->gameObject().children().back().get());
    ASSERT_NE(door->gameObject().children().back()->GetComponent<engine::Image>(), nullptr);

    InstallSeason(3);
    Announce();
    Frames(1);
    EXPECT_EQ(Content(*door), std::vector<std::string>{"ChristmasDoor"});
    // childCount() includes children still awaiting destruction, so the frame before it is needed
    // to show that the old content is really gone.
    EXPECT_EQ(door->gameObject().childCount(), 1);
}

TEST_F(SeasonalSkinsTest, AMissingTemplateIsReportedAndTheSlotKeepsItsChildren) {
    SeasonalSkinSlot* banner = Slot(SeasonalSkinKey::MonthlyPassBanner);
    SeasonalSkinSlot* door = Slot(SeasonalSkinKey::Door);
    Frames(1);
    InstallSeason(0);
    std::vector<std::string> errors;
    const auto token = engine::Log::AddListener([&](const engine::LogMessage& m) {
        if (m.level == engine::LogLevel::Error) errors.emplace_back(m.message);
    });
    EXPECT_NO_THROW(Announce());
    // The listener writes to a local vector by reference, so it is removed before the first ASSERT
    // that could leave the test early.
    engine::Log::RemoveSink(token);
    EXPECT_EQ(Content(*banner), std::vector<std::string>{"Authored"});
    EXPECT_EQ(Content(*door), std::vector<std::string>{"Authored"});
    ASSERT_FALSE(errors.empty());
    // Only the common start of the path is compared, so either slot may be the first to report.
    EXPECT_NE(errors[0].find("SeasonalSkins/0/0"), std::string::npos) << errors[0];

    // A slot created under a service takes its look at once.
    InstallSeason(2);
    // No announcement follows the new service, so this look can come only from the slot's own
    // start.
    SeasonalSkinSlot* late = Slot(SeasonalSkinKey::HomescreenBackground);
    Frames(1);
    EXPECT_EQ(Content(*late), std::vector<std::string>{"ThanksgivingHomescreenBackground"});
}

}  // namespace
