/*
 * Pairs levels from the user journey configuration with the event each one starts. The table is
 * built on first use and then kept, so later changes to the configuration are not seen until
 * ResetForTests drops it.
 */
#include "shell/popups/UserJourneyActivator.h"

#include <optional>

#include "events/chests/CharmedChest.h"
#include "events/chests/StarChest.h"
#include "events/chests/TreasureChest.h"
#include "map/chapters/UserJourneyConfig.h"
#include "ranking/KReCore.h"

namespace {

// Empty until first asked for; resetting it ends the life of the reference UserJourneyActivations
// returned.
std::optional<std::vector<UserJourneyActivator::UserJourneyLiveOpsData>> activations;

}  // namespace

const std::vector<UserJourneyActivator::UserJourneyLiveOpsData>&
UserJourneyActivator::UserJourneyActivations() {
    if (!activations) {
        const UserJourneyConfig& journey = UserJourneyConfig::Current();
        activations.emplace();
        activations->emplace_back(journey.TreasureChests(),
                                  [] { TreasureChest::Instance().SetUserJourney(); });
        activations->emplace_back(journey.StarChest(), [] { StarChest::Instance().SetUserJourney(); });
        activations->emplace_back(journey.CharmedChest(), [] { CharmedChest::Instance().SetUserJourney(); });
        activations->emplace_back(journey.JewelCarnival(), [] { KReCore::SetRankingUserJourney(KReType::JewelCarnival); });
        activations->emplace_back(journey.RuneRace(), [] { KReCore::SetRankingUserJourney(KReType::MedalRace); });
    }
    return *activations;
}

void UserJourneyActivator::Activate(int32_t currentLevel) {
    // The level must match exactly, so an event whose level was skipped is not caught up later.
    // Nothing is remembered here: a second call with the same level runs the same actions again.
    for (const auto& entry : UserJourneyActivations())
        if (entry.Level == currentLevel) entry.Activate();
}

void UserJourneyActivator::ResetForTests() {
    activations.reset();
}
