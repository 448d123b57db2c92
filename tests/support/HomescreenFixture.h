#pragma once

#include <string>

#include "shell/popups/KSingletonePopupController.h"
#include "shell/startup/Homescreen.h"
#include "support/PlayerStateFixture.h"

namespace testsupport {

// "HomescreenScene" on a player state of 60 levels, with the popup manager, the placeholder
// popup, the pins' templates and clips. The arrival checks are kept quiet (a named player, the
// daily prize of today taken, no gold vault) unless a test turns one on.
class HomescreenTestBase : public PlayerStateTest {
protected:
    using Popups = KSingletonePopupController;
    using PopupType = Popups::PopupType;

    HomescreenTestBase();
    ~HomescreenTestBase() override;

    // Loads the home screen and lets its start run.
    void Arrive();
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60)); }

    engine::GameObject* Pin(size_t index) const { return home->_rewardPins.at(index).get(); }
    bool PinPassed(size_t index) const;
    float PinScale(size_t index) const { return Pin(index)->transform().localScale().x; }
    // The state the pin's animator plays; empty while the animator is off.
    std::string PinClip(size_t index) const;
    std::string GiftClip() const;
    // The parameters of the top popup when it is of `type`; fails the test otherwise.
    Popups::Parameters TopParameters(PopupType type) const;
    PopupType Top() const;

    Popups* popups = nullptr;
    Homescreen* home = nullptr;
};

}  // namespace testsupport
