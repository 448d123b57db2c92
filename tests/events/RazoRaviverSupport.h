#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/JsonRecord.h"
#include "engine/Paths.h"
#include "events/razoraviver/RazoRaviver.h"
#include "foundation/KGameSettings.h"
#include "liveops/LiveOpsService.h"
#include "shell/popups/KSingletonePopupController.h"
#include "support/PopupFixture.h"

// gcc 12 at -O2 and above takes the static beast record, an optional engaged or assigned in the
// fixture, for uninitialised once it inlines the record's vectors into the tests.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include "SourceDirs.h"

namespace razoraviver_test {

using PopupType = KSingletonePopupController::PopupType;

inline RazoRaviverBeast Beast(BeastType type, BeastSubType subType, std::vector<int32_t> thresholds = {3, 8, 15},
                              EvolutionStage stage = EvolutionStage::Egg) {
    RazoRaviverBeast beast;
    beast.beastName = BeastNames::Of(subType);
    beast.beastType = type;
    beast.beastSubType = subType;
    beast.evolutionStage = stage;
    beast.levelsForEvolution = std::move(thresholds);
    return beast;
}

// Replaces the assets' beast catalogue with these definitions.
inline void WriteCatalogue(const std::vector<RazoRaviverBeast>& beasts) {
    const std::string folder = engine::Paths::AssetsFolder() + "/Resources/Events/RazoRaviver/ScriptableObjects";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    for (const RazoRaviverBeast& beast : beasts)
        std::ofstream(folder + "/" + BeastNames::Of(beast.beastType) + BeastNames::Of(beast.beastSubType) + ".json")
            << engine::JsonRecord::ToText(beast);
}

// Popups and a live-ops service on the player state, with the shipped beast catalogue and art
// in the test's assets unless a test writes its own catalogue.
class RazoRaviverTest : public testsupport::PopupTest {
protected:
    RazoRaviverTest() {
        std::filesystem::copy(std::string(MARBLE_ASSETS_DIR) + "/Resources/Events", Assets() + "/Events",
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
        liveOps = engine::GameObject::Create("LiveOpsService")->AddComponent<LiveOpsService>();
        RazoRaviver::ResetForTests();
        RazoRaviver::beastData.emplace();
        KGameSettings::Skin = KSpecialSkinEdition::SkinType::NORMAL;
    }
    ~RazoRaviverTest() override {
        RazoRaviver::ResetForTests();
        KGameSettings::Skin = KSpecialSkinEdition::SkinType::NORMAL;
    }
    static std::string Assets() { return engine::Paths::AssetsFolder() + "/Resources"; }

    // Replaces the catalogue with these definitions.
    static void WriteCatalogue(const std::vector<RazoRaviverBeast>& beasts) { razoraviver_test::WriteCatalogue(beasts); }

    // An event whose window is open around now for a player with enough levels.
    RazoRaviver& HoldEvent(int32_t durationHours = 0) {
        auto event = std::make_shared<RazoRaviver>(clock().Now().AddDays(-1), clock().Now().AddDays(2), 5, 0,
                                                   durationHours);
        event->evolutionRewards = std::vector<std::vector<Reward>>{{Reward(RewardType::thunderbolt, 1)},
                                                                   {Reward(RewardType::gold, 20)}};
        event->endEventReward = std::vector<Reward>{Reward(RewardType::gold, 100)};
        liveOps->RazoRaviver_ = event;
        return *event;
    }
    // A chosen egg of the first catalogue entry at `points`.
    RazoRaviverBeast& RaiseEgg(RazoRaviver& event, int32_t points = 0, std::vector<int32_t> thresholds = {3, 8, 15}) {
        event.isStarted = true;
        event.isActive = true;
        event.eventEndTime = clock().Now().AddHours(24);
        RazoRaviver::beastData->hatchery.eggs = {Beast(BeastType::Fire, BeastSubType::Chameleon, std::move(thresholds))};
        RazoRaviver::beastData->hatchery.levelsPassed = points;
        RazoRaviver::beastData->hatchery.CheckHatcheryBeastLevel();
        RazoRaviver::beastData->hatchery.justEvolved = false;
        return RazoRaviver::beastData->hatchery.eggs.front();
    }

    std::vector<PopupType> Queued() const {
        std::vector<PopupType> types;
        for (const auto& element : manager->popupStack.elements()) types.push_back(element->type);
        return types;
    }
    // The parameters of the first queued popup of that type.
    const std::vector<std::any>* ParamsOf(PopupType type) const {
        for (const auto& element : manager->popupStack.elements())
            if (element->type == type) return &element->param;
        return nullptr;
    }

    LiveOpsService* liveOps = nullptr;
};

}  // namespace razoraviver_test
