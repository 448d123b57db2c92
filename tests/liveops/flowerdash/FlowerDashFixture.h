#pragma once

#include <any>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Paths.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "foundation/KLocalization.h"
#include "foundation/TimeProvider.h"
#include "gameplay/KMetaData.h"
#include "liveops/LiveOpsService.h"
#include "liveops/flowerdash/FlowerDash.h"
#include "liveops/ui/LiveOpsUITemplates.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/startup/KSceneLoading.h"
#include "support/AnalyticsFixture.h"
#include "SourceDirs.h"

namespace flowerdashtest {

using PopupType = KSingletonePopupController::PopupType;
using PopupState = FlowerDashMainPopup::PopupState;

// A flat bot: `value` all through the window, following the player by `follow`.
inline BotConfig Flat(float value, float follow = 0) {
    return BotConfig(SerializableAnimationCurve({SerializableKeyframe(0, value)}), follow);
}

// The flower race in a running game: the pipeline, the popup manager with stand-in panels for
// popups of other issues, the live-ops registry and the map scene.
class FlowerDashTest : public testsupport::AnalyticsTest {
protected:
    FlowerDashTest() {
        KLocalization::SetTexts("EN", {});  // every text reads as its key
        for (const char* folder : {"/Animations", "/Resources/Skins", "/Resources/Sprites/FlowerDash", "/Fonts"}) {
            std::filesystem::create_directories(std::filesystem::path(engine::Paths::AssetsFolder() + folder).parent_path());
            std::filesystem::copy(std::string(MARBLE_ASSETS_DIR) + folder, engine::Paths::AssetsFolder() + folder,
                                  std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
        }
        KSceneLoading::ResetForTests();
        for (const char* name : {"SceneMap", "SceneGame", "HomescreenScene"})
            app->world().RegisterScene(name, [](engine::Scene&) {});
        popups = engine::GameObject::Create("Popups")->AddComponent<KSingletonePopupController>();
        KPopupPlaceholder::Install();
        LiveOpsUITemplates::Register();
        FlowerDashTemplates::Register();
        service = engine::GameObject::Create("LiveOpsService")->AddComponent<LiveOpsService>();
        service->FetchedPlayerData = true;
        KPlayerPrefs::SetString(KPlayerPrefs::PLAYER_UID, "player-one", true);
        CompleteLevels(10);
        KMetaData::CurrentLevel(11);
        Frames(70);  // the pipeline starts
    }
    ~FlowerDashTest() override {
        if (service) service->liveOps.clear();
        KPopupPlaceholder::Uninstall();
        KSceneLoading::ResetForTests();
    }

    // Six bots at 1, 2, 3, 5, 8 and 13, a day either side of now, rewards for the first three.
    static FlowerDashConfig SixBots(int32_t version = 1) {
        FlowerDashConfig c;
        c.Start = TimeProvider::Current().Now() - engine::TimeSpan::FromDays(1);
        c.End = TimeProvider::Current().Now() + engine::TimeSpan::FromDays(1);
        c.Version = version;
        c.MaxScore = 10;
        for (float v : {1.f, 2.f, 3.f, 5.f, 8.f, 13.f}) c.BotConfigs.push_back(Flat(v));
        c.PlacingConfigs = std::vector<PlacingRewardsConfig>{
            {1, {Reward(RewardType::gold, 300)}}, {2, {Reward(RewardType::gold, 150)}}, {3, {Reward(RewardType::life, 1)}}};
        return c;
    }

    FlowerDash& MakeRace(FlowerDashConfig config = SixBots()) {
        service->liveOps.clear();
        auto made = std::make_shared<FlowerDash>();
        made->LoadNewConfig(std::move(config));
        service->liveOps.push_back(made);
        return *made;
    }
    // Started and presented, as after its first map arrival.
    FlowerDash& RunningRace(FlowerDashConfig config = SixBots()) {
        FlowerDash& race = MakeRace(std::move(config));
        OpenMap();
        Drain();
        return race;
    }

    void Enter(const std::string& scene) {
        engine::SceneManager::LoadScene(scene);
        Frames(2);
    }
public:
    void OpenMap();
    void Pass(bool firstTime, bool master = false);
    void Fail(bool master = false);

protected:

    // The popups the player sees, top first; each is closed in turn.
    std::vector<PopupType> Drain() {
        std::vector<PopupType> seen;
        for (int guard = 0; guard < 20 && popups->popupStack.Top(); ++guard) {
            seen.push_back(popups->popupStack.Top()->type);
            popups->HidePopup();
            Frames(1);
        }
        return seen;
    }
    // The first parameter of the first element of `type` in the stack, or none.
    template <class T>
    const T* Queued(PopupType type) const {
        for (const auto& element : popups->popupStack.elements())
            if (element->type == type && !element->param.empty()) return std::any_cast<T>(&element->param.front());
        return nullptr;
    }
    const std::vector<std::any>* QueuedParams(PopupType type) const {
        for (const auto& element : popups->popupStack.elements())
            if (element->type == type) return &element->param;
        return nullptr;
    }

    KSingletonePopupController* popups = nullptr;
    LiveOpsService* service = nullptr;
};

}  // namespace flowerdashtest
