#pragma once

#include <functional>

#include "engine/Routine.h"
#include "shell/popups/KPopup.h"

// An invisible popup that swallows input during a transition. Given seconds (a float), it
// closes the top popup after that much game time and then runs the action it was given.
class KPopupBlocker : public KPopup {
public:
    static void RegisterTemplate();

    void OnShow(const Parameters& params) override;
    void Hide() override;
    void ClosePopup() { Hide(); }

private:
    engine::Routine CloseAfter(float seconds, std::function<void()> action);
};
