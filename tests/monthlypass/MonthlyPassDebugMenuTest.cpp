// The debug panel's monthly-pass page over the pass store's stand-in on 127.0.0.1.
#include <any>
#include <functional>

#include "PassFixture.h"
#include "devtools/menus/MonthlyPassDebugMenu.h"
#include "engine/Log.h"
#include "liveops/LiveOpsService.h"
#include "shell/popups/KPopupInfo.h"
#include "player/KPlayerPrefs.h"
#include "support/DebugSwitch.h"

namespace passtest {
namespace {

using MonthlyPass::Debug::MonthlyPassDebugMenu;
using InfoType = KPopupInfo::InfoType;

class PassDebugMenuTest : public PassTest {
protected:
    PassDebugMenuTest() {
        live = engine::GameObject::Create("LiveOpsService")->AddComponent<LiveOpsService>();
        live->SetMonthlyPassServiceForTests(service);
    }
    // The last info popup: title, text, kind, and the yes action when it asks.
    struct Asked {
        std::string title, text;
        InfoType kind = InfoType::INFO;
        std::function<void()> yes;
    };
    std::optional<Asked> LastInfo() const {
        const auto& log = testsupport::RecordingPopups::Log();
        for (auto it = log.rbegin(); it != log.rend(); ++it) {
            if (it->type != PopupType::PopupInfo || it->params.size() < 3) continue;
            Asked a{std::any_cast<std::string>(it->params[0]), std::any_cast<std::string>(it->params[1]),
                    std::any_cast<InfoType>(it->params[2]), {}};
            if (it->params.size() > 3) a.yes = std::any_cast<std::function<void()>>(it->params[3]);
            return a;
        }
        return std::nullopt;
    }
    bool Answered() {
        return RunUntilReal([&] { return LastInfo() && LastInfo()->kind != InfoType::ARE_YOU_SURE; });
    }

    testsupport::DebugSwitch debug{true};
    LiveOpsService* live = nullptr;
};

TEST_F(PassDebugMenuTest, OfflineWhenTheTreeIsBuiltThePageHasNoItems) {
    network->SetOnline(false);
    EXPECT_TRUE(MonthlyPassDebugMenu().CreateItems().empty());
    network->SetOnline(true);
    const DebugItemList items = MonthlyPassDebugMenu().CreateItems();
    std::vector<std::string> labels;
    for (const auto& item : items) {
        auto* button = dynamic_cast<DebugButtonData*>(item.get());
        ASSERT_NE(button, nullptr);
        labels.push_back(button->Text);
        EXPECT_EQ(button->Scenes(), std::vector<std::string>{"ScenePlay"});
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"Restart", "Fetch Data Test", "Activate First Time User Experience",
                                                "Activate New Season Onboarding"}));
}

TEST_F(PassDebugMenuTest, RestartAsksFirstAndYesDeletesTheRecordAndStartsThePassAgain) {
    Initialised(testsupport::PassConfig({100, 150}));
    Data().CumulativeXp = 90;
    ASSERT_TRUE(Await(service->Dao()->SaveData()));
    store.server.ClearRequests();

    MonthlyPassDebugMenu::Restart();
    auto asked = LastInfo();
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->kind, InfoType::ARE_YOU_SURE);
    EXPECT_EQ(asked->title, "Restart");
    Frames(5);
    EXPECT_TRUE(store.PassRequests().empty()) << "no answer yet, nothing deleted";

    // The question's yes button closes it, then runs the action.
    popups->HideAllPopups();
    asked->yes();
    ASSERT_TRUE(Answered());
    Settle();
    EXPECT_EQ(LastInfo()->title, "Success");
    EXPECT_EQ(LastInfo()->text, "Successfully deleted all Monthly Pass progress and restarted the whole feature!");
    bool deleted = false;
    for (const auto& r : store.PassRequests()) deleted = deleted || r.method == "DELETE";
    EXPECT_TRUE(deleted);
    EXPECT_EQ(Data().CumulativeXp, 0) << "a fresh start keeps no progress";

    store.server.InjectFault("MonthlyPassPlayerData", standin::Fault::HttpError, 3);
    popups->HideAllPopups();
    testsupport::RecordingPopups::Log().clear();
    MonthlyPassDebugMenu::Restart();
    asked = LastInfo();
    popups->HideAllPopups();
    asked->yes();
    ASSERT_TRUE(Answered());
    EXPECT_EQ(LastInfo()->title, "Failed");
    EXPECT_EQ(LastInfo()->kind, InfoType::BAD);
}

TEST_F(PassDebugMenuTest, FetchDataTestLogsTheStoredRecordAtInformationLevel) {
    Initialised(testsupport::PassConfig({100, 150}));
    std::vector<std::pair<engine::LogLevel, std::string>> logged;
    const auto token = engine::Log::AddListener(
        [&](const engine::LogMessage& m) { logged.emplace_back(m.level, std::string(m.message)); });
    MonthlyPassDebugMenu::FetchDataTest();
    ASSERT_TRUE(Answered());
    engine::Log::RemoveSink(token);
    EXPECT_EQ(LastInfo()->text, "Successfully fetched and logged raw user data!");
    bool found = false;
    for (const auto& [level, message] : logged)
        if (message.rfind("Fetch results\n\nData:\n{", 0) == 0) found = level == engine::LogLevel::Info;
    EXPECT_TRUE(found);
}

TEST_F(PassDebugMenuTest, AFailedFirstTimeActivationLeavesTheOldPlayerKeyFalse) {
    Initialised(testsupport::PassConfig({100, 150}));
    KPlayerPrefs::SetOldPlayerToNewSceneMap(false);
    MonthlyPassDebugMenu::ActivateFirstTimeUserExperience();
    ASSERT_TRUE(Answered());
    Settle();
    EXPECT_EQ(LastInfo()->title, "Success");
    EXPECT_TRUE(KPlayerPrefs::GetOldPlayerToNewSceneMap());

    popups->HideAllPopups();
    testsupport::RecordingPopups::Log().clear();
    KPlayerPrefs::SetOldPlayerToNewSceneMap(false);
    store.server.InjectFault("MonthlyPassPlayerData", standin::Fault::HttpError, 3);
    MonthlyPassDebugMenu::ActivateFirstTimeUserExperience();
    ASSERT_TRUE(RunUntilReal([&] { return LastInfo() && LastInfo()->title == "Failed"; }));
    EXPECT_FALSE(KPlayerPrefs::GetOldPlayerToNewSceneMap());
}

}  // namespace
}  // namespace passtest
