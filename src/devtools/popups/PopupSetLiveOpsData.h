#pragma once

#include <optional>
#include <string>
#include <utility>

#include "devtools/popups/DebugPopupBase.h"
#include "engine/DateTime.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"

// Starts a test run of the chosen live op in a window typed as day, month, hour and minute.
class PopupSetLiveOpsData : public DebugPopupBase {
public:
    struct Fields {
        std::string day, month, hours, minutes;
    };
    using Window = std::pair<engine::DateTime, engine::DateTime>;

    engine::Handle<engine::Button> okPopupButton;
    engine::Handle<engine::InputField> startDay, startMonth, startHours, startMinutes;
    engine::Handle<engine::InputField> endDay, endMonth, endHours, endMinutes;
    engine::Handle<engine::Dropdown> liveOpsDropdown;

    PopupType popupType() const override { return PopupType::PopupSetLiveOpsData; }
    void OnShow(const Parameters& params) override;
    void PickLiveOps(int index);
    void RefreshFields(bool firstTime);
    void SetEvent();

    // The window the fields name in `year`. An end that would fall before its start belongs to
    // the next year (December into January). Nothing when a field is no number or no date.
    static std::optional<Window> BuildWindow(int year, const Fields& start, const Fields& end);
    // "05" for 5.
    static std::string TwoDigits(int value);
    static void RegisterTemplate();

private:
    // Whether the registry took the window.
    bool StartTestRun(const engine::DateTime& start, const engine::DateTime& end);
    void Write(const engine::DateTime& start, const engine::DateTime& end);
    Fields Read(bool start) const;
};
