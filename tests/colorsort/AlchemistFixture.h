#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "foundation/TimeProvider.h"
#include "backend/api/KDBWebService.h"
#include "colorsort/ColorSortGame.h"
#include "colorsort/ColorSortScene.h"
#include "colorsort/event/Alchemist.h"
#include "engine/Paths.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "foundation/KLocalization.h"
#include "liveops/LiveOpsService.h"
#include "platform/ConnectivityProbe.h"
#include "platform/FakeConnectivityProbe.h"
#include "player/KPlayer.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PopupDefaultDialogue.h"
#include "shell/startup/KSceneLoading.h"
#include "support/AnalyticsFixture.h"
#include "support/GoldLedger.h"
#include "StandIn.h"
#include "SourceDirs.h"

namespace colorsorttest {

using PopupType = KSingletonePopupController::PopupType;

// The colour-sort event in a running game: the pipeline, the popup manager with its stand-in
// panels, the live-ops registry, the scene switcher over the map, event and puzzle scenes, and
// the backend stand-in keeping the player's gold (50 at first).
class AlchemistTest : public testsupport::AnalyticsTest {
protected:
    AlchemistTest() : ledger(backend, 50) {
        KDBWebService::SetTransport(nullptr);
        savedUrl_ = KDBWebService::webServiceUrl;
        if (backend.Start() > 0) KDBWebService::webServiceUrl = backend.BaseUrl();
        auto probe = std::make_unique<platform::FakeConnectivityProbe>();
        network = probe.get();
        platform::InstallConnectivityProbe(std::move(probe));
        KPlayer::gold = 50;
        KLocalization::SetTexts("EN", {});  // every text reads as its key
        // The event's level files, colours and skin, beside this test's own assets.
        for (const char* folder : {"/Resources/Game/Mini-Games", "/Resources/Colors", "/Resources/Skins", "/Animations"})
            std::filesystem::copy(std::string(MARBLE_ASSETS_DIR) + folder, engine::Paths::AssetsFolder() + folder,
                                  std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
        KSceneLoading::ResetForTests();
        ColorSort::ColorSortGame::ResetForTests();
        ColorSort::ColorSortScene::Register();
        for (const char* name : {"SceneMap", "SceneAlchemist", "HomescreenScene"})
            app->world().RegisterScene(name, [](engine::Scene&) {});
        popups = engine::GameObject::Create("Popups")->AddComponent<KSingletonePopupController>();
        Popups::PopupDefaultDialogue::RegisterTemplate();
        KPopupPlaceholder::Install();
        service = engine::GameObject::Create("LiveOpsService")->AddComponent<LiveOpsService>();
        service->FetchedPlayerData = true;
        Frames(70);  // the pipeline starts
    }
    ~AlchemistTest() override {
        if (service) service->liveOps.clear();
        KPopupPlaceholder::Uninstall();
        platform::InstallConnectivityProbe(nullptr);
        backend.Stop();
        KDBWebService::webServiceUrl = savedUrl_;
        KSceneLoading::ResetForTests();
        ColorSort::ColorSortGame::ResetForTests();
    }

    // Three levels drawn from files 1, 2 and 3 (the second from either 2 or 4), open a day either
    // side of now, 2 start tickets and a price of 10 for everything.
    static ColorSort::AlchemistConfig ThreeLevels(int32_t version = 1) {
        ColorSort::AlchemistConfig c;
        c.Start = TimeProvider::Current().Now() - engine::TimeSpan::FromDays(1);
        c.End = TimeProvider::Current().Now() + engine::TimeSpan::FromDays(1);
        c.Version = version;
        c.Levels = {{{1}}, {{2, 4}}, {{3}}};
        c.Rewards = {Reward(RewardType::gold, 100)};
        c.StartTickets = 2;
        c.TicketGoldPrice = c.VialGoldPrice = c.UndoGoldPrice = c.MovesGoldPrice = 10;
        return c;
    }

    // The registry's event with `config` accepted.
    ColorSort::Alchemist& MakeEvent(ColorSort::AlchemistConfig config = ThreeLevels()) {
        service->liveOps.clear();
        auto made = std::make_shared<ColorSort::Alchemist>();
        made->LoadNewConfig(std::move(config));
        service->liveOps.push_back(made);
        return *made;
    }
    ColorSort::Alchemist* Event() const { return service->GetLiveOps<ColorSort::Alchemist>(); }

    // Loads a scene through the engine and lets it start.
    void Enter(const std::string& scene) {
        engine::SceneManager::LoadScene(scene);
        Frames(2);
    }

    // The popups in the order the player sees them: each top one is closed in turn.
    std::vector<PopupType> DrainPopups() {
        std::vector<PopupType> seen;
        for (int guard = 0; guard < 20 && popups->popupStack.Top(); ++guard) {
            seen.push_back(popups->popupStack.Top()->type);
            popups->HidePopup();
            Frames(1);
        }
        return seen;
    }

    // The parameters of the open dialogue, or none.
    const Popups::PopupDefaultDialogueParams* Dialogue() const {
        for (const auto& element : popups->popupStack.elements()) {
            if (element->type != PopupType::PopupDefaultDialogue || element->param.empty()) continue;
            return std::any_cast<Popups::PopupDefaultDialogueParams>(&element->param.front());
        }
        return nullptr;
    }

    // The ticket changes reported, as (amount, reason).
    std::vector<std::pair<int, std::string>> TicketReports() const {
        std::vector<std::pair<int, std::string>> out;
        for (const auto& record : SentRecords("currency_change"))
            if (record.data["currency_id"] == "alchemist_tickets")
                out.emplace_back(record.data["amount"].get<int>(), record.data["reason"].get<std::string>());
        return out;
    }

    standin::StandIn backend;
    testsupport::GoldLedger ledger;
    platform::FakeConnectivityProbe* network = nullptr;
    KSingletonePopupController* popups = nullptr;
    LiveOpsService* service = nullptr;

private:
    std::string savedUrl_;
};

}  // namespace colorsorttest
