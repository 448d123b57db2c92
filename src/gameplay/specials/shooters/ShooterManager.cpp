#include "gameplay/specials/shooters/ShooterManager.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "foundation/Notifier.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/startup/KSceneLoading.h"

namespace {

constexpr const char* kFolder = "Shooters";

constexpr int32_t kDefaultShooterLevel = 81;

}  // namespace

ShooterManager::ShooterManager() {
    LoadRoster();
    shooterConfig.Init();
    preLevelLoad_ = CustomEventSystem::Notifier::Instance().Subscribe<CustomEventSystem::PreLevelLoadMessage>(
        [this](const CustomEventSystem::PreLevelLoadMessage& m) { OnPreLevelLoad(m); });
}

void ShooterManager::OnPreLevelLoad(const CustomEventSystem::PreLevelLoadMessage& message) {
    if (message.numberOfLevel == kDefaultShooterLevel) ShooterName = NameDefaultShooter;
}

void ShooterManager::LoadRoster() {
    shooters.clear();
    auto entries = engine::Resources::List(kFolder);
    if (!entries) {
        engine::Log::Error(std::string("Shooter roster: ") + entries.error());
        return;
    }
    for (const engine::ResourceEntry& entry : *entries) {
        if (entry.folder || entry.extension != ".json") continue;
        auto json = engine::Resources::LoadJson(entry.path);
        auto data = json ? engine::JsonRecord::FromJson<ShooterData>(*json)
                         : engine::Result<ShooterData>::Fail(json.error());
        if (!data) {
            engine::Log::Error("Shooter roster: " + entry.path + " left out: " + data.error());
            continue;
        }
        if (data->hidden) continue;
        data->name = entry.name;
        auto same = std::find_if(shooters.begin(), shooters.end(),
                                 [&](const auto& s) { return s.first == entry.name; });
        if (same != shooters.end()) {
            same->second = std::move(*data);
        } else {
            shooters.emplace_back(entry.name, std::move(*data));
        }
    }
}

bool ShooterManager::GotMinimumLevelForShooters() const {
    return static_cast<int64_t>(KPlayer::GetLevelScores().size()) + 1 >= shooterConfig.MinimumLevel;
}

bool ShooterManager::IsTutorialSeen() const {
    return KPlayerPrefs::GetBool(KPlayerPrefs::SHOOTER_TUTORIAL_SEEN);
}

void ShooterManager::SetTutorialSeen() {
    KPlayerPrefs::SetBool(KPlayerPrefs::SHOOTER_TUTORIAL_SEEN, true);
}

void ShooterManager::OpenShooterShop(bool showTutorial) {
    const bool onScreenScene =
        KSceneLoading::IsActiveScene("HomescreenScene") || KSceneLoading::IsActiveScene("SceneMap");
    if (onScreenScene && shopScreenActivator_)
        OpenShooterShopScreen(showTutorial);
    else
        OpenShooterShopPopup(showTutorial);
}

void ShooterManager::OpenShooterShopScreen(bool showTutorial) {
    if (shopScreenActivator_) shopScreenActivator_(ShopParameters(showTutorial));
}

void ShooterManager::OpenShooterShopPopup(bool showTutorial) {
    if (auto* popups = KSingletonePopupController::Instance())
        popups->ShowPopupNext(KSingletonePopupController::PopupType::PopupShooterShop, ShopParameters(showTutorial));
}

Extensions::Parameters ShooterManager::ShopParameters(bool showTutorial) const {
    return {shooters, showTutorial};
}

std::string ShooterManager::LoadCurrentShooter() const {
    const std::string fallback = std::string("Shooters/") + NameDefaultShooter + "/Shooter";
    auto entry =
        std::find_if(shooters.begin(), shooters.end(), [&](const auto& s) { return s.first == ShooterName; });
    if (entry == shooters.end()) {
        engine::Log::Error("Shooter roster: no shooter '" + ShooterName + "'; the default shooter is used");
        return fallback;
    }
    const std::string path = entry->second.ShooterPath();
    if (!engine::Templates::Has(path)) {
        engine::Log::Error("Shooter roster: no model '" + path + "'; the default shooter is used");
        return fallback;
    }
    return path;
}
