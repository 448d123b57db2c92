/*
 * Shows the garden shortcut when the player has earned it and otherwise switches the whole band
 * off, all decided once in Start.
 */
#include "shell/popups/SettingsClassicContentView.h"

#include "foundation/Extensions.h"
#include "garden/GardenUnlocker.h"
#include "garden/KSceneGarden.h"
#include "player/KPlayer.h"
#include "shell/startup/KSceneLoading.h"

bool SettingsClassicContentView::GardenShortcutAvailable() {
    // Strictly more: with an unlock index of 10, ten scored levels are not enough and eleven are,
    // and even then one upgrade is needed.
    return KPlayer::GetLevelScoresCount() > GardenUnlocker::GardenUnlockLevelIndex() &&
           KPlayer::garden.totalUpgrades >= 1;
}

void SettingsClassicContentView::Start() {
    engine::GameObject* root = classicContentRoot.get();
    // Inside a level the band goes dark and the buttons stay unwired.
    if (KSceneLoading::IsActiveSceneAGameScene()) {
        if (root) root->SetActive(false);
        return;
    }
    if (engine::Button* wild = wildWonderButton.get()) wild->gameObject().SetActive(false);
    const bool garden = GardenShortcutAvailable();
    if (engine::Button* button = gardenButton.get()) {
        button->gameObject().SetActive(garden);
        Extensions::SetListener(button->onClick, std::function<void()>([] {
                                    // Set before the load, so the garden scene already finds it
                                    // when it starts.
                                    KSceneGarden::isMyGarden = true;
                                    KSceneLoading::LoadScene("SceneGarden");
                                }));
    }
    if (root && !garden) root->SetActive(false);
}
