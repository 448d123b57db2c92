#include "gameplay/specials/shooters/ShooterManager.h"

#include <algorithm>

#include "backend/economy/EconomyWrapper.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "foundation/Notifier.h"
#include "foundation/Reward.h"
#include "foundation/TimeProvider.h"
#include "gameplay/KMetaData.h"
#include "ranking/KArenaData.h"
#include "foundation/messages/ShooterBoughtMessage.h"
#include "levelflow/popups/KPopupLevelPlay.h"
#include "levelflow/tutorials/TutorialManager.h"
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

bool ShooterManager::CanCollectShooterCurrencyThisLevel() const {
    if (!GotMinimumLevelForShooters()) return false;
    const auto scored = static_cast<int64_t>(KPlayer::GetLevelScores().size());
    return scored < KMetaData::CurrentLevel() || KArenaData::arenaPlaying || KMetaData::IsMasterLevel;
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

const ShooterData* ShooterManager::FindShooter(const std::string& id) const {
    auto entry = std::find_if(shooters.begin(), shooters.end(), [&](const auto& s) { return s.first == id; });
    return entry == shooters.end() ? nullptr : &entry->second;
}

std::string ShooterManager::LoadCurrentShooter() {
    const std::string fallback = std::string("Shooters/") + NameDefaultShooter + "/Shooter";
    const ShooterData* shooter = FindShooter(ShooterName);
    if (!shooter) {
        engine::Log::Error("Shooter roster: no shooter '" + ShooterName + "'; the default shooter is used");
        return fallback;
    }
    const std::string path = shooter->ShooterPath();
    if (!engine::Templates::Has(path)) {
        engine::Log::Error("Shooter roster: no model '" + path + "'; the default shooter is used");
        return fallback;
    }
    if (!shooter->availableAtStartup) SpendTryout(*shooter);
    return path;
}

void ShooterManager::SpendTryout(const ShooterData& shooter) {
    EconomyWrapper& economy = EconomyWrapper::Instance();
    std::optional<PlayerInventoryItem> item = shooter.Item();
    if (!item) {
        engine::Log::Warning("Shooter roster: '" + shooter.name + "' has no inventory item; played without a try-out");
        return;
    }
    const auto inventory = economy.ListOfPlayerItems();
    const bool firstTryoutLevel = economy.InitSuccesfull() && inventory && inventory->size() == 1 &&
                                  item->Uses == shooter.tryoutAttempts && !item->Unlimited;
    if (firstTryoutLevel) {
        if (auto* tutorials = TutorialManager::Instance()) tutorials->forceChakra = true;
    }
    // A rental spends a use too; only an owned shooter keeps its count.
    if (item->Unlimited) return;
    item->Uses = std::max(item->Uses - 1, 0);
    economy.AddUpdateItemSilent(std::move(*item));
}

std::string ShooterManager::LoadCurrentChakra() const {
    const ShooterData* shooter = FindShooter(ShooterName);
    if (!shooter) shooter = FindShooter(NameDefaultShooter);
    return shooter ? shooter->ChakraPath() : std::string("Shooters/") + NameDefaultShooter + "/Chakra";
}

PlayerInventoryItem ShooterManager::NewItem(const ShooterData& shooterData) {
    PlayerInventoryItem item;
    item.ItemGUID = shooterData.name;
    item.Created = engine::DateTime::Now();
    item.Modified = item.Created;
    item.Uses = shooterData.tryoutAttempts;
    item.Unlimited = false;
    item.UnlimitedToTime = engine::DateTime::MinValue;
    return item;
}

void ShooterManager::BuyShooter(const ShooterData& shooterData, const std::function<void()>& onSuccess) {
    PlayerInventoryItem item = shooterData.Item().value_or(NewItem(shooterData));
    item.Unlimited = true;
    const ShooterData bought = shooterData;
    auto success = [bought, onSuccess] {
        if (onSuccess) onSuccess();
        if (auto* popups = KSingletonePopupController::Instance())
            popups->ClosePopupByType(KSingletonePopupController::PopupType::PopupShooterShop);
        KPlayerPrefs::SetLastUsedShooter(bought.name);
        KPopupLevelPlay::OpenWithNextPlayableLevel(false);
        CustomEventSystem::Notifier::Instance().Notify(CustomEventSystem::ShooterBoughtMessage(bought));
    };
    EconomyWrapper::Instance().BuyItem(std::move(item), EconomyWrapper::Gem, shooterData.price, "ShooterShop", success);
}

void ShooterManager::AddFirstTimeShooter(const ShooterData& shooterData, const std::function<void()>& onSuccess) {
    EconomyWrapper::Instance().AddUpdateItem(NewItem(shooterData), onSuccess);
}

void ShooterManager::GiveUnlimitedTimeForShooterSilently(int32_t whatShooter, int32_t timeAmount,
                                                         const std::string& /*log*/) {
    const std::string id = Reward::ShooterRewardTimedToGuidName(static_cast<RewardType>(whatShooter));
    const ShooterData* shooter = id.empty() ? nullptr : FindShooter(id);
    if (!shooter) {
        engine::Log::Error("Shooter roster: reward type " + std::to_string(whatShooter) +
                           " gives no shooter time; ignored");
        return;
    }
    KPlayerPrefs::SetLastUsedShooter(id);
    GiveUnlimitedTimeForShooterSilently(*shooter, timeAmount);
}

void ShooterManager::GiveUnlimitedTimeForShooterSilently(const ShooterData& shooterData, int32_t timeAmount) {
    const engine::DateTime now = engine::DateTime::UtcNow();
    std::optional<PlayerInventoryItem> existing = shooterData.Item();
    const engine::DateTime runningEnd = shooterData.GetUnlimitedExpireTime();
    PlayerInventoryItem item = existing ? *existing : NewItem(shooterData);
    // Rentals add up: a running one is extended from its end.
    const engine::DateTime from = existing && !existing->Unlimited && runningEnd > now ? runningEnd : now;
    item.UnlimitedToTime = engine::DateTime::SpecifyKind(from.AddMinutes(timeAmount), engine::DateTimeKind::Utc);
    EconomyWrapper::Instance().AddUpdateItemSilent(std::move(item));
}

void ShooterManager::ShowShopSpotlightIfDue(engine::Handle<engine::GameObject> shopButton) {
    EconomyWrapper& economy = EconomyWrapper::Instance();
    if (IsTutorialSeen() || !GotMinimumLevelForShooters() || !economy.InitSuccesfull()) return;
    const auto inventory = economy.ListOfPlayerItems();
    if (!inventory || !inventory->empty()) return;
    KPlayerPrefs::SetShooterStartTime(TimeProvider::Current().Now().Ticks());
    std::function<void()> openShop = [] {
        ShooterManager& manager = ShooterManager::Instance();
        manager.OpenShooterShop(true);
        manager.SetTutorialSeen();
        if (auto* popups = KSingletonePopupController::Instance()) popups->HidePopup();
    };
    if (auto* popups = KSingletonePopupController::Instance())
        popups->ShowPopupNext(KSingletonePopupController::PopupType::PopupTutorialSpotlight, {shopButton, openShop});
}
