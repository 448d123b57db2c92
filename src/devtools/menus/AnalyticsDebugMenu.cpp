/*
 * Offers two buttons that switch a logging flag in the game settings and a dropdown that stores
 * the logging level, with the current level preselected when the items are built.
 */
#include "devtools/menus/AnalyticsDebugMenu.h"

#include <memory>

#include "foundation/KGameSettings.h"
#include "foundation/TypeLoaderExtensions.h"

namespace {
// The constant exists for its initialiser, which registers the class as an IDebugMenu when the
// program's statics are set up.
const bool registered = TypeLoaderExtensions::Register<AnalyticsDebugMenu, IDebugMenu>();
}  // namespace

DebugItemList AnalyticsDebugMenu::CreateItems() {
    (void)registered;
    return {
        std::make_shared<DebugButtonData>("Disable Gametuner Logging",
                                          [] { KGameSettings::SetGametunerLoggingEnabled(false); }),
        std::make_shared<DebugButtonData>("Enable Gametuner Logging",
                                          [] { KGameSettings::SetGametunerLoggingEnabled(true); }),
        // Levels Error 1, Debug 2, Verbose 3: the option's index is one below.
        std::make_shared<DebugDropDownData>(std::vector<std::string>{"Error", "Debug", "Verbose"},
                                            [](int index) { KGameSettings::SetGametunerLoggingLevel(index + 1); },
                                            KGameSettings::GametunerLoggingLevel() - 1),
    };
}
