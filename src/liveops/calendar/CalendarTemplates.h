#pragma once

// The calendar's templates: its three popups, the present box, the plain day cell and the map
// button. Registered again by every calendar made (the registry makes one per start-up).
namespace CalendarTemplates {
constexpr const char* kMapButton = "Calendar/MapButton";
constexpr const char* kPresentBox = "Calendar/PresentBox";
void Register();
}  // namespace CalendarTemplates
