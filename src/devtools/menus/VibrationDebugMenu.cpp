/*
 * Offers one button for the platform's plain vibration and four for the effects of
 * VibrationManager, all tagged with kPlay. The plain one calls the platform directly and so needs
 * no manager.
 */
#include "devtools/menus/VibrationDebugMenu.h"

#include <memory>

#include "devtools/menus/DebugMenuSupport.h"
#include "foundation/TypeLoaderExtensions.h"
#include "foundation/VibrationManager.h"
#include "platform/Vibration.h"

namespace {

const bool registered = TypeLoaderExtensions::Register<VibrationDebugMenu, IDebugMenu>();

// Taking a pointer to member lets one null check serve all four effects. The manager is looked up
// at each press, and without one nothing happens.
void With(void (VibrationManager::*effect)()) {
    if (VibrationManager* manager = VibrationManager::Instance()) (manager->*effect)();
}

}  // namespace

DebugItemList VibrationDebugMenu::CreateItems() {
    (void)registered;
    const std::vector<std::string> play{DebugMenuSupport::kPlay};
    auto button = [&play](std::string label, std::function<void()> action) {
        return DebugMenuSupport::Button(std::move(label), std::move(action), play);
    };
    return {
        button("Test Vibration", [] { platform::Vibration().Vibrate(); }),
        button("DefaultVibration", [] { With(&VibrationManager::DefaultVibration); }),
        button("PopVibration", [] { With(&VibrationManager::PopVibration); }),
        button("PeakVibration", [] { With(&VibrationManager::PeakVibration); }),
        button("NopeVibration", [] { With(&VibrationManager::NopeVibration); }),
    };
}
