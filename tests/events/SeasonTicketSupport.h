#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "events/RazoRaviverSupport.h"
#include "events/seasonticket/SeasonalTicket.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shop/ShopManager.h"

namespace seasonticket_test {

using PopupType = KSingletonePopupController::PopupType;

inline Reward Gold(int32_t amount) { return Reward::AsStored(RewardType::gold, amount); }
inline Reward Beast(int32_t stage) { return Reward::AsStored(RewardType::RazoRaviver, stage); }

// The hatching event's fixture with a season held by the live-ops service: season 3, its window
// open around now (UTC), the Earth bear as its creature, four stages at 0, 10, 20 and 30 items.
class SeasonTicketTest : public razoraviver_test::RazoRaviverTest {
protected:
    // Popups wait behind a blocker, so what is queued stays listed.
    SeasonTicketTest() {
        manager->popupStack.Clear();
        manager->ShowPopupNow(PopupType::PopupBlocker);
        SeasonalTicket::ResetForTests();
        ShopManager::ResetSpecialContentsForTests();
        KPlayer::maxLives = 5;
    }
    ~SeasonTicketTest() override {
        SeasonalTicket::ResetForTests();
        ShopManager::ResetSpecialContentsForTests();
        KPlayer::maxLives = 5;
    }

    static SeasonalTicket Season(engine::DateTime utcNow) {
        SeasonalTicket season;
        season.versionNumber = 3;
        season.activationStartTime = utcNow.AddDays(-1);
        season.activationEndTime = utcNow.AddDays(5);
        season.durationHours = 48;
        season.minLevel = 20;
        season.freeRewards = {Gold(10), Gold(100), Gold(50), Gold(30)};
        season.ticketRewards = {Reward::AsStored(RewardType::EightLives, 1), Beast(0), Beast(1), Beast(3)};
        season.specialItemsByStages = {0, 10, 20, 30};
        season.beastRewardType = static_cast<int32_t>(BeastType::Earth);
        season.beastRewardSubtype = static_cast<int32_t>(BeastSubType::Bear);
        season.specialItemGoldCost = 5;
        return season;
    }
    // The season held by the service, with ticket data of its season; started and active when
    // `running`.
    SeasonalTicket& Hold(bool running = true) {
        auto season = std::make_shared<SeasonalTicket>(Season(clock().UtcNow()));
        season->isStarted = season->isActive = running;
        liveOps->seasonalTicket = season;
        SeasonalTicket::seasonalTicketData = SeasonalTicketData(3);
        return *season;
    }
    static SeasonalTicketData& Data() { return *SeasonalTicket::seasonalTicketData; }

    std::vector<PopupType> Queued() const {
        std::vector<PopupType> types;
        for (const auto& element : manager->popupStack.elements()) types.push_back(element->type);
        return types;
    }
    bool IsQueued(PopupType type) const { return manager->popupStack.Contains(type); }
};

}  // namespace seasonticket_test
