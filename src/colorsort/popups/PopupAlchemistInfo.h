#pragma once

#include "shell/popups/PopupBase.h"

// How the colour-sort event is played; opened from the event scene and when the event starts.
class PopupAlchemistInfo : public PopupBase {
public:
    static void RegisterTemplate();
    PopupType popupType() const override { return PopupType::PopupAlchemistInfo; }
};
