#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "foundation/Extensions.h"
#include "foundation/Singleton.h"
#include "foundation/Subscription.h"
#include "foundation/messages/PreLevelLoadMessage.h"
#include "gameplay/specials/shooters/ShooterConfig.h"
#include "gameplay/specials/shooters/ShooterData.h"

// The roster of shooters, created on first use: the roster itself, which the rewards read, and
// the selected shooter, whose model the level's shooter loads.
class ShooterManager : public Singleton<ShooterManager> {
public:
    // The roster, the configuration with its stored copy, and the level-entry rule.
    ShooterManager();

    // Every shooter asset under "Shooters" that is not hidden, by id, in the order the assets are
    // found; a later asset of the same id replaces the earlier one in its place. An asset that
    // does not read is logged and left out.
    void LoadRoster();

    // Level 81 is played with the default shooter.
    void OnPreLevelLoad(const CustomEventSystem::PreLevelLoadMessage& message);

    // The levels with a stored score, plus one, reach the configuration's minimum level.
    bool GotMinimumLevelForShooters() const;

    // Gems may drop in this level: the shooters are offered, and the level is a new one (the
    // scored levels are fewer than its number), the arena or a master level.
    bool CanCollectShooterCurrencyThisLevel() const;

    // The home screen and the map introduce the shooter shop once ("ShooterTutorialSeen").
    bool IsTutorialSeen() const;
    void SetTutorialSeen();

    // The shop screen on "HomescreenScene" and "SceneMap", the popup PopupShooterShop elsewhere.
    // Until a screen has registered its activator the popup serves there too, so that the
    // shop always opens.
    void OpenShooterShop(bool showTutorial);
    // Once, for a player who may own shooters and has none: the shop's spotlight over `shopButton`
    // (the map's and the home screen's check).
    void ShowShopSpotlightIfDue(engine::Handle<engine::GameObject> shopButton);
    // Hands [the roster, showTutorial] to the registered shop screen.
    void OpenShooterShopScreen(bool showTutorial);
    // PopupShooterShop in the "next" mode with [the roster, showTutorial].
    void OpenShooterShopPopup(bool showTutorial);
    // The shop screen's activator; an empty function unregisters it.
    using ShopScreenActivator = std::function<void(const Extensions::Parameters&)>;
    void SetShooterShopScreen(ShopScreenActivator activator) { shopScreenActivator_ = std::move(activator); }

    // The selected shooter is not the default one.
    bool IsPremiumShooterSelected() const { return ShooterName != NameDefaultShooter; }

    // The model template of the selected shooter. A shooter missing from the roster, or whose
    // model is not built into this game, gives the default shooter's model, with a log line.
    // A shooter that needs an item spends one of its try-out levels (never below 0), and the
    // first level of the player's only, untouched try-out asks for the chakra tutorial. One
    // without its item is played without spending anything, with a log line.
    std::string LoadCurrentShooter();
    // The selected shooter's power template.
    std::string LoadCurrentChakra() const;
    // The shooter's tutorial clip.
    static std::string LoadShooterTutorial(const ShooterData& shooter) { return shooter.TutorialPath(); }

    // Buys the shooter for good for its price in gems; on success, in order: `onSuccess`, the
    // shooter shop popup closed, the shooter stored as the last used one, the level-start popup
    // opened on the next playable level, and ShooterBoughtMessage posted.
    void BuyShooter(const ShooterData& shooterData, const std::function<void()>& onSuccess);
    // The shop's "try": a new item with the shooter's try-out levels, written even offline
    // (queued); `onSuccess` runs in both cases.
    void AddFirstTimeShooter(const ShooterData& shooterData, const std::function<void()>& onSuccess);
    // A shooter-time reward (20015 to 20018): the shooter becomes the last used one and gets
    // `timeAmount` minutes. Another reward type is logged and ignored.
    void GiveUnlimitedTimeForShooterSilently(int32_t whatShooter, int32_t timeAmount, const std::string& log);
    // Rents the shooter for `timeAmount` more minutes: from the end of a running rental, else
    // from now.
    void GiveUnlimitedTimeForShooterSilently(const ShooterData& shooterData, int32_t timeAmount);
    // A new inventory item of the shooter: its try-out levels, not owned, no rental.
    static PlayerInventoryItem NewItem(const ShooterData& shooterData);

    // The roster entry of `id`; none when the roster does not hold it.
    const ShooterData* FindShooter(const std::string& id) const;

    static constexpr const char* NameDefaultShooter = "Default";
    static constexpr const char* NameGunShooter = "Gun";
    static constexpr const char* NameDefrostShooter = "Defrost";
    static constexpr const char* NameDegummyShooter = "Degummy";
    static constexpr const char* NameRicochetShooter = "Ricochet";

    // Gems given by the rewarded gem advertisement.
    int32_t GemAdCount = 3;
    static constexpr const char* LocalConfigKey = "ShootersConfigLocalData";
    static constexpr const char* RemoteConfigKey = "ShooterConfig";

    // Id of the selected shooter.
    std::string ShooterName = NameDefaultShooter;

    std::vector<std::pair<std::string, ShooterData>> shooters;
    ShooterConfig shooterConfig;

private:
    void SpendTryout(const ShooterData& shooter);
    Extensions::Parameters ShopParameters(bool showTutorial) const;
    ShopScreenActivator shopScreenActivator_;
    CustomEventSystem::Subscription preLevelLoad_;
};
