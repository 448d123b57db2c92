#pragma once

#include "engine/Handle.h"
#include "engine/ui/Text.h"
#include "shell/popups/PopupBase.h"

// The jewel carnival's how-to-play (the event's InfoPopup): shows, nothing more.
class KPopupReHowTo : public PopupBase {
public:
    static constexpr const char* TemplateName = "PopupReHowTo";

    engine::Handle<engine::Text> text;

    PopupType popupType() const override { return PopupType::PopupReHowTo; }

    static void RegisterTemplate();
};
