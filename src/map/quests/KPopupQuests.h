#pragma once

#include "engine/Routine.h"
#include "shell/popups/KPopup.h"

// An empty popup whose only job is to open the events sidebar on its quests once the sidebar is
// set up; the sidebar closes it when no completed quest is left to collect.
class KPopupQuests : public KPopup {
public:
    static void RegisterTemplate();

    void OnShow(const Parameters& params) override;
    // Closes the top popup.
    void Hide() override;
    void ClosePopup() { Hide(); }

private:
    engine::Routine OpenSidebarWhenReady();
};
