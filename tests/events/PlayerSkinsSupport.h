/*
 * Prepares the common ground for the skin tests and offers them shortcuts to the skin data, the
 * stored record and the popup queue. The skin data and its catalogue are static, so they are reset
 * around each test and loaded again on first use. HoldMakeover puts a running event into the
 * live-ops service. Tests then act through Press or the skin data and compare the result in
 * memory, in the stored record and in the queue.
 */
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Paths.h"
#include "events/skins/LioraMakeover.h"
#include "events/skins/MakeoverTemplates.h"
#include "events/skins/PlayerSkinData.h"
#include "liveops/LiveOpsService.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "shell/popups/KSingletonePopupController.h"
#include "support/PopupFixture.h"
#include "SourceDirs.h"

namespace skins_test {

using PopupType = KSingletonePopupController::PopupType;

// The shipped skin catalogue and seasonal pictures in the test's assets, popups and a live-ops
// service on a fresh player state.
class PlayerSkinsTest : public testsupport::PopupTest {
protected:
    PlayerSkinsTest() {
        for (const char* folder : {"Skins/Player", "SeasonalSkins"}) {
            const std::string to = engine::Paths::AssetsFolder() + "/Resources/" + folder;
            std::filesystem::create_directories(to);
            // Files already present are kept, so the copy can run over a folder that is filled in
            // part.
            std::filesystem::copy(std::string(MARBLE_ASSETS_DIR) + "/Resources/" + folder, to,
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::skip_existing);
        }
        PlayerSkinData::ResetForTests();
        // Reset after the copy, so that the next load finds the files in place.
        PlayerSkinData::ResetCatalogueForTests();
        liveOps = engine::GameObject::Create("LiveOpsService")->AddComponent<LiveOpsService>();
        KPopupPlaceholder::Install();
        MakeoverTemplates::Register();
    }
    ~PlayerSkinsTest() override {
        KPopupPlaceholder::Uninstall();
        PlayerSkinData::ResetForTests();
        PlayerSkinData::ResetCatalogueForTests();
    }

    static PlayerSkinData& Skins() { return PlayerSkinData::SkinData(); }
    // Returns a copy. A skin that is not owned and one owned without items both give an empty
    // list.
    static std::vector<std::string> Owned(const std::string& skin) {
        auto it = Skins().OwnedSkins.find(skin);
        return it == Skins().OwnedSkins.end() ? std::vector<std::string>{} : it->second;
    }
    // The stored record's JSON.
    static engine::Json Stored() {
        // Without a stored record the text is "null", which parses to a JSON null instead of
        // failing.
        return engine::Json::parse(KPlayerPrefs::GetString(PlayerSkinData::skinsDataKey, "null", true));
    }

    // A running makeover offering the ice queen, held by the live-ops service.
    LioraMakeover& HoldMakeover(int32_t discount = 10) {
        auto event = std::make_shared<LioraMakeover>();
        event->versionNumber = 3;
        event->activationStartTime = clock().Now().AddDays(-1);
        event->activationEndTime = clock().Now().AddDays(1);
        event->eventEndTime = clock().Now().AddDays(2);
        event->SkinOffer = "ice_queen";
        event->AvailableSkins = {"forest_ranger", "ice_queen"};
        event->priceDiscountPercent = discount;
        event->isStarted = event->isActive = true;
        event->Save();
        // The service keeps the event alive, so the returned reference is good until the next call
        // replaces it.
        liveOps->LioraMakeover_ = event;
        return *event;
    }

    // Presses a button the way a tap does.
    static void Press(engine::Button* button) {
        // A failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_NE(button, nullptr);
        button->onClick.Invoke();
    }

    std::vector<PopupType> Queued() const {
        std::vector<PopupType> types;
        // The tests read the last entry as the popup in front.
        for (const auto& element : manager->popupStack.elements()) types.push_back(element->type);
        return types;
    }

    LiveOpsService* liveOps = nullptr;
};

}  // namespace skins_test
