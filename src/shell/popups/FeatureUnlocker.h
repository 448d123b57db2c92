#pragma once

#include <memory>
#include <vector>

#include "shell/popups/IFeatureUnlocker.h"

// Fixes where the features of the user journey open for the player whose record has just
// loaded, and marks players who passed the first chest's level before chests existed.
class FeatureUnlocker {
public:
    FeatureUnlocker();

    // The start-up's last step: the unlock levels, then the first-chest mark.
    void InitializeAll();
    void SetUpFeaturesUnlockLevel();
    // Also run on its own after a social-network sign-in brought another player's record.
    void SetUpFirstChestOpenedBeforeMay2023();

    // The garden first, then the quests.
    const std::vector<std::unique_ptr<IFeatureUnlocker>>& featureUnlockers() const {
        return featureUnlockers_;
    }

private:
    std::vector<std::unique_ptr<IFeatureUnlocker>> featureUnlockers_;
};
