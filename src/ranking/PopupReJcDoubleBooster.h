#pragma once

#include <cstdint>
#include <string>

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/TimeSpan.h"
#include "engine/ui/Text.h"
#include "shell/popups/PopupBase.h"

// The double booster's announcement: showing it starts the day of doubled ornaments.
class PopupReJcDoubleBooster : public PopupBase {
public:
    static constexpr const char* TemplateName = "PopupReJcDoubleBooster";

    engine::Handle<engine::Text> mainText;
    engine::Handle<engine::Text> timeText;

    PopupType popupType() const override { return PopupType::PopupReJcDoubleBooster; }
    void OnShow(const Parameters& params) override;

    // The skin's "DboosterInfoTime" with its "12" hours replaced by the hours the booster has
    // left, rounded up and at least 2.
    static std::string InfoText(const std::string& skinText, engine::TimeSpan remaining);

    static void RegisterTemplate();

private:
    engine::Routine CloseAtEndOfFrame();
    engine::Routine TimeLeft();
};
