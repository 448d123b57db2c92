#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/TimeSpan.h"
#include "events/legacy/LiveEvent.h"
#include "events/seasonticket/SeasonalTicketData.h"
#include "foundation/Reward.h"
#include "shop/ShopContent.h"

struct RazoRaviverBeast;
namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

// The season ticket: a timed pass whose window of map levels earns special items; each
// threshold opens a stage of a free track and of a ticket track that a bought ticket unlocks.
// The season record is stored under "SEASONAL_TICKET_EVENT_DATA"; the player's ticket data, one
// per player, under "SEASONAL_TICKET_DATA" and on the backend, and it outlives a reloaded season
// record (the next start re-stamps its season).
class SeasonalTicket : public LiveEvent, public IShopContent, public IContinueContent, public IExpiringOffer {
public:
    static constexpr const char* eventDataKey = "SEASONAL_TICKET_EVENT_DATA";
    static constexpr const char* productId = "seasonal_ticket";
    static constexpr int32_t bonusLives = 8;
    static constexpr int32_t normalLives = 5;

    // Set once the backend answered the request for the ticket data, or at once without a
    // player id; the event never starts before.
    static inline bool isRemoteDataReceived = false;
    // The player's ticket data; none until it was loaded or made.
    static inline std::optional<SeasonalTicketData> seasonalTicketData;

    // One reward per stage on each track; the list index is the stage.
    std::vector<Reward> freeRewards;
    std::vector<Reward> ticketRewards;
    // Cumulative special items at which each stage is reached; entry 0 is the starting stage.
    std::vector<int32_t> specialItemsByStages;
    int32_t beastRewardType = 0;
    int32_t beastRewardSubtype = 0;
    int32_t specialItemGoldCost = 0;
    bool isExchangeTutorialComplete = false;
    bool isActivateTutorialComplete = false;
    bool isLifeBonusRewardUnlocked = false;

    SeasonalTicket();

    template <class F>
    void JsonFields(F& f) {
        LiveEvent::JsonFields(f);
        f.field("freeRewards", freeRewards);
        f.field("ticketRewards", ticketRewards);
        f.field("specialItemsByStages", specialItemsByStages);
        f.field("beastRewardType", beastRewardType);
        f.field("beastRewardSubtype", beastRewardSubtype);
        f.field("specialItemGoldCost", specialItemGoldCost);
        f.field("isExchangeTutorialComplete", isExchangeTutorialComplete);
        f.field("isActivateTutorialComplete", isActivateTutorialComplete);
        f.field("isLifeBonusRewardUnlocked", isLifeBonusRewardUnlocked);
        f.writeOnly("ID", std::string(productId));
    }

    // The event held by the live-ops service; null without a service or before it loaded one.
    static SeasonalTicket* Current();

    // ---- The season record ----
    // The stored record, or a new event when none is stored or it does not read; in both cases
    // the end the popups compare with local time is the window's end.
    static SeasonalTicket LoadEventFromPlayerPrefs();
    // A delivered or stored record; none when it does not read.
    static std::optional<SeasonalTicket> Parse(const std::string& json);
    static std::string GetPlayerPrefsData();
    static void SetPlayerPrefsData(const std::string& text);
    void SaveEventToPlayerPrefs() const;
    // A window around now for a developer, delivered as the next season and reloaded.
    static void SetTestEvent();

    // ---- The ticket data ----
    // Drops the cached season skin and asks the backend; its answer settles the remote flag.
    static void LoadSeasonalTicketData(bool clearExistingData);
    // The stored ticket data, or new data for season 0 when none is stored or it does not read.
    static SeasonalTicketData GetSeasonalTicketDataLocal();
    // Keeps the data; data of another season than the service's gives fresh data of this
    // season, saved. Nothing gives new data for season 0. An owned ticket is re-applied.
    static void SetSeasonalTicketData(std::optional<SeasonalTicketData> data);
    // The stored data (cleared when asked) goes through SetSeasonalTicketData.
    static void SetLocalSeasonalTicketData(bool clearExistingData);
    // Stamps the data, stores it and sends it to the backend.
    static void SaveSeasonalTicketData();
    SeasonalTicketData* GetSeasonalTicketData() const { return seasonalTicketData ? &*seasonalTicketData : nullptr; }
    SeasonalTicketTutorialPhase GetCurrentTutorialPhase() const;
    void StartTutorial(SeasonalTicketTutorialPhase phase);

    // ---- Its course ----
    bool IsTimeForEventToStart() const;
    bool IsEventExpired() const;
    bool CanEventStart();
    void StartEvent();
    void EventStarted();
    bool UpdateAndCheckActiveStatus();
    void EndEvent();
    // The player holds a bought ticket of this season.
    bool IsTicketActive() const;
    bool IsEventProgressCompleted() const;
    bool HasUnclaimedRewards() const;
    bool IsEventInPostEndPeriod() const;
    bool IsEventActiveInScene() const;
    bool CanPlayerProgress() const { return isStarted && isActive; }
    engine::TimeSpan RemainingTime() const override;
    engine::DateTime GetEndTimeAdjusted() const { return activationEndTime; }
    // The name of the season's item under the active seasonal skin.
    static std::string GetSeasonalTicketCurrencyName();
    // The level has earned an item (the map's markers skip it).
    bool HasProgressFor(int32_t level) const;
    // The last stage of the thresholds; 0 without stages.
    int32_t LastStage() const;

    // ---- Stages, claims and the ticket ----
    void ActivateSeasonalTicket(bool purchase);
    void PurchaseSeasonalTicket() { ActivateSeasonalTicket(true); }
    void DeactivateSeasonalTicket();
    void CheckLevelProgress() const;
    void ClaimReward(bool isFree, const Reward& reward, int32_t stage);
    void ClaimAllRewards();
    bool CanClaimAnyRewards() const;
    void CheckIsEventComplete();
    bool CanExchangeGoldForProgress() const;
    void ExchangeGoldForProgress(int32_t goldCost);
    void CheckWildWonderReward(const std::vector<Reward>& rewards);
    // Adds the season's creature as an Adult to the collection, saved.
    void AddAdultBeast() const;
    std::optional<RazoRaviverBeast> FindRazoRaviverBeastReward() const;
    bool IsRazoRaviverBeastRewardValid() const;
    // "Events/RazoRaviver/Prefabs/Beasts/<type><subtype><stage>".
    std::string GetCurrentBeastTemplateName(int32_t stage) const;
    engine::GameObject* GetCurrentBeastTemplate(int32_t stage, engine::GameObject* parent) const;
    std::shared_ptr<engine::Sprite> GetCurrentBeastSprite(int32_t stage) const;

    // ---- Shop content ----
    std::string ID() const override { return productId; }
    bool IsAvailable() const override;
    std::optional<std::vector<Reward>> GetRewards() const override { return std::nullopt; }
    void Buy() override;
    void ContentAfterPurchase() override;

    static void ResetForTests() {
        isRemoteDataReceived = false;
        seasonalTicketData.reset();
    }

private:
    void RefreshLivesAndSave() const;
};
