#pragma once

#include "foundation/Singleton.h"

// Which tab of the home screen is open, as the navigation's index; -1 while the navigation is
// disabled.
class CurrentScreenOpenMessenger : public Singleton<CurrentScreenOpenMessenger> {
public:
    // The navigation's tabs.
    static constexpr int kSettingsIndex = 0;
    static constexpr int kTribesIndex = 1;
    static constexpr int kHomescreenIndex = 2;
    static constexpr int kShootersIndex = 3;
    static constexpr int kShopIndex = 4;

    int CurrentScreenOpenIndex = -1;
    void SetOpenScreenIndex(int index) { CurrentScreenOpenIndex = index; }
};
