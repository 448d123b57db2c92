#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "foundation/KLocalization.h"
#include "foundation/Notifier.h"
#include "foundation/TimeProvider.h"
#include "foundation/messages/SceneMapLoadedMessage.h"
#include "gameplay/KMetaData.h"
#include "liveops/LiveOpsService.h"
#include "liveops/chakrachamp/ChakraChamp.h"
#include "ranking/KArenaData.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "shell/popups/KSingletonePopupController.h"
#include "support/AnalyticsFixture.h"

namespace chakrachamptest {

using PopupType = KSingletonePopupController::PopupType;
using State = ChakraChampMainPopup::PopupState;

// A bot that scores `value` whatever the time.
inline BotConfig Flat(float value) {
    return BotConfig(SerializableAnimationCurve({SerializableKeyframe(0, value)}), 0);
}

// The chakra race in the registry of a running game: the pipeline, the popup manager with its
// stand-in panels, the scenes the race looks at and a player with five completed levels.
class ChakraChampTest : public testsupport::AnalyticsTest {
protected:
    ChakraChampTest() {
        KLocalization::SetTexts("EN", {});
        for (const char* name : {"SceneMap", "HomescreenScene", "SceneGame"})
            app->world().RegisterScene(name, [](engine::Scene&) {});
        popups = engine::GameObject::Create("Popups")->AddComponent<KSingletonePopupController>();
        KPopupPlaceholder::Install();
        service = engine::GameObject::Create("LiveOpsService")->AddComponent<LiveOpsService>();
        service->FetchedPlayerData = true;
        clock().SetUtcNow(engine::DateTime(2026, 3, 10, 12, 0, 0));
        CompleteLevels(5);
        KMetaData::CurrentLevel(6);
        KArenaData::arenaPlaying = false;
        Frames(70);  // the pipeline starts
    }
    ~ChakraChampTest() override {
        if (service) service->liveOps.clear();
        KPopupPlaceholder::Uninstall();
        KArenaData::arenaPlaying = false;
    }

    // Nine opponents scoring 10, 8, 8, 6, 5, 4, 3, 2, 1; a day either side of now; the first three
    // placings rewarded; thresholds at 2, 4 and 6.
    static ChakraChampConfig Config(int32_t version = 1) {
        ChakraChampConfig c;
        c.Start = TimeProvider::Current().Now().AddDays(-1);
        c.End = TimeProvider::Current().Now().AddDays(1);
        c.Version = version;
        for (float score : {10, 8, 8, 6, 5, 4, 3, 2, 1}) c.BotConfigs.push_back(Flat(score));
        c.PlacingConfigs = {{1, {Reward(RewardType::gold, 300)}},
                            {2, {Reward(RewardType::gold, 200)}},
                            {3, {Reward(RewardType::gold, 100)}}};
        c.BenchmarkRewards = {{2, {Reward(RewardType::gold, 10)}},
                              {4, {Reward(RewardType::thunderbolt, 1)}},
                              {6, {Reward(RewardType::gold, 30), Reward(RewardType::infinity_lives, 60)}}};
        return c;
    }

    // The registry's race with `config` accepted.
    ChakraChamp& MakeRace(ChakraChampConfig config = Config()) {
        service->liveOps.clear();
        auto made = std::make_shared<ChakraChamp>();
        made->LoadNewConfig(std::move(config));
        service->liveOps.push_back(made);
        return *made;
    }

    void Enter(const std::string& scene) {
        engine::SceneManager::LoadScene(scene);
        Frames(2);
    }
    // The home screen finished its start, as every arrival says.
    void ArriveOnMap(const std::string& scene = "HomescreenScene") {
        Enter(scene);
        CustomEventSystem::Notifier::Instance().Notify(CustomEventSystem::SceneMapLoadedMessage(1));
        Frames(1);
    }

    // Every element of the stack, bottom first.
    std::vector<const KSingletonePopupController::PopupStackElement*> Stack() const {
        std::vector<const KSingletonePopupController::PopupStackElement*> out;
        for (const auto& element : popups->popupStack.elements()) out.push_back(element.get());
        return out;
    }
    std::vector<PopupType> Types() const {
        std::vector<PopupType> out;
        for (const auto* element : Stack()) out.push_back(element->type);
        return out;
    }
    // The data of the last main popup queued, or none.
    const ChakraChampMainPopup::PopupData* MainData() const {
        const ChakraChampMainPopup::PopupData* found = nullptr;
        for (const auto* element : Stack())
            if (element->type == PopupType::ChakraChampMainPopup && !element->param.empty())
                found = std::any_cast<ChakraChampMainPopup::PopupData>(&element->param.front());
        return found;
    }
    const KSingletonePopupController::PopupStackElement* Find(PopupType type) const {
        for (const auto* element : Stack())
            if (element->type == type) return element;
        return nullptr;
    }
    void ClearPopups() {
        for (int guard = 0; guard < 20 && popups->popupStack.Top(); ++guard) {
            popups->HidePopup();
            Frames(1);
        }
    }

    KSingletonePopupController* popups = nullptr;
    LiveOpsService* service = nullptr;
};

}  // namespace chakrachamptest
