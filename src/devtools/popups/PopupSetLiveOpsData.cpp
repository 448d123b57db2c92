/*
 * Lets a tester pick a live op from a dropdown, edit its start and end, and run it in that window.
 * Opening the popup or picking another live op fills the eight fields through RefreshFields and
 * Write; OK goes the other way, through Read, BuildWindow and StartTestRun. The fields hold no
 * year and no seconds, so the year comes from the current time and the seconds are zero. The popup
 * closes only when the run has started; after bad input or a refusal it stays open with the fields
 * as typed.
 */
#include "devtools/popups/PopupSetLiveOpsData.h"

#include <cstdio>
#include <exception>
#include <typeindex>
#include <typeinfo>

#include "devtools/popups/DebugPopupLook.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "foundation/TimeProvider.h"
#include "liveops/LiveOpsService.h"
#include "shell/popups/PlainPopupPanel.h"

std::string PopupSetLiveOpsData::TwoDigits(int value) {
    char buffer[16];
    // The width is a minimum: 12 stays "12" and 123 would stay "123". The buffer has room for any
    // 32-bit int with its sign.
    std::snprintf(buffer, sizeof buffer, "%02d", value);
    return buffer;
}

std::optional<PopupSetLiveOpsData::Window> PopupSetLiveOpsData::BuildWindow(int year, const Fields& start,
                                                                           const Fields& end) {
    auto make = [](int y, const Fields& f) -> std::optional<engine::DateTime> {
        int day = 0, month = 0, hours = 0, minutes = 0;
        if (!DebugPopupLook::ParseWhole(f.day, day) || !DebugPopupLook::ParseWhole(f.month, month) ||
            !DebugPopupLook::ParseWhole(f.hours, hours) || !DebugPopupLook::ParseWhole(f.minutes, minutes))
            return std::nullopt;
        return engine::DateTime::TryCreate(y, month, day, hours, minutes, 0);
    };
    const auto from = make(year, start);
    auto to = make(year, end);
    if (!from || !to) return std::nullopt;
    // Both dates are first built in the same year. With year 2024, 28 December to 3 January gives
    // an end of 3 January 2024, which lies before the start and so moves to 2025. An end equal to
    // the start is not moved and gives a window of no length.
    if (*to < *from) to = make(year + 1, end);
    // The date may not exist in the next year: from 1 March 2024 to 29 February, the end would be
    // 29 February 2025, so there is no window.
    if (!to) return std::nullopt;
    return Window{*from, *to};
}

void PopupSetLiveOpsData::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    if (engine::Dropdown* dropdown = liveOpsDropdown.get()) {
        // The options are rebuilt on each showing, so keys do not pile up and the list follows the
        // service. Without a service it stays empty, and StartTestRun then refuses.
        dropdown->ClearOptions();
        if (auto* service = LiveOpsService::Instance()) dropdown->AddOptions(service->GetLiveOpsKeys());
        dropdown->onValueChanged.RemoveAllListeners();
        // The listener holds a handle and looks the popup up on each call, so a call after the
        // popup is gone does nothing.
        dropdown->onValueChanged.AddListener([self = handle<PopupSetLiveOpsData>()](int index) {
            if (PopupSetLiveOpsData* popup = self.get()) popup->PickLiveOps(index);
        });
    }
    if (engine::Button* ok = okPopupButton.get()) {
        ok->onClick.RemoveAllListeners();
        ok->onClick.AddListener(PlainPopupPanel::Call(*this, &PopupSetLiveOpsData::SetEvent));
    }
    Open();
    // This runs after the dropdown is filled, since it reads the caption to find the live op.
    // Passing true makes sure the fields get some window even when that live op is not active.
    RefreshFields(true);
}

// The index is not needed: RefreshFields finds the live op by the dropdown's caption, which is its
// key.
void PopupSetLiveOpsData::PickLiveOps(int) { RefreshFields(false); }

void PopupSetLiveOpsData::RefreshFields(bool firstTime) {
    const engine::DateTime now = TimeProvider::Current().Now();
    // The fallback window is one day long and starts now.
    engine::DateTime start = now, end = now.AddDays(1);
    const LiveOpsConfig* config = nullptr;
    if (engine::Dropdown* dropdown = liveOpsDropdown.get(); dropdown && !dropdown->options().empty())
        if (auto* service = LiveOpsService::Instance())
            if (LiveOps<>* op = service->GetLiveOpsByKey(dropdown->captionText())) config = op->BaseConfig();
    // An active config puts its own window in the fields. Otherwise the first call writes the
    // one-day fallback, while a later pick returns early and leaves the fields alone, so times
    // already typed survive a change of live op.
    if (config && LiveOps<>::IsActiveConfig(config)) {
        start = config->Start;
        end = config->End;
    } else if (!firstTime) {
        return;
    }
    Write(start, end);
}

