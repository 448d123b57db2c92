#include "shell/popups/FeatureUnlocker.h"

#include "foundation/KGameSettings.h"
#include "garden/GardenUnlocker.h"
#include "map/chapters/UserJourneyConfig.h"
#include "map/quests/QuestUnlocker.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"

FeatureUnlocker::FeatureUnlocker() {
    featureUnlockers_.push_back(std::make_unique<GardenUnlocker>());
    featureUnlockers_.push_back(std::make_unique<QuestUnlocker>());
}

void FeatureUnlocker::InitializeAll() {
    SetUpFeaturesUnlockLevel();
    SetUpFirstChestOpenedBeforeMay2023();
}

void FeatureUnlocker::SetUpFeaturesUnlockLevel() {
    for (const auto& unlocker : featureUnlockers_) unlocker->SetUpUnlockLevel();
}

void FeatureUnlocker::SetUpFirstChestOpenedBeforeMay2023() {
    if (!KPlayerPrefs::GetPlayerOpenedFirstChestBeforeUpdate()) {
        // A player who claimed a chest met the chests as they are now; one who has not reached
        // the first chest's level will meet it new.
        if (KPlayerPrefs::GetChestsClaimed() > 0 ||
            KPlayer::GetLevelScoresCount() < UserJourneyConfig::Current().FirstChestLevelInChapter()) {
            // After a sign-in the mark of the player signed in before must not carry over.
            KGameSettings::PlayerOpenedFirstChestBeforeMay2023 = false;
            return;
        }
        KPlayerPrefs::SetPlayerOpenedFirstChestBeforeUpdate(true);
    }
    KGameSettings::PlayerOpenedFirstChestBeforeMay2023 = true;
}
