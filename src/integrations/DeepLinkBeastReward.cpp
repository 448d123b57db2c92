/*
 * Takes the creature reward from the season ticket in memory, or from the one in the player prefs
 * when none is held, and turns its numbers into a template name.
 */
#include "integrations/DeepLinkBeastReward.h"

#include "events/seasonticket/SeasonalTicket.h"
#include "events/razoraviver/BeastData.h"

namespace DeepLinkBeastReward {

Ticket CurrentTicket() {
    if (const SeasonalTicket* held = SeasonalTicket::Current())
        return {held->isActive, held->beastRewardType, held->beastRewardSubtype};
    SeasonalTicket ticket = SeasonalTicket::LoadEventFromPlayerPrefs();
    return {ticket.isActive, ticket.beastRewardType, ticket.beastRewardSubtype};
}

std::string TemplateName(int32_t stage) {
    const Ticket ticket = CurrentTicket();
    RazoRaviverBeast beast;
    beast.beastType = static_cast<BeastType>(ticket.beastType);
    beast.beastSubType = static_cast<BeastSubType>(ticket.beastSubType);
    beast.evolutionStage = static_cast<EvolutionStage>(stage);
    // One unnamed part is enough to give up: a named type and subtype with an unnamed stage still
    // yield an empty string.
    const bool named = !BeastNames::Of(beast.beastType).empty() && !BeastNames::Of(beast.beastSubType).empty() &&
                       !BeastNames::Of(beast.evolutionStage).empty();
    return named ? beast.FullAssetName() : std::string();
}

}  // namespace DeepLinkBeastReward
