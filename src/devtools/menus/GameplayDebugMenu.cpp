/*
 * Supplies buttons that fill the chakra, create a colour bomb or a fireball, and log a text report
 * of the flags listed as can-shoot conditions. They are limited to the game scene and look up
 * their singletons when clicked, so the three gameplay buttons do nothing while their object is
 * missing. The report only reads state from the level, the shooter and the popup controller.
 */
#include "devtools/menus/GameplayDebugMenu.h"

#include <memory>

#include "devtools/menus/DebugMenuSupport.h"
#include "engine/Log.h"
#include "foundation/TypeLoaderExtensions.h"
#include "gameplay/KBall.h"
#include "gameplay/KEndLevel.h"
#include "gameplay/KMain.h"
#include "gameplay/KShooter.h"
#include "gameplay/specials/chakra/KChakraNew.h"
#include "shell/popups/KSingletonePopupController.h"

namespace {

const bool registered = TypeLoaderExtensions::Register<GameplayDebugMenu, IDebugMenu>();

std::string Flag(bool on) { return on ? "True" : "False"; }

}  // namespace

std::string GameplayDebugMenu::ShooterFreezeReport() {
    const KMain* main = KMain::Instance();
    const KShooter* shooter = KShooter::Instance();
    // Stays null without a KMain, and the ballFlying line then prints False.
    const KBall* flying = main ? main->shooterFlyingBall : nullptr;
    const auto* popups = KSingletonePopupController::Instance();
    // A missing object reads as False in its lines, except in the first: that one is negated, so
    // without a KMain it prints True.
    return "This are canShoot conditions:\n"
           "!gameIsStarted: " + Flag(!(main && main->gameIsStarted)) + "\n" +
           "isStartSlowDownOn: " + Flag(main && main->IsStartSlowDownOn) + "\n" +
           "tutorialActive: " + Flag(shooter && shooter->tutorialAcitve) + "\n" +
           "ballFlying: " + Flag(flying && flying->ballState != KBall::BallState::INPATH) + "\n" +
           "isGamePaused: " + Flag(static_cast<bool>(KMain::isGamePaused)) + "\n" +
           "boosterBlocking: " + Flag(shooter && shooter->boosterBlocking) + "\n" +
           "rewindActive: " + Flag(KMain::isInRewindActive) + "\n" +
           "isInSpeedUpMode: " + Flag(main && main->IsInSpeedUpMode()) + "\n" +
           "endGameBallsEntering: " + Flag(KEndLevel::EndGameBallsEntering()) + "\n" +
           "isEndGame: " + Flag(KEndLevel::endGame) + "\n" +
           "---\n" +
           "isPopupBlockerActive: " +
           Flag(popups && popups->IsPopupOpened(KSingletonePopupController::PopupType::PopupBlocker));
}

// Error is the level that Logger copies to its file, so on a phone the report ends up in the
// shareable log.
void GameplayDebugMenu::DebugShooterFreeze() { engine::Log::Error(ShooterFreezeReport()); }

DebugItemList GameplayDebugMenu::CreateItems() {
    (void)registered;
    const std::vector<std::string> game{DebugMenuSupport::kGame};
    // Capturing game by reference is enough, as the helper runs only inside CreateItems and Button
    // takes its own copy of the list.
    auto button = [&game](std::string label, std::function<void()> action) {
        return DebugMenuSupport::Button(std::move(label), std::move(action), game);
    };
    return {
        button("Fill Chakra",
               [] {
                   if (KChakraNew* chakra = KChakraNew::Current()) chakra->FillItUp(1, false);
               }),
        button("Color bomb",
               [] {
                   if (KMain* main = KMain::Instance()) main->CreateColorBomb();
               }),
        button("Fireball",
               [] {
                   if (KMain* main = KMain::Instance()) main->CreateFireBall();
               }),
        button("Log Shooter Freeze", &GameplayDebugMenu::DebugShooterFreeze),
    };
}
