#pragma once

#include "foundation/Singleton.h"

// Which tab of the home screen is open, as the navigation's index; -1 while the navigation is
// disabled.
class CurrentScreenOpenMessenger : public Singleton<CurrentScreenOpenMessenger> {
public:
    static constexpr int kHomescreenIndex = 2;
    int CurrentScreenOpenIndex = -1;
};
