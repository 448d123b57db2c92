#pragma once

#include <string>
#include <vector>

#include "devtools/IDebugMenu.h"

// The panel's first page: back key, event intro checks, level and log helpers, the advertisement
// vendor's test suite, gift and reward popups and the seasonal skin.
class MainDebugMenu : public IDebugMenu {
public:
    static constexpr const char* kNoTestSuiteText = "This advertisement vendor has no test suite.";

    std::string Path() const override { return ""; }
    DebugItemList CreateItems() override;

    static std::vector<std::string> SkinOptions();
    static void ChooseSkin(int index);
    static void LaunchAdsTestSuite();
    static void OpenDeepLinkReward();
};
