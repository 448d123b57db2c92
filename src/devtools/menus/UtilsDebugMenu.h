#pragma once

#include <string>

#include "devtools/IDebugMenu.h"

// "Utils": language, push token, advertisement, translation check, store wipes, logs, exception
// and crash checks, game speed, the level-end blocker and the speed tool.
class UtilsDebugMenu : public IDebugMenu {
public:
    std::string Path() const override { return "Utils"; }
    DebugItemList CreateItems() override;

    static const std::vector<std::string>& LanguageOptions();
    static void ChooseLanguage(int index);
    static void CopyFirebaseToken();
    static void SetGameSpeed(const std::string& text);
    // Shared with the root menu: the debug log file in a list popup; nothing when there is none.
    static void SeeLogs();
    static std::string MultiKeySetupText();
};
