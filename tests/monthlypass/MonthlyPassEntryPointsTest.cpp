// The pass's banner and icon from its own skin on the real home screen.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/JsonRecord.h"
#include "engine/Templates.h"
#include "engine/ui/UIDriver.h"
#include "foundation/KLocalization.h"
#include "monthlypass/MonthlyPassService.h"
#include "monthlypass/MonthlyPassTemplates.h"
#include "monthlypass/MonthlyPassUIController.h"
#include "platform/FakeConnectivityProbe.h"
#include "player/KPlayer.h"
#include "shell/popups/SystemPopups.h"
#include "support/EconomyFixture.h"
#include "support/HomescreenFixture.h"
#include "support/MonthlyPassStoreFixture.h"
#include "support/MonthlyPassTestSupport.h"

namespace {

using namespace MonthlyPass::Logic;
using PopupType = KSingletonePopupController::PopupType;

class EntryPointsTest : public testsupport::HomescreenTestBase {
protected:
    EntryPointsTest() {
        platform::InstallConnectivityProbe(std::make_unique<platform::FakeConnectivityProbe>());
        SystemPopups::RegisterTemplates();
        MonthlyPass::View::MonthlyPassTemplates::Register();
        // The templates the shipped skin names (the game loads that skin from its assets).
        KSkin::Lists skin;
        skin.Templates = {{"main_screen_icon", "MonthlyPassMainScreenIcon"},
                          {"main_screen_banner", "MonthlyPassMainScreenBanner"}};
        KPlayer::TestSkin = KSkin("monthlypass", skin);
        recorded.emplace(std::vector<PopupType>{PopupType::MonthlyPassMainPopup});
        KLocalization::SetTexts("EN", {{"unlock_prelevel_boosters", "Unlocks at level [level]"}});
        MonthlyPassUIController::ResetForTests();
    }
    ~EntryPointsTest() override {
        KPlayer::TestSkin.reset();
        service->Dispose();
        MonthlyPassUIController::ResetForTests();
        KLocalization::SetTexts("EN", {});
        platform::InstallConnectivityProbe(nullptr);
    }
    void Settle() {
        ASSERT_TRUE(RunUntilReal([&] { return service->InitializationsRunning() == 0; }));
        ASSERT_TRUE(testsupport::EconomyStandIn::Settle(*app));
    }
    static std::string PathOf(engine::GameObject& object) {
        std::string path = object.name();
        for (engine::GameObject* o = object.parent(); o; o = o->parent()) path = o->name() + "/" + path;
        return path;
    }

    testsupport::MonthlyPassStandIn store;
    std::optional<testsupport::RecordingPopups> recorded;
    std::shared_ptr<MonthlyPassService> service = std::make_shared<MonthlyPassService>();
};

TEST_F(EntryPointsTest, TheBannerAndIconOfThePassSkinAreTappedOnTheHomeScreen) {
    auto config = testsupport::PassConfig({100, 150});
    service->SetConfig(config);
    MonthlyPassData data = MonthlyPassData::CreateStartingData(*config);
    data.LastSeasonSeen = config->SeasonsConfig.Seasons[0].SeasonNumber;
    store.SetData(engine::JsonRecord::ToText(data));
    service->TryInitialize();
    Settle();
    Arrive();
    Settle();
    popups->HideAllPopups();
    Frames(2);
    auto* banner = service->UIController()->MainScreenBanner();
    auto* icon = service->UIController()->MainScreenIcon();
    ASSERT_NE(banner, nullptr);
    ASSERT_NE(icon, nullptr);
    ASSERT_TRUE(banner->progressBar) << "the skin's banner carries the XP bar";
    engine::UIDriver ui(*app);
    ASSERT_TRUE(ui.Click(PathOf(banner->gameObject()))) << ui.lastError();
    Frames(2);
    ASSERT_FALSE(testsupport::RecordingPopups::Log().empty());
    auto shown = std::any_cast<MonthlyPass::View::MonthlyPassMainPopup::PopupData>(
        testsupport::RecordingPopups::Log().back().params[0]);
    EXPECT_EQ(shown.TabToShow, MonthlyPass::View::MonthlyPassMainPopup::PopupData::TabType::PassTab);
    popups->HideAllPopups();
    Frames(2);
    ASSERT_TRUE(ui.Click(PathOf(icon->gameObject()))) << ui.lastError();
    Frames(2);
    shown = std::any_cast<MonthlyPass::View::MonthlyPassMainPopup::PopupData>(
        testsupport::RecordingPopups::Log().back().params[0]);
    EXPECT_EQ(shown.TabToShow, MonthlyPass::View::MonthlyPassMainPopup::PopupData::TabType::QuestsTab);
}

TEST_F(EntryPointsTest, ALockedBannerNamesTheUnlockLevel) {
    auto config = testsupport::PassConfig({100});
    config->MinLevel = 12;
    service->SetConfig(config);
    service->TryInitialize();
    Settle();
    ASSERT_TRUE(service->Locked()) << "the home screen's player has passed fewer than 11 levels";
    Arrive();
    Settle();
    auto* banner = service->UIController()->MainScreenBanner();
    ASSERT_NE(banner, nullptr);
    ASSERT_TRUE(banner->lockedText);
    EXPECT_EQ(banner->lockedText->text(), "Unlocks at level 12");
    EXPECT_FALSE(banner->progressBar->gameObject().activeSelf());
}

}  // namespace