void PopupSetLiveOpsData::Write(const engine::DateTime& start, const engine::DateTime& end) {
    auto set = [](engine::Handle<engine::InputField>& field, int value) {
        if (engine::InputField* f = field.get()) f->SetTextWithoutNotify(TwoDigits(value));
    };
    set(startMonth, start.Month());
    set(startDay, start.Day());
    set(startHours, start.Hour());
    set(startMinutes, start.Minute());
    set(endMonth, end.Month());
    set(endDay, end.Day());
    set(endHours, end.Hour());
    set(endMinutes, end.Minute());
}

PopupSetLiveOpsData::Fields PopupSetLiveOpsData::Read(bool start) const {
    auto text = [](const engine::Handle<engine::InputField>& field) {
        const engine::InputField* f = field.get();
        return f ? f->text() : std::string();
    };
    // The values must follow the member order of Fields: day, month, hours, minutes. A swap of day
    // and month would still compile, as all four are strings.
    if (start) return {text(startDay), text(startMonth), text(startHours), text(startMinutes)};
    return {text(endDay), text(endMonth), text(endHours), text(endMinutes)};
}

void PopupSetLiveOpsData::RegisterTemplate() {
    engine::Templates::Register("PopupSetLiveOpsData", [](engine::GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<PopupSetLiveOpsData>(root);
        PlainPopupPanel look;
        look.size = {480, 500};
        look.colour = DebugPopupLook::PanelColour();
        look.lines = {{"Title", 30, -40, 0}};
        look.buttons = {{"ButtonOk", "OK", 0, 170, nullptr}};
        const PlainPopupPanel::Parts parts = look.Build(root);
        if (auto* title = parts.lines[0].get()) title->SetText("Set live op");
        engine::GameObject& panel = *parts.panel;
        popup->okPopupButton = parts.buttons[0];
        popup->liveOpsDropdown = DebugPopupLook::DropdownAt(panel, "LiveOpsDropdown", -100);
        // Day, month, hour, minute in a row, for the start and then the end.
        auto row = [&panel](const std::string& prefix, float y, engine::Handle<engine::InputField>& day,
                            engine::Handle<engine::InputField>& month, engine::Handle<engine::InputField>& hours,
                            engine::Handle<engine::InputField>& minutes) {
            DebugPopupLook::Caption(panel, prefix + "Caption", prefix == "start" ? "Start" : "End", -180, y);
            day = DebugPopupLook::Input(panel, prefix + "Day", "dd", -90, y, 70);
            month = DebugPopupLook::Input(panel, prefix + "Month", "mm", -10, y, 70);
            hours = DebugPopupLook::Input(panel, prefix + "Hours", "hh", 80, y, 70);
            minutes = DebugPopupLook::Input(panel, prefix + "Minutes", "mm", 160, y, 70);
        };
        row("start", -190, popup->startDay, popup->startMonth, popup->startHours, popup->startMinutes);
        row("end", -270, popup->endDay, popup->endMonth, popup->endHours, popup->endMinutes);
        DebugPopupLook::Finish(root, panel, *popup);
    });
}

void PopupSetLiveOpsData::SetEvent() {
    // The start takes the current year, even if the fields were filled from a config that began in
    // another one.
    const auto window = BuildWindow(TimeProvider::Current().Now().Year(), Read(true), Read(false));
    if (!window) return;
    if (StartTestRun(window->first, window->second)) Close();
}

bool PopupSetLiveOpsData::StartTestRun(const engine::DateTime& start, const engine::DateTime& end) {
    engine::Dropdown* dropdown = liveOpsDropdown.get();
    LiveOpsService* service = LiveOpsService::Instance();
    if (!dropdown || !service || dropdown->options().empty()) return false;
    LiveOps<>* op = service->GetLiveOpsByKey(dropdown->captionText());
    if (!op) return false;
    try {
        // The service is given the type of the live op and not its key. For a polymorphic class,
        // typeid of the dereferenced pointer names the derived type, so the pointer must be
        // non-null here, as checked above.
        service->StartTestLiveOps(std::type_index(typeid(*op)), start, end);
    } catch (const std::exception& ex) {
        // A live op without a test configuration: the tester sees the popup stay.
        engine::Log::Error(std::string("No test run of ") + op->Key + ": " + ex.what());
        return false;
    }
    return true;
}
