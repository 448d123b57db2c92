// The stand-in's example of start-up configurations reaches its owners as a developer serving
// it would expect.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "analytics/FPSdata.h"
#include "backend/api/KDBWebService.h"
#include "engine/GameObject.h"
#include "events/skins/LioraMakeover.h"
#include "integrations/SurveyManager.h"
#include "liveops/KDailyPrizeData.h"
#include "liveops/LiveOpsService.h"
#include "player/KPlayerPrefs.h"
#include "support/PlayerPrefsFixture.h"
#include "SourceDirs.h"

namespace {

class StartUpRemoteConfigsExampleTest : public testsupport::PlayerPrefsTest {};

TEST_F(StartUpRemoteConfigsExampleTest, EveryMemberIsRoutedToItsOwner) {
    std::ifstream in(std::filesystem::path(MARBLE_ASSETS_DIR) / ".." / "tools" / "backend-standin" / "examples" /
                     "start-up-remote-configs.json");
    ASSERT_TRUE(in);
    // The ordered variant keeps the members in the file's order, so they are routed in that order.
    const auto file = nlohmann::ordered_json::parse(in);
    KDBWebService::RemoteConfigList configs;
    // A string member is passed as its bare text, since dump() would put quotes around it; an
    // object goes as its JSON text.
    for (auto it = file.begin(); it != file.end(); ++it)
        configs.emplace_back(it.key(), it->is_string() ? it->get<std::string>() : it->dump());
    auto* service = engine::GameObject::Create("LiveOpsService")->AddComponent<LiveOpsService>();
    SurveyManager::ResetForTests();
    // Cleared first, so that true after the routing can only come from the example.
    FPSdata::FPS_on = false;

    KDBWebService::RouteRemoteConfigs(configs);
    EXPECT_TRUE(FPSdata::FPS_on);
    EXPECT_TRUE(KDailyPrizeData::IsValidRewardData(KPlayerPrefs::GetString(KPlayerPrefs::DP_REWARD_DATA)));
    EXPECT_FALSE(KPlayerPrefs::GetString(KPlayerPrefs::WILD_WONDERS_EVENT_DATA, "", true).empty());
    ASSERT_TRUE(LioraMakeover::GetData());
    EXPECT_EQ(LioraMakeover::GetData()->SkinOffer, "pirate");
    EXPECT_EQ(SurveyManager::Config().Version, 1);
    EXPECT_TRUE(service->monthlyPassInitialized);
    FPSdata::FPS_on = false;
    SurveyManager::ResetForTests();
}

}  // namespace
