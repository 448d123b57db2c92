#pragma once

#include <string>
#include <utility>
#include <vector>

#include "foundation/Singleton.h"
#include "gameplay/specials/shooters/ShooterConfig.h"
#include "gameplay/specials/shooters/ShooterData.h"

// The roster of shooters, created on first use: the roster itself, which the rewards read, and
// the selected shooter, whose model the level's shooter loads.
class ShooterManager : public Singleton<ShooterManager> {
public:
    ShooterManager() { LoadRoster(); }

    // Every shooter asset under "Shooters" that is not hidden, by id, in the order the assets are
    // found; a later asset of the same id replaces the earlier one in its place. An asset that
    // does not read is logged and left out.
    void LoadRoster();

    // The levels with a stored score, plus one, reach the configuration's minimum level.
    bool GotMinimumLevelForShooters() const;

    // The shooter shop: the screen of the home and map scenes, the popup elsewhere.
    void OpenShooterShop(bool showTutorial);
    // Hands [the roster, showTutorial] to the shop screen's activator; the scenes have no shop
    // screen yet, so nothing opens there.
    void OpenShooterShopScreen(bool showTutorial);
    // Queues PopupShooterShop next with [the roster, showTutorial].
    void OpenShooterShopPopup(bool showTutorial);

    // The selected shooter is not the default one.
    bool IsPremiumShooterSelected() const { return ShooterName != NameDefaultShooter; }

    // The model template of the selected shooter. A shooter missing from the roster, or whose
    // model is not built into this game, gives the default shooter's model, with a log line.
    std::string LoadCurrentShooter() const;

    static constexpr const char* NameDefaultShooter = "Default";
    static constexpr const char* NameGunShooter = "Gun";
    static constexpr const char* NameDefrostShooter = "Defrost";
    static constexpr const char* NameDegummyShooter = "Degummy";
    static constexpr const char* NameRicochetShooter = "Ricochet";

    // Id of the selected shooter.
    std::string ShooterName = NameDefaultShooter;

    std::vector<std::pair<std::string, ShooterData>> shooters;
    ShooterConfig shooterConfig;
};
