#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "events/legacy/LiveEvent.h"

// The heroine's makeover event: one skin offered item by item. Its record as the backend delivers
// it and the device stores it, and its course from start to end; the popups join it later.
class LioraMakeover : public LiveEvent {
public:
    static constexpr const char* eventKey = "lioraMakeover";

    LioraMakeover() { liveEventType = LiveEventType::LioraMakeover; }

    // The makeover has no test event: logged as not implemented, nothing changes.
    void SetTestEvent() const;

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
};
