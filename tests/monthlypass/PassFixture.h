#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/JsonRecord.h"
#include "foundation/KLocalization.h"
#include "foundation/Notifier.h"
#include "monthlypass/MonthlyPassDao.h"
#include "monthlypass/MonthlyPassMessages.h"
#include "monthlypass/MonthlyPassMilestoneService.h"
#include "monthlypass/MonthlyPassQuestService.h"
#include "monthlypass/MonthlyPassService.h"
#include "monthlypass/MonthlyPassUIController.h"
#include "platform/FakeConnectivityProbe.h"
#include "player/KPlayer.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "shell/popups/KSingletonePopupController.h"
#include "support/EconomyFixture.h"
#include "support/MonthlyPassStoreFixture.h"
#include "support/MonthlyPassTestSupport.h"
#include "support/PlayerPrefsFixture.h"

namespace passtest {

using namespace MonthlyPass::Logic;
using PopupType = KSingletonePopupController::PopupType;

// A pass service over the pass store's stand-in, the network up, the popup manager with
// recording panels for the popups the pass opens, and the error texts.
class PassTest : public testsupport::PlayerPrefsTest {
protected:
    PassTest() {
        auto probe = std::make_unique<platform::FakeConnectivityProbe>();
        // The raw pointer is taken before the move, because the unique_ptr is empty afterwards.
        // Ownership goes with the move, so the pointer must not be used once the destructor has
        // installed another probe.
        network = probe.get();
        platform::InstallConnectivityProbe(std::move(probe));
        KLocalization::SetTexts("EN", {{"monthly_pass_error_title", "Oops"},
                                       {"monthly_pass_duplicate_claim_milestone", "Not yet"},
                                       {"monthly_pass_failed_to_claim_milestone", "Claim failed"},
                                       {"monthly_pass_failed_to_add_xp", "XP failed"},
                                       {"monthly_pass_failed_to_activate_premium", "Premium failed"},
                                       {"monthly_pass_failed_to_log_quest_progress", "Quests failed"},
                                       {"internet_issue", "No internet"},
                                       {"internet_sync", "Connect to sync"}});
        MonthlyPassUIController::ResetForTests();
        KPopupPlaceholder::Install();
        engine::GameObject* object = engine::GameObject::Create("PopupController");
        engine::GameObject::DontDestroyOnLoad(object);
        popups = object->AddComponent<KSingletonePopupController>();
    }
    ~PassTest() override {
        // The service is disposed first, while the popups, texts and probe it may still use are in
        // place.
        service->Dispose();
        MonthlyPassUIController::ResetForTests();
        KPopupPlaceholder::Uninstall();
        KLocalization::SetTexts("EN", {});
        platform::InstallConnectivityProbe(nullptr);
    }

    // Every initialisation under way has ended and the network is quiet.
    void Settle() {
        // Initialisations are awaited on both sides of the network's settling, because answers
        // that arrive in between may start another one. A failed ASSERT leaves this helper only,
        // not the test that called it.
        ASSERT_TRUE(RunUntilReal([&] { return service->InitializationsRunning() == 0; }));
        ASSERT_TRUE(testsupport::EconomyStandIn::Settle(*app));
        ASSERT_TRUE(RunUntilReal([&] { return service->InitializationsRunning() == 0; }));
    }
    template <class T>
    T Await(const engine::Task<T>& task) {
        // The task's steps hop between the network's thread and frames: wait for the end itself.
        EXPECT_TRUE(RunUntilReal([&] { return task.IsDone(); }));
        EXPECT_TRUE(testsupport::EconomyStandIn::Settle(*app));
        EXPECT_TRUE(task.IsDone());
        // An unfinished or faulted task yields a default value, so T needs a default constructor
        // and a caller can't tell a fault from a real default by the result alone.
        if (!task.IsDone() || task.IsFaulted()) return T{};
        return task.Result();
    }

    // The pass fully initialised over `data` (starting data of the configuration when none).
    void Initialised(std::shared_ptr<MonthlyPassConfig> config, std::optional<MonthlyPassData> data = std::nullopt) {
        // The configuration and the stored record must both be in place before Initialize runs.
        // Requests and popups from the start-up are cleared at the end, so a test sees those of
        // its own actions.
        service->SetConfig(config);
        MonthlyPassData record = data ? *data : MonthlyPassData::CreateStartingData(*config);
        store.SetData(engine::JsonRecord::ToText(record));
        ASSERT_TRUE(Await(service->Initialize(false)));
        ASSERT_TRUE(service->IsInitialized());
        store.server.ClearRequests();
        testsupport::RecordingPopups::Log().clear();
    }
    MonthlyPassMilestoneService& Milestones() { return *service->MilestoneService(); }
    MonthlyPassData& Data() { return *service->Dao()->Data(); }
    // The types recorded so far, in order.
    std::vector<PopupType> Shown() const {
        std::vector<PopupType> types;
        for (const auto& shown : testsupport::RecordingPopups::Log()) types.push_back(shown.type);
        return types;
    }
    // The message text of the last error popup; empty when none was shown.
    std::string LastInfoMessage() const {
        // The search runs from the newest entry back and passes over info popups with fewer than
        // two parameters. The second parameter must hold exactly a std::string, or any_cast
        // throws.
        for (auto it = testsupport::RecordingPopups::Log().rbegin(); it != testsupport::RecordingPopups::Log().rend(); ++it)
            if (it->type == PopupType::PopupInfo && it->params.size() >= 2)
                return std::any_cast<std::string>(it->params[1]);
        return {};
    }

    testsupport::MonthlyPassStandIn store;
    testsupport::RecordingPopups recorded{{PopupType::PopupInfo, PopupType::PopupShopPurchase,
                                           PopupType::MonthlyPassMainPopup, PopupType::MonthlyPassPremiumActivatedPopup,
                                           PopupType::MonthlyPassOpenDoorPopup, PopupType::MonthlyPassOpenDoorAfterVideoPopup,
                                           PopupType::PopupOldPlayerToNewSceneMap, PopupType::PopupDeepLinkReward,
                                           PopupType::PopupBlocker, PopupType::HomescreenDialoguePopup,
                                           PopupType::PopupTutorial}};
    platform::FakeConnectivityProbe* network = nullptr;
    KSingletonePopupController* popups = nullptr;
    // Declared last, so this reference is released before the recorder and the store are
    // destroyed.
    std::shared_ptr<MonthlyPassService> service = std::make_shared<MonthlyPassService>();
};

}  // namespace passtest
