#pragma once

// The developer tools of a run with the debug switch on: the panel with its marker, the speed
// tool, the debug log file and the debug popups' templates. Without the switch nothing is made.
class DevTools {
public:
    static void Install();
    static void RegisterPopupTemplates();
};
