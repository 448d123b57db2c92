#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "events/legacy/LiveEvent.h"

// What the makeover does not support of the older event interface.
class NotImplementedException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The heroine's makeover event: one skin offered item by item at displayed discounts, from its
// start in the window until its end time or until the offered set is complete.
class LioraMakeover : public LiveEvent {
public:
    static constexpr const char* eventKey = "lioraMakeover";

    LioraMakeover() { liveEventType = LiveEventType::LioraMakeover; }

    // The makeover has no test event, no separate start step and no text form of its own: these
    // throw NotImplementedException.
    [[noreturn]] void SetTestEvent() const;
    [[noreturn]] void EventStarted() const;
    [[noreturn]] std::string GetPlayerPrefsData() const;
    [[noreturn]] void SetPlayerPrefsData(const std::string& text) const;

    int32_t priceDiscountPercent = 0;
    std::string SkinOffer;
    std::vector<std::string> AvailableSkins;
    bool IsInitializedOnMap = false;
    bool IsTutorialICompleted = false;

    template <class F>
    void JsonFields(F& f) {
        LiveEvent::JsonFields(f);
        f.field("priceDiscountPercent", priceDiscountPercent);
        f.field("SkinOffer", SkinOffer);
        f.field("AvailableSkins", AvailableSkins);
        f.field("IsInitializedOnMap", IsInitializedOnMap);
        f.field("IsTutorialICompleted", IsTutorialICompleted);
    }

    // Takes a delivered event: another version than the stored one starts afresh, not started,
    // and its skin becomes the player's offered skin; the same version keeps its progress.
    static void Initialize(const std::string& data);
    // The stored event; none when absent or unreadable.
    static std::optional<LioraMakeover> GetData();
    void Save() const;
    // Brings isActive up to date: off once ended, on at the first check after `minLevel` levels
    // are scored while started; saved when it changed. Returns isActive.
    bool UpdateAndCheckActiveStatus();
    // Not started, inside its window on the local clock, with an offered skin that is in the
    // catalogue and whose set the player has not completed yet.
    bool IsReadyToStart() const;
    // Ends the event once its end time has come or the offered set is complete.
    void CheckEventStatus();
    void StartEvent();
    void EndEvent();
    static bool SkinExists(const std::string& id);
    int32_t GetMinLevel() const { return minLevel; }
    // The purchase popup has shown itself on the map for this run.
    void InitializeOnMap();
    // Equips the offered skin and spotlights the heroine's selection spot; the tap there marks
    // the tutorial done and runs `callback`. Nothing once done or without a selection spot.
    void InitializedTutorial(std::function<void()> callback);
    // The undiscounted price shown beside `price`. From 100 percent on there is no such price:
    // the price itself.
    int32_t GetDiscountDisplayPrice(int32_t price) const;
};
