#pragma once

// The templates the live ops' screens and the DEFAULT event skin name: the banner, the timed map
// button, the reward previews and their cells.
struct LiveOpsUITemplates {
    static constexpr const char* EventMapButton = "LiveOps/EventMapButton";

    static void Register();
};
