/*
 * Keeps a tab's content and its button in step by switching both through one virtual call.
 */
#pragma once

#include "engine/Handle.h"
#include "shell/ui/UITab.h"
#include "shell/ui/UITabSwitcher.h"

// A switcher and the tab it selects.
class UITabGroup {
public:
    engine::Handle<UITabSwitcher> switcher;
    engine::Handle<UITab> tab;

    virtual ~UITabGroup() = default;
    bool IsActive() const { return isActive_; }
    virtual void Activate(bool active);

private:
    bool isActive_ = false;
};
